#pragma once

namespace sky {

// The physics layers of combat: mount sensors and the enemies' wake-up volume see only
// enemies, the player's shots pass through the player, enemy shots through the enemies, and
// no shot meets the helicopter's trigger volumes (it is hurt only where it is solid), and
// wreck debris meets nothing but the ground.
class CombatLayers {
public:
    static constexpr int kPlayer = 8;
    static constexpr int kGround = 9;
    static constexpr int kSensor = 10;  // "DynamicEnemy": the mounts' targeting volumes
    static constexpr int kEnemy = 11;
    static constexpr int kPlayerShot = 12;
    static constexpr int kEnemyShot = 13;
    static constexpr int kPlayerVolume = 14;  // the helicopter's own trigger volumes: no shot lands in them
    static constexpr int kDebris = 15;        // loose pieces of wrecks: they only land on the ground

    // Names the layers so level data can use them.
    static void Name();
    // Sets the collision matrix of the current physics system; cheap once it is set.
    static void Apply();
};

}  // namespace sky
