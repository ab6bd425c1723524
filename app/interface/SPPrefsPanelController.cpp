#include "app/interface/SPPrefsPanelController.h"

#include "VXKit/foundation/VXObserve.h"
#include "app/engine/SPObservePrefs.h"
#include "app/engine/SPSymbolImages.h"
#include "app/interface/SPPrefsController.h"

#include "platform/foundation/Binding.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/UserDefaultsController.h"

#include <algorithm>
#include <optional>

namespace {

constexpr size_t kLockTag = 7;

// The tag of an offered name; the table's size for any other.
size_t tagOf(std::string_view name) {
    const auto& order = SPPrefsPanelController::kButtonOrder;
    return static_cast<size_t>(std::find(order.begin(), order.end(), name) - order.begin());
}

bool offered(std::string_view name) { return tagOf(name) < SPPrefsPanelController::kButtonOrder.size(); }

std::vector<std::string> panelClicks() {
    std::vector<std::string> names;
    const platform::Value clicks =
        platform::UserDefaults::standard().objectForKey(SPPrefsKeyName(SPPrefsKey::ClicksPanelClicks));
    if (const platform::Array* array = clicks.asArray())
        for (const platform::Value& name : *array)
            if (name.asString()) names.push_back(*name.asString());
    return names;
}

template <class Control>
void sortByTag(std::vector<std::shared_ptr<Control>>& controls) {
    std::stable_sort(controls.begin(), controls.end(),
                     [](const auto& a, const auto& b) { return a->tag() < b->tag(); });
}

bool inRange(int64_t tag) {
    return tag >= 0 && tag < static_cast<int64_t>(SPPrefsPanelController::kButtonOrder.size());
}

}  // namespace

SPPrefsPanelController::SPPrefsPanelController() : platform::ViewController("PrefsPanel") {}
SPPrefsPanelController::~SPPrefsPanelController() = default;

void SPPrefsPanelController::awakeFromInterface() {
    if (!buttonBox_) return;
    for (const auto& group : buttonBox_->subviews())
        for (const auto& view : group->subviews()) {
            if (auto box = std::dynamic_pointer_cast<platform::Button>(view); box && inRange(box->tag()))
                checkBoxes_.push_back(box);
            else if (auto image = std::dynamic_pointer_cast<platform::ImageView>(view); image && inRange(image->tag()))
                images_.push_back(image);
        }
    // Controls may also stand directly in the box.
    for (const auto& view : buttonBox_->subviews()) {
        if (auto box = std::dynamic_pointer_cast<platform::Button>(view); box && inRange(box->tag()))
            checkBoxes_.push_back(box);
        else if (auto image = std::dynamic_pointer_cast<platform::ImageView>(view); image && inRange(image->tag()))
            images_.push_back(image);
    }
    sortByTag(checkBoxes_);
    sortByTag(images_);

    platform::UserDefaultsController& controller = platform::UserDefaultsController::shared();
    for (const auto& image : images_) {
        image->setImage(SPSymbolImages::shared().symbolForName(kButtonOrder[static_cast<size_t>(image->tag())]));
        platform::ImageView* raw = image.get();
        observers_.push_back(
            VXObserveKeyPath(*image, "enabled", [raw] { raw->setAlphaValue(raw->isEnabled() ? 0.8 : 0.4); }));
    }
    const std::vector<std::string> clicks = panelClicks();
    for (const auto& box : checkBoxes_) {
        box->setAction([this](platform::Object*) { checkBoxClicked(); });
        const std::string name = kButtonOrder[static_cast<size_t>(box->tag())];
        box->setState(std::find(clicks.begin(), clicks.end(), name) != clicks.end() ? 1 : 0);
    }
    // Lock's enabling follows both the panel being shown and the boxes; opening writes nothing.
    observers_.push_back(SPObservePrefsKeys({SPPrefsKey::ClicksPanelShown}, [this, &controller] {
        const bool shown = controller.defaults().boolForKey(SPPrefsKeyName(SPPrefsKey::ClicksPanelShown));
        for (const auto& box : checkBoxes_) box->setEnabled(shown);
        for (const auto& image : images_) image->setEnabled(shown);
        updateLockEnabled();
    }));
}

std::vector<std::string> SPPrefsPanelController::chosenNames() const {
    std::vector<std::string> names;
    for (const auto& box : checkBoxes_)
        if (box->state() != 0) names.push_back(kButtonOrder[static_cast<size_t>(box->tag())]);
    return names;
}

void SPPrefsPanelController::updatePanelClicks() {
    platform::Array stored;
    for (const std::string& name : panelClicksAfterChange(panelClicks(), chosenNames())) stored.push_back(name);
    platform::UserDefaults::standard().setObject(SPPrefsKeyName(SPPrefsKey::ClicksPanelClicks),
                                                 platform::Value(std::move(stored)));
    updateLockEnabled();
}

std::vector<std::string> SPPrefsPanelController::panelClicksAfterChange(const std::vector<std::string>& before,
                                                                        const std::vector<std::string>& chosen) {
    auto contains = [](const std::vector<std::string>& names, const std::string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    // Every name keeps its place: the offered ones still chosen (once each), the others all.
    std::vector<std::string> after;
    std::optional<size_t> firstOffered;
    for (const std::string& name : before) {
        if (!offered(name)) {
            after.push_back(name);
            continue;
        }
        if (!firstOffered) firstOffered = after.size();
        if (contains(chosen, name) && !contains(after, name)) after.push_back(name);
    }
    // A newly chosen name goes in tag order among the offered ones: after the nearest one before
    // it, else before the nearest one after it, else where the first offered name stood.
    for (const std::string& name : chosen) {
        if (contains(after, name)) continue;
        const size_t tag = tagOf(name);
        std::optional<size_t> place;
        for (size_t i = 0; i < after.size(); ++i)
            if (offered(after[i]) && tagOf(after[i]) < tag) place = i + 1;
        for (size_t i = 0; i < after.size() && !place; ++i)
            if (offered(after[i]) && tagOf(after[i]) > tag) place = i;
        const size_t at = place.value_or(firstOffered.value_or(after.size()));
        after.insert(after.begin() + static_cast<std::ptrdiff_t>(std::min(at, after.size())), name);
    }
    return after;
}

void SPPrefsPanelController::updateLockEnabled() {
    const std::vector<std::string> chosen = chosenNames();
    const bool shown = platform::UserDefaults::standard().boolForKey(SPPrefsKeyName(SPPrefsKey::ClicksPanelShown));
    const bool enabled = shown && !chosen.empty() && !(chosen.size() == 1 && chosen.front() == kButtonOrder[kLockTag]);
    for (const auto& box : checkBoxes_)
        if (box->tag() == static_cast<int64_t>(kLockTag)) box->setEnabled(enabled);
    for (const auto& image : images_)
        if (image->tag() == static_cast<int64_t>(kLockTag)) image->setEnabled(enabled);
}

bool SPPrefsPanelController::setOutlet(std::string_view name, std::shared_ptr<platform::Object> object) {
    if (name == "buttonBox") {
        buttonBox_ = std::dynamic_pointer_cast<platform::View>(object);
        return buttonBox_ != nullptr;
    }
    return platform::ViewController::setOutlet(name, std::move(object));
}

platform::Object::Action SPPrefsPanelController::actionNamed(std::string_view selector) {
    if (selector == "checkBoxClicked:") return [this](platform::Object*) { checkBoxClicked(); };
    if (selector == "getHelp:")
        return [this](platform::Object* sender) {
            auto* control = dynamic_cast<platform::Control*>(sender);
            if (prefsController_) prefsController_->getHelp(control ? control->tag() : 8);
        };
    return platform::ViewController::actionNamed(selector);
}
