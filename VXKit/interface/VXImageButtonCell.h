#pragma once

#include "platform/ui/ButtonCell.h"

#include <optional>

// The image button's cell: the whole image (the alternate one while the state is on) fills the
// control view's bounds at an opacity that tells the state: 0.4 disabled, 0.7 pressed, 0.9
// under the pointer, else 0.7. With a tint colour the image becomes a silhouette in the tint,
// lightened towards white by 1 − opacity.
class VXImageButtonCell : public platform::ButtonCell {
public:
    static constexpr double kDisabledOpacity = 0.4;
    static constexpr double kRestOpacity = 0.7;
    static constexpr double kHoverOpacity = 0.9;

    const std::optional<platform::Color>& tintColor() const { return tintColor_; }
    void setTintColor(std::optional<platform::Color> color) { tintColor_ = color; }

    // The opacity the image is drawn at in that control view.
    double opacityIn(const platform::View& controlView) const;

    void drawWithFrame(platform::Graphics& g, const platform::Rect& frame, platform::View& controlView) override;

private:
    std::optional<platform::Color> tintColor_;
};
