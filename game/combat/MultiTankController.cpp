/*
 * Runs a tank whose guns come in stages, with one stage's guns active at a time. OnFrame totals
 * the life left, moves active_stage on when the current guns are beaten, then hands over to the
 * base tank logic. Targeting, firing and destruction all go through ActiveStage, so they reach the
 * guns of the current stage alone. The hull can be targeted and destroyed once AllStagesBeaten
 * holds, and Save and Reset carry the stage index across a checkpoint.
 */
#include "game/combat/MultiTankController.h"

#include <algorithm>

#include "core/GameObject.h"
#include "game/combat/EnemyWeapon.h"
#include "game/combat/RocketShooter.h"
#include "physics/Collider.h"

namespace sky {

MultiTankController::Stage* MultiTankController::ActiveStage() {
    // Past the last stage there is none: the index is never used there.
    if (active_stage < 0 || active_stage >= static_cast<int>(Stages.size())) return nullptr;
    return &Stages[static_cast<std::size_t>(active_stage)];
}

void MultiTankController::OnStart() {
    TankController::OnStart();
    for (int i = 0; i < static_cast<int>(Stages.size()); ++i) {
        // Only stage 0 starts switched on; the later ones wait until OnFrame reaches them.
        SetStageActive(i, i == 0);
        SetStageBeatable(i, true);
    }
}

// Switches the parent of each weapon, not the weapon itself, so whatever else hangs under that
// parent appears and vanishes with the gun. An index out of range is ignored, which lets OnFrame
// step past the last stage without a check of its own.
void MultiTankController::SetStageActive(int index, bool on) {
    if (index < 0 || index >= static_cast<int>(Stages.size())) return;
    for (const Ref<EnemyWeapon>& w : Stages[static_cast<std::size_t>(index)].weapons)
        if (EnemyWeapon* weapon = w.get())
            if (GameObject* p = weapon->gameObject().parent()) p->SetActive(on);
}

// Sets the wish first, then withdraws it if a weapon is missing or has no enabled collider. One
// such weapon is enough to make the whole stage unbeatable.
void MultiTankController::SetStageBeatable(int index, bool on) {
    if (index < 0 || index >= static_cast<int>(Stages.size())) return;
    Stage& s = Stages[static_cast<std::size_t>(index)];
    s.beatable = on;
    // A weapon whose collider is switched off can never be shot, so its stage cannot be beaten.
    for (const Ref<EnemyWeapon>& w : s.weapons) {
        const EnemyWeapon* weapon = w.get();
        const Collider* c = weapon ? weapon->collider() : nullptr;
        if (!c || !c->enabled()) s.beatable = false;
    }
}

bool MultiTankController::StageBeaten(int index) const {
    if (index < 0 || index >= static_cast<int>(Stages.size())) return false;
    const Stage& s = Stages[static_cast<std::size_t>(index)];
    if (!s.beatable) return false;
    // Missing weapons count as beaten, and a beatable stage with no weapons is beaten at once,
    // since all_of is true for an empty list.
    return std::all_of(s.weapons.begin(), s.weapons.end(), [](const Ref<EnemyWeapon>& w) { return !w || w->lives <= 0.0f; });
}

// True in two cases: the index has run past the end, or it rests on a last stage that cannot be
// beaten. With 3 stages that means active_stage 3, or active_stage 2 with beatable false. An
// unbeatable stage earlier in the list holds the tank there, because StageBeaten never lets it
// pass.
bool MultiTankController::AllStagesBeaten() const {
    const int n = static_cast<int>(Stages.size());
    if (active_stage >= n) return true;
    return active_stage == n - 1 && !Stages[static_cast<std::size_t>(active_stage)].beatable;
}

// Adds the hull's life to that of the guns in beatable stages. A hull of 100 with two such guns of
// 50 gives 200; with one gun down to 0 it gives 150, so GetHPRate falls from 1 to 0.75.
float MultiTankController::UpdateLife() const {
    float sum = std::max(0.0f, life);
    for (const Stage& s : Stages)
        if (s.beatable)
            for (const Ref<EnemyWeapon>& w : s.weapons)
                if (w) sum += w->lives;
    return sum;
}

// Damage comes in as a negative value. Life stops at 0: with 10 left, a value of -25 leaves 0, not
// -15.
void MultiTankController::AddDamage(float value) { life = std::max(0.0f, life + value); }

void MultiTankController::OnFrame() {
    // The full total is taken once, on the first frame, as the divisor of GetHPRate. Taking it
    // again later would keep the rate at 1.
    if (!lifeTaken_) {
        fullLife = UpdateLife();
        lifeTaken_ = true;
    }
    currentFullLife = UpdateLife();
    // Moves on by at most one stage a frame. The old guns are switched off before the index
    // changes, since afterwards it no longer points at them.
    if (!isKilled && StageBeaten(active_stage)) {
        SetStageActive(active_stage, false);
        attackStarted = false;
        ++active_stage;
        SetStageActive(active_stage, true);
        // The new guns have not been given a target yet, so the present one is set again to hand
        // it to them.
        if (GameObject* t = shootTarget.get()) SetShootTarget(t, 0.0f);
    }
    TankController::OnFrame();
}

bool MultiTankController::SetShootTarget(GameObject* t, float d) {
    // Calls the EnemyController version directly, because the TankController one refuses a target
    // when there is no rocketShooter, and here the stage guns do the shooting.
    if (!EnemyController::SetShootTarget(t, d)) return false;
    Stage* s = ActiveStage();
    if (!s || s->weapons.empty()) {
        AttackHeli(false);
        return false;
    }
    // The guns get the shootTarget member as it stands after the base call, not the argument. When
    // it is empty their target is cleared and the attack on the helicopter ends.
    for (const Ref<EnemyWeapon>& w : s->weapons)
        if (EnemyWeapon* weapon = w.get()) weapon->SetTarget(shootTarget.get());
    AttackHeli(shootTarget.get() != nullptr);
    return true;
}

void MultiTankController::StartWeapon(bool on) {
    if (Stage* s = ActiveStage())
        for (const Ref<EnemyWeapon>& w : s->weapons)
            if (EnemyWeapon* weapon = w.get(); weapon && !weapon->IsDestroyed()) weapon->Activate(on);
}

// A last stage that cannot be beaten is still active when the hull may be destroyed, so its guns
// are destroyed here. Past the last stage there is nothing left to do.
void MultiTankController::BeforeDestruction() {
    if (Stage* s = ActiveStage())
        for (const Ref<EnemyWeapon>& w : s->weapons)
            if (EnemyWeapon* weapon = w.get()) weapon->DestroyWeapon();
}

void MultiTankController::Save() {
    TankController::Save();
    save_active_stage = active_stage;
}

void MultiTankController::Reset() {
    TankController::Reset();
    if (save_active_stage != active_stage) {
        // Same order as in OnFrame: hide the current stage, change the index, then show the saved
        // one. When the index has not changed the guns are left as they are.
        SetStageActive(active_stage, false);
        attackStarted = false;
        active_stage = save_active_stage;
        SetStageActive(active_stage, true);
    }
}

namespace {
// "Stages": [{"weapons": ["Stage1/GunA", ...], "beatable": true}, ...]
std::string ReadStages(MultiTankController& self, const nlohmann::json& v, LoadContext& ctx) {
    if (!v.is_array()) return "expected a list of stages";
    self.Stages.clear();
    self.Stages.resize(v.size());  // sized first: the weapon paths are filled in later, in place
    for (std::size_t i = 0; i < v.size(); ++i) {
        const nlohmann::json& s = v[i];
        const std::string where = "stage " + std::to_string(i);
        if (!s.is_object()) return where + ": expected an object";
        for (auto it = s.begin(); it != s.end(); ++it)
            if (it.key() != "weapons" && it.key() != "beatable") return where + ": unknown key '" + it.key() + "'";
        if (!s.contains("weapons")) return where + ": has no 'weapons'";
        if (auto e = FieldCodec<std::vector<Ref<EnemyWeapon>>>::Read(s["weapons"], self.Stages[i].weapons, ctx).message(); !e.empty())
            return where + ".weapons: " + e;
        if (s.contains("beatable"))
            if (auto e = FieldCodec<bool>::Read(s["beatable"], self.Stages[i].beatable, ctx).message(); !e.empty())
                return where + ".beatable: " + e;
    }
    return {};
}
}  // namespace

void MultiTankController::RegisterType(TypeRegistry& types) {
    auto type = types.Add<MultiTankController>("MultiTankController");
    // The field is declared in TankController, so its member pointer belongs to that class; the
    // field type is therefore spelled out.
    AddFields(type).Field<Ref<RocketShooter>>("rocketShooter", &MultiTankController::rocketShooter).Custom("Stages", &ReadStages);
}

}  // namespace sky
