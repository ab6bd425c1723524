#pragma once

#include "platform/foundation/ObjectSpecifier.h"
#include "platform/foundation/Result.h"
#include "platform/foundation/ScriptObject.h"
#include "platform/foundation/ScriptingDefinition.h"

#include <algorithm>
#include <variant>
#include <vector>

namespace platform {

// Follows object specifiers through an application's scripting surface, from its root object,
// as its scripting definition describes the keys. Main thread only.
class ScriptEvaluator {
public:
    using Item = std::variant<Value, ScriptObject::Ref>;
    // What a specifier names: one item, or a list (after an "every" step).
    struct Answer {
        std::vector<Item> items;
        bool isList = false;
    };

    static constexpr int kCannotSet = -10006;
    static constexpr int kWrongType = -1700;

    // The root is not owned and outlives the evaluator.
    ScriptEvaluator(const ScriptingDefinition& definition, ScriptObject& root) : definition_(definition), root_(root) {}

    // Error -1728 when something along the way is not there.
    Result<Answer> get(const ObjectSpecifier& specifier) const;
    // The specifier's last step must be a writable property of a plain type of one object; the
    // value must be of that type.
    Result<Done> set(const ObjectSpecifier& specifier, const Value& value) const;

private:
    Result<Answer> follow(const std::vector<ObjectSpecifier::Step>& steps) const;

    const ScriptingDefinition& definition_;
    ScriptObject& root_;
};

}  // namespace platform
