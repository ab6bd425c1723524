// One overlay redraw: a 64 × 64 countdown-like ring plus a click symbol with its shadow,
// against the baseline of only clearing the same bitmap. Compare the two in one run.
#include <benchmark/benchmark.h>

#include <optional>

#include "platform/ui/Graphics.h"
#include "platform/ui/Image.h"

using namespace platform;

namespace {

void clearFrame(Graphics& g) {
    g.setCompositeOperation(CompositeOperation::clear);
    g.fillRect(g.bounds());
    g.setCompositeOperation(CompositeOperation::sourceOver);
}

void BM_ClearBaseline(benchmark::State& state) {
    Bitmap frame(64, 64);
    for (auto _ : state) {
        Graphics g(frame);
        clearFrame(g);
        benchmark::DoNotOptimize(frame.data());
    }
}
BENCHMARK(BM_ClearBaseline);

void BM_RingAndSymbol(benchmark::State& state) {
    Bitmap frame(64, 64);
    std::optional<Image> symbol = Image::named("Double-Click");
    if (!symbol) {
        state.SkipWithError("the bundle has no Double-Click image");
        return;
    }
    Image white = symbol->recolored(Color::white(1));
    const Color halo{0.25, 0.45, 1.0, 1};
    const bool withShadow = state.range(0) != 0;
    for (auto _ : state) {
        Graphics g(frame);
        clearFrame(g);
        g.drawRadialGradient(Gradient(halo.withAlpha(0.27), halo.withAlpha(0.135)), {32, 32}, 15.4, {32, 32}, 18.9);
        if (withShadow) g.setShadow(Shadow{{0, -2}, 2, Color::black().withAlpha(0.5)});
        g.drawImage(white, Rect(15.36, 34, 33.28, 16.64), 0.6);
        benchmark::DoNotOptimize(frame.data());
    }
}
BENCHMARK(BM_RingAndSymbol)->Arg(0)->Arg(1)->ArgName("shadow");

}  // namespace
