/*
 * Runs a rope under the helicopter and the hook that picks up a crate. OnStart measures the links,
 * lays the rope out above the ground and stores the top segment's body and joint. OnFrame then
 * switches the top between two states: placed directly at TopPoint while empty, and joined to the
 * helicopter's body while a crate is held. Take joins a crate to the hook; SetFree lets go but
 * leaves destroying the joint to its caller. OnDestroy and DetachOnDeath also send the crate back
 * to its start.
 */
#include "game/cargo/CargoCollector.h"

#include <cmath>

#include "core/Engine.h"
#include "game/cargo/Cargo.h"
#include "game/helicopter/Helicopter.h"
#include "game/mission/GameManager.h"
#include "game/mission/IMissionHud.h"
#include "game/rescue/SafeZone.h"
#include "physics/CharacterJoint.h"
#include "physics/Collider.h"
#include "physics/CollisionLayers.h"
#include "physics/FixedJoint.h"
#include "physics/Physics.h"
#include "physics/RaycastHit.h"
#include "physics/Rigidbody.h"
#include "render/scene/LineRenderer.h"

namespace sky {

namespace {
using Mode = Mission::eMissionMode;
constexpr glm::quat kIdentity(1.0f, 0.0f, 0.0f, 0.0f);
constexpr std::uint32_t kGroundMask = 1u << CollisionLayers::kGround;
// Clearance of a laid-out segment above the ground, and the most a link may bend from the
// one above it (within the joints' swing limits).
constexpr float kClearance = 0.8f;
constexpr float kBendStep = 30.0f;
constexpr float kMaxBend = 60.0f;

// Puts a rope part somewhere at rest. A kinematic body would sweep there over the next step and
// fling the rope hanging from it, so it is put there as a free body.
void PutAt(GameObject& part, const glm::vec3& p, const glm::quat& q) {
    part.SetPositionAndRotation(p, q);
    Rigidbody* body = part.GetComponent<Rigidbody>();
    if (!body) return;
    const bool kinematic = body->isKinematic;
    if (kinematic) body->SetKinematic(false);
    body->MovePosition(p);
    body->MoveRotation(q);
    body->SetVelocity(glm::vec3(0.0f));
    body->SetAngularVelocity(glm::vec3(0.0f));
    if (kinematic) body->SetKinematic(true);
}

void HighlightZones(const Cargo& crate, bool on) {
    for (const Ref<GameObject>& z : crate.safeZones)
        if (GameObject* o = z.get())
            if (auto* zone = o->GetComponent<SafeZone>()) on ? zone->SetHighlighted() : zone->ClearHighlighted();
}
}  // namespace

CargoCollector* CargoCollector::Find() {
    CargoCollector* found = nullptr;
    for (GameObject* root : Engine::Instance().roots()) {
        root->ForEachInTree([&](const GameObject& o) {
            // An object named hook without this component leaves found null, so the search goes
            // on; the !found test keeps the first match.
            if (!found && o.name() == "hook" && !o.isDestroying()) found = o.GetComponent<CargoCollector>();
            return !found;
        });
        if (found) break;
    }
    return found;
}

void CargoCollector::OnCreate() {
    // The loop covers every layer, so the rope's layer collides with the ground layer alone.
    for (int l = 0; l < CollisionLayers::kCount; ++l) Physics::SetLayerCollision(kLayer, l, l == CollisionLayers::kGround);
}

void CargoCollector::FindHelicopter() {
    // The mission's helicopter comes first; the search over the scene is only a fallback and keeps
    // the last one found.
    Helicopter* h = nullptr;
    if (const GameManager* gm = GameManager::Current()) h = gm->helicopter.get();
    if (!h)
        for (Helicopter* found : Engine::Instance().FindObjectsOfType<Helicopter>()) h = found;
    htr = h ? Ref<GameObject>(&h->gameObject()) : Ref<GameObject>();
    renderTransform = h ? h->playable : Ref<GameObject>();
}

glm::vec3 CargoCollector::TopPoint() const {
    const GameObject* heli = htr.get();
    if (!heli) return gameObject().position();
    const GameObject* body = renderTransform ? renderTransform.get() : heli;
    // Level at (10, 20, 0) with side 0.5, this gives (10.5, 19.2, 0). Using the body's own axes
    // keeps the point fixed to the model as it tilts.
    return heli->position() - 0.8f * body->up() + side * body->right();
}

void CargoCollector::SetSide(float value) {
    side = value;
    FindHelicopter();
    if (ropes.empty() || !ropes.front()) return;
    GameObject* first = ropes.front().get();
    first->SetPosition(TopPoint());
    for (std::size_t i = 1; i < ropes.size(); ++i)
        if (GameObject* seg = ropes[i].get()) {
            glm::vec3 p = seg->position();
            p.x = first->position().x;
            seg->SetPosition(p);
        }
}

void CargoCollector::LayOut() {
    // links_ holds one length per pair of neighbours, so this returns until OnStart has measured
    // them.
    if (ropes.size() < 2 || !ropes.front() || links_.size() + 1 != ropes.size()) return;
    const glm::vec3 top = TopPoint();
    PutAt(*ropes.front(), top, ropes.front()->rotation());
    RaycastHit hit;
    // With no ground within 100 units the floor is set so low that no link is bent or lifted for
    // it.
    const float floor = Physics::Raycast(top + glm::vec3(0.0f, 0.5f, 0.0f), {0.0f, -1.0f, 0.0f}, hit, 100.0f, kGroundMask)
                            ? hit.point.y + kClearance
                            : -1e9f;
    glm::vec3 prev = top;
    float angle = 0.0f;  // of the link from straight down, towards +x
    for (std::size_t i = 1; i < ropes.size(); ++i) {
        GameObject* seg = ropes[i].get();
        if (!seg) return;
        const float len = links_[i - 1];
        glm::vec3 p;
        // Tries the angle of the link above, then 30 and 60 degrees more, up to level. From y = 2
        // with length 2 and floor 0.8, straight down ends at 0 and 30 degrees at 0.27, so 60 is
        // taken, ending at 1. The next link starts from 60, would end at 0, and is laid level.
        for (float bend = 0.0f;; bend += kBendStep) {
            const float a = std::min(angle + bend, 90.0f);
            p = prev + len * glm::vec3(std::sin(glm::radians(a)), -std::cos(glm::radians(a)), 0.0f);
            if (p.y >= floor || bend >= kMaxBend || a >= 90.0f) {
                angle = a;
                break;
            }
        }
        // If even the last try is too low, the segment is lifted to the floor, but not above the
        // one before it.
        p.y = std::max(p.y, std::min(prev.y, floor));
        const glm::vec3 d = (prev - p) / std::max(len, 1e-4f);
        // Turns the segment about z so that its up axis points along the link: 0 for one hanging
        // straight, 90 degrees for one laid level towards +x.
        const glm::quat q = glm::angleAxis(std::atan2(-d.x, d.y), glm::vec3(0.0f, 0.0f, 1.0f));
        PutAt(*seg, p, q);
        prev = p;
    }
}

void CargoCollector::OnStart() {
    FindHelicopter();
    // Measured before LayOut moves anything, as it needs these lengths. A pair with a missing
    // segment gets length 0, which keeps the count right.
    links_.clear();
    for (std::size_t i = 1; i < ropes.size(); ++i)
        links_.push_back(ropes[i] && ropes[i - 1] ? glm::length(ropes[i]->position() - ropes[i - 1]->position()) : 0.0f);
    LayOut();
    if (LineRenderer* line = lR.get()) {
        line->SetPositionCount(BasePointCount());
        for (glm::vec3& p : line->positions) p = glm::vec3(0.0f);
    }
    if (const GameManager* gm = GameManager::Current(); gm && gm->mission.Mode == Mode::Cargo)
        if (IMissionHud* hud = gm->Hud()) hud->SetOnBoardMax(1);
    if (GameObject* first = ropes.empty() ? nullptr : ropes.front().get()) {
        rR = Ref<Rigidbody>(first->GetComponent<Rigidbody>());
        rJ = Ref<CharacterJoint>(first->GetComponent<CharacterJoint>());
    }
    taken = false;
    // With taken false and tC true, the first OnFrame runs the switch that disables the joint and
    // makes the top kinematic.
    tC = true;
    if (GameObject* heli = htr.get(); heli && !heli->FindChild("HeliJoint")) {
        GameObject* marker = Engine::Instance().CreateObject("HeliJoint", heli);
        marker->SetPosition(ropes.empty() || !ropes.front() ? TopPoint() : ropes.front()->position());
        heliJoint = Ref<GameObject>(marker);
    }
}

void CargoCollector::OnFrame() {
    if (!renderTransform) {
        // The helicopter is gone: the rope goes with it.
        GameObject* rope = gameObject().parent();
        // This leads to OnDestroy, which returns a crate still held.
        Engine::Instance().Destroy(rope ? rope : &gameObject());
        return;
    }
    Rigidbody* first = rR.get();
    if (taken) {
        // A swinging load must not fall asleep at the end of a swing.
        for (const Ref<GameObject>& seg : ropes)
            if (auto* body = seg ? seg->GetComponent<Rigidbody>() : nullptr) body->WakeUp();
        if (Rigidbody* box = cargo ? cargo->body() : nullptr) box->WakeUp();
        // tC records which state is set up, so the joint and body are switched once per change and
        // not on each frame.
        if (!tC) {
            const GameObject* heli = htr.get();
            if (CharacterJoint* joint = rJ.get(); joint && heli) {
                joint->SetConnectedBody(heli->GetComponent<Rigidbody>());
                joint->SetEnabled(true);
            }
            if (first) first->SetKinematic(false);
            tC = true;
        }
    } else {
        if (tC) {
            if (CharacterJoint* joint = rJ.get()) joint->SetEnabled(false);
            if (first) {
                // Kinematic, so the top stays where it is placed below and the rope hangs from it.
                first->SetKinematic(true);
                first->gameObject().SetRotation(kIdentity);
            }
            tC = false;
        }
        if (GameObject* top = ropes.empty() ? nullptr : ropes.front().get()) {
            const glm::vec3 to = TopPoint();
            // A rope at rest sleeps; the moving top must not leave it hanging in the air.
            if (glm::length(to - top->position()) > 1e-4f)
                for (const Ref<GameObject>& seg : ropes)
                    if (auto* body = seg ? seg->GetComponent<Rigidbody>() : nullptr) body->WakeUp();
            top->SetPosition(to);
        }
    }
    DrawRope();
}

void CargoCollector::DrawRope() {
    LineRenderer* line = lR.get();
    if (!line) return;
    // Point 0 is the helicopter and point i + 1 is segment i; a held crate adds one more at the
    // end for the hook's model.
    const int count = BasePointCount() + (taken ? 1 : 0);
    if (line->positionCount() != count) line->SetPositionCount(count);
    line->SetPosition(0, htr ? htr->position() : gameObject().position());
    for (std::size_t i = 0; i < ropes.size(); ++i)
        if (const GameObject* seg = ropes[i].get()) line->SetPosition(static_cast<int>(i) + 1, seg->position());
    if (taken && hookModel) line->SetPosition(count - 1, hookModel->position());
}

void CargoCollector::OnTriggerEnter(Collider& other) {
    if (taken) return;
    GameObject& o = other.gameObject();
    // A hooked crate is tagged SavedCargo and a delivered one Saved, so only waiting crates are
    // taken.
    if (!o.CompareTag("Cargo")) return;
    if (Cargo* crate = o.GetComponent<Cargo>()) Take(*crate);
}

void CargoCollector::Take(Cargo& crate) {
    GameObject& box = crate.gameObject();
    GameObject* last = ropes.empty() ? &gameObject() : ropes.back().get();
    if (!last) return;
    // FixingPoint is in the crate's own axes: for an unturned crate at (5, 1, 0) the default
    // offset gives (5, 1.3, 0).
    const glm::vec3 at = box.position() + box.rotation() * crate.FixingPoint;
    last->SetPositionAndRotation(at, box.rotation());
    // The body is put there at once, so the joint below holds the crate in this pose.
    if (auto* body = last->GetComponent<Rigidbody>()) {
        body->MovePosition(at);
        body->MoveRotation(box.rotation());
        body->SetVelocity(glm::vec3(0.0f));
    }
    if (LineRenderer* line = lR.get()) line->SetPositionCount(BasePointCount() + 1);
    if (GameObject* model = hookModel.get()) {
        model->SetParent(&box, true);
        model->SetPosition(last->position());
    }
    auto* joint = box.AddComponent<FixedJoint>();
    // Cargo::Reset follows this connected body back to the collector, so it must be the body of
    // this object.
    joint->SetConnectedBody(gameObject().GetComponent<Rigidbody>());
    c = Ref<FixedJoint>(joint);
    cargo = Ref<Cargo>(&crate);
    HighlightZones(crate, true);
    crate.ShowHelper(false);
    box.SetTag("SavedCargo");
    taken = true;
    if (GameManager* gm = GameManager::Current()) gm->CargoOnHeli();
}

void CargoCollector::SetFree() {
    taken = false;
    if (GameObject* model = hookModel.get()) {
        GameObject* last = ropes.empty() ? &gameObject() : ropes.back().get();
        model->SetParent(last, false);
        model->SetLocalPosition(glm::vec3(0.0f));
        model->SetLocalRotation(kIdentity);
    }
    Cargo* crate = cargo.get();
    // Runs only while both the joint and the crate are set, so callers destroy the joint after
    // this call.
    if (c && crate) {
        GameObject& box = crate->gameObject();
        if (box.parent()) box.SetParent(nullptr, true);
        if (Rigidbody* body = crate->body()) body->SetKinematic(false);
    }
    if (crate) HighlightZones(*crate, false);
    cargo.reset();
    if (LineRenderer* line = lR.get()) line->SetPositionCount(BasePointCount());
}

void CargoCollector::OnDestroy() {
    Cargo* crate = cargo.get();
    if (!taken || !crate || crate->gameObject().isDestroying()) return;
    // The hook's model hangs on the crate, outside the rope going away: it goes too.
    if (GameObject* model = hookModel.get(); model && model->parent() == &crate->gameObject())
        Engine::Instance().Destroy(model);
    taken = false;
    HighlightZones(*crate, false);
    if (FixedJoint* joint = c.get()) {
        // Disabled first, so the joint no longer holds the crate when ReturnToStart moves it.
        joint->SetEnabled(false);
        Engine::Instance().Destroy(joint);
    }
    crate->ReturnToStart();
    cargo.reset();
    c.reset();
}

void CargoCollector::DetachOnDeath(const glm::vec3&) {
    // Read before SetFree, which clears cargo; c is left set and gives the joint to destroy below.
    Cargo* crate = cargo.get();
    SetFree();
    FixedJoint* joint = c.get();
    if (!joint || !crate) return;
    joint->SetEnabled(false);
    crate->ReturnToStart();
    Engine::Instance().Destroy(joint);
    c.reset();
}

}  // namespace sky
