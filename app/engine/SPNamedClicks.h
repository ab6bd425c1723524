#pragma once

class SPClick;

// The twelve clicks of the click table that the engine and the click machine choose by
// themselves (the surrogates, the drops, the refusals), taken from the table once it is built.
// Not owned: the click table owns every click.
struct SPNamedClicks {
    SPClick* heldDragClick = nullptr;
    SPClick* dragClick = nullptr;
    SPClick* mouseUpClick = nullptr;
    SPClick* abandonDragClick = nullptr;
    SPClick* deniedClick = nullptr;
    SPClick* popupClick = nullptr;
    SPClick* quickDragClick = nullptr;
    SPClick* clickClick = nullptr;
    SPClick* noClickClick = nullptr;
    SPClick* popupButtonClick = nullptr;
    SPClick* panelButtonClick = nullptr;
    SPClick* autoDragClick = nullptr;
};
