#pragma once

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <string>

namespace platform {

template <class T>
class ServiceInstallation;

// The process-wide place of one session-backed service: the implementation installed last and
// still in force, or none. Lookups are one atomic load; installing goes only through
// ServiceInstallation, so that every installation ends and hands the place back to the one it
// covered. Each folder of the platform keeps the slots of its own services beside their classes
// (`T::slot()`), so that no folder reaches above itself to hold another's.
template <class T>
class ServiceSlot {
public:
    // `what` names the service in the error of require() ("the workspace").
    explicit constexpr ServiceSlot(const char* what) : what_(what) {}
    ServiceSlot(const ServiceSlot&) = delete;
    ServiceSlot& operator=(const ServiceSlot&) = delete;

    T* get() const { return service_.load(std::memory_order_acquire); }
    // std::logic_error when none is installed: a call that needs a session made without one.
    T& require() const {
        T* service = get();
        if (!service) throw std::logic_error(std::string("no session: ") + what_ + " is not installed");
        return *service;
    }

    // A service that is going leaves every installation of it, so that the slot never names a
    // destroyed service even where an installation outlives it; those installations then end
    // without effect.
    void withdraw(T& service) {
        std::lock_guard lock(mutex_);
        ServiceInstallation<T>** link = &top_;
        while (*link) {
            if ((*link)->service_ == &service) *link = (*link)->covered_;
            else link = &(*link)->covered_;
        }
        publishTop();
    }

private:
    friend class ServiceInstallation<T>;

    void push(ServiceInstallation<T>& installation) {
        std::lock_guard lock(mutex_);
        installation.covered_ = top_;
        top_ = &installation;
        service_.store(installation.service_, std::memory_order_release);
    }
    // Unlinks the installation wherever it lies, so that one ending out of turn neither takes
    // the place from those above it nor leaves them to put it back.
    void remove(ServiceInstallation<T>& installation) {
        std::lock_guard lock(mutex_);
        for (ServiceInstallation<T>** link = &top_; *link; link = &(*link)->covered_) {
            if (*link != &installation) continue;
            *link = installation.covered_;
            break;
        }
        publishTop();
    }
    void publishTop() { service_.store(top_ ? top_->service_ : nullptr, std::memory_order_release); }

    std::mutex mutex_;
    ServiceInstallation<T>* top_ = nullptr;
    std::atomic<T*> service_{nullptr};
    const char* what_;
};

// Installs a service in its slot for as long as it lives, over whatever was installed; ending,
// it puts back the service it covered. The session holds one per service, as members, so that
// services leave in the reverse order of coming and a session that throws half-way through its
// making leaves nothing installed.
template <class T>
class ServiceInstallation {
public:
    ServiceInstallation(ServiceSlot<T>& slot, T& service) : slot_(slot), service_(&service) { slot_.push(*this); }
    // In the service's own slot, `T::slot()`.
    explicit ServiceInstallation(T& service) : ServiceInstallation(T::slot(), service) {}
    ~ServiceInstallation() { slot_.remove(*this); }
    ServiceInstallation(const ServiceInstallation&) = delete;
    ServiceInstallation& operator=(const ServiceInstallation&) = delete;

private:
    friend class ServiceSlot<T>;

    ServiceSlot<T>& slot_;
    T* service_;
    ServiceInstallation* covered_ = nullptr;
};

}  // namespace platform
