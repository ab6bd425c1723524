#include "platform/sim/SimInterfaceFixture.h"

#include "platform/access/AXNames.h"
#include "platform/sim/SimAccessibility.h"
#include "platform/sim/SimInputLimits.h"
#include "platform/sim/SimJsonDocument.h"
#include "platform/sim/SimWorkspace.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace platform::sim {

namespace {

using nlohmann::json;
using Limits = SimInputLimits;

constexpr const char* kFault = "interface fixture: ";

// What is wrong, without where: the builder adds the place it was reading.
[[noreturn]] void malformed(const std::string& what) { throw std::invalid_argument(what); }

const json* valueAt(const json& description, const char* key) {
    auto it = description.find(key);
    return it == description.end() ? nullptr : &*it;
}

// The typed values an element's keys hold, or nothing for a key that is absent.
std::optional<std::string> textAt(const json& description, const char* key) {
    const json* value = valueAt(description, key);
    if (!value) return std::nullopt;
    if (!value->is_string()) malformed(std::string(key) + " must be a string, not " + Limits::describe(*value));
    return value->get<std::string>();
}

std::optional<bool> flagAt(const json& description, const char* key) {
    const json* value = valueAt(description, key);
    if (!value) return std::nullopt;
    if (!value->is_boolean()) malformed(std::string(key) + " must be true or false, not " + Limits::describe(*value));
    return value->get<bool>();
}

std::optional<std::vector<std::string>> textsAt(const json& description, const char* key) {
    const json* value = valueAt(description, key);
    if (!value) return std::nullopt;
    if (!value->is_array() || !std::all_of(value->begin(), value->end(), [](const json& v) { return v.is_string(); }))
        malformed(std::string(key) + " must be a list of strings, not " + Limits::describe(*value));
    return value->get<std::vector<std::string>>();
}

AXError errorFrom(const json& value) {
    if (value.is_number()) return static_cast<AXError>(Limits::integer(value, INT32_MIN, INT32_MAX, "an error code"));
    static const AXError kNamed[] = {AXError::Failure,        AXError::IllegalArgument,      AXError::InvalidUIElement,
                                     AXError::CannotComplete, AXError::AttributeUnsupported, AXError::ActionUnsupported,
                                     AXError::NotImplemented, AXError::APIDisabled,          AXError::NoValue};
    if (value.is_string())
        for (AXError error : kNamed)
            if (value.get<std::string>() == axErrorName(error)) return error;
    malformed("unknown error " + Limits::describe(value));
}

// "answer": seconds or "hang"; "error": a code or its name.
SimAnswer answerFrom(const json& app, const char* timeKey, const SimAnswer& fallback) {
    SimAnswer answer = fallback;
    if (auto it = app.find(timeKey); it != app.end()) {
        const std::string what = std::string(timeKey) + " must be seconds, 0 to " +
                                 std::to_string(static_cast<int>(Limits::kMaxAnswerTime)) + ", or \"hang\"";
        if (*it == "hang") answer.answerTime = kDistantFuture;
        else if (it->is_number() && it->get<double>() >= 0 && it->get<double>() <= Limits::kMaxAnswerTime)
            answer.answerTime = it->get<double>();
        else malformed(what);
    }
    return answer;
}

// The array under a key, by reference: the builder keeps pointers into the fixture.
const json& arrayAt(const json& description, const char* key) {
    static const json kEmpty = json::array();
    auto it = description.find(key);
    if (it == description.end()) return kEmpty;
    if (!it->is_array()) malformed(std::string(key) + " must be an array");
    return *it;
}

Rect rectFrom(const json& value) { return Limits::frame(value, "a frame"); }

class Builder {
public:
    explicit Builder(SimAccessibility& world) : world_(world) {}

    // A fault says where it lies: "application "Editor", window "Letter": ...".
    SimInterfaceFixture::Elements build(const json& fixture) {
        try {
            return buildAll(fixture);
        } catch (const std::invalid_argument& e) {
            throw std::invalid_argument(kFault + placeText() + e.what());
        } catch (const json::exception& e) {
            throw std::invalid_argument(kFault + placeText() + e.what());
        }
    }

private:
    SimInterfaceFixture::Elements buildAll(const json& fixture) {
        if (!fixture.is_object()) malformed("the fixture must be an object");
        const json& applications = arrayAt(fixture, "applications");
        if (applications.size() > Limits::kMaxApplications)
            malformed("more than " + std::to_string(Limits::kMaxApplications) + " applications");
        for (size_t i = 0; i < applications.size(); ++i) {
            enter(labelOf(applications[i], "application", "name", i));
            buildApplication(applications[i]);
            leave();
        }
        // Windows are listed front first, and earlier applications' in front of later ones'.
        for (auto it = windows_.rbegin(); it != windows_.rend(); ++it) world_.orderFront(**it);
        // Attributes last, so that references reach elements defined anywhere.
        for (const Pending& pending : pending_) {
            current_ = pending.place;
            applyAttributes(*pending.element, *pending.description);
        }
        current_ = 0;
        return named_;
    }

    void buildApplication(const json& description) {
        if (!description.is_object()) malformed("an application must be an object");
        const std::optional<std::string> bundle = textAt(description, "bundleIdentifier");
        const auto pid =
            description.contains("pid")
                ? static_cast<ProcessID>(Limits::integer(description.at("pid"), 0, Limits::kMaxProcessID, "pid"))
                : 0;
        SimAccessibleApplication& app = world_.launch(bundle, textAt(description, "name").value_or("Application"), pid);
        SimAnswer answer = answerFrom(description, "answerTime", {});
        if (description.contains("error")) answer.error = errorFrom(description.at("error"));
        app.setAnswer(answer);
        if (description.contains("hitTestAnswerTime"))
            app.setHitTestAnswer(answerFrom(description, "hitTestAnswerTime", {}));
        remember(app.element(), description);
        if (const json* menuBar = valueAt(description, "menuBar")) {
            enter("menu bar");
            fill(app.menuBar(), *menuBar);
            leave();
        }
        const json& windows = arrayAt(description, "windows");
        for (size_t i = 0; i < windows.size(); ++i) {
            const json& w = windows[i];
            enter(labelOf(w, "window", "title", i));
            if (!w.is_object()) malformed("a window must be an object");
            const json* frameValue = valueAt(w, "frame");
            if (!frameValue) malformed("a window needs a \"frame\" [x, y, width, height]");
            const Rect frame = windowFrame(*frameValue);
            SimElement& window = app.addWindow(textAt(w, "title").value_or(""), frame,
                                               textAt(w, "subrole").value_or(ax::kStandardWindowSubrole));
            fill(window, w);
            if (flagAt(w, "main").value_or(false)) app.setMainWindow(window);
            windows_.push_back(&window);
            leave();
        }
        if (flagAt(description, "active").value_or(false)) world_.workspace().activate(app.pid());
    }

    // Each window is drawn whole when the screen is, so the windows are bounded in size and in
    // number.
    Rect windowFrame(const json& value) {
        const Rect frame = rectFrom(value);
        const int side = static_cast<int>(Limits::kMaxWindowSide);
        if (std::abs(frame.width()) > Limits::kMaxWindowSide || std::abs(frame.height()) > Limits::kMaxWindowSide)
            malformed("a window is at most " + std::to_string(side) + " points wide and high");
        Limits::tally(windowCount_, 1, Limits::kMaxWindows, "windows");
        windowPixels_ += std::abs(frame.width() * frame.height());
        if (windowPixels_ > Limits::kMaxWindowPixels)
            malformed("the windows together are larger than " +
                      std::to_string(static_cast<int64_t>(Limits::kMaxWindowPixels)) + " square points");
        return frame;
    }

    void fill(SimElement& element, const json& description) {
        if (!description.is_object()) malformed("an element must be an object");
        if (auto role = textAt(description, "role")) element.setRole(*role);
        if (auto subrole = textAt(description, "subrole")) element.setSubrole(*subrole);
        if (auto title = textAt(description, "title")) element.setTitle(*title);
        if (auto enabled = flagAt(description, "enabled")) element.setEnabled(*enabled);
        if (auto selected = flagAt(description, "selected")) element.setSelected(*selected);
        if (const json* frame = valueAt(description, "frame")) element.setFrame(rectFrom(*frame));
        if (auto actions = textsAt(description, "actions")) element.setActions(*actions);
        if (auto names = textsAt(description, "attributeNames")) element.setAttributeNames(*names);
        remember(element, description);
        const json& children = arrayAt(description, "children");
        for (size_t i = 0; i < children.size(); ++i) {
            const json& child = children[i];
            enter(labelOf(child, "child", "title", i));
            if (!child.is_object()) malformed("an element must be an object");
            const std::optional<std::string> role = textAt(child, "role");
            if (!role) malformed("a child needs a \"role\"");
            fill(element.addChild(*role), child);
            leave();
        }
    }

    void remember(SimElement& element, const json& description) {
        Limits::tally(elementCount_, 1, Limits::kMaxElements, "elements");
        if (auto id = textAt(description, "id"))
            if (!named_.emplace(*id, &element).second) malformed("id used twice: " + Limits::describe(*id));
        pending_.push_back({&element, &description, current_});
    }

    SimElement& named(const json& reference) {
        if (!reference.is_string())
            malformed("an element is named by its id, a string, not " + Limits::describe(reference));
        auto it = named_.find(reference.get<std::string>());
        if (it == named_.end()) malformed("no element with id " + Limits::describe(reference));
        return *it->second;
    }

    AXAttributeValue valueFrom(const json& value) {
        if (value.is_null()) return {};
        if (value.is_boolean()) return value.get<bool>();
        if (value.is_number_integer()) return value.get<int64_t>();
        if (value.is_number()) return value.get<double>();
        if (value.is_string()) return value.get<std::string>();
        if (value.is_array()) {
            AXAttributeValue::Array array;
            for (const json& entry : value) array.push_back(valueFrom(entry));
            return array;
        }
        if (value.contains("ref")) return named(value.at("ref")).handle();
        if (value.contains("point")) return Limits::point(value.at("point"), "a point");
        if (value.contains("size")) return Limits::size(value.at("size"), "a size");
        if (value.contains("rect")) return rectFrom(value.at("rect"));
        malformed("unknown value " + Limits::describe(value));
    }

    void applyAttributes(SimElement& element, const json& description) {
        if (description.contains("value")) element.setValue(valueFrom(description.at("value")));
        if (auto attributes = description.find("attributes"); attributes != description.end()) {
            if (!attributes->is_object()) malformed("attributes must be an object");
            for (const auto& [name, value] : attributes->items()) element.setAttribute(name, valueFrom(value));
        }
        if (description.contains("parent")) {
            const json& parent = description.at("parent");
            element.setParent(parent.is_null() ? nullptr : &named(parent));
        }
    }

    // Where the builder reads: each application, window, menu bar and child is a place inside
    // the one it lies in. Places are kept as a tree of labels, so that a fault deep in a large
    // fixture costs nothing until it is told.
    struct Place {
        size_t outer;
        std::string label;
    };

    // `kind "name"` (application "Editor", window "Letter"), else `kind N`, counted from 1; a
    // child by its role and title (AXButton "OK"), else `child N (AXButton)`. Long names cut.
    static std::string labelOf(const json& description, const char* kind, const char* nameKey, size_t index) {
        const auto shown = [&](const char* key) -> std::string {
            const json* value = description.is_object() ? valueAt(description, key) : nullptr;
            if (!value || !value->is_string() || value->get_ref<const std::string&>().empty()) return "";
            return Limits::describe(*value);  // quoted
        };
        const std::string name = shown(nameKey), quotedRole = shown("role");
        const std::string role = quotedRole.empty() ? "" : quotedRole.substr(1, quotedRole.size() - 2);
        const bool child = std::string_view(kind) == "child";
        if (!name.empty()) return (child && !role.empty() ? role : std::string(kind)) + " " + name;
        return std::string(kind) + " " + std::to_string(index + 1) + (child && !role.empty() ? " (" + role + ")" : "");
    }

    void enter(std::string label) {
        places_.push_back({current_, std::move(label)});
        current_ = places_.size() - 1;
    }
    void leave() { current_ = places_[current_].outer; }

    // The application, the window, and the innermost element below it: "a, b, …, c: ".
    std::string placeText() const {
        std::vector<const std::string*> path;  // outermost first
        for (size_t at = current_; at != 0; at = places_[at].outer) path.insert(path.begin(), &places_[at].label);
        std::string text;
        for (size_t i = 0; i < path.size(); ++i) {
            if (i >= 2 && i + 1 < path.size()) {
                if (i == 2) text += ", …";
                continue;
            }
            text += (i ? ", " : "") + *path[i];
        }
        return text.empty() ? text : text + ": ";
    }

    struct Pending {
        SimElement* element;
        const json* description;
        size_t place;
    };

    SimAccessibility& world_;
    SimInterfaceFixture::Elements named_;
    std::vector<SimElement*> windows_;
    std::vector<Pending> pending_;
    std::vector<Place> places_ = {{0, ""}};  // the fixture itself
    size_t current_ = 0;
    size_t elementCount_ = 0;
    size_t windowCount_ = 0;
    double windowPixels_ = 0;
};

}  // namespace

SimInterfaceFixture::Elements SimInterfaceFixture::load(SimAccessibility& world, const json& fixture) {
    return Builder(world).build(fixture);
}

SimInterfaceFixture::Elements SimInterfaceFixture::loadFile(SimAccessibility& world,
                                                            const std::filesystem::path& path) {
    json fixture;
    try {
        fixture = SimJsonDocument::readFile(path);
    } catch (const std::invalid_argument& e) {
        throw std::invalid_argument(kFault + std::string(e.what()));
    }
    return load(world, fixture);
}

}  // namespace platform::sim
