#pragma once

#include "platform/foundation/Object.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace platform {

// Classes made by name: the principal class named in Info.plist, the objects of interface
// files, delegates named in settings. The program registers its classes at start-up; there is
// no reflection. A class's initialiser (its static initialize()) runs once, before the first
// instance is made or the class is first asked for; a recursive request during it returns at
// once, as a class initialiser that touches its own class does. Main thread only for make and
// initialise; registration and queries are thread-safe.
class ClassRegistry {
public:
    using Factory = std::function<std::shared_ptr<Object>()>;
    using Initialiser = std::function<void()>;

    static ClassRegistry& shared();

    // std::logic_error when the name is taken or the factory is empty.
    void registerClass(std::string name, Factory factory, Initialiser initialise = {});
    // A class with a default constructor; its static initialize(), when it has one, is the
    // initialiser.
    template <class T>
    void registerClass(std::string name) {
        Initialiser initialise;
        if constexpr (requires { T::initialize(); }) initialise = [] { T::initialize(); };
        registerClass(
            std::move(name), [] { return std::make_shared<T>(); }, std::move(initialise));
    }

    bool isRegistered(std::string_view name) const;
    // Runs the class's initialiser unless it ran (or runs) already; false for an unknown name.
    bool initialiseClass(std::string_view name);
    // A new instance, its class initialised first; null for an unknown name.
    std::shared_ptr<Object> make(std::string_view name);

    // Forgets every class and every initialisation (between test sessions).
    void reset();

private:
    enum class State { Waiting, Running, Done };
    struct Entry {
        Factory factory;
        Initialiser initialise;
        State state = State::Waiting;
    };

    mutable std::mutex mutex_;
    std::map<std::string, Entry, std::less<>> classes_;
};

}  // namespace platform
