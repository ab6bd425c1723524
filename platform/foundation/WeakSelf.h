#pragma once

#include <memory>

namespace platform {

// Lets blocks that outlive their owner find out that it went. The owner keeps a member
// `WeakSelf<Owner> self_{this};`, declared after the members its blocks reach (last, usually) so
// that it ends before they go, and a block queued for later captures `self_.weak()`, not `this`:
//     RunLoop::main().perform([self = self_.weak()] { if (Owner* owner = self.get()) owner->…; });
// A token answers its owner until the member is destroyed with it, null from then on; the owner's
// destructor writes nothing for it. The member can be neither copied nor moved, so an owner that
// keeps one stays where its tokens point.
//
// Threads: a token may be copied, kept and tested on any thread (the count it shares is atomic,
// so a test never races with the owner's end); the pointer it answers may be used only on the
// thread that destroys the owner (the main thread for every owner today), where the owner cannot
// go between the test and the use. A worker that needs the owner hops there with its token.
template <class T>
class WeakSelf {
public:
    class Token {
    public:
        Token() = default;
        // The owner, or null once it has gone (always null for a token made empty).
        T* get() const { return owner_.lock().get(); }

    private:
        friend class WeakSelf;
        explicit Token(std::weak_ptr<T> owner) : owner_(std::move(owner)) {}
        std::weak_ptr<T> owner_;
    };

    explicit WeakSelf(T* owner) : owner_(owner, [](T*) {}) {}
    WeakSelf(const WeakSelf&) = delete;
    WeakSelf& operator=(const WeakSelf&) = delete;

    Token weak() const { return Token(owner_); }

private:
    // Deletes nothing: it only lends the tokens a count, which ends with this member.
    std::shared_ptr<T> owner_;
};

}  // namespace platform
