/*
 * Reads the scene's template lists from JSON and finds templates in them by type. RegisterType
 * ties each JSON key to a member; the three typed lists go through ReadEntries, which turns type
 * names into enumeration values with the matching name function. The getters then search those
 * lists through FindByType.
 */
#include "game/root/Storage.h"

#include "core/TypeRegistry.h"

namespace sky {
namespace {

// Works for both entry kinds because they share the member names Type and prefab. The pointer
// refers into the list and is invalid once that list is replaced.
template <class Entry, class E>
const TemplateRef* FindByType(const std::vector<Entry>& list, E type) {
    for (const Entry& e : list)
        if (e.Type == type) return &e.prefab;
    return nullptr;
}

// Entries are written {"type": "Sokol", "template": "Helicopters/Sokol"}.
template <class Entry, class NameOf>
std::string ReadEntries(std::vector<Entry>& out, const nlohmann::json& v, LoadContext& ctx, NameOf typeFromName) {
    if (!v.is_array()) return "expected a list of {\"type\", \"template\"}";
    // Entries gather in a local list, so an error at any item leaves the target as it was.
    std::vector<Entry> list;
    for (size_t i = 0; i < v.size(); ++i) {
        const auto& e = v[i];
        // Errors name the zero-based position: a bad second entry reports "item 1: ".
        const std::string where = "item " + std::to_string(i) + ": ";
        if (!e.is_object() || !e.contains("type") || !e["type"].is_string() || !e.contains("template"))
            return where + "expected {\"type\": name, \"template\": name}";
        Entry entry;
        if (!typeFromName(e["type"].get<std::string>(), entry.Type)) return where + "unknown type '" + e["type"].get<std::string>() + "'";
        if (auto err = FieldCodec<TemplateRef>::Read(e["template"], entry.prefab, ctx).message(); !err.empty()) return where + err;
        list.push_back(std::move(entry));
    }
    out = std::move(list);
    // An empty string means success; any other text is the error.
    return {};
}

bool HeliFromName(const std::string& n, HelicopterInfo::eType& out) {
    // Stops at Moonpod, so "HelicopterCount" is rejected as a type, while "None" is accepted. The
    // match is exact, including case.
    for (int i = 0; i <= static_cast<int>(HelicopterInfo::eType::Moonpod); ++i)
        if (HelicopterInfo::TypeName(i) == n) {
            out = static_cast<HelicopterInfo::eType>(i);
            return true;
        }
    return false;
}

bool WeaponFromName(const std::string& n, WeaponInfo::eType& out) {
    // The bound is the last member of the enumeration; a weapon type added after it stays unknown
    // here until the bound moves.
    for (int i = 0; i <= static_cast<int>(WeaponInfo::eType::GrenadeLauncherDoorMounted); ++i)
        if (WeaponInfo::TypeName(i) == n) {
            out = static_cast<WeaponInfo::eType>(i);
            return true;
        }
    return false;
}

}  // namespace

const TemplateRef* Storage::GetHelicopter(HelicopterInfo::eType type) const { return FindByType(p_helicopters, type); }
const TemplateRef* Storage::GetHelicopterMenu(HelicopterInfo::eType type) const { return FindByType(p_helicopters_menu, type); }
const TemplateRef* Storage::GetWeapon(WeaponInfo::eType type) const { return FindByType(p_weapons, type); }

void Storage::RegisterType(TypeRegistry& types) {
    types.Add<Storage>("Storage")
        .Custom("p_helicopters", [](Storage& s, const nlohmann::json& v, LoadContext& c) { return ReadEntries(s.p_helicopters, v, c, HeliFromName); })
        .Custom("p_helicopters_menu", [](Storage& s, const nlohmann::json& v, LoadContext& c) { return ReadEntries(s.p_helicopters_menu, v, c, HeliFromName); })
        .Custom("p_weapons", [](Storage& s, const nlohmann::json& v, LoadContext& c) { return ReadEntries(s.p_weapons, v, c, WeaponFromName); })
        .Field("p_sprites", &Storage::p_sprites)
        .Field("p_dogtag", &Storage::p_dogtag)
        .Field("p_enemy_soldier", &Storage::p_enemy_soldier)
        .Field("p_coin", &Storage::p_coin)
        .Field("go_controller_arrow", &Storage::go_controller_arrow);
}

}  // namespace sky
