#pragma once

class VXPopupWindowButton;

// Keeps which pop-up button is active and hears the pointer entering and leaving buttons; the
// button only asks and tells it.
class VXPopupWindowButtonDelegate {
public:
    virtual ~VXPopupWindowButtonDelegate() = default;

    virtual bool isButtonActive(const VXPopupWindowButton* button) const = 0;
    // Null makes no button active.
    virtual void makeButtonActive(VXPopupWindowButton* button) = 0;
    virtual bool shouldButtonRelinquishActive(const VXPopupWindowButton* button) const = 0;
    virtual void mouseEnteredButton(VXPopupWindowButton* button) = 0;
    virtual void mouseExitedButton(VXPopupWindowButton* button) = 0;
};
