// Mission 27 as the game loads it, with the real HUD: three aid trucks on the jungle road over
// the ford, an ambush waiting behind the ridge and a post at the ford. The helicopter is held
// kinematic and placed where a careful pilot keeps it.
#include <cmath>
#include <string>
#include <vector>

#include "MapMission.h"
#include "core/Layers.h"
#include "game/combat/ConvoyManager.h"
#include "game/combat/EnemyConvoyManager.h"
#include "game/combat/JeepConvoy.h"
#include "game/rescue/SafeZone.h"
#include "game/rescue/SoldierCollector.h"
#include "game/screens/HUD.h"
#include "physics/Collider.h"

namespace sky::test {
namespace {

class Mission27 : public MapMission {
protected:
    void SetUp() override { scene.Load(29, "Mission27", "maps/Mission27.tmj"); }
    std::vector<JeepConvoy*> trucks() {
        std::vector<JeepConvoy*> out;
        for (const Ref<GameObject>& c : gm()->targetConvoys)
            for (const Ref<GameObject>& m : c->GetComponent<ConvoyManager>()->members) out.push_back(m->GetComponent<JeepConvoy>());
        return out;
    }
    ConvoyManager* road() { return Find("/ConvoyManager")->GetComponent<ConvoyManager>(); }
    EnemyConvoyManager* ambush() { return Find("/Ambush")->GetComponent<EnemyConvoyManager>(); }
};

TEST_F(Mission27, ThreeAidTrucksEachTheirOwnColumnOnOneRoadPastNoZoneAndNoWater) {
    EXPECT_EQ(gm()->mission.Mode, Mission::eMissionMode::Escort);
    EXPECT_EQ(hud()->saved_max, 3);
    EXPECT_EQ(gm()->saved, 3);
    ASSERT_EQ(trucks().size(), 3u);
    for (JeepConvoy* j : trucks()) {
        SCOPED_TRACE(j->gameObject().name());
        EXPECT_EQ(j->gameObject().tag(), "Player");
        EXPECT_EQ(j->collector.get(), nullptr);
    }
    // The ambush waits, switched off, for its wake-up volume; it comes twice.
    ASSERT_EQ(gm()->enemiConvoys.size(), 1u);
    EXPECT_FALSE(ambush()->gameObject().activeSelf());
    EXPECT_EQ(ambush()->respawnCount, 1);
    EXPECT_EQ(ambush()->members.size(), 2u);
    ASSERT_TRUE(gm()->enemies.has_value());
    EXPECT_EQ(gm()->enemies->size(), 5u) << "both waves of two and the post";

    // The trucks' road: the ground at z = 0 from their start to the road's end, with no zone
    // box or water volume reaching down to a truck's height above it.
    const float x0 = trucks().back()->gameObject().position().x, x1 = road()->waypoints.back()->position().x + 12.0f;
    std::vector<Collider*> volumes;
    for (Collider* c : h.engine().FindObjectsOfType<Collider>())
        if (c->isTrigger && (c->gameObject().GetComponent<SafeZone>() || c->gameObject().layer() == Layers::FromName("Water")))
            volumes.push_back(c);
    for (float x = x0; x <= x1; x += 1.0f) {
        const float g = GroundAt(x, 5.5f);  // under the checkpoint decks
        EXPECT_GE(g, -1.0f) << "at x " << x;
        for (Collider* c : volumes) {
            const glm::vec3 centre = c->gameObject().position() + c->gameObject().rotation() * c->center;
            const glm::vec3 half = c->size * glm::abs(c->gameObject().lossyScale()) * 0.5f;
            const bool over = std::abs(x - centre.x) <= half.x && centre.y - half.y < g + 3.0f && centre.y + half.y > g;
            EXPECT_FALSE(over) << c->gameObject().name() << " on the road at x " << x;
        }
    }
}

TEST_F(Mission27, TheTrucksArrivingCompleteTheEscortAndTheLandingAtBaseWinsIt) {
    ParkAtBase();
    EXPECT_EQ(road()->waypoints.size(), road()->allWayponts.size());
    for (JeepConvoy* j : trucks()) EXPECT_EQ(j->cM.get(), road());
    RunUntil(320.0f, [&] { return gm()->missionComplete; });
    EXPECT_TRUE(gm()->missionComplete);
    EXPECT_GT(gm()->elapsedTime, 200.0f) << "about four minutes of driving";
    EXPECT_TRUE(ambush()->gameObject().activeSelf()) << "the trucks woke the ambush on their way";
    for (JeepConvoy* j : trucks()) {
        SCOPED_TRACE(j->gameObject().name());
        EXPECT_FALSE(j->IsKilled());
        EXPECT_FALSE(j->go);
        EXPECT_GT(j->gameObject().position().x, road()->waypoints.back()->position().x - 12.0f);
    }
    h.RunSeconds(3.0f);
    EXPECT_EQ(gm()->State, eState::success);
}

TEST_F(Mission27, ATruckShotToPiecesFailsTheMission) {
    ParkAtBase();
    h.RunSeconds(20.0f);
    trucks()[1]->AddDamage(-1000.0f);
    h.Frames(2);
    EXPECT_EQ(gm()->saved, 2);
    EXPECT_EQ(gm()->State, eState::failed);
    EXPECT_EQ(gm()->deathType, eDeathType::FriendlyConvoyDestroyed);
}

}  // namespace
}  // namespace sky::test
