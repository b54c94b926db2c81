/*
 * Holds the templates that scene data assigns and lets other code reach them through Instance. The
 * lists are filled by the readers set up in RegisterType, and the getters search them by type.
 */
#pragma once
#include <vector>

#include "core/Component.h"
#include "core/FieldCodec.h"
#include "core/Ref.h"
#include "game/root/HelicopterInfo.h"
#include "game/root/WeaponInfo.h"

namespace sky {

class TypeRegistry;

// The scene's store of templates: helicopters, display helicopters, weapons and the pickups.
class Storage : public Component {
public:
    // Both entry structs must keep the member names Type and prefab, because the shared templates
    // in the source file use them.
    struct HelicopterEntry {
        HelicopterInfo::eType Type = HelicopterInfo::eType::None;
        TemplateRef prefab;
    };
    struct WeaponEntry {
        WeaponInfo::eType Type = WeaponInfo::eType::None;
        TemplateRef prefab;
    };

    static inline Ref<Storage> Instance;

    std::vector<HelicopterEntry> p_helicopters;
    std::vector<HelicopterEntry> p_helicopters_menu;
    std::vector<WeaponEntry> p_weapons;
    std::vector<TemplateRef> p_sprites;
    TemplateRef p_dogtag;
    TemplateRef p_enemy_soldier;
    TemplateRef p_coin;
    Ref<GameObject> go_controller_arrow;

    // The first template of that type, or none.
    const TemplateRef* GetHelicopter(HelicopterInfo::eType type) const;
    const TemplateRef* GetHelicopterMenu(HelicopterInfo::eType type) const;
    const TemplateRef* GetWeapon(WeaponInfo::eType type) const;

    // Nothing in this class calls it, so its user must do so before reading Instance. The latest
    // caller replaces the earlier one.
    void Register() { Instance = Ref<Storage>(this); }

    static void RegisterType(TypeRegistry& types);
};

}  // namespace sky
