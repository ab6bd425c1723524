#include "tests/desktop/support/ScreenPicture.h"

#include "platform/x11/XScreenImage.h"
#include "tests/support/PicturesFolder.h"

#include <X11/Xlib.h>

#include <stdexcept>

namespace desktop {

platform::Bitmap captureScreen(const std::string& displayName) {
    Display* display = XOpenDisplay(displayName.c_str());
    if (!display) throw std::runtime_error("cannot open display " + displayName);
    std::optional<platform::Bitmap> picture = platform::x11::XScreenImage::capture(display);
    XCloseDisplay(display);
    if (!picture) throw std::runtime_error("the X server at " + displayName + " gave no picture of its screen");
    return std::move(*picture);
}

std::filesystem::path writeScreenPicture(const platform::Bitmap& picture, const std::string& name) {
    const std::filesystem::path path = SPPicturesFolder() / (name + ".png");
    if (!picture.writePNG(path.string())) throw std::runtime_error("cannot write " + path.string());
    return path;
}

}  // namespace desktop
