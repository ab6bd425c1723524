#pragma once

#include "platform/foundation/Object.h"
#include "platform/foundation/Result.h"

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

namespace platform {

class ClassRegistry;
class UserDefaultsController;

// Loads our JSON interface files (the format is described in docs/interface-files.md): makes
// the objects by class name through the class registry, sets their properties and child items,
// connects outlets and target-actions, binds properties to "values.<key>" of the shared
// defaults controller or to the owner's key paths, and then sends every object, and last the
// owner, the awake call. Answers the top-level objects (those that are no other object's item),
// in file order; a file that cannot be read or is wrong answers an error naming the file and
// the fault, and nothing is awoken.
class InterfaceLoader {
public:
    using Objects = std::vector<std::shared_ptr<Object>>;

    // "<name>.json" among the main bundle's resources.
    static Result<Objects> loadNamed(std::string_view name, Object& owner);
    static Result<Objects> loadFile(const std::filesystem::path& file, Object& owner);
    // Registers the platform classes interface files use ("Menu", "MenuItem") unless a class
    // of that name is registered already; the application main does this.
    static void registerPlatformClasses(ClassRegistry& registry);
    // `source` names the text in errors.
    static Result<Objects> loadText(std::string_view json, Object& owner, std::string_view source,
                                    ClassRegistry& registry, UserDefaultsController& defaults);
};

}  // namespace platform
