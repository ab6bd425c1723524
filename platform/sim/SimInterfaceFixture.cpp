#include "platform/sim/SimInterfaceFixture.h"

#include "platform/access/AXNames.h"
#include "platform/sim/SimAccessibility.h"
#include "platform/sim/SimInputLimits.h"
#include "platform/sim/SimJsonDocument.h"
#include "platform/sim/SimWorkspace.h"

#include <cmath>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace platform::sim {

namespace {

using nlohmann::json;
using Limits = SimInputLimits;

[[noreturn]] void malformed(const std::string& what) { throw std::invalid_argument("interface fixture: " + what); }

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

    SimInterfaceFixture::Elements build(const json& fixture) {
        if (!fixture.is_object()) malformed("the fixture must be an object");
        const json& applications = arrayAt(fixture, "applications");
        if (applications.size() > Limits::kMaxApplications)
            malformed("more than " + std::to_string(Limits::kMaxApplications) + " applications");
        for (const json& app : applications) buildApplication(app);
        // Windows are listed front first, and earlier applications' in front of later ones'.
        for (auto it = windows_.rbegin(); it != windows_.rend(); ++it) world_.orderFront(**it);
        // Attributes last, so that references reach elements defined anywhere.
        for (auto& [element, description] : pending_) applyAttributes(*element, *description);
        return named_;
    }

private:
    void buildApplication(const json& description) {
        if (!description.is_object()) malformed("an application must be an object");
        std::optional<std::string> bundle;
        if (description.contains("bundleIdentifier")) bundle = description.at("bundleIdentifier").get<std::string>();
        const auto pid =
            description.contains("pid")
                ? static_cast<ProcessID>(Limits::integer(description.at("pid"), 0, Limits::kMaxProcessID, "pid"))
                : 0;
        SimAccessibleApplication& app =
            world_.launch(bundle, description.value("name", std::string("Application")), pid);
        SimAnswer answer = answerFrom(description, "answerTime", {});
        if (description.contains("error")) answer.error = errorFrom(description.at("error"));
        app.setAnswer(answer);
        if (description.contains("hitTestAnswerTime"))
            app.setHitTestAnswer(answerFrom(description, "hitTestAnswerTime", {}));
        remember(app.element(), description);
        if (description.contains("menuBar")) fill(app.menuBar(), description.at("menuBar"));
        for (const json& w : arrayAt(description, "windows")) {
            if (!w.is_object()) malformed("a window must be an object");
            const Rect frame = windowFrame(w.at("frame"));
            SimElement& window = app.addWindow(w.value("title", std::string()), frame,
                                               w.value("subrole", std::string(ax::kStandardWindowSubrole)));
            fill(window, w);
            if (w.value("main", false)) app.setMainWindow(window);
            windows_.push_back(&window);
        }
        if (description.value("active", false)) world_.workspace().activate(app.pid());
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
        if (description.contains("role")) element.setRole(description.at("role").get<std::string>());
        if (description.contains("subrole")) element.setSubrole(description.at("subrole").get<std::string>());
        if (description.contains("title")) element.setTitle(description.at("title").get<std::string>());
        if (description.contains("enabled")) element.setEnabled(description.at("enabled").get<bool>());
        if (description.contains("selected")) element.setSelected(description.at("selected").get<bool>());
        if (description.contains("frame")) element.setFrame(rectFrom(description.at("frame")));
        if (description.contains("actions"))
            element.setActions(description.at("actions").get<std::vector<std::string>>());
        if (description.contains("attributeNames"))
            element.setAttributeNames(description.at("attributeNames").get<std::vector<std::string>>());
        remember(element, description);
        for (const json& child : arrayAt(description, "children")) {
            if (!child.contains("role")) malformed("a child needs a role");
            fill(element.addChild(child.at("role").get<std::string>()), child);
        }
    }

    void remember(SimElement& element, const json& description) {
        Limits::tally(elementCount_, 1, Limits::kMaxElements, "elements");
        if (description.contains("id")) {
            std::string id = description.at("id").get<std::string>();
            if (!named_.emplace(id, &element).second) malformed("id used twice: " + Limits::describe(id));
        }
        pending_.emplace_back(&element, &description);
    }

    SimElement& named(const json& reference) {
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

    SimAccessibility& world_;
    SimInterfaceFixture::Elements named_;
    std::vector<SimElement*> windows_;
    std::vector<std::pair<SimElement*, const json*>> pending_;
    size_t elementCount_ = 0;
    size_t windowCount_ = 0;
    double windowPixels_ = 0;
};

}  // namespace

SimInterfaceFixture::Elements SimInterfaceFixture::load(SimAccessibility& world, const json& fixture) {
    try {
        return Builder(world).build(fixture);
    } catch (const json::exception& e) {
        malformed(e.what());
    }
}

SimInterfaceFixture::Elements SimInterfaceFixture::loadFile(SimAccessibility& world,
                                                            const std::filesystem::path& path) {
    json fixture;
    try {
        fixture = SimJsonDocument::readFile(path);
    } catch (const std::invalid_argument& e) {
        malformed(e.what());
    }
    return load(world, fixture);
}

}  // namespace platform::sim
