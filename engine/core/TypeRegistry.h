/*
 * Describes component types at run time so that data can create them and set their fields by name.
 * Add records a type and returns a TypeBuilder, whose chained calls append one FieldInfo each.
 * Each FieldInfo holds a setter that casts the component to its real type, reads the JSON value
 * and stores it. The registry owns the descriptions, and the builder only refers to one.
 */
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "Color.h"
#include "Component.h"
#include "GameObject.h"
#include "FieldCodec.h"
#include "LoadContext.h"

namespace sky {

// Sets one field from its JSON value; the error says what is wrong, the loader adds where.
using FieldSetter = std::function<Expected<void>(Component&, const nlohmann::json&, LoadContext&)>;

struct FieldInfo {
    std::string name;
    FieldSetter set;
};

struct TypeInfo {
    std::string name;
    // type_index has no default constructor, so void stands in until Add fills in the real type.
    std::type_index type{typeid(void)};
    std::function<std::unique_ptr<Component>()> make;
    std::vector<FieldInfo> fields;
    const FieldInfo* FindField(std::string_view field) const;
};

template <class T> class TypeBuilder;

// The component types that scene and template data can name.
class TypeRegistry {
public:
    template <class T> TypeBuilder<T> Add(std::string name);
    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    std::vector<std::string> names() const;
    // Creates a registered component by name; nullptr if unknown.
    std::unique_ptr<Component> Make(const TypeInfo& info) const;

private:
    template <class T> friend class TypeBuilder;
    // Held by pointer so that a TypeInfo keeps its address while the list grows; both maps, the
    // builders and each component's type_ point to it.
    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::unordered_map<std::string, TypeInfo*> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
};

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class M> TypeBuilder& Field(std::string name, M T::*member) {
        // The cast is unchecked: the setter must only be given a component of type T, the type it
        // was registered for. The member pointer is captured by value, so the setter can outlive
        // the builder.
        info_.fields.push_back({std::move(name), [member](Component& c, const nlohmann::json& v, LoadContext& ctx) {
                                    return FieldCodec<M>::Read(v, static_cast<T&>(c).*member, ctx);
                                }});
        return *this;
    }
    // An enum (or int) field written in data by member name.
    template <class M> TypeBuilder& Enum(std::string name, M T::*member, std::vector<std::pair<std::string, int>> members) {
        // The member list is copied into the setter for the same reason. Names must match exactly,
        // including case, and a number in the data is refused even for an int field.
        info_.fields.push_back({std::move(name), [member, members](Component& c, const nlohmann::json& v, LoadContext&) -> Expected<void> {
                                    if (!v.is_string()) return Problem("expected one of " + JoinNames(members));
                                    for (auto& [n, value] : members)
                                        if (n == v.get_ref<const std::string&>()) {
                                            static_cast<T&>(c).*member = static_cast<M>(value);
                                            return {};
                                        }
                                    return Problem("'" + v.get<std::string>() + "' is not one of " + JoinNames(members));
                                }});
        return *this;
    }
    // fn returns Expected<void>, or a text that is empty when the value was taken.
    template <class F> TypeBuilder& Custom(std::string name, F fn) {
        info_.fields.push_back({std::move(name), [fn](Component& c, const nlohmann::json& v, LoadContext& ctx) -> Expected<void> {
                                    auto r = fn(static_cast<T&>(c), v, ctx);
                                    // Chosen at compile time from what fn returns. For a text, ""
                                    // means success and "must be positive" becomes the error; an
                                    // Expected is passed on unchanged.
                                    if constexpr (std::is_convertible_v<decltype(r), std::string>) {
                                        if (!std::string(r).empty()) return Problem(std::string(std::move(r)));
                                        return {};
                                    } else {
                                        return r;
                                    }
                                }});
        return *this;
    }

private:
    static std::string JoinNames(const std::vector<std::pair<std::string, int>>& members) {
        std::string s;
        // The separator goes before every name but the first: Left and Right give "Left, Right".
        for (auto& m : members) s += (s.empty() ? "" : ", ") + m.first;
        return s;
    }
    TypeInfo& info_;
};

template <class T>
TypeBuilder<T> TypeRegistry::Add(std::string name) {
    static_assert(std::is_base_of_v<Component, T>);
    if (auto it = byName_.find(name); it != byName_.end()) {
        // The same TypeInfo is kept, so pointers to it stay good, along with its name, type and
        // make. Only the fields start again, which keeps a second registration from listing them
        // twice.
        it->second->fields.clear();  // registering again replaces the description
        return TypeBuilder<T>(*it->second);
    }
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->type = std::type_index(typeid(T));
    // A type that cannot be default-constructed can still be registered and found, but its make
    // stays empty, and callers must test for that before calling it.
    if constexpr (std::is_default_constructible_v<T>) info->make = [] { return std::make_unique<T>(); };
    TypeInfo* raw = info.get();
    types_.push_back(std::move(info));
    byName_[name] = raw;
    byType_[raw->type] = raw;
    return TypeBuilder<T>(*raw);
}

}  // namespace sky
