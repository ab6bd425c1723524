#include "VXKit/foundation/VXCursorHashSets.h"

#include "VXKit/foundation/VXConfig.h"
#include "VXKit/foundation/VXCursorIdentification.h"
#include "platform/foundation/SessionState.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/Value.h"

namespace {
// The sets load from the session's settings and learn from its cursors.
const platform::SessionState::Registration endsWithTheSession{platform::SessionStage::kit,
                                                              [] { VXCursorHashSets::resetShared(); }};

size_t indexOf(VXCursorHashSets::Shape shape) { return static_cast<size_t>(shape); }

}  // namespace

int64_t VXCursorHashSets::placeholder(Shape shape) { return -1 - static_cast<int64_t>(indexOf(shape)); }

std::string_view VXCursorHashSets::key(Shape shape) {
    switch (shape) {
        case Shape::arrow: return "VXCursorArrowHashes";
        case Shape::beam: return "VXCursorBeamHashes";
        case Shape::blank: return "VXCursorBlankHashes";
    }
    return {};
}

VXCursorHashSets::HashSet VXCursorHashSets::load(std::string_view key) {
    HashSet set{VXConfig::integerSetFromArrayWithConfigName(key), {}};
    if (std::optional<platform::Array> users = platform::UserDefaults::standard().arrayForKey(key))
        for (const platform::Value& element : *users)
            if (element.isInteger()) set.saved.insert(*element.integerValue());
    set.all.erase(0);
    set.saved.erase(0);
    return set;
}

void VXCursorHashSets::save(std::string_view key, const std::set<int64_t>& hashes) {
    platform::Array array;
    for (int64_t hash : hashes) array.push_back(platform::Value(hash));
    platform::UserDefaults::standard().setObject(key, platform::Value(std::move(array)));
}

VXCursorHashSets::VXCursorHashSets() {
    for (Shape shape : kShapes) shapes_[indexOf(shape)] = load(key(shape));
    known_ = load(kKnownKey);

    // The desktop's own cursors are found again every run, so they are held but never saved.
    auto& arrows = shapes_[indexOf(Shape::arrow)].all;
    auto& beams = shapes_[indexOf(Shape::beam)].all;
    arrows.insert(VXCursorIdentification::superFastHash(&platform::Cursor::arrowCursor()));
    beams.insert(VXCursorIdentification::superFastHash(&platform::Cursor::IBeamCursor()));
    beams.insert(VXCursorIdentification::superFastHash(platform::Cursor::IBeamCursorForVerticalLayout()));
    for (HashSet& set : shapes_) {
        set.all.erase(0);
        known_.all.insert(set.all.begin(), set.all.end());
    }
}

std::optional<int64_t> VXCursorHashSets::standardNumber(uint32_t hash) const {
    if (hash == 0) return std::nullopt;
    std::lock_guard lock(mutex_);
    for (Shape shape : kShapes)
        if (shapes_[indexOf(shape)].all.contains(hash)) return placeholder(shape);
    if (known_.all.contains(hash)) return hash;
    return std::nullopt;
}

void VXCursorHashSets::learn(uint32_t hash, std::optional<Shape> shape) {
    if (hash == 0) return;
    std::lock_guard saving(saveMutex_);
    std::set<int64_t> known;
    std::optional<std::set<int64_t>> shaped;
    {
        std::lock_guard lock(mutex_);
        const auto add = [hash](HashSet& set) {
            set.all.insert(hash);
            set.saved.insert(hash);
            return set.saved;
        };
        known = add(known_);
        if (shape) shaped = add(shapes_[indexOf(*shape)]);
    }
    save(kKnownKey, known);
    if (shape) save(key(*shape), *shaped);
}

namespace {

std::mutex sharedMutex;
std::shared_ptr<VXCursorHashSets> sharedSets;

}  // namespace

std::shared_ptr<VXCursorHashSets> VXCursorHashSets::shared() {
    std::lock_guard lock(sharedMutex);
    if (!sharedSets) sharedSets = std::make_shared<VXCursorHashSets>();
    return sharedSets;
}

void VXCursorHashSets::resetShared() {
    std::lock_guard lock(sharedMutex);
    sharedSets.reset();
}
