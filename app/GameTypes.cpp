/*
 * Runs the registration functions of the engine and game areas one after another on a single
 * registry, which the caller owns and passes in by reference.
 */
#include "GameTypes.h"

#include "audio/AudioTypes.h"
#include "anim/RegisterAnimTypes.h"
#include "game/localisation/LocalisationTypes.h"
#include "game/platform/PlatformTypes.h"
#include "game/root/RootTypes.h"
#include "game/mission/RegisterMissionTypes.h"
#include "game/rescue/RegisterRescueTypes.h"
#include "game/screens/ScreensTypes.h"
#include "game/mission/RegisterHelicopterTypes.h"
#include "game/audio/GameAudioTypes.h"
#include "physics/RegisterPhysicsTypes.h"
#include "render/scene/RegisterRenderTypes.h"
#include "ui/RegisterUiTypes.h"

void RegisterGameTypes(sky::TypeRegistry& registry) {
    // Each area has its own function, so a new area needs its own include above and a call here
    // before its types count among those that data can name.
    sky::RegisterPhysicsTypes(registry);
    sky::RegisterRenderTypes(registry);
    sky::RegisterUiTypes(registry);
    sky::RegisterAudioTypes(registry);
    sky::RegisterAnimTypes(registry);
    sky::RegisterPlatformTypes(registry);
    sky::RegisterRootTypes(registry);
    sky::RegisterLocalisationTypes(registry);
    sky::RegisterGameAudioTypes(registry);
    sky::RegisterHelicopterTypes(registry);
    sky::RegisterMissionTypes(registry);
    sky::RegisterRescueTypes(registry);
    sky::RegisterScreensTypes(registry);
}
