/*
 * Tells the type registry which rescue components level data may create and which of their fields
 * it may set. RegisterRescueTypes is the entry point; it calls the RegisterType functions of the
 * larger classes, three of which are defined here, and adds the small ones directly. Plain fields
 * go through Field, while values that need checking or have a nested layout go through the readers
 * at the top. A reader returns an empty string on success and otherwise the error text.
 */
#include "game/rescue/RegisterRescueTypes.h"

#include <string>

#include "core/Engine.h"
#include "core/Layers.h"
#include "core/TypeRegistry.h"
#include "game/rescue/AwakeTrigger.h"
#include "game/rescue/BuildPoint.h"
#include "game/rescue/CheckpointSceneHook.h"
#include "game/rescue/Coin.h"
#include "game/rescue/Dogtag.h"
#include "game/rescue/DisableIfNotVisible.h"
#include "game/rescue/SafeZone.h"
#include "game/rescue/Soldier.h"
#include "game/rescue/SoldierCapturer.h"
#include "game/rescue/SoldierCollector.h"
#include "game/rescue/SoldierFlare.h"
#include "game/rescue/SoldierMove.h"
#include "game/rescue/SoldierRandomizer.h"
#include "game/rescue/SoliderAnimActivator.h"
#include "game/rescue/Vietcong.h"
#include "physics/Collider.h"
#include "render/scene/MeshRenderer.h"
#include "render/scene/ParticleSystem.h"

namespace sky {

namespace {
// "slots": [{"position": "Seats/1", "isStanding": false, "collider": "Seats/1/Block"}, ...]
std::string ReadSlots(SoldierCollector& self, const nlohmann::json& v, LoadContext& ctx) {
    if (!v.is_array()) return "expected a list of seats";
    // A second read replaces the seats instead of adding to them.
    self.slots.clear();
    self.slots.resize(v.size());  // sized first: the object paths are filled in later, in place
    for (std::size_t i = 0; i < v.size(); ++i) {
        const nlohmann::json& s = v[i];
        const std::string where = "seat " + std::to_string(i);
        if (!s.is_object()) return where + ": expected an object";
        // Unknown keys are refused before anything in the seat is read, so a misspelt optional key
        // is reported rather than silently leaving its default.
        for (auto it = s.begin(); it != s.end(); ++it)
            if (it.key() != "position" && it.key() != "isStanding" && it.key() != "isTaken" && it.key() != "collider")
                return where + ": unknown key '" + it.key() + "'";
        // The one required key. For two seats where the second holds only "isStanding", the result
        // is "seat 1: has no 'position'", as seats are counted from 0.
        if (!s.contains("position")) return where + ": has no 'position'";
        if (auto e = FieldCodec<Ref<GameObject>>::Read(s["position"], self.slots[i].position, ctx).message(); !e.empty())
            return where + ".position: " + e;
        if (s.contains("isStanding"))
            if (auto e = FieldCodec<bool>::Read(s["isStanding"], self.slots[i].isStanding, ctx).message(); !e.empty())
                return where + ".isStanding: " + e;
        if (s.contains("isTaken"))
            if (auto e = FieldCodec<bool>::Read(s["isTaken"], self.slots[i].isTaken, ctx).message(); !e.empty())
                return where + ".isTaken: " + e;
        if (s.contains("collider"))
            if (auto e = FieldCodec<Ref<Collider>>::Read(s["collider"], self.slots[i].collider, ctx).message(); !e.empty())
                return where + ".collider: " + e;
    }
    return {};
}

// "race": [{"headMaterials": [...], "torsoMaterials": [...], "armMaterials": [...]}, ...]
std::string ReadRaces(SoldierRandomizer& self, const nlohmann::json& v, LoadContext& ctx) {
    if (!v.is_array()) return "expected a list of races";
    // Starts from fresh entries, so a list missing from the data stays empty rather than keeping
    // older names.
    self.race.assign(v.size(), racetype{});
    for (std::size_t i = 0; i < v.size(); ++i) {
        const std::string where = "race " + std::to_string(i);
        if (!v[i].is_object()) return where + ": expected an object";
        for (auto it = v[i].begin(); it != v[i].end(); ++it) {
            // Points at the list inside this race that the key names, so one read below serves all
            // three; null marks an unknown key.
            std::vector<std::string>* list = it.key() == "headMaterials"    ? &self.race[i].headMaterials
                                             : it.key() == "torsoMaterials" ? &self.race[i].torsoMaterials
                                             : it.key() == "armMaterials"   ? &self.race[i].armMaterials
                                                                            : nullptr;
            if (!list) return where + ": unknown key '" + it.key() + "'";
            if (auto e = FieldCodec<std::vector<std::string>>::Read(it.value(), *list, ctx).message(); !e.empty())
                return where + "." + it.key() + ": " + e;
        }
        // Entry 0 is the bare torso, so a single entry leaves nothing to dress a soldier in. An
        // empty list passes, one entry fails, two or more pass.
        if (self.race[i].torsoMaterials.size() == 1)
            return where + ".torsoMaterials: needs a dressed torso after the bare one (entry 0)";
    }
    return {};
}

template <class T> auto NonNegative(float T::*member) {
    return [member](T& self, const nlohmann::json& v, LoadContext& ctx) -> std::string {
        float f = 0.0f;
        if (auto e = FieldCodec<float>::Read(v, f, ctx).message(); !e.empty()) return e;
        if (f < 0.0f) return "must not be negative, got " + std::to_string(f);
        self.*member = f;
        return {};
    };
}

// BuildPoint inherits isCheckpoint, so the plain member pointer would belong to the base class.
// The cast turns it into a member of Z, the type being built.
template <class Z> void SafeZoneFields(TypeBuilder<Z>& b) { b.Field("isCheckpoint", static_cast<bool Z::*>(&Z::isCheckpoint)); }
}  // namespace

void Soldier::RegisterType(TypeRegistry& types) {
    // The quoted names are the keys the data is matched by, here and in the registrations below:
    // renaming a C++ member is harmless to the data, changing a string is not.
    types.Add<Soldier>("Soldier")
        .Field("StaticWaitForPickup", &Soldier::StaticWaitForPickup)
        .Custom("speed", NonNegative(&Soldier::speed))
        .Field("flare", &Soldier::flare)
        .Field("animRunToHeli", &Soldier::animRunToHeli)
        .Field("animIdle", &Soldier::animIdle)
        .Field("animRunToSave", &Soldier::animRunToSave)
        .Field("animWave", &Soldier::animWave)
        .Field("useFastPhys", &Soldier::useFastPhys)
        .Field("safeZones", &Soldier::safeZones);
}

void SoldierCollector::RegisterType(TypeRegistry& types) {
    types.Add<SoldierCollector>("SoldierCollector")
        .Custom("slots", &ReadSlots)
        .Field("isFriendly", &SoldierCollector::isFriendly)
        .Field("signal", &SoldierCollector::signal)
        .Field("carrierMesh", &SoldierCollector::carrierMesh)
        .Field("ropeCollector", &SoldierCollector::ropeCollector);
}

void SafeZone::RegisterType(TypeRegistry& types) {
    auto zone = types.Add<SafeZone>("SafeZone");
    SafeZoneFields(zone);
    // BuildPoint is registered as a type of its own, and the shared zone field is added to it
    // explicitly. Its matchingCargoTransform and freeze_timer are not registered here, so they are
    // run-time state rather than level data.
    auto build = types.Add<BuildPoint>("BuildPoint");
    SafeZoneFields(build);
    build.Field("matchingCargo", &BuildPoint::matchingCargo);
}

void RegisterRescueTypes(TypeRegistry& types) {
    // Gives the layer number used by Soldier a readable name; the number itself stays defined in
    // one place, as Soldier::kLayer.
    Layers::SetName(Soldier::kLayer, "Soldier");
    Soldier::RegisterType(types);
    SoldierCollector::RegisterType(types);
    SafeZone::RegisterType(types);
    types.Add<SoldierFlare>("SoldierFlare")
        .Field("mainP", &SoldierFlare::mainP)
        .Field("whooshP", &SoldierFlare::whooshP)
        .Field("stoppable", &SoldierFlare::stoppable);
    types.Add<DisableIfNotVisible>("DisableIfNotVisible").Field("objectToDisable", &DisableIfNotVisible::objectToDisable);
    // Has no fields to load; registering the name is enough for level data to place one.
    types.Add<SoldierCapturer>("SoldierCapturer");
    types.Add<SoldierMove>("SoldierMove").Field("state", &SoldierMove::state);
    // Both names are data keys exactly as spelt here, so correcting the spelling on this side
    // alone would stop existing levels from loading.
    types.Add<SoliderAnimActivator>("SoliderAnimActivator")
        .Custom("distanceToCange", NonNegative(&SoliderAnimActivator::distanceToCange))
        .Field("maxActiveAnim", &SoliderAnimActivator::maxActiveAnim)
        .Field("soliders", &SoliderAnimActivator::soliders);
    types.Add<Vietcong>("Vietcong").Field("animRun", &Vietcong::animRun);
    // The body parts and material lists are plain fields. Only race, which nests three lists per
    // entry, and nakedChance need checks; the latter is refused below zero but has no upper limit
    // here.
    types.Add<SoldierRandomizer>("SoldierRandomizer")
        .Field("rotateRandom", &SoldierRandomizer::rotateRandom)
        .Field("randomHatless", &SoldierRandomizer::randomHatless)
        .Field("head", &SoldierRandomizer::head)
        .Field("torso", &SoldierRandomizer::torso)
        .Field("arms", &SoldierRandomizer::arms)
        .Field("legs", &SoldierRandomizer::legs)
        .Field("helmet", &SoldierRandomizer::helmet)
        .Custom("race", &ReadRaces)
        .Field("legMaterials", &SoldierRandomizer::legMaterials)
        .Field("helmetMaterials", &SoldierRandomizer::helmetMaterials)
        .Field("helmetMeshes", &SoldierRandomizer::helmetMeshes)
        .Custom("nakedChance", NonNegative(&SoldierRandomizer::nakedChance));
    // Level data gives awakeType as one of these three words and the member receives the number
    // beside it, so the numbers must stay in step with the code that tests awakeType.
    types.Add<AwakeTrigger>("AwakeTrigger")
        .Enum("awakeType", &AwakeTrigger::awakeType, {{"Soldiers", 0}, {"Enemies", 1}, {"CameraTarget", 2}})
        .Field("awakeObject", &AwakeTrigger::awakeObject)
        .Field("keepDistance", &AwakeTrigger::keepDistance);
    Coin::RegisterType(types);
    Dogtag::RegisterType(types);
    // Installed together with the types, so a program that can load rescue objects also empties
    // the checkpoint registry between scenes.
    CheckpointSceneHook::Install(Engine::Instance());
}

}  // namespace sky
