#include "platform/ui/Image.h"

#include "platform/foundation/Bundle.h"

#include <cmath>
#include <filesystem>
#include <limits>

#include "platform/ui/Graphics.h"
#include "platform/ui/ResourceName.h"

namespace platform {

Image Image::withBitmap(Bitmap pixels, std::optional<Size> pointSize) {
    Size size = pointSize.value_or(Size{double(pixels.width()), double(pixels.height())});
    Image image(size);
    image.addRepresentation(ImageRepresentation::bitmap(std::move(pixels), size));
    return image;
}

std::string Image::bundleImagesFolder() { return (Bundle::defaultResourcesPath() / "Images").string(); }

std::optional<Image> Image::named(std::string_view name) { return named(name, bundleImagesFolder()); }

std::optional<Image> Image::named(std::string_view name, const std::string& folder) {
    if (!isPlainResourceName(name)) return std::nullopt;
    std::filesystem::path base = std::filesystem::path(folder) / std::string(name);
    std::optional<Bitmap> one = Bitmap::readPNG(base.string() + ".png");
    std::optional<Bitmap> two = Bitmap::readPNG(base.string() + "@2x.png");
    if (!one && !two) return std::nullopt;
    Size size = one ? Size{double(one->width()), double(one->height())} : Size{two->width() / 2.0, two->height() / 2.0};
    Image image(size);
    image.name_ = std::string(name);
    if (one) image.addRepresentation(ImageRepresentation::bitmap(std::move(*one), size));
    if (two) image.addRepresentation(ImageRepresentation::bitmap(std::move(*two), size));
    return image;
}

const ImageRepresentation* Image::firstRepresentation() const {
    return representations_.empty() ? nullptr : &representations_.front();
}

const ImageRepresentation* Image::bestRepresentation(double wide, double high) const {
    const ImageRepresentation* covering = nullptr;
    const ImageRepresentation* largest = nullptr;
    const ImageRepresentation* drawing = nullptr;
    auto area = [](const ImageRepresentation* r) { return double(r->pixelsWide()) * r->pixelsHigh(); };
    for (const ImageRepresentation& r : representations_) {
        if (r.kind() == ImageRepresentation::Kind::drawing) {
            if (!drawing) drawing = &r;
            continue;
        }
        if (!largest || area(&r) > area(largest)) largest = &r;
        bool covers = r.pixelsWide() + 1e-6 >= wide && r.pixelsHigh() + 1e-6 >= high;
        if (covers && (!covering || area(&r) < area(covering))) covering = &r;
    }
    if (covering) return covering;
    // A drawing renders sharply at any size; prefer it over scaling a bitmap up.
    if (drawing) return drawing;
    return largest;
}

Image Image::recolored(Color c) const {
    Image out(size_);
    out.name_ = name_;
    for (const ImageRepresentation& r : representations_) {
        std::vector<Bitmap> sources;
        if (const Bitmap* pixels = r.pixels()) {
            sources.push_back(*pixels);
        } else {
            int w = int(std::ceil(r.size().width)), h = int(std::ceil(r.size().height));
            sources.push_back(r.rendered(w, h));
            sources.push_back(r.rendered(2 * w, 2 * h));
        }
        for (Bitmap& b : sources) {
            {
                Graphics g(b);
                g.setCompositeOperation(CompositeOperation::sourceIn);
                g.setFillColor(c);
                g.fillRect(g.bounds());
            }
            out.addRepresentation(ImageRepresentation::bitmap(std::move(b), r.size()));
        }
    }
    return out;
}

Bitmap Image::bitmapOfSize(int width, int height) const {
    Bitmap out(width, height);
    if (width == 0 || height == 0 || representations_.empty()) return out;
    Graphics g(out);
    g.setImageInterpolation(ImageInterpolation::high);
    g.drawImage(*this, g.bounds(), 1, CompositeOperation::copy);
    return out;
}

}  // namespace platform
