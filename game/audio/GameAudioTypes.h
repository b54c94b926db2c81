#pragma once

namespace sky {

class TypeRegistry;

// The game's sound components that scene and template data can name: AudioManager,
// SoundManager, MilitaryRadioTrigger.
void RegisterGameAudioTypes(TypeRegistry& reg);

}  // namespace sky
