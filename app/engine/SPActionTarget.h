#pragma once

#include <string>
#include <string_view>

class SPClickEvent;

// The receiver of a selectable action, sent its operation by name ("clickWithEvent:") with the
// click event being performed (or none): the left clicker answers through a table from the name
// to its handler.
class SPActionTarget {
public:
    virtual ~SPActionTarget() = default;
    // Performs the named action; false when the receiver does not answer it.
    virtual bool performAction(std::string_view selector, SPClickEvent* event) = 0;
    virtual std::string description() const = 0;
};
