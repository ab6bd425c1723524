#include "platform/sim/SimDesktopFixture.h"

#include "platform/sim/Session.h"
#include "platform/sim/SimAccessibility.h"
#include "platform/sim/SimWorkspace.h"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace platform::sim {

namespace {

using nlohmann::json;

std::vector<Rect> screenFramesFrom(const json& desktop) {
    std::vector<Rect> frames;
    auto screens = desktop.find("screens");
    if (screens == desktop.end()) return frames;
    if (!screens->is_array()) throw std::invalid_argument("screens must be a list of frames");
    for (const json& f : *screens) {
        if (!f.is_array() || f.size() != 4 || !std::all_of(f.begin(), f.end(), [](const json& n) { return n.is_number(); }))
            throw std::invalid_argument("a screen frame is [x, y, width, height]: " + f.dump());
        frames.emplace_back(f[0].get<double>(), f[1].get<double>(), f[2].get<double>(), f[3].get<double>());
        if (frames.back().width() <= 0 || frames.back().height() <= 0)
            throw std::invalid_argument("a screen needs a size: " + f.dump());
    }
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
    if (it == elements.end()) throw std::invalid_argument("no element with id " + id + " to open");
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
    for (const json& bundle : *installed) {
        if (!bundle.is_object() || !bundle.contains("path") || !bundle["path"].is_string())
            throw std::invalid_argument("an installed bundle needs a \"path\": " + bundle.dump());
        std::optional<std::string> identifier;
        if (bundle.contains("bundleIdentifier")) {
            if (!bundle["bundleIdentifier"].is_string())
                throw std::invalid_argument("a bundle identifier is a string: " + bundle.dump());
            identifier = bundle["bundleIdentifier"].get<std::string>();
        }
        std::string name = bundle.contains("name") && bundle["name"].is_string() ? bundle["name"].get<std::string>() : "";
        workspace.installBundle(bundle["path"].get<std::string>(), identifier, name);
    }
}

}  // namespace

SimInterfaceFixture::Elements SimDesktopFixture::load(Session& session, const json& desktop) {
    if (!desktop.is_object()) throw std::invalid_argument("a desktop must be an object");
    if (std::vector<Rect> frames = screenFramesFrom(desktop); !frames.empty())
        session.screens().setFrames(frames);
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
    throw std::invalid_argument("no cursor named " + std::string(name));
}

}  // namespace platform::sim
