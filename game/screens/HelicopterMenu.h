#pragma once
#include <array>
#include <vector>

#include <glm/glm.hpp>

#include "core/Component.h"
#include "core/Ref.h"
#include "game/root/HelicopterInfo.h"
#include "game/root/WeaponInfo.h"

namespace sky {

class GameObject;
class TypeRegistry;

// The menu scene's display helicopter: a body that never moves, rotors that spin, and a
// weapon drawn at random on every mount it has.
class HelicopterMenu : public Component {
public:
    Ref<GameObject> rotorMain, rotorSecondary;
    float velocity = 0.0f;
    HelicopterInfo::eType Type = HelicopterInfo::eType::None;
    HelicopterInfo::ePurpose Purpose = HelicopterInfo::ePurpose::Cargo;
    Ref<GameObject> playable;
    std::vector<glm::vec3> MainWeaponPositions, WingInnerWeaponPositions, WingMiddleWeaponPositions,
        WingOuterWeaponPositions;

    static inline std::array<Ref<GameObject>, 10> heliweapons;
    static inline int count = 0;
    static inline const glm::vec3 rot{0.0f, -90.0f, 0.0f};
    static inline const glm::vec3 rotAttacker{0.0f, 180.0f, 180.0f};
    static inline WeaponInfo::eType weptype = WeaponInfo::eType::None;

    void AddWeapons();
    // The weapon a mount gets for a draw: 1 to 3 for the main mount, 1 to 4 for a wing.
    static WeaponInfo::eType MainWeaponOf(int draw, HelicopterInfo::ePurpose purpose);
    static WeaponInfo::eType WingWeaponOf(int draw);

    void OnStart() override;
    void OnFrame() override;

    static void RegisterType(TypeRegistry& types);

private:
    GameObject* Place(WeaponInfo::eType type, const glm::vec3& at, const glm::vec3& euler);
};

}  // namespace sky
