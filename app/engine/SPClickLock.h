#pragma once

// What the symbol controller asks of the engine: whether the selected click is locked (it then
// stays selected after it is made, and its symbol shows at full white). Main thread.
class SPClickLock {
public:
    virtual ~SPClickLock() = default;
    virtual bool lockCurrentClick() const = 0;
};
