/*
 * Checks what a checkpoint reload does to crates that are waiting, delivered or hanging on the
 * hook, and how a delivered crate is set upright while out of sight. The checkpoint tests bring
 * crates into a known state, save through the zone, move things away, then crash the helicopter
 * and reload. The objects are not rebuilt by this: references taken before the crash are used
 * again afterwards. The last test needs no checkpoint and drives the replacer's visibility
 * callbacks by hand.
 */
#include "CargoFixture.h"
#include "game/cargo/CargoReplacer.h"

namespace sky::test {
namespace {

class CrateCheckpoint : public CargoFixture {
protected:
    // A kinematic crate, so it stays wherever the test and the reset put it.
    static std::string StillCrateAt(const std::string& name, float x, float y) {
        return R"(, {"template": "Cargo/Medicine", "name": ")" + name + R"(", "position": [)" + std::to_string(x) + ", " +
               std::to_string(y) + R"(, 0], "overrides": {"Rigidbody.isKinematic": true}})";
    }
    // The frame after the kill lets the game reach the failed state, which the reload starts from.
    // The checkpoint is loaded before the objects are reset. A failed ASSERT leaves only this
    // helper, so the calling test still runs on.
    void CrashAndReload() {
        heli()->KillHeli(eDeathType::crash);
        h.Frames(1);
        ASSERT_EQ(gm()->State, eState::failed);
        MissionCheckpoints::LoadCheckpoint(*gm());
        MissionCheckpoints::ResetObjects();
        h.Frames(1);
    }
};

TEST_F(CrateCheckpoint, WaitingCratesComeBackRaisedUprightAndApart) {
    struct Case {
        const char* name;
        float savedX, savedY, resetX;
    };
    // Reset in scene order: the second is pushed off the first, the third off both.
    const Case cases[] = {{"A", 10.0f, 0.0f, 10.0f}, {"B", 10.5f, 3.0f, 12.5f}, {"C", 11.0f, 6.0f, 15.0f}};
    // The crates are saved half a unit apart in x and come back 2.5 apart: B moves from 10.5 to
    // 12.5 and C from 11 to 15. Their saved heights differ by 3, yet they are still spread
    // sideways, and each ends 2 above its saved height.
    std::string crates;
    for (const Case& c : cases) crates += StillCrateAt(c.name, c.savedX, c.savedY);
    LoadMission(crates + ZoneAt("Check", -30.0f, "Checkpoint", true));
    gm()->PlayFromHangar();
    h.Frames(2);
    zone("Check")->SaveState();
    for (const Case& c : cases) {
        GameObject& o = crate(c.name)->gameObject();
        // Moved in x and z and tilted, so a reset that left out one of these would fail a check
        // below.
        o.SetPositionAndRotation({c.savedX + 40.0f, 1.0f, 0.7f}, glm::angleAxis(0.6f, glm::vec3(0, 0, 1)));
    }
    CrashAndReload();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& o = crate(c.name)->gameObject();
        EXPECT_NEAR(o.position().x, c.resetX, 1e-4f);
        EXPECT_NEAR(o.position().y, c.savedY + 2.0f, 1e-4f);
        EXPECT_EQ(o.position().z, 0.0f);
        // A quaternion and its negative are the same rotation, so the absolute dot product is 1
        // exactly when the crate is upright.
        EXPECT_NEAR(glm::abs(glm::dot(o.rotation(), glm::quat(1, 0, 0, 0))), 1.0f, 1e-5f);
        EXPECT_EQ(o.tag(), "Cargo");
    }
    // The rope comes along with the helicopter, quietly, and lies out of the ground.
    for (int i = 0; i < 60; ++i) {
        h.Frames(1);
        for (const Ref<GameObject>& seg : hook()->ropes)
            ASSERT_LT(seg->position().y, heli()->gameObject().position().y) << seg->name() << " at frame " << i;
    }
    for (const Ref<GameObject>& seg : hook()->ropes) {
        EXPECT_GT(seg->position().y, -0.05f) << seg->name();
        EXPECT_LT(std::abs(seg->position().x - heli()->gameObject().position().x), 6.0f) << seg->name();
    }
}

TEST_F(CrateCheckpoint, ADeliveredCrateKeepsItsPoseAndAHookedOneWaitsAgain) {
    LoadMission(CrateAt("Delivered", "BuildPiece", 20.0f) + CrateAt("Hooked", "Medicine", 30.0f) + ZoneAt("Drop", 50.0f) +
                ZoneAt("Check", -30.0f, "Checkpoint", true));
    // The negative gap lowers the hook's volume 0.4 into the lid. It has to overlap the crate, not
    // just hover above it, for the pickup.
    PlayAndHover(20.0f, HoverOver("Delivered", -0.4f));
    h.RunSeconds(1.5f);
    ASSERT_EQ(hook()->cargo.get(), crate("Delivered"));
    MoveTo({20.0f, 12.0f}, 3.0f);
    MoveTo({50.0f, 12.0f}, 5.0f);
    h.RunSeconds(3.0f);
    MoveTo({50.0f, 8.5f}, 3.0f);
    h.RunSeconds(2.0f);
    GameObject& piece = crate("Delivered")->gameObject();
    ASSERT_EQ(piece.tag(), "Saved");
    // Set into a pose off the plane and tilted, as a build site fixes its piece.
    piece.GetComponent<Rigidbody>()->SetKinematic(true);
    // A waiting crate comes back upright, raised and at z = 0. This pose breaks all three, so it
    // can survive the reload only if delivered crates are restored exactly as saved.
    const glm::vec3 builtAt(50.5f, 2.25f, 0.4f);
    const glm::quat builtTurn = glm::angleAxis(glm::radians(25.0f), glm::vec3(0, 0, 1));
    piece.SetPositionAndRotation(builtAt, builtTurn);

    MoveTo({50.0f, 12.0f}, 3.0f);
    MoveTo({30.0f, 12.0f}, 5.0f);
    h.RunSeconds(3.0f);
    MoveTo({30.0f, HoverOver("Hooked", -0.4f)}, 3.0f);
    h.RunSeconds(1.5f);
    ASSERT_EQ(hook()->cargo.get(), crate("Hooked"));
    // Read at the moment of saving, because a hooked crate may have shifted from the x = 30 where
    // it was placed.
    const float hookedX = crate("Hooked")->gameObject().position().x;
    zone("Check")->SaveState();
    EXPECT_TRUE(crate("Hooked")->linked);

    piece.SetPositionAndRotation({60.0f, 1.0f, 0.0f}, glm::quat(1, 0, 0, 0));
    CrashAndReload();
    EXPECT_EQ(piece.tag(), "Saved");
    EXPECT_NEAR(glm::length(piece.position() - builtAt), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::abs(glm::dot(piece.rotation(), builtTurn)), 1.0f, 1e-5f);
    EXPECT_FALSE(crate("Delivered")->Helper->activeSelf());
    // Still one: the reload must neither lose the delivery nor count it again.
    EXPECT_EQ(gm()->saved, 1);

    GameObject& waiting = crate("Hooked")->gameObject();
    EXPECT_EQ(waiting.tag(), "Cargo");
    EXPECT_EQ(waiting.GetComponent<FixedJoint>(), nullptr);
    EXPECT_FALSE(hook()->IsTaken());
    EXPECT_TRUE(crate("Hooked")->Helper->activeSelf());
    EXPECT_NEAR(waiting.position().x, hookedX, 1e-3f);
}

TEST_F(CrateCheckpoint, ADeliveredCrateIsRightedOnceNobodySeesIt) {
    LoadMission(CrateAt("Crate", "Shells", 20.0f));
    GameObject& o = crate("Crate")->gameObject();
    auto* replacer = o.FindChild("Model")->GetComponent<CargoReplacer>();
    ASSERT_NE(replacer, nullptr);
    o.GetComponent<Rigidbody>()->SetKinematic(true);
    o.SetPositionAndRotation({20.0f, 0.5f, 0.0f}, glm::angleAxis(glm::radians(80.0f), glm::vec3(0, 0, 1)));
    o.SetTag("Saved");
    replacer->OnHidden();
    h.RunSeconds(2.0f);
    // If being seen did not cancel the wait, four seconds would have passed since the first hide
    // by the check below, more than the 3.2 that suffice later.
    replacer->OnVisible();  // seen again: it waits for the next time
    h.RunSeconds(2.0f);
    EXPECT_FALSE(replacer->saved);
    replacer->OnHidden();
    h.RunSeconds(3.2f);
    EXPECT_TRUE(replacer->saved);
    // The crate was placed at 0.5 and ends 3 higher; being kinematic, it does not fall before the
    // check.
    EXPECT_NEAR(o.position().y, 3.5f, 1e-4f);
    EXPECT_NEAR(glm::abs(glm::dot(o.rotation(), glm::quat(1, 0, 0, 0))), 1.0f, 1e-5f);
}

}  // namespace
}  // namespace sky::test
