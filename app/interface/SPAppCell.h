#pragma once

#include "app/interface/SPImageAndTextCell.h"

// The application list's cell: its value is a bundle identifier; it shows the application's icon
// and name, and edits the identifier itself (the icon goes while editing).
class SPAppCell : public SPImageAndTextCell {
public:
    SPAppCell();

    // The icon of the application the value names, or none.
    void setImageForCurrentObject();

    void drawWithFrame(platform::Graphics& g, const platform::Rect& frame, platform::View& controlView) override;
    void editWithFrame(const platform::Rect& frame, platform::View& controlView) override;
    void selectWithFrame(const platform::Rect& frame, platform::View& controlView, size_t start,
                         size_t length) override;
    std::unique_ptr<platform::TextFieldCell> clone() const override;
};
