#include "game/rescue/Dogtag.h"

#include "core/Engine.h"
#include "core/GameObject.h"
#include "core/TypeRegistry.h"
#include "game/audio/SoundManager.h"
#include "game/helicopter/Helicopter.h"
#include "game/mission/GameManager.h"
#include "game/mission/IMissionHud.h"
#include "game/profile/User.h"
#include "physics/Collider.h"

namespace sky {

void Dogtag::OnTriggerEnter(Collider& other) {
    // Wake-up spheres and sensors reach far beyond the helicopter: the tag must be touched
    // by the helicopter's own hull, on its object or on a part below it.
    if (taken_ || other.isTrigger) return;
    GameManager* gm = GameManager::Current();
    const Helicopter* heli = gm ? gm->helicopter.get() : nullptr;
    const GameObject& part = other.gameObject();
    if (!heli || (&part != &heli->gameObject() && !part.IsChildOf(&heli->gameObject()))) return;
    taken_ = true;
    User::RegisterDogtag(levelIndex, placeIndex);
    if (IMissionHud* hud = gm->Hud()) hud->ShowDogtags();
    if (SoundManager* sm = SoundManager::Instance()) sm->PlayGUIDogTag();
    Engine::Instance().Destroy(&gameObject());
}

void Dogtag::RegisterType(TypeRegistry& types) {
    types.Add<Dogtag>("Dogtag").Field("placeIndex", &Dogtag::placeIndex).Field("levelIndex", &Dogtag::levelIndex);
}

}  // namespace sky
