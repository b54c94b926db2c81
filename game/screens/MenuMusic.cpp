/*
 * Asks the audio manager for the menu music once, when the component starts.
 */
#include "game/screens/MenuMusic.h"

#include "core/TypeRegistry.h"
#include "game/audio/AudioManager.h"

namespace sky {

void MenuMusic::OnStart() { AudioManager::Instance().PlayBGM(AudioManager::kMusicMenu, false); }

void MenuMusic::RegisterType(TypeRegistry& types) { types.Add<MenuMusic>("MenuMusic"); }

}  // namespace sky
