/*
 * Turns JSON values into typed C++ fields, choosing the reader at compile time from the field's
 * type. Each specialization's Read checks the JSON kind, writes through out and returns either
 * success or an error without a location; the list codec calls the codec of its element type and
 * adds the item index. Plain values are finished when Read returns. References are not: their Read
 * queues a closure on the LoadContext that fills the field later, so the field and the context
 * must both stay in place until the queue has run.
 */
#pragma once
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "Color.h"
#include "Euler.h"
#include "Expected.h"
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

// Declared without a body, so a field type that has no codec fails to compile. Enable is the slot
// where the specializations for whole families of types put their enable_if condition.
template <class T, class Enable = void>
struct FieldCodec;

namespace codec {
std::string TypeName(const nlohmann::json& v);
// "1e+300 is out of range (-2147483648 to 2147483647)"
LoadError OutOfRange(const nlohmann::json& v, const std::string& range);
// A float from any JSON number that a float can hold.
Expected<float> ReadFloat(const nlohmann::json& v);
Expected<void> ReadFloats(const nlohmann::json& v, float* out, int minCount, int maxCount);
Expected<void> ReadColor(const nlohmann::json& v, Color& out);
GameObject* ResolveForRef(const std::string& path, LoadContext& ctx, std::string& error);
// Lets the Ref codec walk an object's components without this header including GameObject.h. The
// pointers are borrowed; the object keeps ownership.
std::vector<Component*> ComponentsOf(GameObject* o);

// A whole number that T holds exactly; a fraction or a number past T's range is refused.
template <class T>
Expected<T> ReadWhole(const nlohmann::json& v) {
    using L = std::numeric_limits<T>;
    auto range = [] { return std::to_string(L::min()) + " to " + std::to_string(L::max()); };
    // Unsigned, signed and floating numbers are stored differently by the JSON library, so each is
    // compared in its own type. Going through double for all of them would round integers above
    // 2^53.
    if (v.is_number_unsigned()) {
        const std::uint64_t u = v.get<std::uint64_t>();
        if (std::cmp_greater(u, L::max())) return OutOfRange(v, range());
        return static_cast<T>(u);
    }
    if (v.is_number_integer()) {
        const std::int64_t i = v.get<std::int64_t>();
        // cmp_less compares by value. With a plain < and T = uint64_t, -1 would convert to the
        // largest uint64_t and pass both tests.
        if (std::cmp_less(i, L::min()) || std::cmp_greater(i, L::max())) return OutOfRange(v, range());
        return static_cast<T>(i);
    }
    if (v.is_number_float()) {
        const double d = v.get<double>();
        // Accepts 3.0 but not 2.5. An infinity also equals its own floor, and is then refused by
        // the range test.
        if (std::floor(d) == d) {
            // Bounds as powers of two, which a double holds exactly.
            const double hi = std::ldexp(1.0, L::digits);
            const double lo = L::is_signed ? -hi : 0.0;
            // The upper bound is exclusive. For a 32-bit int, digits is 31, so hi is 2147483648:
            // 2147483647.0 passes and 2147483648.0 does not. For 64 bits, max() itself would round
            // up to 2^63 as a double and let one value too many through to the cast.
            if (!(d >= lo && d < hi)) return OutOfRange(v, range());
            return static_cast<T>(d);
        }
    }
    return Problem("expected a whole number, got " + TypeName(v));
}
}  // namespace codec

template <>
struct FieldCodec<bool> {
    static Expected<void> Read(const nlohmann::json& v, bool& out, LoadContext&) {
        if (!v.is_boolean()) return Problem("expected true or false, got " + codec::TypeName(v));
        out = v.get<bool>();
        return {};
    }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static Expected<void> Read(const nlohmann::json& v, T& out, LoadContext&) {
        auto n = codec::ReadWhole<T>(v);
        if (!n) return n.error();
        out = *n;
        return {};
    }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static Expected<void> Read(const nlohmann::json& v, T& out, LoadContext&) {
        if constexpr (std::is_same_v<T, float>) {
            auto f = codec::ReadFloat(v);
            if (!f) return f.error();
            out = *f;
        } else {
            if (!v.is_number()) return Problem("expected a number, got " + codec::TypeName(v));
            out = v.get<T>();
        }
        return {};
    }
};

template <>
struct FieldCodec<std::string> {
    static Expected<void> Read(const nlohmann::json& v, std::string& out, LoadContext&) {
        if (!v.is_string()) return Problem("expected a string, got " + codec::TypeName(v));
        out = v.get<std::string>();
        return {};
    }
};

template <int N>
struct FieldCodec<glm::vec<N, float, glm::defaultp>> {
    static Expected<void> Read(const nlohmann::json& v, glm::vec<N, float, glm::defaultp>& out, LoadContext&) {
        // A four-vector field is also how colours are written, so accept colour forms too.
        if constexpr (N == 4) {
            // ReadColor takes the string without checking the type, so this test has to come
            // first.
            if (v.is_string()) return codec::ReadColor(v, out);
        }
        // Four-vectors may have three items: [1, 0, 0] is stored as (1, 0, 0, 1). Other sizes need
        // exactly N.
        return codec::ReadFloats(v, &out[0], N == 4 ? 3 : N, N);
    }
};

template <>
struct FieldCodec<glm::quat> {
    static Expected<void> Read(const nlohmann::json& v, glm::quat& out, LoadContext&) {
        // Read into a local array first, so a refused list leaves the quaternion unchanged.
        float e[3];
        if (auto r = codec::ReadFloats(v, e, 3, 3); !r) return Problem(r.error().message + " (Euler angles in degrees)");
        out = QuatFromEuler({e[0], e[1], e[2]});
        return {};
    }
};

template <>
struct FieldCodec<TemplateRef> {
    static Expected<void> Read(const nlohmann::json& v, TemplateRef& out, LoadContext& ctx) {
        if (!v.is_string()) return Problem("expected a template name, got " + codec::TypeName(v));
        std::string name = v.get<std::string>();
        // An empty name is accepted and means no template; any other name must already be known to
        // the context when the field is read.
        if (!name.empty() && !ctx.TemplateExists(name)) return Problem("no template named '" + name + "'");
        out.name = name;
        return {};
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    // Replaces the old contents. Deferred references keep the addresses of elements, so the vector
    // must not be resized or reallocated until they have run.
    static Expected<void> Read(const nlohmann::json& v, std::vector<T>& out, LoadContext& ctx) {
        if (!v.is_array()) return Problem("expected a list, got " + codec::TypeName(v));
        // The list may hold references that resolve later, so it is sized before any element is read.
        out.assign(v.size(), T{});
        for (size_t i = 0; i < v.size(); ++i)
            if (auto r = FieldCodec<T>::Read(v[i], out[i], ctx); !r)
                return Problem("item " + std::to_string(i) + ": " + r.error().message);
        return {};
    }
};

// References resolve after the whole file exists; an empty string or null is no reference.
template <class T>
struct FieldCodec<Ref<T>> {
    static Expected<void> Read(const nlohmann::json& v, Ref<T>& out, LoadContext& ctx) {
        // Cleared at once, with nothing queued, so a null or empty reference cannot fail later.
        if (v.is_null() || (v.is_string() && v.get_ref<const std::string&>().empty())) { out.reset(); return {}; }
        if (!v.is_string()) return Problem("expected an object path, got " + codec::TypeName(v));
        std::string path = v.get<std::string>();
        // The closure writes straight to the field through this address; moving or freeing the
        // field's owner before the closure runs would leave it dangling.
        Ref<T>* target = &out;
        LoadContext* c = &ctx;
        // Copied now because the context's self and batchRoot may belong to another object by the
        // time the closure runs.
        GameObject* self = ctx.self;
        GameObject* scope = ctx.batchRoot;
        ctx.Defer([target, path, c, self, scope]() -> Expected<void> {
            // Puts the reading object's self and batchRoot back for the look-up, then restores the
            // current ones before any return, so a failed reference does not disturb the next
            // closure.
            GameObject* savedSelf = c->self;
            GameObject* savedScope = c->batchRoot;
            c->self = self;
            c->batchRoot = scope;
            std::string error;
            GameObject* o = codec::ResolveForRef(path, *c, error);
            c->self = savedSelf;
            c->batchRoot = savedScope;
            if (!o) return Problem(error);
            if constexpr (std::is_same_v<T, GameObject>) {
                *target = Ref<T>(o);
            } else {
                T* comp = nullptr;
                // Takes the first component that casts to T, so a reference to a base class
                // accepts a derived component, and list order decides between several matches.
                for (Component* cp : codec::ComponentsOf(o))
                    if ((comp = dynamic_cast<T*>(cp))) break;
                if (!comp) return Problem("object '" + path + "' has no component of the referenced type");
                *target = Ref<T>(comp);
            }
            return {};
        });
        return {};
    }
};

}  // namespace sky
