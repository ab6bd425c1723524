#include "platform/foundation/UserDefaults.h"

#include "platform/foundation/SystemLog.h"

#include <charconv>
#include <limits>
#include <vector>

namespace platform {

struct UserDefaults::ListenerToken::Registry {
    std::mutex mutex;
    uint64_t nextId = 1;
    std::vector<std::pair<uint64_t, std::shared_ptr<const ChangeListener>>> listeners;
};

UserDefaults::ListenerToken& UserDefaults::ListenerToken::operator=(ListenerToken&& other) noexcept {
    if (this != &other) {
        reset();
        registry_ = std::move(other.registry_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

void UserDefaults::ListenerToken::reset() {
    if (auto registry = registry_.lock()) {
        std::lock_guard lock(registry->mutex);
        std::erase_if(registry->listeners, [this](const auto& entry) { return entry.first == id_; });
    }
    registry_.reset();
    id_ = 0;
}

namespace {

ServiceSlot<UserDefaults> installedStandard{"the standard user defaults"};

std::string_view skipSpaces(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n' || s.front() == '\r'))
        s.remove_prefix(1);
    return s;
}

// The original's string truth: spaces, an optional sign and zeros, then Y, y, T, t or 1-9.
bool stringTruth(std::string_view s) {
    s = skipSpaces(s);
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) s.remove_prefix(1);
    while (!s.empty() && s.front() == '0') s.remove_prefix(1);
    if (s.empty()) return false;
    char c = s.front();
    return c == 'Y' || c == 'y' || c == 'T' || c == 't' || (c >= '1' && c <= '9');
}

// The leading decimal integer, saturating; 0 when there is none.
int64_t stringInteger(std::string_view s) {
    s = skipSpaces(s);
    bool negative = !s.empty() && s.front() == '-';
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) s.remove_prefix(1);
    uint64_t magnitude = 0;
    const uint64_t limit = negative ? uint64_t{1} << 63 : static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
    for (char c : s) {
        if (c < '0' || c > '9') break;
        unsigned digit = static_cast<unsigned>(c - '0');
        magnitude = magnitude > (limit - digit) / 10 ? limit : magnitude * 10 + digit;
    }
    return negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
}

// The leading decimal number; 0 when there is none or it is out of range.
double stringDouble(std::string_view s) {
    s = skipSpaces(s);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    double value = 0;
    auto [end, error] =
        std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::fixed | std::chars_format::scientific);
    return error == std::errc() ? value : 0.0;
}

std::string numberText(const Value& number) {
    if (number.isBoolean()) return *number.boolValue() ? "1" : "0";
    if (number.isInteger())
        return number.isUnsigned() ? std::to_string(*number.unsignedValue()) : std::to_string(*number.integerValue());
    char buffer[64];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, *number.doubleValue());
    return std::string(buffer, end);
}

}  // namespace

UserDefaults::UserDefaults() : listeners_(std::make_shared<ListenerToken::Registry>()) {}

UserDefaults::UserDefaults(std::filesystem::path file)
    : file_(std::move(file)),
      storage_(PreferencesFile(file_)),
      listeners_(std::make_shared<ListenerToken::Registry>()) {
    application_ = storage_->load();
    tellIfReadOnly();
    saver_ = std::make_unique<CoalescedSaver>("settings saver", [this] { return save(); });
}

UserDefaults::~UserDefaults() {
    saver_.reset();  // saves what is unsaved
    installedStandard.withdraw(*this);
}

UserDefaults& UserDefaults::standard() {
    if (UserDefaults* installed = installedStandard.get()) return *installed;
    static UserDefaults fallback;
    return fallback;
}

ServiceSlot<UserDefaults>& UserDefaults::slot() { return installedStandard; }

void UserDefaults::registerDefaults(const Dictionary& registration) {
    std::vector<std::string> changed;
    {
        std::lock_guard lock(mutex_);
        for (const auto& [key, value] : registration) {
            auto previous = registration_.find(key);
            bool differs = previous == registration_.end() || previous->second != value;
            if (differs && !application_.contains(key)) changed.push_back(key);
            registration_.insert_or_assign(key, value);
        }
    }
    for (const std::string& key : changed) notify(key);
}

Value UserDefaults::objectForKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    if (auto it = application_.find(key); it != application_.end()) return it->second;
    if (auto it = registration_.find(key); it != registration_.end()) return it->second;
    return Value();
}

bool UserDefaults::boolForKey(std::string_view key) const {
    Value value = objectForKey(key);
    if (value.isString()) return stringTruth(*value.asString());
    return value.boolValue().value_or(false);
}

int64_t UserDefaults::integerForKey(std::string_view key) const {
    Value value = objectForKey(key);
    if (value.isString()) return stringInteger(*value.asString());
    return value.integerValue().value_or(0);
}

float UserDefaults::floatForKey(std::string_view key) const { return static_cast<float>(doubleForKey(key)); }

double UserDefaults::doubleForKey(std::string_view key) const {
    Value value = objectForKey(key);
    if (value.isString()) return stringDouble(*value.asString());
    return value.doubleValue().value_or(0.0);
}

uint64_t UserDefaults::countForKey(std::string_view key) const { return PreferencesFile::countOf(objectForKey(key)); }

std::optional<std::string> UserDefaults::stringForKey(std::string_view key) const {
    Value value = objectForKey(key);
    if (value.isString()) return *value.asString();
    if (value.isNumber()) return numberText(value);
    return std::nullopt;
}

std::optional<Array> UserDefaults::arrayForKey(std::string_view key) const {
    Value value = objectForKey(key);
    return value.isArray() ? std::optional<Array>(std::move(*value.asArray())) : std::nullopt;
}

std::optional<Dictionary> UserDefaults::dictionaryForKey(std::string_view key) const {
    Value value = objectForKey(key);
    return value.isDictionary() ? std::optional<Dictionary>(std::move(*value.asDictionary())) : std::nullopt;
}

std::optional<Data> UserDefaults::dataForKey(std::string_view key) const {
    Value value = objectForKey(key);
    return value.isData() ? std::optional<Data>(*value.asData()) : std::nullopt;
}

void UserDefaults::setObject(std::string_view key, Value value) {
    if (value.isNull()) store(key, std::nullopt);
    else store(key, std::move(value));
}

void UserDefaults::setBool(std::string_view key, bool value) { store(key, Value(value)); }

void UserDefaults::setInteger(std::string_view key, int64_t value) { store(key, Value(static_cast<long long>(value))); }

void UserDefaults::setFloat(std::string_view key, float value) {
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    double nearest = value;
    std::from_chars(buffer, end, nearest);
    store(key, Value(nearest));
}

void UserDefaults::setDouble(std::string_view key, double value) { store(key, Value(value)); }

void UserDefaults::removeObjectForKey(std::string_view key) { store(key, std::nullopt); }

void UserDefaults::addToCount(std::string_view key, uint64_t amount) {
    const std::string name(key);
    {
        std::lock_guard lock(mutex_);
        const auto held = application_.find(name);
        const auto registered = registration_.find(name);
        const uint64_t count = held != application_.end()          ? PreferencesFile::countOf(held->second)
                               : registered != registration_.end() ? PreferencesFile::countOf(registered->second)
                                                                   : 0;
        const uint64_t sum = count > std::numeric_limits<uint64_t>::max() - amount
                                 ? std::numeric_limits<uint64_t>::max()
                                 : count + amount;
        application_.insert_or_assign(name, PreferencesFile::countValue(sum));
        queue(name, PreferencesFile::Change::addToCount(amount));
    }
    if (saver_) saver_->markChanged();
    notify(name);
}

void UserDefaults::store(std::string_view key, std::optional<Value> value) {
    const std::string name(key);
    {
        std::lock_guard lock(mutex_);
        if (value) application_.insert_or_assign(name, *value);
        else if (auto it = application_.find(name); it != application_.end()) application_.erase(it);
        queue(name, value ? PreferencesFile::Change::set(std::move(*value)) : PreferencesFile::Change::remove());
    }
    if (saver_) saver_->markChanged();
    notify(name);
}

// Under mutex_. A change follows what is already pending for the key.
void UserDefaults::queue(const std::string& key, const PreferencesFile::Change& change) {
    if (!storage_) return;
    auto pending = pending_.find(key);
    if (pending == pending_.end()) pending_.emplace(key, change);
    else pending->second = pending->second.then(change);
}

// Once: the constructor, or the saver's thread.
void UserDefaults::tellIfReadOnly() {
    const auto& reason = storage_->readOnlyReason();
    if (!reason || toldReadOnly_) return;
    SystemLog::write(SystemLog::Level::Error, "settings are read-only for this run (" + *reason +
                                                  "): changes are kept until the program ends, not saved");
    toldReadOnly_ = true;
}

bool UserDefaults::synchronize() { return saver_ ? saver_->saveNow() : true; }

// On the saver's thread only.
bool UserDefaults::save() {
    PreferencesFile::Changes changes;
    Dictionary held;  // for a file that went: all of the domain, as the changes leave it
    {
        std::lock_guard lock(mutex_);
        changes.swap(pending_);
        if (!changes.empty()) held = application_;
    }
    if (storage_->readOnlyReason()) return false;
    if (changes.empty()) return true;
    auto result = storage_->merge(changes, held);
    if (result) return true;
    if (storage_->readOnlyReason()) {
        // Nothing will be saved this run: the changes stay in memory only.
        tellIfReadOnly();
        return false;
    }
    SystemLog::write(SystemLog::Level::Error, "cannot save settings: " + result.error().message);
    std::lock_guard lock(mutex_);
    for (auto& [key, change] : changes) {
        // The failed change came first; what was written since follows it.
        auto later = pending_.find(key);
        if (later == pending_.end()) pending_.emplace(key, std::move(change));
        else later->second = change.then(later->second);
    }
    return false;
}

Dictionary UserDefaults::dictionaryRepresentation() const {
    std::lock_guard lock(mutex_);
    Dictionary merged = application_;
    merged.insert(registration_.begin(), registration_.end());  // keeps application entries
    return merged;
}

Dictionary UserDefaults::persistentDomain() const {
    std::lock_guard lock(mutex_);
    return application_;
}

UserDefaults::ListenerToken UserDefaults::addChangeListener(ChangeListener listener) {
    std::lock_guard lock(listeners_->mutex);
    uint64_t id = listeners_->nextId++;
    listeners_->listeners.emplace_back(id, std::make_shared<const ChangeListener>(std::move(listener)));
    return ListenerToken(listeners_, id);
}

void UserDefaults::notify(const std::string& key) const {
    std::vector<std::shared_ptr<const ChangeListener>> targets;
    {
        std::lock_guard lock(listeners_->mutex);
        for (const auto& entry : listeners_->listeners) targets.push_back(entry.second);
    }
    for (const auto& listener : targets) (*listener)(key);
}

}  // namespace platform
