#pragma once

#include "VXKit/foundation/VXBlock.h"
#include "VXKit/foundation/VXMessageTarget.h"

#include <string>
#include <string_view>

// A block as the target of an action: the control that is given it keeps it (own it as a member
// or a shared pointer), and sending it "vx_callBlock" calls the block.
class VXBlockTarget final : public VXMessageTarget {
public:
    static constexpr std::string_view kAction = "vx_callBlock";

    explicit VXBlockTarget(VXBlock block) : block_(std::move(block)) {}

    bool performMessage(std::string_view selector) override {
        if (selector != kAction || !block_) return false;
        block_();
        return true;
    }
    std::string description() const override { return "VXBlockTarget"; }

private:
    VXBlock block_;
};
