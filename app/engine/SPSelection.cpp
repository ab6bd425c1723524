#include "app/engine/SPSelection.h"

#include "app/engine/SPBindableButton.h"

SPSelection::SPSelection(std::string name) : name_(std::move(name)) {}

platform::Observation SPSelection::bindToButton(SPBindableButton& button) {
    button.setState(isSelected());
    // A press need not leave this selection selected (a modifier click selects its plain click
    // instead), so the button shows what the press made of it.
    button.setStateAction([this, &button](bool on) {
        setSelected(on);
        button.setState(isSelected());
    });
    return observe("selected", [this, &button](const platform::Change&) { button.setState(isSelected()); });
}
