#include "game/audio/MilitaryRadio.h"

#include "game/audio/SoundManager.h"

namespace sky {

float MilitaryRadio::RadioParameter(eType type) {
    const int n = static_cast<int>(type);
    if (n < 1 || n > 10) return 0.0f;
    // The event's parameter picks a line by the middle of its band of ten.
    return static_cast<float>(10 * n - 5);
}

void MilitaryRadio::PlayMilitaryRadio(eType type) {
    const float param = RadioParameter(type);
    if (param == 0.0f) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayMilitaryRadio(nullptr, param);
}

}  // namespace sky
