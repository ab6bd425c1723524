#pragma once

#include "platform/foundation/ObjectSpecifier.h"
#include "platform/foundation/Result.h"
#include "platform/foundation/ScriptingDefinition.h"
#include "platform/foundation/Value.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// One command of a script to an application, in terms of its scripting definition:
//
//   get <specifier>                 get name of every action
//   set <specifier> to <value>      set enabled to true
//
// A specifier is parts joined by "of", the innermost first; a part is a property's term, a
// class's plural or "every" and its term (the whole list), or a class's term followed by a
// string (by name) or a number (by index). Values are true, false, whole numbers or strings.
// Commands come as lower-cased words with "%s" where a string stood, and the strings in order.
class ScriptCommand {
public:
    enum class Verb { get, set };

    static constexpr int kNotUnderstood = -1708;
    static constexpr int kCannotGet = -1728;

    // kNotUnderstood for another verb, kCannotGet for a term the definition lacks.
    static Result<ScriptCommand> parse(std::string_view phrase, const std::vector<std::string>& arguments,
                                       const ScriptingDefinition& definition);

    Verb verb() const { return verb_; }
    const ObjectSpecifier& target() const { return target_; }
    const Value& value() const { return value_; }

private:
    ScriptCommand(Verb verb, ObjectSpecifier target, Value value)
        : verb_(verb), target_(std::move(target)), value_(std::move(value)) {}

    Verb verb_;
    ObjectSpecifier target_;
    Value value_;
};

}  // namespace platform
