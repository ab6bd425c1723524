// Renders the click-symbol, cursor, kit, toolbar, application and status icon images (1x and 2x
// PNGs) into an Images folder, and optionally the drawing sample sheet:
//   draw_assets IMAGES_DIR [SHEET.png]
#include <cstdio>
#include <filesystem>
#include <string>

#include "AppIconArt.h"
#include "CursorArt.h"
#include "DrawingSheet.h"
#include "KitArt.h"
#include "PrefsIconArt.h"
#include "StatusIconArt.h"
#include "SymbolArt.h"

using namespace platform;

namespace {

bool writeSymbol(const std::string& name, const std::string& folder) {
    for (int scale : {1, 2}) {
        Bitmap b(int(SymbolArt::kSize.width) * scale, int(SymbolArt::kSize.height) * scale);
        {
            Graphics g(b, Graphics::Orientation::yUp, scale);
            SymbolArt::draw(name, g);
        }
        std::string file = folder + "/" + name + (scale == 2 ? "@2x" : "") + ".png";
        if (!b.writePNG(file)) return false;
    }
    return true;
}

bool writePrefsIcon(const std::string& name, const std::string& folder) {
    for (int scale : {1, 2}) {
        Bitmap b(int(PrefsIconArt::kSize.width) * scale, int(PrefsIconArt::kSize.height) * scale);
        {
            Graphics g(b, Graphics::Orientation::yUp, scale);
            PrefsIconArt::draw(name, g);
        }
        if (!b.writePNG(folder + "/" + name + (scale == 2 ? "@2x" : "") + ".png")) return false;
    }
    return true;
}

bool writeCursor(const CursorArt::Cursor& c, const std::string& folder) {
    Bitmap twice(c.pixels.width() * 2, c.pixels.height() * 2);
    for (int y = 0; y < twice.height(); ++y)
        for (int x = 0; x < twice.width(); ++x) twice.setPixel(x, y, c.pixels.pixel(x / 2, y / 2));
    return c.pixels.writePNG(folder + "/" + c.name + ".png") && twice.writePNG(folder + "/" + c.name + "@2x.png");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s IMAGES_DIR [SHEET.png]\n", argv[0]);
        return 2;
    }
    std::string folder = argv[1];
    std::filesystem::create_directories(folder);
    for (const std::string& name : SymbolArt::names()) {
        if (!writeSymbol(name, folder)) {
            std::fprintf(stderr, "could not write %s\n", name.c_str());
            return 1;
        }
    }
    for (const std::string& name : PrefsIconArt::names()) {
        if (!writePrefsIcon(name, folder)) {
            std::fprintf(stderr, "could not write %s\n", name.c_str());
            return 1;
        }
    }
    for (const CursorArt::Cursor& c : CursorArt::all()) {
        if (!writeCursor(c, folder)) {
            std::fprintf(stderr, "could not write %s\n", c.name.c_str());
            return 1;
        }
        std::printf("%s hot spot %g,%g\n", c.name.c_str(), c.hotSpot.x, c.hotSpot.y);
    }
    if (!KitArt::writeCloseCross(folder)) {
        std::fprintf(stderr, "could not write the close cross\n");
        return 1;
    }
    if (!AppIconArt::writeAppIcon(folder)) {
        std::fprintf(stderr, "could not write the application icon\n");
        return 1;
    }
    if (!StatusIconArt::writeStatusIcon(folder)) {
        std::fprintf(stderr, "could not write the status icon\n");
        return 1;
    }
    if (argc > 2 && !writeDrawingSheet(folder, argv[2])) {
        std::fprintf(stderr, "could not write the sheet %s\n", argv[2]);
        return 1;
    }
    return 0;
}
