#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

// The receiver of an action sent by name (a target and a selector with no argument). Objects
// that are sent actions by name answer through a table from the name to its handler, so that the
// name still works as the program's designers wrote it.
class VXMessageTarget {
public:
    virtual ~VXMessageTarget() = default;
    // Performs the named message; false when the receiver does not answer it.
    virtual bool performMessage(std::string_view selector) = 0;
    // Identifies the target in bookkeeping such as a state machine's dependencies.
    virtual std::string description() const = 0;
};

// A message target made of a name → handler table.
class VXMessageTable final : public VXMessageTarget {
public:
    explicit VXMessageTable(std::string description) : description_(std::move(description)) {}

    VXMessageTable& add(std::string selector, std::function<void()> handler) {
        handlers_[std::move(selector)] = std::move(handler);
        return *this;
    }
    bool answers(std::string_view selector) const { return handlers_.count(selector) > 0; }

    bool performMessage(std::string_view selector) override {
        auto it = handlers_.find(selector);
        if (it == handlers_.end() || !it->second) return false;
        it->second();
        return true;
    }
    std::string description() const override { return description_; }

private:
    std::string description_;
    std::map<std::string, std::function<void()>, std::less<>> handlers_;
};
