#pragma once
#include "core/Component.h"
#include "game/audio/MilitaryRadio.h"

namespace sky {

class GameObject;

// A trigger volume in the level that plays radio chatter when the player flies in.
class MilitaryRadioTrigger : public Component {
public:
    enum class eType : int { oneShot = 0, always = 1 };
    static constexpr float kRepeatAfter = 30.0f;

    MilitaryRadio::eType RadioType = MilitaryRadio::eType::none;
    eType PlayType = eType::oneShot;
    float elapsedPlayTime = 0.0f;
    float lastPlayTime = 0.0f;
    bool played = false;

    void OnFrame() override;
    void OnTriggerEnter(Collider& other) override;
    // The object of the body that entered the volume (what OnTriggerEnter hands on).
    void OnBodyEnter(const GameObject& other);
};

}  // namespace sky
