#include "platform/sim/SimDesktopFixture.h"

#include "platform/sim/Session.h"
#include "platform/sim/SimAccessibility.h"
#include "platform/sim/SimInputLimits.h"
#include "platform/sim/SimScreens.h"
#include "platform/sim/SimWorkspace.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace platform::sim {

namespace {

using nlohmann::json;
using Limits = SimInputLimits;

// The area of the smallest rectangle around the frames (at least one).
double areaAround(const std::vector<Rect>& frames) {
    double minX = frames[0].minX(), minY = frames[0].minY(), maxX = frames[0].maxX(), maxY = frames[0].maxY();
    for (const Rect& frame : frames) {
        minX = std::min(minX, frame.minX()), minY = std::min(minY, frame.minY());
        maxX = std::max(maxX, frame.maxX()), maxY = std::max(maxY, frame.maxY());
    }
    return (maxX - minX) * (maxY - minY);
}

// Screens are drawn whole, each and all together, so their sizes are bounded.
std::vector<Rect> screenFramesFrom(const json& desktop) {
    std::vector<Rect> frames;
    auto screens = desktop.find("screens");
    if (screens == desktop.end()) return frames;
    if (!screens->is_array()) throw std::invalid_argument("screens must be a list of frames");
    if (screens->size() > Limits::kMaxScreens)
        throw std::invalid_argument("more than " + std::to_string(Limits::kMaxScreens) + " screens");
    for (const json& f : *screens) {
        const Rect frame = Limits::frame(f, "a screen frame");
        if (frame.width() <= 0 || frame.height() <= 0) throw std::invalid_argument("a screen needs a size");
        if (frame.width() > Limits::kMaxScreenSide || frame.height() > Limits::kMaxScreenSide)
            throw std::invalid_argument("a screen is at most " +
                                        std::to_string(static_cast<int>(Limits::kMaxScreenSide)) +
                                        " points wide and high");
        frames.push_back(frame);
    }
    if (!frames.empty() && areaAround(frames) > Limits::kMaxDesktopPixels)
        throw std::invalid_argument("the screens lie too far apart: the desktop around them is larger than " +
                                    std::to_string(static_cast<int64_t>(Limits::kMaxDesktopPixels)) + " square points");
    return frames;
}

std::vector<std::string> openIdsFrom(const json& desktop) {
    auto open = desktop.find("open");
    if (open == desktop.end()) return {};
    if (!open->is_array() || !std::all_of(open->begin(), open->end(), [](const json& id) { return id.is_string(); }))
        throw std::invalid_argument("open must be a list of element ids");
    return open->get<std::vector<std::string>>();
}

std::optional<Cursor> cursorFrom(const json& desktop) {
    auto cursor = desktop.find("cursor");
    if (cursor == desktop.end()) return Cursor::arrowCursor();
    if (!cursor->is_string()) throw std::invalid_argument("cursor must be a name");
    return SimDesktopFixture::cursorNamed(cursor->get<std::string>());
}

SimElement& elementWithId(const SimInterfaceFixture::Elements& elements, const std::string& id) {
    auto it = elements.find(id);
    if (it == elements.end()) throw std::invalid_argument("no element with id " + Limits::describe(id) + " to open");
    return *it->second;
}

// The interface part of a desktop, loaded into an interface and with its open menus in front.
SimInterfaceFixture::Elements loadInterface(SimAccessibility& world, const json& desktop) {
    SimInterfaceFixture::Elements elements = SimInterfaceFixture::load(world, desktop);
    const std::vector<std::string> open = openIdsFrom(desktop);
    for (auto id = open.rbegin(); id != open.rend(); ++id) world.orderFront(elementWithId(elements, *id));
    return elements;
}

// Application bundles on disk: {"path", "bundleIdentifier" (may be missing), "name"}.
void installBundles(SimWorkspace& workspace, const json& desktop) {
    auto installed = desktop.find("installed");
    if (installed == desktop.end()) return;
    if (!installed->is_array()) throw std::invalid_argument("installed must be a list of bundles");
    if (installed->size() > Limits::kMaxBundles)
        throw std::invalid_argument("more than " + std::to_string(Limits::kMaxBundles) + " installed bundles");
    for (const json& bundle : *installed) {
        if (!bundle.is_object() || !bundle.contains("path") || !bundle["path"].is_string())
            throw std::invalid_argument("an installed bundle needs a \"path\": " + Limits::describe(bundle));
        std::optional<std::string> identifier;
        if (bundle.contains("bundleIdentifier")) {
            if (!bundle["bundleIdentifier"].is_string())
                throw std::invalid_argument("a bundle identifier is a string, not " +
                                            Limits::describe(bundle["bundleIdentifier"]));
            identifier = bundle["bundleIdentifier"].get<std::string>();
        }
        std::string name;
        if (bundle.contains("name")) {
            if (!bundle["name"].is_string())
                throw std::invalid_argument("an installed bundle's name is a string, not " +
                                            Limits::describe(bundle["name"]));
            name = bundle["name"].get<std::string>();
        }
        workspace.installBundle(bundle["path"].get<std::string>(), identifier, name);
    }
}

}  // namespace

SimInterfaceFixture::Elements SimDesktopFixture::load(Session& session, const json& desktop) {
    if (!desktop.is_object()) throw std::invalid_argument("a desktop must be an object");
    if (std::vector<Rect> frames = screenFramesFrom(desktop); !frames.empty()) session.screens().setFrames(frames);
    session.setCurrentCursor(cursorFrom(desktop));
    installBundles(session.workspace(), desktop);
    return loadInterface(session.accessibility(), desktop);
}

void SimDesktopFixture::validate(const json& desktop) {
    if (!desktop.is_object()) throw std::invalid_argument("a desktop must be an object");
    screenFramesFrom(desktop);
    cursorFrom(desktop);
    SimWorkspace workspace;
    installBundles(workspace, desktop);
    SimAccessibility world(workspace, [] { return true; });
    loadInterface(world, desktop);
}

double SimDesktopFixture::desktopArea(const json& desktop) {
    const std::vector<Rect> frames = desktop.is_object() ? screenFramesFrom(desktop) : std::vector<Rect>{};
    return frames.empty() ? SimScreens::kStartFrame.width() * SimScreens::kStartFrame.height() : areaAround(frames);
}

std::optional<Cursor> SimDesktopFixture::cursorNamed(std::string_view name) {
    if (name == "none") return std::nullopt;
    if (name == "unreadable") return Cursor(Image(Size{16, 16}), {0, 0});
    const std::pair<std::string_view, const Cursor& (*)()> named[] = {
        {"arrow", &Cursor::arrowCursor},
        {"IBeam", &Cursor::IBeamCursor},
        {"resizeLeft", &Cursor::resizeLeftCursor},
        {"resizeRight", &Cursor::resizeRightCursor},
        {"resizeLeftRight", &Cursor::resizeLeftRightCursor},
        {"resizeUp", &Cursor::resizeUpCursor},
        {"resizeDown", &Cursor::resizeDownCursor},
        {"resizeUpDown", &Cursor::resizeUpDownCursor},
    };
    for (const auto& [cursorName, cursor] : named)
        if (cursorName == name) return cursor();
    throw std::invalid_argument("no cursor named " + Limits::describe(std::string(name)));
}

}  // namespace platform::sim
