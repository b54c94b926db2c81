#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/Ref.h"
#include "game/mission/SaveableObject.h"

namespace sky {

class Animation;
class Collider;
class Rigidbody;
class TypeRegistry;

// A stranded soldier: waits, runs to the helicopter, rides in a seat, runs off to safety.
class Soldier : public SaveableObject {
public:
    // ---- Level data ----
    bool StaticWaitForPickup = false;
    float speed = 2.0f;
    Ref<GameObject> flare;
    std::vector<std::string> animRunToHeli;
    std::vector<std::string> animIdle;
    std::string animRunToSave = "run";
    std::string animWave = "wave";
    std::vector<Ref<GameObject>> safeZones;

    // ---- Run time ----
    bool goToHeli = false;
    bool takePlace = false;
    bool goToSave = false;
    bool turnAround = false;
    bool waver = false;
    bool waveGoodBye = false;
    float waveChance = 1.0f;
    bool isRunning = false;
    bool useFastPhys = false;
    float timer = 0.0f;
    glm::quat nR{1.0f, 0.0f, 0.0f, 0.0f};
    Ref<GameObject> trP;
    glm::vec3 mSP{0.0f}, mHP{0.0f}, mTr{0.0f};
    Ref<GameObject> tr;
    Ref<Rigidbody> rb;
    Ref<Collider> cc;
    bool has_drop_position = false;
    glm::vec3 drop_position{0.0f};

    // ---- Checkpoint copies ----
    bool saved_goToHeli = false, saved_takePlace = false, saved_goToSave = false, saved_turnAround = false,
         saved_waver = false, saved_waveGoodBye = false, saved_isRunning = false, saved_saved = false,
         saved_capsule_collider = true, saved_isKinematic = false, saved_useFastPhys = false;
    float saved_timer = 0.0f;
    std::string saved_tag;

    void GoToHeli(bool i);
    void Wave(bool i);
    void GrabSlot(bool standing, GameObject& seat);
    void BeSaved(GameObject& zone);
    void Eject();
    void SavedFromConvoy();
    bool IsValidSafeZone(const GameObject* zone) const;
    void UseFastPhysics(bool on) { useFastPhys = on; }
    void ForceSave() { Save(); }

    void Save() override;
    void Reset() override;

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

    static void RegisterType(TypeRegistry& types);
    // The soldiers' own layer: an unloaded soldier stands up inside the landed helicopter's
    // hull, so the two never collide (the cabin's trigger still takes him).
    static constexpr int kLayer = 16;

private:
    void Update(float dt);
    void SnapToGround();
    void TurnTowards(const glm::vec3& from, const glm::vec3& to, float factor);
    void CrossFade(const std::string& clip);
    void ClearZoneHighlights();
    Animation* anim() const;
};

}  // namespace sky
