/*
 * Moves the helicopter and a test unit through two overlapping cave volumes and a separate one,
 * and checks how the volumes number themselves, which caves the helicopter lists and how often a
 * unit is told. A test sets a position, lets a few frames run so that the triggers take effect,
 * then reads the result. The steps of a table run on the same mission, so what one step leaves
 * behind is the start of the next and their order matters.
 */
#include <vector>

#include "MissionFixture.h"
#include "game/environment/CaveVolume.h"
#include "game/mission/IEnemyUnit.h"
#include "physics/Collider.h"

namespace sky::test {
namespace {

// A unit that counts how often a cave volume tells it where it is.
struct CaveUnit : Component, IEnemyUnit {
    int caveID = 0;
    int told = 0;
    bool MustBeDestroyed() const override { return false; }
    int CaveID() const override { return caveID; }
    void SetCaveID(int id) override {
        caveID = id;
        // Counts calls, not changes, so being told the same number twice would show up too.
        ++told;
    }
};

// Three cave volumes, the first of the file switched off at load: A (x 20..40) and B
// (x 35..55) overlap, C (x -15..-5) stands alone. All are 10 high around y 5.
class Caves : public MissionFixture {
protected:
    void SetUp() override {
        MissionFixture::SetUp();
        // Must come before LoadMission, whose JSON names this type.
        h.engine().types().Add<CaveUnit>("CaveUnit");
        LoadMission(3, Volume("CaveA", 30, false) + Volume("CaveB", 45, true) + Volume("CaveC", -10, true, 10) +
                           R"(, {"name": "Unit", "position": [-30, 5, 0], "components": [
                {"type": "Rigidbody", "isKinematic": true}, {"type": "Collider", "shape": "Box", "size": [1, 1, 1], "center": [-1.5, 0, 0]},
                {"type": "CaveUnit"}],
              "children": [{"name": "Turret", "position": [1.5, 0, 0], "components": [{"type": "Collider", "shape": "Box", "size": [1, 1, 1]}]}]})");
        // Kinematic, the helicopter stays where MoveTo puts it instead of falling between the
        // steps.
        body()->SetKinematic(true);
    }
    static std::string Volume(const char* name, float x, bool active, float width = 20) {
        return R"(, {"name": ")" + std::string(name) + R"(", "active": )" + (active ? "true" : "false") +
               R"(, "position": [)" + std::to_string(x) + R"(, 5, 0], "components": [
                 {"type": "Collider", "shape": "Box", "size": [)" + std::to_string(width) + R"(, 10, 10], "isTrigger": true},
                 {"type": "CaveVolume"}]})";
    }
    CaveVolume* cave(const char* name) { return h.engine().Find(std::string("/") + name)->GetComponent<CaveVolume>(); }
    void MoveTo(GameObject& o, float x) {
        o.SetPosition({x, 5.0f, 0.0f});
        h.Frames(4);
    }
};

TEST_F(Caves, VolumesNumberThemselvesInSceneOrder) {
    // A wakes after B and C, so numbering by order of waking would give it 3 instead of 1.
    h.engine().Find("/CaveA")->SetActive(true);
    h.Frames(1);
    EXPECT_EQ(cave("CaveA")->number, 1) << "woken last, numbered by its place in the scene";
    EXPECT_EQ(cave("CaveB")->number, 2);
    EXPECT_EQ(cave("CaveC")->number, 3);
}

TEST_F(Caves, TheHelicopterListsEveryCaveItIsInAndTheOpenWhenInNone) {
    h.engine().Find("/CaveA")->SetActive(true);
    h.Frames(1);
    struct Step { float x; std::vector<int> ids; bool inCave; };
    // A ends at 40 and B starts at 35, so 37 is in both and 45 only in B. In the open the list
    // holds a single 0 and is not empty.
    for (const Step& s : {Step{10, {0}, false}, Step{30, {1}, true}, Step{37, {1, 2}, true}, Step{45, {2}, true},
                          Step{70, {0}, false}, Step{-10, {3}, true}, Step{10, {0}, false}}) {
        SCOPED_TRACE(s.x);
        MoveTo(heli()->gameObject(), s.x);
        EXPECT_EQ(heli()->caveIDs, s.ids);
        EXPECT_EQ(gm()->isInCave, s.inCave);
    }
}

TEST_F(Caves, AUnitWithTwoCollidersIsInACaveWhileEitherIsAndHearsOfItOnce) {
    GameObject& unit = *h.engine().Find("/Unit");
    auto* u = unit.GetComponent<CaveUnit>();
    struct Step { float x; int cave; int told; };
    // The unit spans x-2 .. x+2: at -16.5 only the turret is in, at -3.5 only the hull.
    for (const Step& s : {Step{-16.5f, 3, 1}, Step{-10, 3, 1}, Step{-3.5f, 3, 1}, Step{10, 0, 2}}) {
        SCOPED_TRACE(s.x);
        MoveTo(unit, s.x);
        EXPECT_EQ(u->caveID, s.cave);
        EXPECT_EQ(u->told, s.told);
    }
}

TEST_F(Caves, AHelicopterGoneFromACaveWithoutLeavingItIsOutOfIt) {
    MoveTo(heli()->gameObject(), -10);
    ASSERT_EQ(heli()->caveIDs, std::vector<int>{3});
    // The helicopter stays at -10, inside C; only its colliders go.
    for (Collider* c : heli()->gameObject().GetComponentsInChildren<Collider>()) c->SetEnabled(false);
    h.Frames(4);
    EXPECT_EQ(heli()->caveIDs, std::vector<int>{0});
    EXPECT_FALSE(gm()->isInCave);
}

}  // namespace
}  // namespace sky::test
