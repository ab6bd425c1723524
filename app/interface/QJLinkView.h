#pragma once

#include "platform/ui/TextField.h"

// A line of the about box that opens the program's site when clicked: the site is the link of
// tag 0; a view with another tag opens nothing.
class QJLinkView : public platform::TextField {
public:
    using platform::TextField::TextField;

    void mouseUp(const platform::Event& event) override;
};
