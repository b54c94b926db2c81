/*
 * Registers the sound components by name and gives the radio trigger's two enum fields the names
 * that data may use.
 */
#include "game/audio/GameAudioTypes.h"

#include <string>

#include "core/TypeRegistry.h"
#include "game/audio/AudioManager.h"
#include "game/audio/MilitaryRadioTrigger.h"
#include "game/audio/SoundManager.h"

namespace sky {

void RegisterGameAudioTypes(TypeRegistry& reg) {
    reg.Add<AudioManager>("AudioManager");
    reg.Add<SoundManager>("SoundManager");
    std::vector<std::pair<std::string, int>> radios{{"none", 0}};
    // Pairs each name with its MilitaryRadio::eType value, so n = 3 gives "radio_3" and 3.
    for (int n = 1; n <= 10; ++n) radios.emplace_back("radio_" + std::to_string(n), n);
    reg.Add<MilitaryRadioTrigger>("MilitaryRadioTrigger")
        .Enum("RadioType", &MilitaryRadioTrigger::RadioType, radios)
        .Enum("PlayType", &MilitaryRadioTrigger::PlayType, {{"oneShot", 0}, {"always", 1}});
}

}  // namespace sky
