#pragma once

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Shadow.h"

#include <optional>

namespace platform {

// How a piece of text is drawn: its font, its colour and an optional shadow (a glow when the
// offset is zero).
struct TextAttributes {
    Font font = Font::system(13);
    Color color = Color::black();
    std::optional<Shadow> shadow;
    bool operator==(const TextAttributes&) const = default;
};

}  // namespace platform
