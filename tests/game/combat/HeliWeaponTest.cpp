/*
 * Exercises the helicopter's two door guns in a small loaded scene: their ammunition, rate of
 * fire, choice of target, scatter, checkpoint state and the refusal of bad scene values. A test
 * usually builds its scene with LoadArmed, starts it with Play, lets simulated time run through h
 * and then compares the launches with the ammunition that is left. Both mounts draw on one stock
 * kept per weapon type, while each also counts its own load, so the tests check the two numbers
 * against each other. The last test needs no helicopter and hands its text straight to the scene
 * loader.
 */
#include "CombatFixture.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "core/Time.h"

namespace sky::test {
namespace {

using Weapon = WeaponInfo::eType;

class Weapons : public CombatFixture {
protected:
    // Both guns' shots launched so far.
    int Launched() {
        // Adds up each shot's flight count instead of counting objects, because a pooled shot is
        // launched again and again.
        int n = 0;
        for (int i = 0; i < 2; ++i)
            for (GameObject* o : AllShots(*gun(i)))
                if (auto* a = o->GetComponent<Ammo>()) n += a->flights;
        return n;
    }
    // A shot belongs to the gun if it refers to the gun's ammoBox through pTr or is parented under
    // it. There is no filter on isActive, so a caller that wants only flying shots has to check
    // that itself, as the scatter test does.
    std::vector<GameObject*> AllShots(const HeliWeapon& w) {
        std::vector<GameObject*> out;
        for (Ammo* a : h.engine().FindObjectsOfType<Ammo>(true))
            if (a->pTr.get() == w.ammoBox.get() || a->gameObject().parent() == w.ammoBox.get()) out.push_back(&a->gameObject());
        return out;
    }
    // Returns a scene fragment that starts with a comma, so it can only follow another object. The
    // box is 0.4 thick and 6 high around y = 2, so a wall at x = 4 fills x 3.8 to 4.2 and y -1 to
    // 5. An inactive wall can be raised later in the test.
    static std::string Wall(const std::string& name, float x, bool active = true) {
        return R"(, {"name": ")" + name + R"(", "tag": "Ground", "layer": "Ground", "active": )" + (active ? "true" : "false") +
               R"(, "position": [)" + std::to_string(x) + R"(, 2, 0], "components": [{"type": "Collider", "shape": "Box", "size": [0.4, 6, 6]}]})";
    }
};

TEST_F(Weapons, TheFittingMountsDoorGunsLoadedByTypeTimesTheMultiplier) {
    LoadArmed();
    ASSERT_EQ(heli()->mainWeapons.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        ASSERT_NE(gun(i), nullptr);
        EXPECT_EQ(gun(i)->slot, eWeaponSlot::Door);
        EXPECT_EQ(gun(i)->originalRotation, glm::vec3(30.0f, 0.0f, 0.0f));
        EXPECT_EQ(gun(i)->MaxAmmo(), 400) << "the Minimi's 400, times 1";
    }
    EXPECT_EQ(Stock(), 800) << "the two mounts of one type share one stock";

    struct Case { float extra; int tableAmmo; int perMount; };
    // A tableAmmo of 0 keeps the game's own record of 400, so 1.5 gives 600 and 0.33 gives 132.
    // The 25 cases show that the fraction is dropped: 25 x 1.5 is 37.5 and loads 37.
    const Case cases[] = {{1.5f, 0, 600}, {0.33f, 0, 132}, {1.5f, 25, 37}, {2.0f, 25, 50}};
    for (const Case& c : cases) {
        WeaponInfo record(Weapon::MinimiDoorMounted, "WEAPON_name_1", 1, 7, 0, 1, 2, 0);
        record.Ammo = c.tableAmmo;
        for (int i = 0; i < 2; ++i) gun(i)->Info = c.tableAmmo ? &record : GameSettings::GetWeaponInfo(Weapon::MinimiDoorMounted);
        // Has to follow the change of Info, since the new load is worked out from the record that
        // Info points to.
        heli()->SetExtraAmmoAndReload(c.extra);
        EXPECT_EQ(gun(0)->MaxAmmo(), c.perMount) << c.extra << " x " << c.tableAmmo;
        EXPECT_EQ(gun(0)->CurrentAmmo(), c.perMount);
        EXPECT_EQ(Stock(), 2 * c.perMount);
        // Info may point at the local record, which ends with this pass, so both guns go back to
        // the table's entry first.
        for (int i = 0; i < 2; ++i) gun(i)->Info = GameSettings::GetWeaponInfo(Weapon::MinimiDoorMounted);
    }
}

TEST_F(Weapons, ALockedWeaponLeavesTheMountsEmpty) {
    // Must be set before LoadArmed, because the mounts are already fitted, or left out, when that
    // call returns.
    User::ActLevel = 2;  // the Minimi opens after level 2
    LoadArmed();
    EXPECT_TRUE(heli()->mainWeapons.empty());
    EXPECT_EQ(Stock(), 0);
}

TEST_F(Weapons, FirstShotComesOnePeriodAndATenthAfterAcquiringThenAtTheRate) {
    LoadArmed(Target("T", 8.0f, 1.0f, "Tank", 1e6f) + "");
    // The target stays hidden until play is running, so that the moment it can first be acquired
    // is known and the delay can be measured from it.
    h.engine().Find("/T")->SetActive(false);
    Play();
    ASSERT_EQ(Launched(), 0) << "nothing to shoot at";
    h.engine().Find("/T")->SetActive(true);
    const double acquired = Time::time();
    while (Launched() == 0 && Time::time() < acquired + 2.0) h.Frames(1);
    // The loop above steps one frame at a time to keep this reading fine, and gives up after 2
    // seconds so that a silent gun fails the upper bound instead of hanging the test.
    const double first = Time::time() - acquired;
    EXPECT_GE(first, 0.25 + 0.1) << "period 0.25 s plus the first-shot delay";
    EXPECT_LE(first, 0.25 + 0.1 + 0.06) << "within a physics step and a frame of it";

    const int before = Launched();
    h.RunSeconds(2.0f);
    // Both guns fire at the target, hence the halving. Two seconds at 4 a second make 8 shots
    // each, and 7 is allowed because the window need not line up with the firing period.
    const int perGun = (Launched() - before) / 2;
    EXPECT_GE(perGun, 7) << "4 shots a second";
    EXPECT_LE(perGun, 8);
    EXPECT_EQ(800 - Stock(), Launched()) << "every shot takes one from the stock";
    EXPECT_EQ(400 - gun(0)->CurrentAmmo() + 400 - gun(1)->CurrentAmmo(), Launched());
}

TEST_F(Weapons, AnEmptyStockStopsBothMountsAndAnEmptyPoolSpendsNothing) {
    DefineGun("FastGun", "MinimiDoorMounted", 30, 20, 0, "TestShot", 2);
    LoadArmed(Target("T", 8.0f, 1.0f, "Tank", 1e6f), "FastGun");
    Play(0);
    // Set after Play, so that it replaces the full stock from the fitting. Three is odd on purpose
    // for two mounts: they cannot share it evenly, and the last shot goes to whichever fires
    // first.
    heli()->ammo[Weapon::MinimiDoorMounted] = 3;
    h.RunSeconds(1.0f);
    EXPECT_EQ(Launched(), 3) << "the shared stock of 3 runs out";
    EXPECT_EQ(Stock(), 0);
    h.RunSeconds(2.0f);
    EXPECT_EQ(Launched(), 3) << "nothing more leaves once the stock is empty";

    heli()->ammo[Weapon::MinimiDoorMounted] = 100;
    const int before = Launched();
    h.RunSeconds(1.0f);  // 30 a second would be 60 shots; the pools of two hold two each
    const int fired = Launched() - before;
    // If a mount paid for a shot before finding a free one in its pool, the stock would fall by
    // more than the number launched.
    EXPECT_EQ(100 - Stock(), fired) << "a skipped shot costs no ammunition";
    EXPECT_LT(fired, 30);
}

TEST_F(Weapons, PicksTheNearestTargetItCanSeeWithinItsDistanceAndCave) {
    struct Case {
        const char* what;
        std::string walls;
        const char* expected;  // the right-hand gun's target, "" for none
    };
    // W1 at x = 4 cuts off Near at 8, and W2 at -6 cuts off Far at -11.
    const Case cases[] = {
        {"both in view", "", "Near"},
        {"the nearer behind ground", Wall("W1", 4.0f), "Far"},
        {"both behind ground", Wall("W1", 4.0f) + Wall("W2", -6.0f), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // OutOfRange and InCave must lose for different reasons: the first stands too far away,
        // while the second, at x = -5, is close enough but has another caveID.
        LoadArmed(Target("Near", 8.0f) + Target("Far", -11.0f) + Target("OutOfRange", 24.0f) +
                  Target("InCave", -5.0f, 1.0f, "Tank", 100.0f, R"(, "caveID": 2)") + c.walls);
        Play();
        h.RunSeconds(1.0f);
        HeliWeapon* right = gun(1);
        ASSERT_NE(right, nullptr);
        const std::string name = right->target ? right->target->name() : "";
        EXPECT_EQ(name, c.expected);
        // The count stays at 2 even when walls hide both targets, so distance and cave decide who
        // is a candidate and sight matters only when one is picked.
        EXPECT_EQ(right->availableTargets.size(), 2u) << "neither the far-off one nor the one in a cave is a candidate";
        if (!*c.expected) {
            EXPECT_EQ(Launched(), 0) << "fires at neither";
        }
    }
}

TEST_F(Weapons, KeepsItsTargetWhenGroundComesBetweenAndDropsItWhenItDies) {
    // The walls start switched off so that Near can be acquired first, and its life of a million
    // outlasts the shooting.
    LoadArmed(Target("Near", 8.0f, 1.0f, "Tank", 1e6f) + Wall("W1", 4.0f, false) + Wall("W2", -4.0f, false));
    Play();
    h.RunSeconds(1.0f);
    ASSERT_NE(gun(1)->target, nullptr);
    EXPECT_EQ(gun(1)->target->name(), "Near");
    h.engine().Find("/W1")->SetActive(true);
    h.engine().Find("/W2")->SetActive(true);
    // Gives the raised walls two frames to take effect before the launches are counted.
    h.Frames(2);
    const int before = Launched();
    h.RunSeconds(1.0f);
    EXPECT_EQ(Launched(), before) << "no shot through the ground";
    ASSERT_NE(gun(1)->target, nullptr);
    EXPECT_EQ(gun(1)->target->name(), "Near") << "the last target is kept";

    target("Near")->AddDamage(-2e6f);
    // Checked with no frame in between: the target is cleared within the AddDamage call itself,
    // while the candidate list is only checked after the next frame.
    EXPECT_EQ(gun(1)->target, nullptr) << "the kill is confirmed to the mounts";
    EXPECT_FALSE(gun(1)->attacking);
    h.Frames(1);
    EXPECT_TRUE(gun(1)->availableTargets.empty());
}

TEST_F(Weapons, ShotsScatterWithinTheCone) {
    DefineGun("WideGun", "MinimiDoorMounted", 8, 20, 6, "TestShot", 6);
    LoadArmed(Target("T", 8.0f, 1.0f, "Tank", 1e6f), "WideGun");
    Play();
    float widest = 0.0f;
    int seen = 0;
    // Remembers the last flight measured for each shot, so that a flight is measured once although
    // it is seen in many frames. A shot not met before reads as 0 and is skipped until its first
    // launch.
    std::map<const Ammo*, int> flightsSeen;
    for (int f = 0; f < 240; ++f) {
        h.Frames(1);
        for (GameObject* o : AllShots(*gun(1))) {
            Ammo* a = o->GetComponent<Ammo>();
            if (!a->isActive || flightsSeen[a] == a->flights) continue;
            flightsSeen[a] = a->flights;
            const glm::vec3 aim = gun(1)->tr->forward();
            // Rounding can push the dot product of two unit vectors just past 1, where acos gives
            // NaN. The max below would then drop the sample unnoticed, so the value is clamped
            // first.
            const float off = glm::degrees(std::acos(std::clamp(glm::dot(aim, o->forward()), -1.0f, 1.0f)));
            widest = std::max(widest, off);
            ++seen;
        }
    }
    EXPECT_GE(seen, 10);
    // Pitch and yaw may each be off by 6 degrees, which together make about 8.5 at the corner. The
    // extra degree allows for the gun turning between the launch and the measurement.
    EXPECT_LE(widest, 6.0f * std::sqrt(2.0f) + 1.0f) << "pitch and yaw each within the cone";
    EXPECT_GT(widest, 1.0f) << "they do scatter";
}


TEST_F(Weapons, ACheckpointKeepsTheLoadAndTheSharedStockAndForgetsTheTargets) {
    LoadArmed(Target("T", 8.0f, 1.0f, "Tank", 1e6f));
    Play();
    h.RunSeconds(1.0f);
    heli()->SaveAmmos();
    const int stock = Stock(), load0 = gun(0)->CurrentAmmo(), load1 = gun(1)->CurrentAmmo();
    ASSERT_LT(stock, 800);
    h.RunSeconds(1.0f);
    // More shots must have left after the save, or the restored numbers below would prove nothing.
    ASSERT_LT(Stock(), stock);
    heli()->ResetWeapons();
    EXPECT_EQ(Stock(), stock);
    EXPECT_EQ(gun(0)->CurrentAmmo(), load0);
    EXPECT_EQ(gun(1)->CurrentAmmo(), load1);
    // No frame runs after the reset, so the guns have had no chance to find the target again.
    EXPECT_TRUE(gun(0)->availableTargets.empty());
    EXPECT_EQ(gun(0)->target, nullptr);

    gun(0)->UnloadWeapon();
    EXPECT_EQ(gun(0)->CurrentAmmo(), 0);
    EXPECT_EQ(Stock(), 0) << "unloading one mount empties the type's stock";
}

TEST_F(Weapons, BadWeaponProjectileAndTargetValuesAreRefusedNamingTheField) {
    struct Case { const char* component; const char* expected; };
    // Zero is refused where the message says above 0, but it is a legal value for fireCone and
    // damage. The first case also checks that the message names the object.
    const Case cases[] = {
        {R"({"type": "HeliWeapon", "rateOfFire": 0})", "object 'X': field 'HeliWeapon.rateOfFire': must be above 0"},
        {R"({"type": "HeliWeapon", "fireDistance": -3})", "field 'HeliWeapon.fireDistance': must be above 0"},
        {R"({"type": "HeliWeapon", "fireCone": -1})", "field 'HeliWeapon.fireCone': must be at least 0"},
        {R"({"type": "HeliWeapon", "Type": "Laser"})", "field 'HeliWeapon.Type': 'Laser' is not one of"},
        {R"({"type": "Ammo", "life": 0})", "field 'Ammo.life': must be above 0"},
        {R"({"type": "Ammo", "speed": "fast"})", "field 'Ammo.speed': expected a number"},
        {R"({"type": "Ammo", "damage": -5})", "field 'Ammo.damage': must be at least 0"},
        {R"({"type": "TargetDummy", "health": 0})", "field 'TargetDummy.health': must be above 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        const std::string scene = std::string(R"({"name": "Bad", "objects": [{"name": "X", "components": [)") + c.component + "]}]}";
        const std::string err = h.engine().LoadSceneFromText(scene, "bad.json", 3).message();
        // Only a part of the message is compared, since it also carries the file name, which the
        // next line checks.
        EXPECT_NE(err.find(c.expected), std::string::npos) << err;
        EXPECT_NE(err.find("bad.json"), std::string::npos) << err;
    }
}

}  // namespace
}  // namespace sky::test
