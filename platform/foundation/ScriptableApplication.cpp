#include "platform/foundation/ScriptableApplication.h"

#include "platform/foundation/ScriptCommand.h"
#include "platform/foundation/ScriptEvaluator.h"
#include "platform/foundation/ScriptRunner.h"
#include "platform/foundation/time/Dispatch.h"

namespace platform {

namespace {

std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

}  // namespace

ScriptableApplication::ScriptableApplication(ScriptingDefinition definition, ScriptObject& root,
                                             std::string displayName)
    : definition_(std::move(definition)), displayName_(std::move(displayName)), root_(&root) {}

void ScriptableApplication::detach() {
    std::lock_guard lock(mutex_);
    root_ = nullptr;
}

Result<std::optional<std::string>> ScriptableApplication::perform(std::string_view phrase,
                                                                  const std::vector<std::string>& arguments) {
    // The object model is the main thread's, as the program's other objects are.
    Result<std::optional<std::string>> result = std::optional<std::string>();
    dispatch::syncMain([&] { result = performOnMain(phrase, arguments); });
    return result;
}

Result<std::optional<std::string>> ScriptableApplication::performOnMain(std::string_view phrase,
                                                                        const std::vector<std::string>& arguments) {
    ScriptObject* root = nullptr;
    {
        std::lock_guard lock(mutex_);
        root = root_;
    }
    if (!root) return Error{displayName_ + " is no longer scriptable", kNotScriptable};
    Result<ScriptCommand> command = ScriptCommand::parse(phrase, arguments, definition_);
    if (!command) return command.error();
    ScriptEvaluator evaluator(definition_, *root);
    if (command->verb() == ScriptCommand::Verb::set) {
        Result<Done> done = evaluator.set(command->target(), command->value());
        if (!done) return done.error();
        return std::optional<std::string>();
    }
    Result<ScriptEvaluator::Answer> answer = evaluator.get(command->target());
    if (!answer) return answer.error();
    if (!answer->isList) return std::optional<std::string>(describe(answer->items.front(), false));
    std::string list = "{";
    for (size_t i = 0; i < answer->items.size(); ++i) list += (i ? ", " : "") + describe(answer->items[i], true);
    return std::optional<std::string>(list + "}");
}

std::string ScriptableApplication::describe(const std::variant<Value, ScriptObject::Ref>& item, bool inList) const {
    if (const ScriptObject::Ref* object = std::get_if<ScriptObject::Ref>(&item)) {
        if (!*object) return "missing value";
        std::optional<ObjectSpecifier> specifier = (*object)->objectSpecifier();
        return specifier ? describe(*specifier) : "application " + quoted(displayName_);
    }
    const Value& value = std::get<Value>(item);
    if (value.isNull()) return "missing value";
    if (value.isBoolean()) return *value.boolValue() ? "true" : "false";
    if (const std::string* text = value.asString()) return inList ? quoted(*text) : *text;
    return value.description();
}

std::string ScriptableApplication::describe(const ObjectSpecifier& specifier) const {
    using Form = ObjectSpecifier::Step::Form;
    std::string text;
    std::string className = "application";
    for (const ObjectSpecifier::Step& step : specifier.steps()) {
        std::string part;
        if (step.form == Form::property) {
            const ScriptingDefinition::Property* property = definition_.propertyWithKey(className, step.key);
            part = property ? property->term : step.key;
            className = property ? property->type : std::string();
        } else {
            const ScriptingDefinition::Element* element = definition_.elementWithKey(className, step.key);
            className = element ? element->className : step.key;
            part = step.form == Form::name    ? className + " " + quoted(step.name)
                   : step.form == Form::index ? className + " " + std::to_string(step.index)
                                              : "every " + className;
        }
        text = text.empty() ? part : part + " of " + text;
    }
    return text + " of application " + quoted(displayName_);
}

ScriptableApplication::Publication::Publication(std::string bundleIdentifier,
                                                std::shared_ptr<ScriptableApplication> application)
    : bundleIdentifier_(std::move(bundleIdentifier)), application_(std::move(application)) {
    if (ScriptRunner* runner = ScriptRunner::sharedIfAny()) runner->publish(bundleIdentifier_, application_);
}

ScriptableApplication::Publication::~Publication() {
    application_->detach();
    if (ScriptRunner* runner = ScriptRunner::sharedIfAny()) runner->withdraw(bundleIdentifier_, application_);
}

}  // namespace platform
