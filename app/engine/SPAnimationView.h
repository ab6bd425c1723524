#pragma once

#include "platform/ui/View.h"

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

// The overlay's content view: it runs the registered draw blocks on every redraw, in the fixed
// order "main" (click flashes), "countdown", "symbol", "underlay"; blocks under other keys are
// never drawn. A block may unregister itself or another while it runs: each block is copied
// before it is called, and one removed during the pass is not called afterwards.
//
// The four drawn keys have a slot each, so that registering and unregistering them allocate
// nothing (a block small enough for std::function's own room, as the overlay's are, is stored in
// place).
class SPAnimationView : public platform::View {
public:
    using DrawBlock = std::function<void(platform::Graphics& g, const platform::Rect& bounds)>;
    static constexpr std::array<std::string_view, 4> kDrawOrder = {"main", "countdown", "symbol", "underlay"};

    explicit SPAnimationView(platform::Rect frame = {});

    // False (and the first block stays) when the key already has one.
    bool registerBlock(std::string_view key, DrawBlock block);
    void unregisterBlock(std::string_view key);
    bool hasBlock(std::string_view key) const;
    bool hasBlocks() const;
    bool isDrawing() const { return drawing_; }
    // Called once a draw pass has ended, for work that must not happen inside one.
    void setDrawPassEnded(std::function<void()> handler) { drawPassEnded_ = std::move(handler); }

    void drawRect(platform::Graphics& g, const platform::Rect& dirtyRect) override;

private:
    // The slot of a drawn key; nothing for another key.
    static std::optional<size_t> slotOf(std::string_view key);

    std::array<DrawBlock, kDrawOrder.size()> slots_;
    // Blocks under other keys: never drawn, yet registered (they keep the overlay up).
    std::map<std::string, DrawBlock, std::less<>> others_;
    bool drawing_ = false;
    std::function<void()> drawPassEnded_;
};
