// The interface under the pointer on a real X11 desktop, through AT-SPI: gtk3-widget-factory on a
// desktop of the benchmark's own (tests/desktop/support), the AT-SPI backend in force.
//
//   BM_AtspiHitTest        the system-wide hit test at the centre of an enabled check button:
//                          the window at the point, then each level's child at the point down to
//                          the check button (about five levels). Reported as a median.
//   BM_AtspiSnapshotReads  what the engine's snapshot reads of the element the hit test found:
//                          its attribute names, role, parents' roles up to the application, its
//                          window, whether that window is main, the application's menu bar. The
//                          hit test's share of the AT-SPI road to a click is
//                          hit / (hit + reads).
//
// Without Xvfb installed the benchmarks say so and measure nothing.
#include "platform/access/AXAttributeValue.h"
#include "platform/access/AXElement.h"
#include "platform/access/AXNames.h"
#include "platform/x11/AtspiAccessibility.h"
#include "tests/desktop/support/RealDesktop.h"
#include "tests/desktop/support/ScopedEnvironment.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using platform::AXElement;
namespace ax = platform::ax;

// One desktop for the whole run, ended (every process by its pid) when the program exits.
struct FactoryOnDesktop {
    desktop::RealDesktop desktop;
    desktop::LaunchedApplication& factory = desktop.launchWidgetFactory();
    desktop::ScopedEnvironment environment{desktop.environment()};
    platform::x11::AtspiAccessibility backend;
    platform::ServiceInstallation<platform::AccessibilityBackend> installation{backend};
    float x = 0, y = 0;

    FactoryOnDesktop() {
        for (const desktop::AtspiNode& box : desktop.atspi().find(*factory.node, "check box", "checkbutton")) {
            if (!desktop.atspi().has(box, ATSPI_STATE_ENABLED)) continue;
            const desktop::Extents extents = desktop.atspi().extents(box).value();
            x = static_cast<float>(extents.centreX());
            y = static_cast<float>(extents.centreY());
            return;
        }
        throw std::runtime_error("the widget factory shows no enabled check button");
    }

    static FactoryOnDesktop* shared(benchmark::State& state) {
        if (std::optional<std::string> reason = desktop::RealDesktop::unavailableReason()) {
            state.SkipWithError(reason->c_str());
            return nullptr;
        }
        static std::unique_ptr<FactoryOnDesktop> world = std::make_unique<FactoryOnDesktop>();
        return world.get();
    }
};

void BM_AtspiHitTest(benchmark::State& state) {
    FactoryOnDesktop* world = FactoryOnDesktop::shared(state);
    if (!world) return;
    for (auto _ : state) {
        platform::AXResult<AXElement> hit = AXElement::systemWide().elementAtPosition(world->x, world->y);
        if (!hit.ok()) state.SkipWithError(platform::axErrorName(hit.error()));
        benchmark::DoNotOptimize(hit);
    }
}
BENCHMARK(BM_AtspiHitTest)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(15)->ReportAggregatesOnly();

void BM_AtspiSnapshotReads(benchmark::State& state) {
    FactoryOnDesktop* world = FactoryOnDesktop::shared(state);
    if (!world) return;
    const AXElement element = AXElement::systemWide().elementAtPosition(world->x, world->y).value();
    for (auto _ : state) {
        benchmark::DoNotOptimize(element.attributeNames());
        AXElement current = element;
        for (int level = 0; level < 32; ++level) {
            benchmark::DoNotOptimize(current.attributeValue(ax::kRole));
            platform::AXResult<platform::AXAttributeValue> parent = current.attributeValue(ax::kParent);
            if (!parent.ok() || !parent->asElement()) break;
            current = *parent->asElement();
        }
        platform::AXResult<platform::AXAttributeValue> window = element.attributeValue(ax::kWindow);
        if (window.ok() && window->asElement())
            benchmark::DoNotOptimize(window->asElement()->attributeValue(ax::kMain));
        benchmark::DoNotOptimize(current.attributeValue(ax::kMenuBar));
    }
}
BENCHMARK(BM_AtspiSnapshotReads)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(15)->ReportAggregatesOnly();

}  // namespace
