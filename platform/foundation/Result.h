#pragma once

#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace platform {

// Why an operation failed: a message for people and, where the system gave one, its errno.
struct Error {
    std::string message;
    int code = 0;
};

// The outcome of an operation that can fail: a value, or an Error. (std::expected is C++23.)
template <typename T>
class [[nodiscard]] Result {
public:
    Result(T value) : storage_(std::move(value)) {}
    Result(Error error) : storage_(std::move(error)) {}
    static Result failure(std::string message, int code = 0) { return Result(Error{std::move(message), code}); }

    bool ok() const { return storage_.index() == 0; }
    // Not for a Result<bool>, where "if (result)" would read as the answer: ask ok() and *result.
    explicit operator bool() const requires(!std::is_same_v<T, bool>) { return ok(); }

    // Accessing the value of a failure (or the error of a success) is a logic error.
    T& value() & { return std::get<0>(storage_); }
    const T& value() const& { return std::get<0>(storage_); }
    T&& value() && { return std::get<0>(std::move(storage_)); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }

    const Error& error() const { return std::get<1>(storage_); }

private:
    std::variant<T, Error> storage_;
};

// Success without a value.
struct Done {};

}  // namespace platform
