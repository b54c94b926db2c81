/*
 * Plays a radio line when a body tagged Player enters, once or repeatedly with a pause between
 * plays.
 */
#include "game/audio/MilitaryRadioTrigger.h"

#include "core/GameObject.h"
#include "core/Time.h"

#include "physics/Collider.h"
#include "physics/Rigidbody.h"

namespace sky {

void MilitaryRadioTrigger::OnFrame() {
    if (PlayType == eType::always) elapsedPlayTime += Time::deltaTime();
}

void MilitaryRadioTrigger::OnTriggerEnter(Collider& other) {
    const Rigidbody* body = other.attachedRigidbody();
    OnBodyEnter(body ? body->gameObject() : other.gameObject());
}

void MilitaryRadioTrigger::OnBodyEnter(const GameObject& other) {
    if (!other.CompareTag("Player")) return;
    if (PlayType == eType::oneShot) {
        if (played) return;
        played = true;
        MilitaryRadio::PlayMilitaryRadio(RadioType);
        return;
    }
    // Zero stands for not played yet. After a play at 12 seconds, the next entry that plays must
    // come after 42; time counts only in OnFrame.
    if (lastPlayTime == 0.0f || elapsedPlayTime > lastPlayTime + kRepeatAfter) {
        MilitaryRadio::PlayMilitaryRadio(RadioType);
        lastPlayTime = elapsedPlayTime;
    }
}

}  // namespace sky
