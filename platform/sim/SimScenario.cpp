#include "platform/sim/SimScenario.h"

#include "platform/sim/SimBundleWithout.h"
#include "platform/sim/SimDesktopFixture.h"
#include "platform/sim/SimEventPipeline.h"
#include "platform/sim/SimInputLimits.h"
#include "platform/sim/SimJsonDocument.h"
#include "platform/sim/SimKeyNames.h"
#include "platform/sim/SimUser.h"

#include "platform/foundation/PropertyList.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>

namespace platform::sim {

namespace {

using nlohmann::json;
using Kind = SimScenarioStep::Kind;
using Limits = SimInputLimits;

// What went wrong inside one part of the scenario is a std::invalid_argument (the limits' checks
// throw them too); the parser adds the file and the place.
[[noreturn]] void wrong(const std::string& what) { throw std::invalid_argument(what); }

std::string text(const json& value, const char* what) {
    if (!value.is_string() || value.get<std::string>().empty()) wrong(std::string(what) + " must be a name");
    return value.get<std::string>();
}

int64_t buttonFrom(const json& value) {
    if (value.is_number_integer() && value.get<int64_t>() >= 0 && value.get<int64_t>() < 32)
        return value.get<int64_t>();
    static const std::map<std::string, int64_t, std::less<>> named = {{"left", 0}, {"right", 1}, {"middle", 2}};
    if (value.is_string())
        if (auto it = named.find(value.get<std::string>()); it != named.end()) return it->second;
    wrong("a button is left, right, middle or a number 0-31, not " + Limits::describe(value));
}

EventFlags modifierFrom(const json& value) {
    if (value.is_string())
        if (auto flag = SimKeyNames::modifier(value.get<std::string>())) return *flag;
    wrong("a modifier is shift, control, option, command or fn, not " + Limits::describe(value));
}

uint16_t keyFrom(const json& value) {
    if (value.is_number_integer() && value.get<int64_t>() >= 0 && value.get<int64_t>() < 128)
        return static_cast<uint16_t>(value.get<int64_t>());
    if (value.is_string())
        if (auto code = SimKeyNames::keyCode(value.get<std::string>())) return *code;
    wrong("no key " + Limits::describe(value) +
          " (a letter, Return, Tab, Space, Delete, Escape, F1-F12 or a key code)");
}

// A step's "modifiers": a list of modifier names.
EventFlags modifiersFrom(const json& step) {
    EventFlags flags = 0;
    if (!step.contains("modifiers")) return flags;
    const json& modifiers = step.at("modifiers");
    if (!modifiers.is_array()) wrong("modifiers is a list of modifiers");
    for (const json& m : modifiers) flags |= modifierFrom(m);
    return flags;
}

bool flag(const json& value, const char* what) {
    if (!value.is_boolean()) wrong(std::string(what) + " is true or false");
    return value.get<bool>();
}

// The time an expectation wants its line at, and how far off it may be.
void readLineTime(SimScenarioStep& s, const json& step) {
    if (step.contains("time")) s.time = Limits::seconds(step.at("time"), "time");
    if (step.contains("tolerance")) {
        if (!s.time) wrong("a tolerance needs a time");
        s.tolerance = Limits::seconds(step.at("tolerance"), "tolerance");
    }
}

SimScenarioStep::Posted::Kind postedKindFrom(const json& value) {
    using PostedKind = SimScenarioStep::Posted::Kind;
    static const std::map<std::string, PostedKind, std::less<>> kinds = {{"move", PostedKind::move},
                                                                         {"press", PostedKind::press},
                                                                         {"release", PostedKind::release},
                                                                         {"flags", PostedKind::flags},
                                                                         {"key", PostedKind::key}};
    if (value.is_string())
        if (auto it = kinds.find(value.get<std::string>()); it != kinds.end()) return it->second;
    wrong("post takes move, press, release, flags or key, not " + Limits::describe(value));
}

Dictionary settingsFrom(const json& value);

// The settings file cannot hold such text (a NUL byte, a control character, U+FFFE or U+FFFF):
// it would be left out at the first save.
void checkStorable(const std::string& text, const char* what) {
    const auto character = PropertyList::firstCharacterXmlCannotHold(text);
    if (!character) return;
    if (*character == 0) wrong(std::string("a setting's ") + what + " cannot hold a NUL byte");
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", *character);
    wrong(std::string("a setting's ") + what + " cannot hold " + name);
}

Value valueFrom(const json& value) {
    if (value.is_boolean()) return value.get<bool>();
    if (value.is_number_unsigned() && value.get<uint64_t>() > uint64_t{INT64_MAX})
        return static_cast<unsigned long long>(value.get<uint64_t>());
    if (value.is_number_integer()) return value.get<int64_t>();
    if (value.is_number()) return value.get<double>();
    if (value.is_string()) {
        checkStorable(value.get<std::string>(), "value");
        return value.get<std::string>();
    }
    if (value.is_array()) {
        Array array;
        for (const json& item : value) array.push_back(valueFrom(item));
        return array;
    }
    if (value.is_object()) return settingsFrom(value);
    wrong("a setting cannot be null");
}

Dictionary settingsFrom(const json& value) {
    if (!value.is_object()) wrong("settings must be an object of keys and values");
    Dictionary settings;
    for (const auto& [key, item] : value.items()) {
        checkStorable(key, "key");
        settings.emplace(key, valueFrom(item));
    }
    return settings;
}

// Every value, with the items of lists and dictionaries; the nesting is bounded already.
size_t valueCount(const Value& value) {
    size_t count = 1;
    if (const Array* items = value.asArray())
        for (const Value& item : *items) count += valueCount(item);
    if (const Dictionary* entries = value.asDictionary())
        for (const auto& entry : *entries) count += valueCount(entry.second);
    return count;
}

size_t valueCount(const Dictionary& settings) {
    size_t count = 0;
    for (const auto& entry : settings) count += valueCount(entry.second);
    return count;
}

// What the whole run asks beyond its timeline: the settings it writes and the snapshots it draws.
void checkRunTotals(const SimScenario& scenario) {
    size_t values = 0, snapshots = 0;
    Limits::tally(values, valueCount(scenario.settings), Limits::kMaxSettingValues, "setting values");
    for (const SimScenarioStep& step : scenario.steps) {
        if (step.kind == Kind::set)
            Limits::tally(values, valueCount(step.settings), Limits::kMaxSettingValues, "setting values");
        if (step.kind == Kind::snapshot) ++snapshots;
    }
    if (static_cast<double>(snapshots) * SimDesktopFixture::desktopArea(scenario.desktop) > Limits::kMaxSnapshotPixels)
        wrong("the snapshots draw more than " + std::to_string(static_cast<int64_t>(Limits::kMaxSnapshotPixels)) +
              " square points in all (" + std::to_string(snapshots) + " of the whole desktop)");
}

using StepReader = std::function<void(SimScenarioStep&, const json& value, const json& step)>;

// A step whose action takes only true.
StepReader takesTrue(const char* action) {
    return [action](SimScenarioStep&, const json& v, const json&) {
        if (v != true) wrong(std::string(action) + " takes true");
    };
}

const std::map<std::string, std::pair<Kind, StepReader>, std::less<>>& readers() {
    static const std::map<std::string, std::pair<Kind, StepReader>, std::less<>> table = {
        {"move",
         {Kind::move,
          [](SimScenarioStep& s, const json& v, const json& step) {
              if (!v.is_array() || v.empty()) wrong("move needs a path of points");
              for (const json& p : v) s.path.push_back(Limits::point(p, "a point"));
              s.speed = step.contains("speed") ? Limits::number(step.at("speed"), "speed") : 600;
              if (!(s.speed > 0)) wrong("speed must be positive");
          }}},
        {"rest",
         {Kind::rest, [](SimScenarioStep& s, const json& v, const json&) { s.seconds = Limits::seconds(v, "rest"); }}},
        {"press", {Kind::press, [](SimScenarioStep& s, const json& v, const json&) { s.button = buttonFrom(v); }}},
        {"release", {Kind::release, [](SimScenarioStep& s, const json& v, const json&) { s.button = buttonFrom(v); }}},
        {"click", {Kind::click, [](SimScenarioStep& s, const json& v, const json&) { s.button = buttonFrom(v); }}},
        {"type",
         {Kind::type,
          [](SimScenarioStep& s, const json& v, const json&) {
              if (v.is_array()) {
                  if (v.empty()) wrong("type needs keys");
                  for (const json& k : v) s.keys.push_back(keyFrom(k));
              } else {
                  s.keys.push_back(keyFrom(v));
              }
          }}},
        {"tap",
         {Kind::tap,
          [](SimScenarioStep& s, const json& v, const json& step) {
              s.modifier = modifierFrom(v);
              s.seconds = step.contains("for") ? Limits::seconds(step.at("for"), "for") : 0.1;
          }}},
        {"hold", {Kind::hold, [](SimScenarioStep& s, const json& v, const json&) { s.modifier = modifierFrom(v); }}},
        {"letGo", {Kind::letGo, [](SimScenarioStep& s, const json& v, const json&) { s.modifier = modifierFrom(v); }}},
        {"scroll",
         {Kind::scroll,
          [](SimScenarioStep& s, const json& v, const json&) {
              if (!v.is_number_integer() || v.get<int64_t>() < -1000 || v.get<int64_t>() > 1000)
                  wrong("scroll takes a number of lines, -1000 to 1000");
              s.lines = static_cast<int32_t>(v.get<int64_t>());
          }}},
        {"touch",
         {Kind::touch,
          [](SimScenarioStep& s, const json& v, const json&) {
              if (!v.is_number_integer() || v.get<int64_t>() < 1 || v.get<int64_t>() > 10)
                  wrong("touch takes a number of fingers, 1-10");
              s.fingers = static_cast<int>(v.get<int64_t>());
          }}},
        {"lift", {Kind::lift, takesTrue("lift")}},
        {"permission",
         {Kind::permission,
          [](SimScenarioStep& s, const json& v, const json&) {
              if (!v.is_boolean()) wrong("permission is true (granted) or false (revoked)");
              s.granted = v.get<bool>();
          }}},
        {"hang", {Kind::hang, [](SimScenarioStep& s, const json& v, const json&) { s.text = text(v, "hang"); }}},
        {"unhang", {Kind::unhang, [](SimScenarioStep& s, const json& v, const json&) { s.text = text(v, "unhang"); }}},
        {"set",
         {Kind::set,
          [](SimScenarioStep& s, const json& v, const json&) {
              s.settings = settingsFrom(v);
              if (s.settings.empty()) wrong("set needs at least one setting");
          }}},
        {"choose", {Kind::choose, [](SimScenarioStep& s, const json& v, const json&) { s.text = text(v, "choose"); }}},
        {"answerMenu",
         {Kind::answerMenu,
          [](SimScenarioStep& s, const json& v, const json&) {
              if (!v.is_null()) s.text = text(v, "answerMenu");
          }}},
        {"answerAlert",
         {Kind::answerAlert, [](SimScenarioStep& s, const json& v, const json&) { s.text = text(v, "answerAlert"); }}},
        {"answerOpenPanel",
         {Kind::answerOpenPanel,
          [](SimScenarioStep& s, const json& v, const json&) {
              if (v.is_null()) return;
              if (!v.is_array()) wrong("answerOpenPanel is a list of paths, or null to cancel");
              std::vector<std::string> paths;
              for (const json& path : v) paths.push_back(text(path, "answerOpenPanel"));
              s.paths = std::move(paths);
          }}},
        {"snapshot",
         {Kind::snapshot,
          [](SimScenarioStep& s, const json& v, const json&) {
              s.text = text(v, "snapshot");
              if (!std::all_of(s.text.begin(), s.text.end(), [](char c) {
                      return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
                  }))
                  wrong("a snapshot name is letters, digits, - and _, not " + Limits::describe(v));
          }}},
        {"expect",
         {Kind::expect,
          [](SimScenarioStep& s, const json& v, const json& step) {
              s.text = text(v, "expect");
              if (step.contains("keep")) s.keep = flag(step.at("keep"), "keep");
              readLineTime(s, step);
          }}},
        {"expectNot",
         {Kind::expectNot,
          [](SimScenarioStep& s, const json& v, const json& step) {
              s.text = text(v, "expectNot");
              if (step.contains("within")) s.within = Limits::seconds(step.at("within"), "within");
              readLineTime(s, step);
          }}},
        {"activate",
         {Kind::activate, [](SimScenarioStep& s, const json& v, const json&) { s.text = text(v, "activate"); }}},
        {"post",
         {Kind::post,
          [](SimScenarioStep& s, const json& v, const json& step) {
              s.posted.kind = postedKindFrom(v);
              if (!step.contains("from")) wrong("post needs the application it comes from");
              s.text = text(step.at("from"), "from");
              if (step.contains("point")) s.posted.at = Limits::point(step.at("point"), "a point");
              if (step.contains("button")) s.posted.button = buttonFrom(step.at("button"));
              s.posted.modifiers = modifiersFrom(step);
              if (s.posted.kind == SimScenarioStep::Posted::Kind::key) {
                  if (!step.contains("key")) wrong("a posted key needs its key");
                  s.posted.key = keyFrom(step.at("key"));
              }
          }}},
        {"unset",
         {Kind::unset,
          [](SimScenarioStep& s, const json& v, const json&) {
              if (v.is_array()) {
                  if (v.empty()) wrong("unset needs at least one setting");
                  for (const json& key : v) s.settingKeys.push_back(text(key, "a setting"));
              } else {
                  s.settingKeys.push_back(text(v, "unset"));
              }
          }}},
        {"pen",
         {Kind::pen,
          [](SimScenarioStep& s, const json& v, const json&) { s.inProximity = flag(v, "pen (in proximity)"); }}},
        {"terminate", {Kind::terminate, takesTrue("terminate")}},
        {"pressButton",
         {Kind::pressButton, [](SimScenarioStep& s, const json& v, const json&) { s.text = text(v, "pressButton"); }}},
        {"windows", {Kind::windows, takesTrue("windows")}},
        {"describe",
         {Kind::describe,
          [](SimScenarioStep& s, const json& v, const json&) {
              if (v != true) s.text = text(v, "describe (true, or a window's name)");
          }}},
        {"record",
         {Kind::record,
          [](SimScenarioStep& s, const json& v, const json& step) {
              s.text = text(v, "record (a shortcut recorder's label)");
              if (!step.contains("key")) wrong("record needs the key to press");
              s.keys.push_back(keyFrom(step.at("key")));
              s.modifier = modifiersFrom(step);
          }}},
        {"pick",
         {Kind::pick,
          [](SimScenarioStep& s, const json& v, const json& step) {
              s.text = text(v, "pick (an item's title)");
              if (!step.contains("from")) wrong("pick needs the pop-up button it is in (from)");
              s.target = text(step.at("from"), "from (a pop-up button's label)");
          }}},
        {"selectRow",
         {Kind::selectRow,
          [](SimScenarioStep& s, const json& v, const json&) { s.text = text(v, "selectRow (what the row shows)"); }}},
        {"script",
         {Kind::script,
          [](SimScenarioStep& s, const json& v, const json&) {
              s.text = text(v, "script (a command of the program's scripting terms)");
              if (s.text.find_first_of("\r\n") != std::string::npos) wrong("a script step is one command, on one line");
          }}},
        {"reopen", {Kind::reopen, takesTrue("reopen")}},
        {"loginItems",
         {Kind::loginItems,
          [](SimScenarioStep& s, const json& v, const json&) {
              if (!v.is_array()) wrong("loginItems is the list of paths the session's login items become");
              std::vector<std::string> paths;
              for (const json& path : v) paths.push_back(text(path, "a login item"));
              s.paths = std::move(paths);
          }}},
    };
    return table;
}

// Keys a step may carry besides its action.
bool isTimingKey(std::string_view key) { return key == "at" || key == "after" || key == "note"; }
// Keys that belong to one action.
bool belongsTo(std::string_view action, std::string_view key) {
    static const std::multimap<std::string_view, std::string_view> owned = {
        {"move", "speed"},       {"tap", "for"},          {"expect", "keep"},      {"expect", "time"},
        {"expect", "tolerance"}, {"expectNot", "within"}, {"expectNot", "time"},   {"expectNot", "tolerance"},
        {"post", "from"},        {"post", "point"},       {"post", "button"},      {"post", "modifiers"},
        {"post", "key"},         {"record", "key"},       {"record", "modifiers"}, {"pick", "from"},
    };
    const auto [first, last] = owned.equal_range(action);
    return std::any_of(first, last, [&](const auto& entry) { return entry.second == key; });
}

SimScenarioStep stepFrom(const json& step) {
    if (!step.is_object()) wrong("a step must be an object");
    std::string action;
    for (const auto& [key, value] : step.items()) {
        if (!readers().contains(key)) continue;
        if (!action.empty()) wrong("one action per step, not " + action + " and " + key);
        action = key;
    }
    if (action.empty())
        wrong(
            "no action (move, rest, press, release, click, type, tap, hold, letGo, scroll, touch, "
            "lift, permission, hang, unhang, set, choose, answerMenu, answerAlert, answerOpenPanel, snapshot, expect, "
            "expectNot, activate, post, unset, pen, terminate, pressButton, windows, describe, record, pick, "
            "selectRow, script, reopen, "
            "loginItems)");
    for (const auto& [key, value] : step.items())
        if (key != action && !isTimingKey(key) && !belongsTo(action, key))
            wrong("unknown key " + Limits::describe(key) + " in a " + action + " step");
    SimScenarioStep parsed;
    parsed.action = action;
    const auto& [kind, read] = readers().at(action);
    parsed.kind = kind;
    read(parsed, step.at(action), step);
    if (step.contains("at") && step.contains("after")) wrong("a step has at or after, not both");
    if (step.contains("at")) parsed.at = Limits::seconds(step.at("at"), "at");
    if (step.contains("after")) parsed.after = Limits::seconds(step.at("after"), "after");
    return parsed;
}

// What a step costs when it is played: the time it takes and the input events the user makes.
// `pointer` follows the moves of the user and of the applications' posted events.
struct Cost {
    double seconds = 0;
    double events = 0;
};

Cost costOf(const SimScenarioStep& step, Point& pointer) {
    switch (step.kind) {
        case Kind::move: {
            Cost cost;
            for (const Point& target : step.path) {
                const SimUser::Stretch stretch = SimUser::stretch(pointer, target, step.speed);
                cost.seconds += stretch.duration;
                cost.events += stretch.samples;
                pointer = target;
            }
            return cost;
        }
        case Kind::rest: return {step.seconds, 0};
        case Kind::expectNot: return {step.within.value_or(0), 0};
        case Kind::post:
            if (step.posted.at) pointer = *step.posted.at;
            return {0, 1};
        case Kind::tap: return {step.seconds, 2};
        case Kind::click: return {0, 2};
        case Kind::type: return {0, 2.0 * static_cast<double>(step.keys.size())};
        case Kind::record: return {0, 2.0 + 2.0 * std::popcount(step.modifier)};
        default: return {0, 1};
    }
}

// The timeline as the player will play it: every moment and every end within kMaxTimeline, and
// the user's input within kMaxUserEvents. Returns the index of the step at fault, with what.
std::optional<std::pair<size_t, std::string>> timelineFault(const std::vector<SimScenarioStep>& steps, Point pointer) {
    double now = 0, events = 0;
    for (size_t i = 0; i < steps.size(); ++i) {
        const SimScenarioStep& step = steps[i];
        const double moment = step.at ? *step.at : now + step.after;
        const Cost cost = costOf(step, pointer);
        now = std::max(now, moment) + cost.seconds;
        events += cost.events;
        if (!(now <= Limits::kMaxTimeline))
            return std::pair(
                i, "the timeline runs past " + std::to_string(static_cast<int>(Limits::kMaxTimeline)) + " seconds");
        if (!(events <= static_cast<double>(Limits::kMaxUserEvents)))
            return std::pair(i, "the user makes more than " + std::to_string(Limits::kMaxUserEvents) +
                                    " input events (pointer samples, keys, buttons)");
    }
    return std::nullopt;
}

std::vector<std::string> applicationNames(const json& desktop) {
    std::vector<std::string> names;
    if (auto apps = desktop.find("applications"); apps != desktop.end() && apps->is_array())
        for (const json& app : *apps)
            if (app.is_object()) names.push_back(app.value("name", std::string("Application")));
    return names;
}

// A list of names of what the bundle goes without, each one it has.
std::vector<std::string> missingFrom(const json& document, const char* key,
                                     std::string (*fault)(const std::string& name)) {
    std::vector<std::string> names;
    if (!document.contains(key)) return names;
    const json& list = document.at(key);
    if (!list.is_array()) wrong(std::string(key) + " is a list of names");
    for (const json& item : list) {
        names.push_back(text(item, key));
        if (const std::string what = fault(names.back()); !what.empty()) wrong(what);
    }
    return names;
}

void checkKeys(const json& document) {
    static const char* known[] = {"name",    "description",      "desktop",         "fixture",
                                  "trusted", "firstRun",         "settings",        "pointer",
                                  "events",  "missingResources", "missingInfoKeys", "steps"};
    for (const auto& item : document.items()) {
        const std::string& key = item.key();  // named: older compilers cannot capture a binding
        if (std::none_of(std::begin(known), std::end(known), [&](const char* k) { return key == k; }))
            wrong("unknown key " + Limits::describe(key));
    }
}

}  // namespace

SimScenario SimScenario::parse(const json& document, const std::filesystem::path& file) {
    const std::string where = file.filename().string();
    auto fail = [&](const std::string& place, const std::exception& e) -> SimScenarioError {
        return SimScenarioError(where + ": " + place + e.what());
    };
    SimScenario scenario;
    std::string desktopPlace = "desktop: ";
    try {
        Limits::checkDepth(document);
        if (!document.is_object()) wrong("a scenario must be an object");
        checkKeys(document);
        scenario.name = document.contains("name") ? text(document.at("name"), "name") : file.stem().string();
        if (document.contains("desktop") && document.contains("fixture")) wrong("a desktop or a fixture, not both");
        if (document.contains("fixture")) {
            const std::string fixture = text(document.at("fixture"), "fixture");
            scenario.desktop = SimJsonDocument::readFile(file.parent_path() / fixture);
            desktopPlace = std::filesystem::path(fixture).filename().string() + ": ";
        } else if (document.contains("desktop")) {
            scenario.desktop = document.at("desktop");
        }
        if (document.contains("trusted")) {
            if (!document.at("trusted").is_boolean()) wrong("trusted must be true or false");
            scenario.trusted = document.at("trusted").get<bool>();
        }
        if (document.contains("firstRun")) {
            if (!document.at("firstRun").is_boolean()) wrong("firstRun must be true or false");
            scenario.firstRun = document.at("firstRun").get<bool>();
        }
        if (document.contains("settings")) scenario.settings = settingsFrom(document.at("settings"));
        if (document.contains("pointer")) scenario.pointer = Limits::point(document.at("pointer"), "a point");
        if (document.contains("events")) scenario.events = flag(document.at("events"), "events");
        scenario.missingResources = missingFrom(document, "missingResources", SimBundleWithout::faultOfFile);
        scenario.missingInfoKeys = missingFrom(document, "missingInfoKeys", SimBundleWithout::faultOfInfoKey);
        if (!document.contains("steps") || !document.at("steps").is_array()) wrong("steps must be a list");
        if (document.at("steps").size() > Limits::kMaxSteps)
            wrong("more than " + std::to_string(Limits::kMaxSteps) + " steps");
    } catch (const std::invalid_argument& e) {
        throw fail("", e);
    } catch (const json::exception& e) {
        throw fail("", e);
    }
    try {
        SimDesktopFixture::validate(scenario.desktop);
    } catch (const std::exception& e) {
        throw fail(desktopPlace, e);
    }
    const std::vector<std::string> apps = applicationNames(scenario.desktop);
    const json& steps = document.at("steps");
    for (size_t i = 0; i < steps.size(); ++i) {
        const std::string place = "step " + std::to_string(i + 1) + ": ";
        try {
            SimScenarioStep step = stepFrom(steps[i]);
            if ((step.kind == Kind::hang || step.kind == Kind::unhang || step.kind == Kind::activate ||
                 step.kind == Kind::post) &&
                std::find(apps.begin(), apps.end(), step.text) == apps.end())
                wrong("no application named " + Limits::describe(step.text));
            scenario.steps.push_back(std::move(step));
        } catch (const std::invalid_argument& e) {
            throw fail(place, e);
        } catch (const json::exception& e) {
            throw fail(place, e);
        }
    }
    if (auto fault = timelineFault(scenario.steps, scenario.pointer.value_or(SimEventPipeline::kStartPointer)))
        throw SimScenarioError(where + ": step " + std::to_string(fault->first + 1) + ": " + fault->second);
    try {
        checkRunTotals(scenario);
    } catch (const std::invalid_argument& e) {
        throw fail("", e);
    }
    return scenario;
}

SimScenario SimScenario::parseText(std::string_view text, const std::filesystem::path& file) {
    json document;
    try {
        document = SimJsonDocument::parse(text);
    } catch (const std::invalid_argument& e) {
        throw SimScenarioError(file.filename().string() + ": " + e.what());
    }
    return parse(document, file);
}

SimScenario SimScenario::loadFile(const std::filesystem::path& file) {
    std::string text;
    try {
        text = SimJsonDocument::readText(file);
    } catch (const std::invalid_argument& e) {
        throw SimScenarioError(file.filename().string() + ": " + e.what());
    }
    return parseText(text, file);
}

}  // namespace platform::sim
