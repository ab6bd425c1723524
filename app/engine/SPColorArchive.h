#pragma once

#include "platform/foundation/Value.h"
#include "platform/ui/Color.h"

#include <optional>

// How a colour setting is stored: a fixed, versioned byte form ("SPC", version 1, then red,
// green, blue and alpha as little-endian 32-bit floats). Only data of exactly that form is a
// colour; anything else any process wrote into the settings is refused, never interpreted.
namespace SPColorArchive {

platform::Data encode(const platform::Color& color);
// nullopt unless `data` is exactly the stored form with finite components in 0…1.
std::optional<platform::Color> decode(const platform::Data& data);

}  // namespace SPColorArchive
