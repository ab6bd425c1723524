#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Geometry.h"
#include "platform/ui/Color.h"
#include "platform/ui/ImageRepresentation.h"

namespace platform {

// An image of a size in points with one or more representations. Images are values: copying
// copies the list of representations, which share their (immutable) pixels.
class Image {
public:
    Image() = default;
    explicit Image(Size size) : size_(size) {}
    // An image of one bitmap representation; its size in points defaults to the pixel size.
    static Image withBitmap(Bitmap pixels, std::optional<Size> pointSize = std::nullopt);

    // The bundle's image of that name: <name>.png (1x) and <name>@2x.png (2x) in the bundle's
    // Images folder. Nothing when neither file exists or the name is not a plain file name.
    static std::optional<Image> named(std::string_view name);
    // The same, from another Images folder.
    static std::optional<Image> named(std::string_view name, const std::string& folder);
    static std::string bundleImagesFolder();

    const std::string& name() const { return name_; }
    Size size() const { return size_; }
    void setSize(Size s) { size_ = s; }
    bool isValid() const { return !representations_.empty(); }

    const std::vector<ImageRepresentation>& representations() const { return representations_; }
    void addRepresentation(ImageRepresentation r) { representations_.push_back(std::move(r)); }
    // The first representation, which may be a drawing; null without representations.
    const ImageRepresentation* firstRepresentation() const;
    // The smallest bitmap that covers the pixel size, else the largest bitmap; a drawing when
    // there is no bitmap; null without representations.
    const ImageRepresentation* bestRepresentation(double pixelsWide, double pixelsHigh) const;

    // The same image with every pixel taking the colour and keeping its own alpha (times the
    // colour's alpha). Drawings are rendered to bitmaps at 1x and 2x first.
    Image recolored(Color c) const;
    // The image drawn whole into a fresh transparent width × height bitmap, scaled to fill it
    // with high interpolation.
    Bitmap bitmapOfSize(int width, int height) const;

private:
    std::string name_;
    Size size_;
    std::vector<ImageRepresentation> representations_;
};

}  // namespace platform
