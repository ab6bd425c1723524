#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

// Decodes the system's dynamic type identifiers ("dyn.a" and a base-32 text) back into the tags
// they were made from, so that a type that only exists as such an identifier can be recognised
// by the type name, extension or MIME type it stands for.
class VXDynDecoder {
public:
    // Tag name ("public.filename-extension") to its values, in order.
    using Tags = std::map<std::string, std::vector<std::string>, std::less<>>;

    // The identifier's tags; empty for an identifier that is not dynamic or does not decode.
    // Results are kept for the rest of the run: the same identifier gives the same object.
    // Main thread.
    static const Tags& decodeUTI(const std::string& identifier);

private:
    static Tags decode(std::string_view identifier);
};
