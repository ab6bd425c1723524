#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/foundation/FunctionRef.h"
#include "platform/foundation/Geometry.h"
#include "platform/ui/AffineTransform.h"
#include "platform/ui/BezierPath.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Gradient.h"
#include "platform/ui/Shadow.h"

typedef struct _cairo cairo_t;

namespace platform {

class Image;

enum class CompositeOperation {
    sourceOver,       // the usual painting
    sourceIn,         // source where the destination was, the destination's alpha kept; like
                      // Cairo's IN it is unbounded: within the clip, outside the drawn shape the
                      // destination is cleared
    destinationOut,   // punches the source's alpha out of the destination
    destinationOver,  // paints beneath what is there
    copy,             // replaces the destination inside the shape
    clear,            // clears the destination inside the shape
};

enum class LineCap { butt, round, square };
enum class LineJoin { miter, round, bevel };
enum class ImageInterpolation { none, low, high };
enum class TextAlignment { left, center, right };

// A drawing context over a Bitmap, backed by Cairo, with text through Pango in the bundle's
// fonts. User units are points; `scale` pixels make a point (2 for a double-density backing).
//
// Orientation: a y-up context (the default) has its origin at the bottom left of the bitmap,
// y growing upwards, as the original's views draw; a y-down context has it at the top left.
// setFlipped tells text and image drawing which way y runs in the current user space, so that
// strings and images come out upright (views that flip their coordinates set it).
//
// The graphics state (transform, clip, colours, line style, compositing, global alpha, shadow,
// flipped flag, interpolation) is saved and restored as a whole. Drawing ends up in the bitmap
// when the context is destroyed or flush() is called.
class Graphics {
public:
    enum class Orientation { yUp, yDown };

    explicit Graphics(Bitmap& target, Orientation orientation = Orientation::yUp, double scale = 1);
    ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    Bitmap& target() { return target_; }
    // The bounds of the bitmap in base user space.
    Rect bounds() const;
    void flush();

    void saveGraphicsState();
    void restoreGraphicsState();

    // Transform: each call acts on coordinates before the existing transform.
    void translate(double dx, double dy);
    void scaleBy(double sx, double sy);
    void rotate(double degrees);
    void concat(const AffineTransform& t);
    // From user space to the bitmap's pixels (y down).
    AffineTransform currentTransform() const;
    void setFlipped(bool flipped);
    bool isFlipped() const { return state_.flipped; }

    // Colours: setColor sets both the fill and the stroke colour.
    void setColor(Color c);
    void setFillColor(Color c) { state_.fill = c; }
    void setStrokeColor(Color c) { state_.stroke = c; }
    void setLineWidth(double w) { state_.lineWidth = w; }
    void setLineCap(LineCap c) { state_.cap = c; }
    void setLineJoin(LineJoin j) { state_.join = j; }
    void setMiterLimit(double m) { state_.miterLimit = m; }
    // Alternating on/off lengths starting at phase; an empty pattern draws solid lines.
    void setLineDash(std::vector<double> pattern, double phase = 0);
    void setCompositeOperation(CompositeOperation op) { state_.operation = op; }
    CompositeOperation compositeOperation() const { return state_.operation; }
    // Multiplies the alpha of everything drawn (0..1).
    void setGlobalAlpha(double alpha);
    double globalAlpha() const { return state_.globalAlpha; }
    void setShadow(std::optional<Shadow> shadow) { state_.shadow = shadow; }
    void setImageInterpolation(ImageInterpolation i) { state_.interpolation = i; }

    void fill(const BezierPath& path, FillRule rule = FillRule::nonZero);
    void fillRect(const Rect& r);
    void stroke(const BezierPath& path);
    void strokeLine(Point from, Point to);
    // Intersects the clip with the path.
    void clip(const BezierPath& path, FillRule rule = FillRule::nonZero);
    void clipToRect(const Rect& r);

    // A linear gradient over the rectangle along an angle (degrees, counter-clockwise from +x in
    // a y-up space): the first stop lies on the corner furthest against the direction, the last
    // on the opposite corner. Painted only inside the rectangle (or the path's own outline).
    void drawLinearGradient(const Gradient& g, const Rect& r, double angle);
    void drawLinearGradient(const Gradient& g, const BezierPath& path, double angle);
    // Between two points, within the current clip; `extend` carries the end colours beyond.
    void drawLinearGradient(const Gradient& g, Point start, Point end, bool extend = false);
    // Between two circles; without `extend`, only the space the circles sweep is painted.
    void drawRadialGradient(const Gradient& g, Point startCentre, double startRadius, Point endCentre, double endRadius,
                            bool extend = false);

    // The bitmap scaled to fill the rectangle, upright, at the opacity; the compositing
    // operation of the state unless one is given.
    void drawBitmap(const Bitmap& bitmap, const Rect& destination, double opacity = 1,
                    std::optional<CompositeOperation> op = std::nullopt);
    // The image's representation that best fits the rectangle's size in pixels.
    void drawImage(const Image& image, const Rect& destination, double opacity = 1,
                   std::optional<CompositeOperation> op = std::nullopt);

    // One line (or lines split at "\n") whose layout box starts at the point: its bottom left
    // corner in a y-up space, its top left corner when flipped.
    void drawString(std::string_view text, Point at, const Font& font, Color color);
    // Wrapped at the rectangle's width, from its top, clipped to it.
    void drawString(std::string_view text, const Rect& r, const Font& font, Color color,
                    TextAlignment alignment = TextAlignment::left);
    static Size sizeOfString(std::string_view text, const Font& font, double wrapWidth = 0);

    // The Cairo context, for the window layer.
    cairo_t* cairo() const { return cr_; }

private:
    struct State {
        Color fill = Color::black();
        Color stroke = Color::black();
        double lineWidth = 1;
        LineCap cap = LineCap::butt;
        LineJoin join = LineJoin::miter;
        double miterLimit = 10;
        std::vector<double> dash;
        double dashPhase = 0;
        CompositeOperation operation = CompositeOperation::sourceOver;
        double globalAlpha = 1;
        std::optional<Shadow> shadow;
        bool flipped = false;
        ImageInterpolation interpolation = ImageInterpolation::high;
    };
    using Operation = FunctionRef<void(cairo_t*)>;  // called before render() returns

    // Runs the drawing operation on the target, first putting its shadow beneath when a shadow
    // is set. userBounds bounds what the operation can touch, in user space.
    void render(const Operation& op, const Rect& userBounds);
    // Fills what `addShape` puts in the path, in the fill colour.
    void fillShape(const Operation& addShape, FillRule rule, const Rect& userBounds);
    void renderShadow(const Operation& op, const Rect& userBounds);
    void setPath(cairo_t* cr, const BezierPath& path) const;
    void applyStrokeStyle(cairo_t* cr) const;
    void paintGradient(const Gradient& g, bool linear, double coords[6], bool extend,
                       const std::function<void(cairo_t*)>& clipTo, const Rect& userBounds);
    Rect strokeBounds(const BezierPath& path) const;

    Bitmap& target_;
    cairo_t* cr_;
    Orientation orientation_;
    double scale_;
    State state_;
    std::vector<State> saved_;
};

}  // namespace platform
