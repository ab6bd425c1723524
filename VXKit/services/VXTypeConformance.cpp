#include "VXKit/services/VXTypeConformance.h"

#include "platform/foundation/TypeIdentifiers.h"

bool VXTypeConformsToPlainText(std::string_view type) {
    return platform::TypeIdentifiers::conformsTo(type, "public.plain-text");
}

bool VXTypeConformsToFileURL(std::string_view type) {
    return platform::TypeIdentifiers::conformsTo(type, "public.file-url");
}
