#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Geometry.h"
#include "platform/ui/Font.h"

typedef struct _cairo cairo_t;
typedef struct _PangoLayout PangoLayout;
typedef struct _FcConfig FcConfig;
typedef struct _PangoFontMap PangoFontMap;

namespace platform {

// The fonts text is drawn with. Pango sees a font configuration of its own that holds only
// the bundle's font files (resources/fonts), never the machine's fonts, so any lookup ends on
// a bundled face and a string measures the same everywhere. Hinting is off for the same reason.
// Used from the main thread.
class FontLibrary {
public:
    // The library over the bundle's fonts folder, made on first use.
    static FontLibrary& shared();
    explicit FontLibrary(const std::string& fontsFolder);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The family names of the loaded files; empty when no font could be loaded (text then
    // draws nothing and measures zero).
    const std::vector<std::string>& families() const { return families_; }

    // A layout of the text in the font, wrapped at wrapWidth points when that is positive. With
    // a context it follows the context's transform; without one it measures in points. The
    // caller owns the result (g_object_unref).
    PangoLayout* makeLayout(cairo_t* cr, std::string_view text, const Font& font, double wrapWidth = 0) const;
    // Logical size of the laid-out text in points.
    Size measure(std::string_view text, const Font& font, double wrapWidth = 0) const;

private:
    FcConfig* config_ = nullptr;
    PangoFontMap* fontMap_ = nullptr;
    std::vector<std::string> families_;
};

}  // namespace platform
