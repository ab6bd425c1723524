#pragma once

#include <optional>
#include <string>
#include <string_view>

// Percent-encoding of the parts of an address, in UTF-8. Only the unreserved characters
// (letters, digits, "-", ".", "_", "~") and those of `keep` stand as they are; every other byte
// becomes %XX, so nothing in the text can end or extend the part it goes into.
std::string VXPercentEncode(std::string_view text, std::string_view keep = {});
// The same for a mail body: every line break ("\r\n", "\r" or "\n") becomes "%0D%0A", the
// form mail addresses use.
std::string VXPercentEncodeLines(std::string_view text);
// Decodes %XX; nullopt when a "%" is not followed by two hexadecimal digits or the result is
// not UTF-8.
std::optional<std::string> VXPercentDecode(std::string_view text);
