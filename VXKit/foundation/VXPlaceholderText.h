#pragma once

#include <string>
#include <string_view>
#include <vector>

// Fills the "%@" placeholders of a text with the arguments, in order, as plain text: nothing
// else in the text or the arguments is interpreted, so a translation with the wrong number of
// placeholders shows them (or drops arguments) instead of reading garbage.
std::string VXFillPlaceholders(std::string_view text, const std::vector<std::string>& arguments);
