/*
 * Holds the non-template half of reading fields from JSON: number, list and colour parsing, error
 * wording and the object look-up for references. The readers report what is wrong but not where,
 * so a caller can put an item index or other context in front. Lists pass their items through
 * ReadFloat and so get the same range check as single numbers.
 */
#include "FieldCodec.h"

#include <algorithm>
#include <cctype>

#include "GameObject.h"

namespace sky::codec {

std::string TypeName(const nlohmann::json& v) {
    switch (v.type()) {
        case nlohmann::json::value_t::null: return "null";
        case nlohmann::json::value_t::boolean: return "a boolean";
        case nlohmann::json::value_t::string: return "a string";
        case nlohmann::json::value_t::array: return "a list";
        case nlohmann::json::value_t::object: return "an object";
        default: return "a number";
    }
}

LoadError OutOfRange(const nlohmann::json& v, const std::string& range) {
    return Problem(v.dump() + " is out of range (" + range + ")");
}

Expected<float> ReadFloat(const nlohmann::json& v) {
    if (!v.is_number()) return Problem("expected a number, got " + TypeName(v));
    const double d = v.get<double>();
    // Checked while still a double, because converting a value past float's range is undefined;
    // 1e39 is refused here.
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max()))
        return OutOfRange(v, "-3.4e38 to 3.4e38");
    return static_cast<float>(d);
}

Expected<void> ReadFloats(const nlohmann::json& v, float* out, int minCount, int maxCount) {
    // The size is compared before it is narrowed to int. -1 stands for both a non-list and a list
    // that is too long, and fails the test below before all_of runs.
    int n = v.is_array() && v.size() <= static_cast<size_t>(maxCount) ? static_cast<int>(v.size()) : -1;
    if (n < minCount || n > maxCount || !std::all_of(v.begin(), v.end(), [](const nlohmann::json& e) { return e.is_number(); })) {
        std::string want = minCount == maxCount ? std::to_string(minCount) : std::to_string(minCount) + " or " + std::to_string(maxCount);
        return Problem("expected a list of " + want + " numbers, got " + TypeName(v));
    }
    // Items are written as they pass, so when item 2 is refused, out[0] and out[1] have already
    // changed.
    for (int i = 0; i < n; ++i) {
        auto f = ReadFloat(v[i]);
        if (!f) return Problem("item " + std::to_string(i) + ": " + f.error().message);
        out[i] = *f;
    }
    if (n == 3 && maxCount == 4) out[3] = 1.0f;  // colours without alpha are opaque
    return {};
}

// v must already be a string, since get_ref throws on other types. out is written only after all
// the digits have parsed.
Expected<void> ReadColor(const nlohmann::json& v, Color& out) {
    const std::string& s = v.get_ref<const std::string&>();
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return Problem("expected a colour \"#rrggbb\" or \"#rrggbbaa\", got \"" + s + "\"");
    float ch[4] = {0, 0, 0, 1};
    // Two hex digits make a channel: "#ff8000" gives 255, 128 and 0, stored as 1.0, about 0.502
    // and 0.0, while alpha keeps its preset 1.
    for (size_t i = 1, k = 0; i < s.size(); i += 2, ++k) {
        int hi = hex(s[i]), lo = hex(s[i + 1]);
        if (hi < 0 || lo < 0) return Problem("expected a colour \"#rrggbb\", got \"" + s + "\"");
        ch[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {ch[0], ch[1], ch[2], ch[3]};
    return {};
}

GameObject* ResolveForRef(const std::string& path, LoadContext& ctx, std::string& error) {
    GameObject* o = ctx.ResolveObject(path);
    if (!o) error = "reference '" + path + "' resolves to nothing";
    return o;
}

std::vector<Component*> ComponentsOf(GameObject* o) {
    std::vector<Component*> out;
    for (auto& c : o->components()) out.push_back(c.get());
    return out;
}

}  // namespace sky::codec
