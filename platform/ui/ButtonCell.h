#pragma once

#include "platform/ui/Cell.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageScaling.h"
#include "platform/ui/TextAttributes.h"

#include <optional>
#include <string>

namespace platform {

// The cell of a button: its type (how a click changes the state and what the button shows
// meanwhile), a bezel, an image and a title. drawWithFrame draws the bezel (when bordered),
// then the image and the title at the places the image position gives them; subclasses change
// any of the three steps, or the title's attributes.
class ButtonCell : public Cell {
public:
    // The desktop toolkit's values.
    enum class ButtonType : int {
        momentaryLight = 0,
        pushOnPushOff = 1,
        toggle = 2,
        switchButton = 3,
        radio = 4,
        momentaryChange = 5,
        onOff = 6,
        momentaryPushIn = 7,
    };
    enum class ImagePosition : int {
        noImage = 0,
        imageOnly = 1,
        imageLeft = 2,
        imageRight = 3,
        imageBelow = 4,
        imageAbove = 5,
        imageOverlaps = 6,
    };
    using ImageScaling = platform::ImageScaling;
    // Bezel styles are plain numbers (rounded 1, textured square 8, round rect 12, …); the base
    // cell draws round rect with round ends and every other style as a rounded box.
    static constexpr int kBezelRounded = 1;
    static constexpr int kBezelTexturedSquare = 8;
    static constexpr int kBezelRoundRect = 12;

    ButtonType buttonType() const { return type_; }
    void setButtonType(ButtonType type) { type_ = type; }
    int bezelStyle() const { return bezelStyle_; }
    void setBezelStyle(int style) { bezelStyle_ = style; }
    bool isBordered() const { return bordered_; }
    void setBordered(bool bordered) { bordered_ = bordered; }
    // Overlapping by default: an image-only or title-only button shows its one part centred.
    ImagePosition imagePosition() const { return imagePosition_; }
    void setImagePosition(ImagePosition position) { imagePosition_ = position; }
    ImageScaling imageScaling() const { return imageScaling_; }
    void setImageScaling(ImageScaling scaling) { imageScaling_ = scaling; }

    const std::optional<Image>& image() const { return image_; }
    void setImage(std::optional<Image> image) { image_ = std::move(image); }
    // Shown instead of the image (title) while the type shows its alternate look.
    const std::optional<Image>& alternateImage() const { return alternateImage_; }
    void setAlternateImage(std::optional<Image> image) { alternateImage_ = std::move(image); }
    const std::string& alternateTitle() const { return alternateTitle_; }
    void setAlternateTitle(std::string title) { alternateTitle_ = std::move(title); }

    // Toggle types go on → off → (mixed, when allowed) → on; a radio button turns on; momentary
    // types keep their state.
    int nextState() const override;
    // Whether the alternate image and title show: a momentary-change button while pressed, a
    // toggle, switch, radio or on-off button while on.
    bool showsAlternate() const;
    // Whether the bezel shows pressed: a light, push-in or push-on-push-off button while
    // pressed, a push-on-push-off or on-off button while on.
    bool showsPressed() const;

    // Check boxes (switch) and radio buttons draw a mark at the left and the title beside it.
    static constexpr double kMarkSize = 15;

    void drawWithFrame(Graphics& g, const Rect& frame, View& controlView) override;
    virtual void drawMarkWithFrame(Graphics& g, const Rect& frame, View& controlView);
    Rect markRectForBounds(const Rect& frame) const;
    virtual void drawBezelWithFrame(Graphics& g, const Rect& frame, View& controlView);
    // Draws the whole image into the frame (the place the layout gave it).
    virtual void drawImage(Graphics& g, const Image& image, const Rect& frame, View& controlView);
    // Draws the title centred in the frame; answers where it went.
    virtual Rect drawTitle(Graphics& g, const std::string& title, const Rect& frame, View& controlView);
    // The font and a black title (grey when disabled).
    virtual TextAttributes titleAttributes() const;

    // Where the image and title go within a frame, for the image position and scaling.
    Rect imageRectForBounds(const Rect& frame) const;
    Rect titleRectForBounds(const Rect& frame) const;

    const std::optional<Image>& shownImage() const;
    const std::string& shownTitle() const;
    Rect contentRect(const Rect& frame) const;
    bool hasImagePart() const;
    bool hasTitlePart() const;

    ButtonType type_ = ButtonType::momentaryPushIn;
    int bezelStyle_ = kBezelRounded;
    bool bordered_ = true;
    ImagePosition imagePosition_ = ImagePosition::imageOverlaps;
    ImageScaling imageScaling_ = ImageScaling::proportionallyDown;
    std::optional<Image> image_;
    std::optional<Image> alternateImage_;
    std::string alternateTitle_;
};

}  // namespace platform
