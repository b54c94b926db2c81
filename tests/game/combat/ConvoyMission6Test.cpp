// Mission 6 as the game loads it, with the real HUD: two capture trucks on the jungle road
// and six villagers. The helicopter is held kinematic and placed, as a careful pilot flies it.
#include <algorithm>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "FreshProfile.h"
#include "GameTypes.h"
#include "Harness.h"
#include "MissionScene.h"
#include "core/Resources.h"
#include "game/combat/ConvoyManager.h"
#include "game/combat/JeepConvoy.h"
#include "game/helicopter/Helicopter.h"
#include "game/mission/GameManager.h"
#include "game/rescue/SoldierCapturer.h"
#include "game/rescue/SoldierCollector.h"
#include "game/root/GameSettings.h"
#include "game/screens/HUD.h"
#include "map/MapLoader.h"
#include "physics/Physics.h"
#include "physics/PhysicsSystem.h"
#include "physics/Rigidbody.h"
#include "render/scene/RenderSystem.h"

namespace sky::test {
namespace {

constexpr std::uint32_t kGround = 1u << 9;

class ConvoyMission6 : public ::testing::Test {
protected:
    void SetUp() override {
        scene.Load(8, "Mission6", "maps/Mission6.tmj");
    }
    void TearDown() override {
        scene.Unload();
    }
    static GameManager* gm() { return MissionScene::gm(); }
    static HUD* hud() { return MissionScene::hud(); }
    ConvoyManager* road() { return h.engine().Find("/ConvoyManager")->GetComponent<ConvoyManager>(); }
    std::vector<JeepConvoy*> trucks() {
        std::vector<JeepConvoy*> out;
        for (const Ref<GameObject>& m : road()->members)
            if (m) out.push_back(m->GetComponent<JeepConvoy>());
        return out;
    }
    int Carried() { return gm()->helicopter->NumberOfSoldiersAndCargoCarried(); }
    void MoveTo(glm::vec2 to, float speed) {
        GameObject& o = gm()->helicopter->gameObject();
        glm::vec3 p = o.position();
        for (glm::vec2 d = to - glm::vec2(p); glm::length(d) > 1e-3f; d = to - glm::vec2(p)) {
            p += glm::vec3(glm::normalize(d) * std::min(glm::length(d), speed * (1.0f / 60.0f)), 0.0f);
            o.SetPosition(p);
            h.Frames(1);
        }
    }
    // Over the crests at 14, then down beside x and a rest there until `until` holds.
    template <class F> void LandAt(float x, F until, float seconds) {
        MoveTo({gm()->helicopter->gameObject().position().x, 14.0f}, 4.0f);
        MoveTo({x, 14.0f}, 8.0f);
        MoveTo({x, GroundAt(x) + 1.0f}, 3.0f);
        for (float t = 0.0f; t < seconds && !until(); t += 0.1f) h.RunSeconds(0.1f);
    }
    static float GroundAt(float x) {
        RaycastHit hit;
        return Physics::Raycast({x, 60.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, hit, 200.0f, kGround) ? hit.point.y : -1e9f;
    }

    Harness h;
    FreshProfile profile;
    GameSettings tables;
    PhysicsSystem physics;
    MissionScene scene{h};
};

TEST_F(ConvoyMission6, TwoCaptureTrucksDriveARoadOverTheBridgePastSixVillagers) {
    EXPECT_EQ(gm()->mission.Mode, Mission::eMissionMode::Convoj);
    EXPECT_EQ(hud()->saved_max, 6);
    ASSERT_EQ(trucks().size(), 2u);
    for (JeepConvoy* j : trucks()) {
        SCOPED_TRACE(j->gameObject().name());
        EXPECT_EQ(j->gameObject().tag(), "Convoy");
        EXPECT_NE(j->collector.get(), nullptr);
        EXPECT_FALSE(j->collector->isFriendly);
        EXPECT_NE(j->soldierTrigger.get(), nullptr);
        EXPECT_EQ(j->cM.get(), road());
    }
    EXPECT_EQ(road()->waypoints.size(), road()->allWayponts.size());
    EXPECT_EQ(gm()->dogtagPlaces.size(), 8u);
    // The road never dips into the river: the bridge carries it over.
    for (float x = 20.0f; x <= 300.0f; x += 1.0f) EXPECT_GE(GroundAt(x), -0.1f) << "at x " << x;
}

TEST_F(ConvoyMission6, ACarefulPilotStopsTheTrucksCollectsTheFreedAndWins) {
    gm()->PlayFromHangar();
    h.Frames(2);
    gm()->helicopter->rigidbody()->SetKinematic(true);
    // The first truck rounds up the first two villagers before the guns reach it.
    JeepConvoy* first = trucks()[0];
    for (float t = 0.0f; t < 90.0f && first->collector->TakenSlots() < 2; t += 0.5f) h.RunSeconds(0.5f);
    ASSERT_EQ(first->collector->TakenSlots(), 2);
    EXPECT_EQ(gm()->State, eState::inprogress);
    // Shot to pieces, both trucks let their captives go; the one truck sent after them too.
    for (JeepConvoy* j : trucks()) j->AddDamage(-1000.0f);
    h.Frames(2);
    ASSERT_EQ(trucks().size(), 1u);
    JeepConvoy* late = trucks()[0];
    EXPECT_FALSE(late->IsKilled());
    h.RunSeconds(2.0f);
    late->AddDamage(-1000.0f);
    h.Frames(2);
    EXPECT_FALSE(road()->IsAlive());
    EXPECT_EQ(road()->respawnCount, 0);

    const float freedAt = first->gameObject().position().x;
    LandAt(freedAt - 10.0f, [&] { return Carried() >= 2; }, 20.0f);
    EXPECT_EQ(Carried(), 2);
    LandAt(172.0f, [&] { return Carried() >= 4; }, 20.0f);
    EXPECT_EQ(Carried(), 4);
    LandAt(0.0f, [&] { return Carried() == 0; }, 20.0f);
    EXPECT_EQ(gm()->saved, 4);
    LandAt(253.0f, [&] { return Carried() >= 2; }, 20.0f);
    EXPECT_EQ(Carried(), 2);
    LandAt(0.0f, [&] { return gm()->State != eState::inprogress; }, 30.0f);
    EXPECT_EQ(gm()->saved, 6);
    EXPECT_EQ(gm()->State, eState::success);
}

}  // namespace
}  // namespace sky::test
