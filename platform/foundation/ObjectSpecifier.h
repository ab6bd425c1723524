#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// The path from the application to an object or a value of its scripting surface: a chain of
// steps, each a property by key, one element of a list by name or by index (1 the first), or every
// element of a list. A plain value; ScriptEvaluation follows it.
class ObjectSpecifier {
public:
    struct Step {
        enum class Form { property, name, index, every };
        Form form = Form::property;
        std::string key;
        std::string name;
        int64_t index = 0;

        static Step property(std::string key) { return {Form::property, std::move(key), {}, 0}; }
        static Step every(std::string key) { return {Form::every, std::move(key), {}, 0}; }
        static Step named(std::string key, std::string name) {
            return {Form::name, std::move(key), std::move(name), 0};
        }
        static Step at(std::string key, int64_t index) { return {Form::index, std::move(key), {}, index}; }
        bool operator==(const Step&) const = default;
    };

    ObjectSpecifier() = default;
    explicit ObjectSpecifier(std::vector<Step> steps) : steps_(std::move(steps)) {}

    static ObjectSpecifier property(std::string key) { return ObjectSpecifier({Step::property(std::move(key))}); }
    static ObjectSpecifier named(std::string key, std::string name) {
        return ObjectSpecifier({Step::named(std::move(key), std::move(name))});
    }

    const std::vector<Step>& steps() const { return steps_; }
    // The specifier of something inside what this one names.
    ObjectSpecifier appending(Step step) const;

    bool operator==(const ObjectSpecifier&) const = default;

private:
    std::vector<Step> steps_;
};

}  // namespace platform
