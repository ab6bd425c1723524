#pragma once

// What the symbol controller asks of the engine. Main thread.
class SPSymbolEngine {
public:
    virtual ~SPSymbolEngine() = default;
    // The selected click stays selected after it is made; its symbol shows at full white.
    virtual bool lockCurrentClick() const = 0;
    // The pointer is over a clicks-panel button, which shows the choice itself.
    virtual bool mouseInPanel() const = 0;
};
