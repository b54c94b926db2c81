#pragma once
#include <cmath>
#include <string>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "Color.h"
#include "Euler.h"
#include "LoadContext.h"
#include "Ref.h"

namespace sky {

class GameObject;
class Component;

// A reference to an object template by name ("Soldier", "Helicopters/Sokol").
struct TemplateRef {
    std::string name;
    explicit operator bool() const { return !name.empty(); }
};

template <class T, class Enable = void>
struct FieldCodec;

namespace codec {
std::string TypeName(const nlohmann::json& v);
std::string ReadFloats(const nlohmann::json& v, float* out, int minCount, int maxCount);
std::string ReadColor(const nlohmann::json& v, Color& out);
GameObject* ResolveForRef(const std::string& path, LoadContext& ctx, std::string& error);
std::vector<Component*> ComponentsOf(GameObject* o);
}  // namespace codec

template <>
struct FieldCodec<bool> {
    static std::string Read(const nlohmann::json& v, bool& out, LoadContext&) {
        if (!v.is_boolean()) return "expected true or false, got " + codec::TypeName(v);
        out = v.get<bool>();
        return {};
    }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static std::string Read(const nlohmann::json& v, T& out, LoadContext&) {
        if (v.is_number_integer()) { out = v.get<T>(); return {}; }
        if (v.is_number_float()) {
            double d = v.get<double>();
            if (std::floor(d) == d) { out = static_cast<T>(d); return {}; }
        }
        return "expected a whole number, got " + codec::TypeName(v);
    }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static std::string Read(const nlohmann::json& v, T& out, LoadContext&) {
        if (!v.is_number()) return "expected a number, got " + codec::TypeName(v);
        out = v.get<T>();
        return {};
    }
};

template <>
struct FieldCodec<std::string> {
    static std::string Read(const nlohmann::json& v, std::string& out, LoadContext&) {
        if (!v.is_string()) return "expected a string, got " + codec::TypeName(v);
        out = v.get<std::string>();
        return {};
    }
};

template <int N>
struct FieldCodec<glm::vec<N, float, glm::defaultp>> {
    static std::string Read(const nlohmann::json& v, glm::vec<N, float, glm::defaultp>& out, LoadContext&) {
        // A four-vector field is also how colours are written, so accept colour forms too.
        if constexpr (N == 4) {
            if (v.is_string()) return codec::ReadColor(v, out);
        }
        return codec::ReadFloats(v, &out[0], N == 4 ? 3 : N, N);
    }
};

template <>
struct FieldCodec<glm::quat> {
    static std::string Read(const nlohmann::json& v, glm::quat& out, LoadContext&) {
        float e[3];
        if (auto err = codec::ReadFloats(v, e, 3, 3); !err.empty()) return err + " (Euler angles in degrees)";
        out = QuatFromEuler({e[0], e[1], e[2]});
        return {};
    }
};

template <>
struct FieldCodec<TemplateRef> {
    static std::string Read(const nlohmann::json& v, TemplateRef& out, LoadContext& ctx) {
        if (!v.is_string()) return "expected a template name, got " + codec::TypeName(v);
        std::string name = v.get<std::string>();
        if (!name.empty() && !ctx.TemplateExists(name)) return "no template named '" + name + "'";
        out.name = name;
        return {};
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static std::string Read(const nlohmann::json& v, std::vector<T>& out, LoadContext& ctx) {
        if (!v.is_array()) return "expected a list, got " + codec::TypeName(v);
        // The list may hold references that resolve later, so it is sized before any element is read.
        out.assign(v.size(), T{});
        for (size_t i = 0; i < v.size(); ++i)
            if (auto err = FieldCodec<T>::Read(v[i], out[i], ctx); !err.empty())
                return "item " + std::to_string(i) + ": " + err;
        return {};
    }
};

// References resolve after the whole file exists; an empty string or null is no reference.
template <class T>
struct FieldCodec<Ref<T>> {
    static std::string Read(const nlohmann::json& v, Ref<T>& out, LoadContext& ctx) {
        if (v.is_null() || (v.is_string() && v.get_ref<const std::string&>().empty())) { out.reset(); return {}; }
        if (!v.is_string()) return "expected an object path, got " + codec::TypeName(v);
        std::string path = v.get<std::string>();
        Ref<T>* target = &out;
        LoadContext* c = &ctx;
        GameObject* self = ctx.self;
        GameObject* scope = ctx.batchRoot;
        ctx.Defer([target, path, c, self, scope]() -> std::string {
            GameObject* savedSelf = c->self;
            GameObject* savedScope = c->batchRoot;
            c->self = self;
            c->batchRoot = scope;
            std::string error;
            GameObject* o = codec::ResolveForRef(path, *c, error);
            c->self = savedSelf;
            c->batchRoot = savedScope;
            if (!o) return error;
            if constexpr (std::is_same_v<T, GameObject>) {
                *target = Ref<T>(o);
            } else {
                T* comp = nullptr;
                for (Component* cp : codec::ComponentsOf(o))
                    if ((comp = dynamic_cast<T*>(cp))) break;
                if (!comp) return "object '" + path + "' has no component of the referenced type";
                *target = Ref<T>(comp);
            }
            return {};
        });
        return {};
    }
};

}  // namespace sky
