#pragma once
#include <string>
#include <utility>
#include <variant>

namespace sky {

// Why a load failed and where: every loader reports through this, so every message reads alike.
struct LoadError {
    std::string file;     // the file being read (or another source name, such as "<stdin>")
    std::string object;   // object path, map layer/object, or line; empty when not known
    std::string field;    // the field or property; empty when not known
    std::string message;  // what is wrong, in a few words

    // "file: object 'A/B': field 'x': message", leaving out the parts that are empty.
    std::string Format() const {
        std::string out = file;
        auto add = [&out](const std::string& part) {
            if (part.empty()) return;
            if (!out.empty()) out += ": ";
            out += part;
        };
        if (!object.empty()) add("object '" + object + "'");
        if (!field.empty()) add("field '" + field + "'");
        add(message);
        return out;
    }
};

// An error that knows only what is wrong; the loader that called the reader adds where.
inline LoadError Problem(std::string message) { return LoadError{{}, {}, {}, std::move(message)}; }

// A loaded value or the error that stopped the load. Not std::expected: the build is C++20.
template <class T>
class [[nodiscard]] Expected {
public:
    Expected(T value) : v_(std::in_place_index<0>, std::move(value)) {}
    Expected(LoadError error) : v_(std::in_place_index<1>, std::move(error)) {}

    bool ok() const { return v_.index() == 0; }
    explicit operator bool() const { return ok(); }

    T& value() & { return std::get<0>(v_); }
    const T& value() const& { return std::get<0>(v_); }
    T&& value() && { return std::get<0>(std::move(v_)); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }

    const LoadError& error() const { return std::get<1>(v_); }
    std::string message() const { return ok() ? std::string() : error().Format(); }

private:
    std::variant<T, LoadError> v_;
};

template <>
class [[nodiscard]] Expected<void> {
public:
    Expected() = default;
    Expected(LoadError error) : error_(std::move(error)), ok_(false) {}

    bool ok() const { return ok_; }
    explicit operator bool() const { return ok_; }
    const LoadError& error() const { return error_; }
    std::string message() const { return ok_ ? std::string() : error_.Format(); }

private:
    LoadError error_;
    bool ok_ = true;
};

}  // namespace sky
