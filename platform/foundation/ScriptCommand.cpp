#include "platform/foundation/ScriptCommand.h"

#include <charconv>
#include <optional>

namespace platform {

namespace {

// A word of the phrase; a string literal's word carries its text.
struct Word {
    std::string text;
    std::optional<std::string> literal;
};

std::string join(const std::vector<Word>& words, size_t from, size_t to) {
    std::string joined;
    // A string is told as written, not as its placeholder.
    for (size_t i = from; i < to; ++i)
        joined += (joined.empty() ? "" : " ") + (words[i].literal ? "\"" + *words[i].literal + "\"" : words[i].text);
    return joined;
}

std::optional<int64_t> wholeNumber(const Word& word) {
    if (word.literal) return std::nullopt;
    int64_t number = 0;
    const char* end = word.text.data() + word.text.size();
    auto [at, error] = std::from_chars(word.text.data(), end, number);
    if (error != std::errc() || at != end) return std::nullopt;
    return number;
}

Error cannotGet(const std::string& what) { return Error{"Can't get " + what + ".", ScriptCommand::kCannotGet}; }

// One part of a specifier in the class reached so far; `className` becomes the class of what the
// part names, or empty for a plain value.
Result<ObjectSpecifier::Step> readPart(const std::vector<Word>& part, std::string& className,
                                       const ScriptingDefinition& definition) {
    using Form = ObjectSpecifier::Step::Form;
    const std::string whole = join(part, 0, part.size());
    if (className.empty()) return cannotGet(whole);
    auto elementStep = [&](std::string_view term, Form form) -> std::optional<ObjectSpecifier::Step> {
        const ScriptingDefinition::Class* cls = definition.classWithTerm(term);
        const ScriptingDefinition::Element* list = cls ? definition.element(className, cls->name) : nullptr;
        if (!list) return std::nullopt;
        className = cls->name;
        return ObjectSpecifier::Step{form, list->key, {}, 0};
    };
    if (part.size() > 1 && part.front().text == "every" && !part.front().literal)
        if (auto step = elementStep(join(part, 1, part.size()), Form::every)) return *step;
    bool plural = false;
    if (definition.classWithTerm(whole, &plural) && plural)
        if (auto step = elementStep(whole, Form::every)) return *step;
    if (part.size() > 1) {
        const Word& last = part.back();
        const std::string term = join(part, 0, part.size() - 1);
        if (last.literal) {
            if (auto step = elementStep(term, Form::name)) {
                step->name = *last.literal;
                return *step;
            }
        } else if (std::optional<int64_t> index = wholeNumber(last); index && *index > 0) {
            if (auto step = elementStep(term, Form::index)) {
                step->index = *index;
                return *step;
            }
        }
    }
    if (const ScriptingDefinition::Property* property = definition.property(className, whole)) {
        className = definition.isClassType(property->type) ? property->type : std::string();
        return ObjectSpecifier::Step::property(property->key);
    }
    return cannotGet(whole);
}

Result<ObjectSpecifier> readSpecifier(const std::vector<Word>& words, const ScriptingDefinition& definition) {
    // Parts are written innermost first; they are followed from the application outwards.
    std::vector<std::vector<Word>> parts(1);
    for (const Word& word : words) {
        if (word.text == "of" && !word.literal) parts.emplace_back();
        else parts.back().push_back(word);
    }
    std::string className = "application";
    ObjectSpecifier specifier;
    for (auto part = parts.rbegin(); part != parts.rend(); ++part) {
        if (part->empty()) return cannotGet("an empty part of \"" + join(words, 0, words.size()) + "\"");
        Result<ObjectSpecifier::Step> step = readPart(*part, className, definition);
        if (!step) return step.error();
        specifier = specifier.appending(std::move(*step));
    }
    return specifier;
}

Result<Value> readValue(const std::vector<Word>& words) {
    if (words.size() == 1) {
        const Word& word = words.front();
        if (word.literal) return Value(*word.literal);
        if (word.text == "true") return Value(true);
        if (word.text == "false") return Value(false);
        if (std::optional<int64_t> number = wholeNumber(word)) return Value(static_cast<long long>(*number));
    }
    return Error{"Can't make " + join(words, 0, words.size()) + " into a value.", -1700};
}

}  // namespace

Result<ScriptCommand> ScriptCommand::parse(std::string_view phrase, const std::vector<std::string>& arguments,
                                           const ScriptingDefinition& definition) {
    std::vector<Word> words;
    size_t nextArgument = 0;
    for (size_t at = 0; at < phrase.size();) {
        size_t end = phrase.find(' ', at);
        if (end == std::string_view::npos) end = phrase.size();
        std::string text(phrase.substr(at, end - at));
        at = end + 1;
        if (text.empty()) continue;
        Word word{text, std::nullopt};
        if (text == "%s") {
            if (nextArgument == arguments.size()) return Error{"a string is missing", kNotUnderstood};
            word.literal = arguments[nextArgument++];
        }
        words.push_back(std::move(word));
    }
    if (words.size() < 2 || words.front().literal)
        return Error{"not understood: " + std::string(phrase), kNotUnderstood};
    const std::vector<Word> rest(words.begin() + 1, words.end());
    if (words.front().text == "get") {
        Result<ObjectSpecifier> target = readSpecifier(rest, definition);
        if (!target) return target.error();
        return ScriptCommand(Verb::get, std::move(*target), Value());
    }
    if (words.front().text == "set") {
        // The last "to" ends the specifier: values never contain the word.
        size_t to = rest.size();
        for (size_t i = 0; i < rest.size(); ++i)
            if (rest[i].text == "to" && !rest[i].literal) to = i;
        if (to == 0 || to + 1 >= rest.size()) return Error{"set needs \"to\" and a value", kNotUnderstood};
        Result<ObjectSpecifier> target =
            readSpecifier(std::vector<Word>(rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(to)), definition);
        if (!target) return target.error();
        Result<Value> value =
            readValue(std::vector<Word>(rest.begin() + static_cast<std::ptrdiff_t>(to) + 1, rest.end()));
        if (!value) return value.error();
        return ScriptCommand(Verb::set, std::move(*target), std::move(*value));
    }
    return Error{"not understood: " + std::string(phrase), kNotUnderstood};
}

}  // namespace platform
