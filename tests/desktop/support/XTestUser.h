#pragma once

#include <chrono>
#include <string>

typedef struct _XDisplay Display;

namespace desktop {

// The user's hands on the test's display: pointer moves, button and key presses posted through
// XTest on a connection of the test's own, each flushed to the server before the call returns.
class XTestUser {
public:
    explicit XTestUser(const std::string& displayName);
    XTestUser(const XTestUser&) = delete;
    XTestUser& operator=(const XTestUser&) = delete;
    ~XTestUser();

    // Jumps there.
    void warpTo(int x, int y);
    // Moves there as a hand would: a straight path of small steps over `duration`.
    void moveTo(int x, int y, std::chrono::milliseconds duration = std::chrono::milliseconds(300));
    void press(unsigned button = 1);
    void release(unsigned button = 1);
    void click(unsigned button = 1);
    // A key by its X keysym name ("Shift_L", "Escape", "c").
    void keyDown(const std::string& keysym);
    void keyUp(const std::string& keysym);
    void tap(const std::string& keysym);

    // Where the server has the pointer.
    void pointer(int& x, int& y) const;

private:
    unsigned keycodeOf(const std::string& keysym) const;
    void sync() const;

    Display* display_ = nullptr;
};

}  // namespace desktop
