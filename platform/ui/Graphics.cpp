#include "platform/ui/Graphics.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "platform/ui/FontLibrary.h"
#include "platform/ui/Image.h"
#include "platform/ui/ShadowBlur.h"

namespace platform {
namespace {

// The path BezierPath::rect(r) makes, without building one.
void addRectangle(cairo_t* cr, const Rect& r) {
    cairo_new_path(cr);
    cairo_move_to(cr, r.minX(), r.minY());
    cairo_line_to(cr, r.maxX(), r.minY());
    cairo_line_to(cr, r.maxX(), r.maxY());
    cairo_line_to(cr, r.minX(), r.maxY());
    cairo_close_path(cr);
}

cairo_operator_t cairoOperator(CompositeOperation op) {
    switch (op) {
        case CompositeOperation::sourceOver: return CAIRO_OPERATOR_OVER;
        case CompositeOperation::sourceIn: return CAIRO_OPERATOR_IN;
        case CompositeOperation::destinationOut: return CAIRO_OPERATOR_DEST_OUT;
        case CompositeOperation::destinationOver: return CAIRO_OPERATOR_DEST_OVER;
        case CompositeOperation::copy: return CAIRO_OPERATOR_SOURCE;
        case CompositeOperation::clear: return CAIRO_OPERATOR_CLEAR;
    }
    return CAIRO_OPERATOR_OVER;
}

cairo_filter_t cairoFilter(ImageInterpolation i) {
    switch (i) {
        case ImageInterpolation::none: return CAIRO_FILTER_NEAREST;
        case ImageInterpolation::low: return CAIRO_FILTER_BILINEAR;
        // GOOD already filters properly when scaling down; BEST rebuilds a large convolution
        // kernel on every draw and costs ten times as much for no visible gain at icon sizes.
        case ImageInterpolation::high: return CAIRO_FILTER_GOOD;
    }
    return CAIRO_FILTER_GOOD;
}

// The device-space box of a user-space rectangle under the context's transform.
Rect deviceBox(cairo_t* cr, const Rect& r) {
    double xs[4] = {r.minX(), r.maxX(), r.minX(), r.maxX()};
    double ys[4] = {r.minY(), r.minY(), r.maxY(), r.maxY()};
    double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (int i = 0; i < 4; ++i) {
        cairo_user_to_device(cr, &xs[i], &ys[i]);
        x0 = std::min(x0, xs[i]), x1 = std::max(x1, xs[i]);
        y0 = std::min(y0, ys[i]), y1 = std::max(y1, ys[i]);
    }
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

Rect unionRect(const Rect& a, const Rect& b) {
    double x0 = std::min(a.minX(), b.minX()), y0 = std::min(a.minY(), b.minY());
    return Rect(x0, y0, std::max(a.maxX(), b.maxX()) - x0, std::max(a.maxY(), b.maxY()) - y0);
}

}  // namespace

Graphics::Graphics(Bitmap& target, Orientation orientation, double scale)
    : target_(target), cr_(cairo_create(target.surface())), orientation_(orientation), scale_(scale > 0 ? scale : 1) {
    if (orientation_ == Orientation::yUp) {
        cairo_translate(cr_, 0, target.height());
        cairo_scale(cr_, scale_, -scale_);
    } else {
        cairo_scale(cr_, scale_, scale_);
        state_.flipped = true;
    }
}

Graphics::~Graphics() {
    cairo_destroy(cr_);
    cairo_surface_flush(target_.surface());
}

Rect Graphics::bounds() const { return Rect(0, 0, target_.width() / scale_, target_.height() / scale_); }

void Graphics::flush() { cairo_surface_flush(target_.surface()); }

void Graphics::saveGraphicsState() {
    cairo_save(cr_);
    if (saved_.empty()) saved_.reserve(4);  // views nest their saves: one allocation for a redraw
    saved_.push_back(state_);
}

void Graphics::restoreGraphicsState() {
    if (saved_.empty()) return;  // unbalanced restore: nothing to go back to
    cairo_restore(cr_);
    state_ = std::move(saved_.back());
    saved_.pop_back();
}

void Graphics::translate(double dx, double dy) { cairo_translate(cr_, dx, dy); }
void Graphics::scaleBy(double sx, double sy) { cairo_scale(cr_, sx, sy); }
void Graphics::rotate(double degrees) { cairo_rotate(cr_, degrees * std::numbers::pi / 180); }

void Graphics::concat(const AffineTransform& t) {
    cairo_matrix_t m{t.a, t.b, t.c, t.d, t.tx, t.ty};
    cairo_transform(cr_, &m);
}

AffineTransform Graphics::currentTransform() const {
    cairo_matrix_t m;
    cairo_get_matrix(cr_, &m);
    return {m.xx, m.yx, m.xy, m.yy, m.x0, m.y0};
}

void Graphics::setFlipped(bool flipped) { state_.flipped = flipped; }

void Graphics::setColor(Color c) { state_.fill = state_.stroke = c; }

void Graphics::setLineDash(std::vector<double> pattern, double phase) {
    state_.dash = std::move(pattern);
    state_.dashPhase = phase;
}

void Graphics::setGlobalAlpha(double alpha) { state_.globalAlpha = std::clamp(alpha, 0.0, 1.0); }

void Graphics::setPath(cairo_t* cr, const BezierPath& path) const {
    cairo_new_path(cr);
    for (const BezierPath::Element& e : path.elements()) {
        const Point* p = e.points;
        switch (e.type) {
            case BezierPath::ElementType::moveTo: cairo_move_to(cr, p[0].x, p[0].y); break;
            case BezierPath::ElementType::lineTo: cairo_line_to(cr, p[0].x, p[0].y); break;
            case BezierPath::ElementType::curveTo:
                cairo_curve_to(cr, p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y);
                break;
            case BezierPath::ElementType::close: cairo_close_path(cr); break;
        }
    }
}

void Graphics::applyStrokeStyle(cairo_t* cr) const {
    cairo_set_line_width(cr, state_.lineWidth);
    cairo_set_line_cap(cr, state_.cap == LineCap::round    ? CAIRO_LINE_CAP_ROUND
                           : state_.cap == LineCap::square ? CAIRO_LINE_CAP_SQUARE
                                                           : CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(cr, state_.join == LineJoin::round   ? CAIRO_LINE_JOIN_ROUND
                            : state_.join == LineJoin::bevel ? CAIRO_LINE_JOIN_BEVEL
                                                             : CAIRO_LINE_JOIN_MITER);
    cairo_set_miter_limit(cr, state_.miterLimit);
    cairo_set_dash(cr, state_.dash.data(), int(state_.dash.size()), state_.dashPhase);
}

void Graphics::render(const Operation& op, const Rect& userBounds) {
    cairo_set_operator(cr_, cairoOperator(state_.operation));
    if (state_.shadow && state_.shadow->color.alpha > 0) renderShadow(op, userBounds);
    op(cr_);
}

void Graphics::renderShadow(const Operation& op, const Rect& userBounds) {
    const Shadow& shadow = *state_.shadow;
    double sigma = std::max(0.0, shadow.blurRadius) * scale_ / 2;
    int spread = int(std::ceil(3 * sigma)) + 1;
    double offX = shadow.offset.width * scale_;
    double offY = (orientation_ == Orientation::yUp ? -1 : 1) * shadow.offset.height * scale_;
    int dx = int(std::lround(offX)), dy = int(std::lround(offY));

    // The region of the unshifted shape whose blur can land on the bitmap, clipped to it in
    // floating point first: a shape may reach far beyond what an int holds.
    Rect box = deviceBox(cr_, userBounds);
    auto clipped = [](double n, int low, int high) { return int(std::clamp(n, double(low), double(high))); };
    const int lowX = -dx - spread, lowY = -dy - spread;
    const int highX = target_.width() - dx + spread, highY = target_.height() - dy + spread;
    int x0 = clipped(std::floor(box.minX()) - spread - 1, lowX, highX),
        y0 = clipped(std::floor(box.minY()) - spread - 1, lowY, highY);
    int x1 = clipped(std::ceil(box.maxX()) + spread + 1, lowX, highX),
        y1 = clipped(std::ceil(box.maxY()) + spread + 1, lowY, highY);
    if (x1 <= x0 || y1 <= y0) return;

    // Draw the operation alone to learn its coverage, then blur that and paint the shadow's
    // colour through it, shifted by the offset.
    cairo_surface_t* shape = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, x1 - x0, y1 - y0);
    cairo_surface_set_device_offset(shape, -x0, -y0);
    cairo_t* cr = cairo_create(shape);
    cairo_matrix_t m;
    cairo_get_matrix(cr_, &m);
    cairo_set_matrix(cr, &m);
    op(cr);
    cairo_destroy(cr);
    cairo_surface_flush(shape);

    cairo_surface_t* mask = ShadowBlur::blurredAlpha(shape, sigma);
    cairo_surface_destroy(shape);

    cairo_save(cr_);
    cairo_identity_matrix(cr_);
    const Color& c = shadow.color;
    cairo_set_source_rgba(cr_, c.red, c.green, c.blue, c.alpha * state_.globalAlpha);
    cairo_mask_surface(cr_, mask, x0 + offX, y0 + offY);
    cairo_restore(cr_);
    cairo_surface_destroy(mask);
}

void Graphics::fillShape(const Operation& addShape, FillRule rule, const Rect& userBounds) {
    Color c = state_.fill;
    double alpha = c.alpha * state_.globalAlpha;
    render(
        [&](cairo_t* cr) {
            addShape(cr);
            cairo_set_fill_rule(cr, rule == FillRule::evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
            cairo_set_source_rgba(cr, c.red, c.green, c.blue, alpha);
            cairo_fill(cr);
        },
        userBounds);
}

void Graphics::fill(const BezierPath& path, FillRule rule) {
    if (path.isEmpty()) return;
    fillShape([&](cairo_t* cr) { setPath(cr, path); }, rule, path.controlPointBounds());
}

// Straight to the rectangle, no path built: every redraw fills one.
void Graphics::fillRect(const Rect& r) {
    if (r.isEmpty()) return;
    fillShape([&](cairo_t* cr) { addRectangle(cr, r); }, FillRule::nonZero,
              Rect(r.minX(), r.minY(), r.maxX() - r.minX(), r.maxY() - r.minY()));
}

Rect Graphics::strokeBounds(const BezierPath& path) const {
    double grow = state_.lineWidth * std::max(1.0, state_.miterLimit) / 2 + 1;
    return path.controlPointBounds().insetBy(-grow, -grow);
}

void Graphics::stroke(const BezierPath& path) {
    if (path.isEmpty()) return;
    Color c = state_.stroke;
    double alpha = c.alpha * state_.globalAlpha;
    render(
        [&](cairo_t* cr) {
            setPath(cr, path);
            applyStrokeStyle(cr);
            cairo_set_source_rgba(cr, c.red, c.green, c.blue, alpha);
            cairo_stroke(cr);
        },
        strokeBounds(path));
}

void Graphics::strokeLine(Point from, Point to) {
    BezierPath p;
    p.moveTo(from);
    p.lineTo(to);
    stroke(p);
}

void Graphics::clip(const BezierPath& path, FillRule rule) {
    setPath(cr_, path);
    cairo_set_fill_rule(cr_, rule == FillRule::evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    cairo_clip(cr_);
}

void Graphics::clipToRect(const Rect& r) {
    addRectangle(cr_, r);
    cairo_clip(cr_);
}

void Graphics::paintGradient(const Gradient& g, bool linear, double k[6], bool extend,
                             const std::function<void(cairo_t*)>& clipTo, const Rect& userBounds) {
    cairo_pattern_t* pattern = linear ? cairo_pattern_create_linear(k[0], k[1], k[2], k[3])
                                      : cairo_pattern_create_radial(k[0], k[1], k[2], k[3], k[4], k[5]);
    for (const Gradient::Stop& s : g.stops())
        cairo_pattern_add_color_stop_rgba(pattern, s.location, s.color.red, s.color.green, s.color.blue, s.color.alpha);
    cairo_pattern_set_extend(pattern, extend ? CAIRO_EXTEND_PAD : CAIRO_EXTEND_NONE);
    double alpha = state_.globalAlpha;
    render(
        [&](cairo_t* cr) {
            cairo_save(cr);
            if (clipTo) clipTo(cr);
            cairo_set_source(cr, pattern);
            cairo_paint_with_alpha(cr, alpha);
            cairo_restore(cr);
        },
        userBounds);
    cairo_pattern_destroy(pattern);
}

void Graphics::drawLinearGradient(const Gradient& g, const Rect& r, double angle) {
    if (r.isEmpty()) return;
    drawLinearGradient(g, BezierPath::rect(r), angle);
}

void Graphics::drawLinearGradient(const Gradient& g, const BezierPath& path, double angle) {
    if (path.isEmpty()) return;
    Rect r = path.controlPointBounds();
    double a = angle * std::numbers::pi / 180, dxu = std::cos(a), dyu = std::sin(a);
    double half = (r.width() * std::fabs(dxu) + r.height() * std::fabs(dyu)) / 2;
    double k[6] = {r.midX() - dxu * half, r.midY() - dyu * half, r.midX() + dxu * half, r.midY() + dyu * half, 0, 0};
    paintGradient(
        g, true, k, true,
        [&](cairo_t* cr) {
            setPath(cr, path);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
            cairo_clip(cr);
        },
        r);
}

void Graphics::drawLinearGradient(const Gradient& g, Point start, Point end, bool extend) {
    double k[6] = {start.x, start.y, end.x, end.y, 0, 0};
    double x0, y0, x1, y1;
    cairo_clip_extents(cr_, &x0, &y0, &x1, &y1);
    paintGradient(g, true, k, extend, nullptr, Rect(x0, y0, x1 - x0, y1 - y0));
}

void Graphics::drawRadialGradient(const Gradient& g, Point c0, double r0, Point c1, double r1, bool extend) {
    double k[6] = {c0.x, c0.y, std::max(0.0, r0), c1.x, c1.y, std::max(0.0, r1)};
    Rect bounds = unionRect(Rect(c0.x - k[2], c0.y - k[2], 2 * k[2], 2 * k[2]),
                            Rect(c1.x - k[5], c1.y - k[5], 2 * k[5], 2 * k[5]));
    if (extend) {
        double x0, y0, x1, y1;
        cairo_clip_extents(cr_, &x0, &y0, &x1, &y1);
        paintGradient(g, false, k, true, nullptr, Rect(x0, y0, x1 - x0, y1 - y0));
        return;
    }
    // Nothing shows outside the circles: paint only their box rather than the whole clip.
    paintGradient(
        g, false, k, false,
        [&](cairo_t* cr) {
            // Whole device pixels, so that the clip needs no mask of its own.
            Rect box = deviceBox(cr, bounds);
            cairo_matrix_t m;
            cairo_get_matrix(cr, &m);
            cairo_identity_matrix(cr);
            double x0 = std::floor(box.minX()), y0 = std::floor(box.minY());
            cairo_rectangle(cr, x0, y0, std::ceil(box.maxX()) - x0, std::ceil(box.maxY()) - y0);
            cairo_set_matrix(cr, &m);
            cairo_clip(cr);
        },
        bounds);
}

void Graphics::drawBitmap(const Bitmap& bitmap, const Rect& dest, double opacity,
                          std::optional<CompositeOperation> op) {
    if (bitmap.width() == 0 || bitmap.height() == 0 || dest.isEmpty()) return;
    if (&bitmap == &target_) return drawBitmap(Bitmap(bitmap), dest, opacity, op);
    cairo_surface_flush(bitmap.surface());
    CompositeOperation saved = state_.operation;
    if (op) state_.operation = *op;
    double alpha = std::clamp(opacity, 0.0, 1.0) * state_.globalAlpha;
    double sx = dest.width() / bitmap.width(), sy = dest.height() / bitmap.height();
    bool flipped = state_.flipped;
    cairo_filter_t filter = cairoFilter(state_.interpolation);
    render(
        [&](cairo_t* cr) {
            cairo_save(cr);
            // Row 0 of the bitmap goes to the top edge of the rectangle.
            cairo_translate(cr, dest.minX(), flipped ? dest.minY() : dest.maxY());
            cairo_scale(cr, sx, flipped ? sy : -sy);
            cairo_set_source_surface(cr, bitmap.surface(), 0, 0);
            cairo_pattern_t* source = cairo_get_source(cr);
            cairo_pattern_set_filter(source, filter);
            // Padding keeps the edges crisp when scaled; the clip bounds the picture.
            cairo_pattern_set_extend(source, CAIRO_EXTEND_PAD);
            cairo_rectangle(cr, 0, 0, bitmap.width(), bitmap.height());
            cairo_clip(cr);
            cairo_paint_with_alpha(cr, alpha);
            cairo_restore(cr);
        },
        dest);
    state_.operation = saved;
}

void Graphics::drawImage(const Image& image, const Rect& dest, double opacity, std::optional<CompositeOperation> op) {
    if (dest.isEmpty()) return;
    cairo_matrix_t m;
    cairo_get_matrix(cr_, &m);
    double pixelsWide = dest.width() * std::hypot(m.xx, m.yx);
    double pixelsHigh = dest.height() * std::hypot(m.xy, m.yy);
    const ImageRepresentation* rep = image.bestRepresentation(pixelsWide, pixelsHigh);
    if (!rep) return;
    if (const Bitmap* pixels = rep->pixels()) return drawBitmap(*pixels, dest, opacity, op);
    Bitmap rendered = rep->rendered(std::max(1, int(std::ceil(pixelsWide))), std::max(1, int(std::ceil(pixelsHigh))));
    drawBitmap(rendered, dest, opacity, op);
}

void Graphics::drawString(std::string_view text, Point at, const Font& font, Color color) {
    const FontLibrary& fonts = FontLibrary::shared();
    Size size = fonts.measure(text, font);
    if (size.width == 0) return;
    bool flipped = state_.flipped;
    double alpha = color.alpha * state_.globalAlpha;
    render(
        [&](cairo_t* cr) {
            cairo_save(cr);
            if (flipped) {
                cairo_translate(cr, at.x, at.y);
            } else {
                cairo_translate(cr, at.x, at.y + size.height);
                cairo_scale(cr, 1, -1);
            }
            PangoLayout* layout = fonts.makeLayout(cr, text, font);
            cairo_set_source_rgba(cr, color.red, color.green, color.blue, alpha);
            cairo_move_to(cr, 0, 0);
            pango_cairo_show_layout(cr, layout);
            g_object_unref(layout);
            cairo_restore(cr);
        },
        Rect(at, size).insetBy(-font.size / 2, -font.size / 2));
}

void Graphics::drawString(std::string_view text, const Rect& r, const Font& font, Color color,
                          TextAlignment alignment) {
    const FontLibrary& fonts = FontLibrary::shared();
    if (fonts.families().empty() || text.empty() || r.isEmpty()) return;
    bool flipped = state_.flipped;
    double alpha = color.alpha * state_.globalAlpha;
    PangoAlignment align = alignment == TextAlignment::center  ? PANGO_ALIGN_CENTER
                           : alignment == TextAlignment::right ? PANGO_ALIGN_RIGHT
                                                               : PANGO_ALIGN_LEFT;
    render(
        [&](cairo_t* cr) {
            cairo_save(cr);
            cairo_rectangle(cr, r.minX(), r.minY(), r.width(), r.height());
            cairo_clip(cr);
            if (flipped) {
                cairo_translate(cr, r.minX(), r.minY());
            } else {
                cairo_translate(cr, r.minX(), r.maxY());
                cairo_scale(cr, 1, -1);
            }
            PangoLayout* layout = fonts.makeLayout(cr, text, font, r.width());
            pango_layout_set_alignment(layout, align);
            cairo_set_source_rgba(cr, color.red, color.green, color.blue, alpha);
            cairo_move_to(cr, 0, 0);
            pango_cairo_show_layout(cr, layout);
            g_object_unref(layout);
            cairo_restore(cr);
        },
        r);
}

Size Graphics::sizeOfString(std::string_view text, const Font& font, double wrapWidth) {
    return FontLibrary::shared().measure(text, font, wrapWidth);
}

}  // namespace platform
