#include "platform/ui/FontLibrary.h"

#include "platform/foundation/Bundle.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace platform {
namespace {

const char* familyName(Font::Family f) { return f == Font::Family::mono ? "DejaVu Sans Mono" : "DejaVu Sans"; }

}  // namespace

// Pango and Cairo keep a reference to the font configuration until the process ends, and
// fontconfig stores character-set tables as offsets the leak checker cannot follow, so the
// fonts' tables would be reported as lost at exit.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
#endif

FontLibrary& FontLibrary::shared() {
    static FontLibrary library((Bundle::defaultResourcesPath() / "fonts").string());
    return library;
}

FontLibrary::FontLibrary(const std::string& fontsFolder) {
    // An empty configuration: no system font folders, no substitution rules. Whatever family
    // is asked for, the best match is one of ours.
    config_ = FcConfigCreate();
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(fontsFolder, ec)) {
        auto ext = entry.path().extension();
        if (ext != ".ttf" && ext != ".otf") continue;
        const auto* file = reinterpret_cast<const FcChar8*>(entry.path().c_str());
        if (!FcConfigAppFontAddFile(config_, file)) {
            std::fprintf(stderr, "font not loaded: %s\n", entry.path().c_str());
            continue;
        }
    }
    FcFontSet* set = FcConfigGetFonts(config_, FcSetApplication);
    for (int i = 0; set && i < set->nfont; ++i) {
        FcChar8* family = nullptr;
        if (FcPatternGetString(set->fonts[i], FC_FAMILY, 0, &family) != FcResultMatch) continue;
        // A family's bold face is the same family.
        const std::string name(reinterpret_cast<const char*>(family));
        if (std::find(families_.begin(), families_.end(), name) == families_.end()) families_.push_back(name);
    }
    if (families_.empty()) std::fprintf(stderr, "no fonts in %s: text will not be drawn\n", fontsFolder.c_str());
    // Ours is also the process's current configuration: Pango warms fontconfig up on a thread
    // of its own, which would otherwise load (and scan) the machine's configuration.
    FcConfigSetCurrent(config_);
    fontMap_ = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
    pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(fontMap_), config_);
    // Points are user units: 72 dots an inch.
    pango_cairo_font_map_set_resolution(PANGO_CAIRO_FONT_MAP(fontMap_), 72);
}

FontLibrary::~FontLibrary() {
    g_object_unref(fontMap_);
    // Hand the process an empty configuration so that ours, and its fonts, can go.
    if (FcConfigGetCurrent() == config_) {
        FcConfig* empty = FcConfigCreate();
        FcConfigSetCurrent(empty);
        FcConfigDestroy(empty);
    }
    FcConfigDestroy(config_);
}

PangoLayout* FontLibrary::makeLayout(cairo_t* cr, std::string_view text, const Font& font, double wrapWidth) const {
    PangoContext* context = pango_font_map_create_context(fontMap_);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    // Unrounded glyph positions: sizes then scale exactly with the font size.
    pango_context_set_round_glyph_positions(context, FALSE);
    if (cr) pango_cairo_update_context(cr, context);

    PangoLayout* layout = pango_layout_new(context);
    g_object_unref(context);
    PangoFontDescription* description = pango_font_description_new();
    pango_font_description_set_family(description, familyName(font.family));
    pango_font_description_set_absolute_size(description, font.size * PANGO_SCALE);
    if (font.bold) pango_font_description_set_weight(description, PANGO_WEIGHT_BOLD);
    pango_layout_set_font_description(layout, description);
    pango_font_description_free(description);
    if (wrapWidth > 0) {
        pango_layout_set_width(layout, int(wrapWidth * PANGO_SCALE));
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    }
    pango_layout_set_text(layout, text.data(), int(text.size()));
    return layout;
}

Size FontLibrary::measure(std::string_view text, const Font& font, double wrapWidth) const {
    if (families_.empty() || text.empty()) return {};
    PangoLayout* layout = makeLayout(nullptr, text, font, wrapWidth);
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    g_object_unref(layout);
    return {double(logical.width) / PANGO_SCALE, double(logical.height) / PANGO_SCALE};
}

}  // namespace platform
