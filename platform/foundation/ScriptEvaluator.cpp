#include "platform/foundation/ScriptEvaluator.h"

#include "platform/foundation/time/MainThread.h"

namespace platform {

namespace {

Error cannotGet(const std::string& what) { return Error{"Can't get " + what + ".", -1728}; }

bool hasType(const Value& value, const std::string& type) {
    if (type == "boolean") return value.isBoolean();
    if (type == "integer") return value.isInteger();
    if (type == "real") return value.isInteger() || value.isReal();
    if (type == "text") return value.isString();
    return true;  // "any" and types the definition leaves open
}

}  // namespace

Result<ScriptEvaluator::Answer> ScriptEvaluator::follow(const std::vector<ObjectSpecifier::Step>& steps) const {
    using Form = ObjectSpecifier::Step::Form;
    // The root stays its owner's: an alias that owns nothing.
    Answer answer{{ScriptObject::Ref(ScriptObject::Ref(), &root_)}, false};
    for (const ObjectSpecifier::Step& step : steps) {
        Answer next{{}, answer.isList};
        for (const Item& item : answer.items) {
            const ScriptObject::Ref* object = std::get_if<ScriptObject::Ref>(&item);
            if (!object || !*object) return cannotGet("\"" + step.key + "\" of a value");
            const std::string className = (*object)->scriptClassName();
            if (step.form == Form::property) {
                const ScriptingDefinition::Property* property = definition_.propertyWithKey(className, step.key);
                if (!property) return cannotGet("\"" + step.key + "\" of " + className);
                if (definition_.isClassType(property->type)) next.items.emplace_back((*object)->objectForKey(step.key));
                else next.items.emplace_back((*object)->valueForKey(step.key).value_or(Value()));
                continue;
            }
            if (!definition_.elementWithKey(className, step.key))
                return cannotGet("\"" + step.key + "\" of " + className);
            if (step.form == Form::name) {
                ScriptObject::Ref found = (*object)->elementNamed(step.key, step.name);
                if (!found) return cannotGet("\"" + step.key + "\" named \"" + step.name + "\"");
                next.items.emplace_back(std::move(found));
                continue;
            }
            std::vector<ScriptObject::Ref> elements = (*object)->elementsForKey(step.key);
            if (step.form == Form::every) {
                next.items.insert(next.items.end(), elements.begin(), elements.end());
                next.isList = true;
            } else {
                if (step.index < 1 || static_cast<uint64_t>(step.index) > elements.size())
                    return cannotGet("\"" + step.key + "\" " + std::to_string(step.index));
                next.items.emplace_back(elements[static_cast<size_t>(step.index - 1)]);
            }
        }
        answer = std::move(next);
    }
    return answer;
}

Result<ScriptEvaluator::Answer> ScriptEvaluator::get(const ObjectSpecifier& specifier) const {
    platform::assertMainThread();
    return follow(specifier.steps());
}

Result<Done> ScriptEvaluator::set(const ObjectSpecifier& specifier, const Value& value) const {
    platform::assertMainThread();
    const std::vector<ObjectSpecifier::Step>& steps = specifier.steps();
    if (steps.empty() || steps.back().form != ObjectSpecifier::Step::Form::property)
        return Error{"Can't set that.", kCannotSet};
    Result<Answer> container = follow(std::vector<ObjectSpecifier::Step>(steps.begin(), steps.end() - 1));
    if (!container) return container.error();
    const std::string& key = steps.back().key;
    if (container->isList || container->items.size() != 1)
        return Error{"Can't set \"" + key + "\" of a list.", kCannotSet};
    const ScriptObject::Ref* object = std::get_if<ScriptObject::Ref>(&container->items.front());
    if (!object || !*object) return Error{"Can't set \"" + key + "\" of a value.", kCannotSet};
    const ScriptingDefinition::Property* property = definition_.propertyWithKey((*object)->scriptClassName(), key);
    // Told by the term a script writes ("selected action"), not by the key behind it.
    if (property && (!property->writable || definition_.isClassType(property->type)))
        return Error{"Can't set " + property->term + ".", kCannotSet};
    if (!property) return Error{"Can't set \"" + key + "\".", kCannotSet};
    if (!hasType(value, property->type))
        return Error{"Can't make " + value.description() + " into type " + property->type + ".", kWrongType};
    if (!(*object)->setValueForKey(key, value)) return Error{"Can't set \"" + key + "\".", kCannotSet};
    return Done{};
}

}  // namespace platform
