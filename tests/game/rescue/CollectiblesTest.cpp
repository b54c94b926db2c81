/*
 * Checks the two things a helicopter can collect: coins thrown out of a wreck and dogtags lying at
 * fixed places. Coins are followed over time, from burst through homing to payment, and are also
 * tried while the mission is not in play. Dogtags depend on the player's profile, which must be
 * filled before the mission loads, because the tags already lie there once loading is done. Both
 * end in static User data, so the tests compare against a balance read beforehand or set the
 * record themselves.
 */
#include "RescueFixture.h"
#include "game/profile/DogtagData.h"
#include "game/rescue/Coin.h"
#include "game/rescue/Dogtag.h"

namespace sky::test {
namespace {

// Coins and dogtags on the rescue mission. The coin floats (no gravity, no drag), so what
// moves it is the burst and the homing alone.
class Collectibles : public RescueFixture {
protected:
    void SetUp() override {
        RescueFixture::SetUp();
        ASSERT_EQ(h.engine().templates().Define("coin", nlohmann::json::parse(R"({"name": "Coin", "tag": "Coin",
            "components": [{"type": "Rigidbody", "mass": 0.05, "useGravity": false},
                           {"type": "Collider", "shape": "Sphere", "radius": 0.3},
                           {"type": "Coin", "loot": 3}]})")).message(), "");
        // The base fixture has already defined a bare "Dogtag". This definition takes its place
        // and adds the trigger volume and the component that make a tag collectable.
        ASSERT_EQ(h.engine().templates().Define("Dogtag", nlohmann::json::parse(R"({"name": "Dogtag",
            "components": [{"type": "Collider", "shape": "Sphere", "radius": 0.6, "isTrigger": true}, {"type": "Dogtag"}]})"))
                      .message(), "");
    }

    // A wreck high above the ground at x with one coin in it, shown at once.
    Coin* DropCoin(float x) {
        // The scene must contain a root object named Wreck, which the caller passes to
        // LoadMission.
        GameObject* wreck = h.engine().Find("/Wreck");
        wreck->SetPosition({x, 6.0f, 0.0f});
        GameManager::CreateCoins(1, wreck);
        // CreateCoins hangs the new coin under the wreck, so the last child is the one just made.
        return wreck->children().back()->GetComponent<Coin>();
    }
    float DistanceToHeli(const Coin& c) { return glm::length(c.gameObject().position() - pos()); }

    // Dogtag places at the given x, 0.6 above the ground; the mission is level 1.
    static std::string Places(const std::vector<float>& xs) {
        std::string out;
        for (std::size_t i = 0; i < xs.size(); ++i)
            out += R"(, {"name": "Place)" + std::to_string(i) + R"(", "position": [)" + std::to_string(xs[i]) + ", 0.6, 0]}";
        return out;
    }
    // Places and references are numbered alike: {5, 20} gives Place0 and Place1 in the scene and
    // "/Place0", "/Place1" in the controller's list. The index in that list is the number stored
    // in the profile.
    void LoadWithPlaces(const std::vector<float>& xs, const std::string& extra = "") {
        std::string refs;
        for (std::size_t i = 0; i < xs.size(); ++i) refs += std::string(i ? ", " : "") + "\"/Place" + std::to_string(i) + "\"";
        LoadMission(Places(xs) + extra, 3, R"(, "dogtagPlaces": [)" + refs + "]");
    }
    glm::vec3 pos() { return heli()->gameObject().position(); }
    int TagsLying() { return static_cast<int>(h.engine().FindObjectsOfType<Dogtag>().size()); }
};

TEST_F(Collectibles, ACoinKeepsItsBurstForHalfASecondThenHomesAndPaysOnce) {
    LoadMission(R"(, {"name": "Wreck"})");
    Play();
    const int before = User::coins;
    Coin* c = DropCoin(12.0f);
    h.RunSeconds(0.1f);
    const glm::vec3 burst = c->rb->velocity();
    EXPECT_NEAR(burst.y, Coin::kBurstUp, 1e-3f);
    EXPECT_LE(std::abs(burst.x), Coin::kBurstSide);
    // Reaches 0.4 s in total, still inside the half second of waiting.
    h.RunSeconds(0.3f);
    EXPECT_LT(glm::length(c->rb->velocity() - burst), 1e-3f) << "no pull during the wait";
    // Now 0.6 s in total, so the pull has begun but the coin has not arrived.
    h.RunSeconds(0.2f);
    const glm::vec3 toHeli = glm::normalize(pos() - c->gameObject().position());
    // The homing speed is measured relative to the helicopter, which may be moving itself.
    const glm::vec3 relative = c->rb->velocity() - heli()->rigidbody()->velocity();
    EXPECT_NEAR(glm::dot(relative, toHeli), Coin::kHomingSpeed, 1.5f) << "homing after the wait";
    EXPECT_EQ(User::coins, before) << "nothing paid before it arrives";
    h.RunSeconds(2.0f);
    EXPECT_FALSE(c->gameObject().activeSelf());
    EXPECT_EQ(User::coins, before + 3);
    // One more second after arrival shows that the loot of 3 is paid a single time, not 3 and then
    // 3 again.
    h.RunSeconds(1.0f);
    EXPECT_EQ(User::coins, before + 3);
}

TEST_F(Collectibles, ACoinOutsidePlayStaysWhereTheBurstThrowsIt) {
    struct Case { const char* name; bool play; bool fail; };
    for (const Case& k : {Case{"waiting in the hangar", false, false}, Case{"after a crash", true, true}}) {
        SCOPED_TRACE(k.name);
        LoadMission(R"(, {"name": "Wreck"})");
        if (k.play) Play();
        // Ends play through the controller alone, without killing the helicopter, so a target for
        // homing is still there.
        if (k.fail) gm()->Fail(eDeathType::crash);
        const int before = User::coins;
        Coin* c = DropCoin(12.0f);
        h.RunSeconds(0.1f);
        const glm::vec3 burst = c->rb->velocity();
        // Far longer than the half-second wait, so a coin that homed regardless of the mission
        // state would be well on its way.
        h.RunSeconds(2.0f);
        EXPECT_LT(glm::length(c->rb->velocity() - burst), 1e-3f);
        EXPECT_GT(DistanceToHeli(*c), 10.0f);
        EXPECT_EQ(User::coins, before);
    }
}

TEST_F(Collectibles, TheHelicopterPicksUpEachPlaceOnceAndAtMostFivePerMission) {
    struct Case {
        const char* name;
        std::vector<int> foundBefore;
        bool showAll;  // the developer switch
        int lying;
        // Left empty where the exact set is not checked; then only the count and the absence of
        // duplicates are.
        std::vector<int> foundAfter;
    };
    // Seven places, two more than the limit, all at x = 0 so that the helicopter touches them
    // without moving.
    const std::vector<float> underTheHeli(7, 0.0f);
    // The number lying is five minus those found before: 5 - 0 = 5, 5 - 2 = 3, 5 - 5 = 0. The
    // developer switch ignores both the record and the limit and lays out all 7, yet the found
    // count still ends at 5.
    for (const Case& k : {Case{"a new mission", {}, false, 5, {}},
                          Case{"two found before", {0, 1}, false, 3, {}},
                          Case{"all five found", {0, 1, 2, 3, 4}, false, 0, {0, 1, 2, 3, 4}},
                          Case{"shown again where already found", {0, 1}, true, 7, {}}}) {
        SCOPED_TRACE(k.name);
        User::dogtagData = k.foundBefore.empty() ? std::vector<DogtagData>{} : std::vector<DogtagData>{DogtagData(1, k.foundBefore)};
        // Written before loading, as is the profile, and set to 0 in the other cases so that no
        // value carries over.
        store->SetInt("S_A_D", k.showAll ? GameManager::kShowAllDogtagsCode : 0);
        LoadWithPlaces(underTheHeli);
        EXPECT_EQ(TagsLying(), k.lying);
        h.Frames(5);
        EXPECT_EQ(TagsLying(), 0) << "every tag under the hull is taken";
        EXPECT_EQ(User::GetFoundDogtags(1), 5);
        const std::vector<int> found = User::dogtagData.back().places;
        // A place recorded twice would shrink in the set and make the two sizes differ.
        EXPECT_EQ(std::set<int>(found.begin(), found.end()).size(), found.size()) << "a place counts once";
        if (!k.foundAfter.empty()) {
            EXPECT_EQ(found, k.foundAfter);
        }
    }
}

TEST_F(Collectibles, ADogtagStaysForAnythingButTheHelicoptersOwnHull) {
    // Place 0 is inside the wake-up sphere but clear of the hull; a crate drops onto place 1.
    LoadWithPlaces({5.0f, 20.0f}, R"(, {"name": "Crate", "position": [20, 3, 0], "components": [
        {"type": "Rigidbody", "mass": 1}, {"type": "Collider", "shape": "Box", "size": [1, 1, 1]}]})");
    ASSERT_EQ(TagsLying(), 2);
    h.RunSeconds(2.0f);
    EXPECT_EQ(TagsLying(), 2);
    EXPECT_EQ(User::GetFoundDogtags(1), 0);
}

}  // namespace
}  // namespace sky::test
