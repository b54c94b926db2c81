/*
 * Checks how world and local poses depend on the parent, how Euler angles convert to quaternions
 * and back, and how objects are found by path, tag and component type. Expected positions are
 * small sums that can be worked out by hand. A last test, which needs no engine, maps locale names
 * to language names.
 */
#include <glm/gtc/epsilon.hpp>

#include "CoreFixture.h"
#include "core/Euler.h"

using sky::GameObject;

namespace {
// Compares each axis on its own, with a tolerance, since rotations leave small rounding errors.
void ExpectNear(glm::vec3 a, glm::vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST_F(CoreTest, WorldPoseFollowsParent) {
    GameObject* p = engine().CreateObject("P");
    GameObject* c = engine().CreateObject("C", p);
    p->SetPosition({10, 0, 0});
    // A turn of 90 degrees about y takes +z to +x, so the child's local (0, 0, 1) lands at 10 + 1
    // = 11 on x.
    p->SetEulerAngles({0, 90, 0});
    c->SetLocalPosition({0, 0, 1});
    ExpectNear(c->position(), {11, 0, 0});
    ExpectNear(c->forward(), {1, 0, 0});
    // A world position set on a child has to be turned back through the parent's pose: here it
    // needs the local position (0, 5, -10).
    c->SetPosition({0, 5, 0});
    ExpectNear(c->position(), {0, 5, 0});
}

TEST_F(CoreTest, ReparentKeepsWorldPoseOrLocalPose) {
    GameObject* a = engine().CreateObject("A");
    GameObject* b = engine().CreateObject("B");
    b->SetPosition({5, 0, 0});
    a->SetPosition({1, 2, 3});
    // With true the world pose stays and the local one is worked out anew: 1 - 5 = -4 on x. With
    // false, below, the local pose stays and the object moves: 5 + 1 = 6.
    a->SetParent(b, true);
    ExpectNear(a->position(), {1, 2, 3});
    ExpectNear(a->localPosition(), {-4, 2, 3});
    GameObject* c = engine().CreateObject("C");
    c->SetLocalPosition({1, 0, 0});
    c->SetParent(b, false);
    ExpectNear(c->position(), {6, 0, 0});
    EXPECT_EQ(engine().Find("/B/A"), a);
    // A is no longer a root, so its old path must find nothing.
    EXPECT_EQ(engine().Find("/A"), nullptr);
}

TEST_F(CoreTest, EulerRoundTrip) {
    const glm::vec3 cases[] = {{0, 0, 0}, {10, 20, 30}, {0, 270, 0}, {350, 45, 180}, {89, 0, 0}};
    for (glm::vec3 e : cases) {
        glm::quat q = sky::QuatFromEuler(e);
        glm::quat back = sky::QuatFromEuler(sky::EulerFromQuat(q));
        // Compares rotations, not angles, because different angles can describe the same turn. q
        // and -q are also the same rotation, hence the abs.
        EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-4f) << e.x << "," << e.y << "," << e.z;
    }
    // Negative angles come back wrapped: -90 is reported as 270.
    ExpectNear(sky::EulerFromQuat(sky::QuatFromEuler({0, -90, 0})), {0, 270, 0}, 1e-3f);
}

TEST_F(CoreTest, LookupsByPathTagAndType) {
    GameObject* map = engine().CreateObject("map");
    GameObject* ents = engine().CreateObject("entities", map);
    GameObject* s1 = engine().CreateObject("s1", ents);
    GameObject* s2 = engine().CreateObject("s2", ents);
    s1->SetTag("Soldier");
    s2->SetTag("Soldier");
    s2->AddComponent<Recorder>();
    EXPECT_EQ(engine().Find("map/entities"), ents);
    EXPECT_EQ(engine().Find("/map/entities/s2"), s2);
    EXPECT_EQ(ents->Find("../entities/s1"), s1);
    EXPECT_EQ(engine().FindWithTag("Soldier"), s1);
    EXPECT_EQ(engine().FindAllWithTag("Soldier").size(), 2u);
    // An inactive object drops out of the tag and type searches; passing true to FindObjectsOfType
    // brings it back.
    s2->SetActive(false);
    EXPECT_EQ(engine().FindAllWithTag("Soldier").size(), 1u);
    EXPECT_EQ(engine().FindObjectsOfType<Recorder>().size(), 0u);
    EXPECT_EQ(engine().FindObjectsOfType<Recorder>(true).size(), 1u);
}

#include "core/SystemLanguage.h"

// The region decides the kind of Chinese, and zh alone stays general. An encoding suffix such as
// ".UTF-8" has no effect, and unknown or empty names give "Unknown".
TEST(SystemLanguageTest, LocaleNamesMapToLanguages) {
    const std::pair<const char*, const char*> cases[] = {
        {"de_DE.UTF-8", "German"}, {"zh_CN.UTF-8", "ChineseSimplified"}, {"zh_TW", "ChineseTraditional"},
        {"zh", "Chinese"}, {"ja_JP", "Japanese"}, {"en_US.UTF-8", "English"}, {"xx_YY", "Unknown"}, {"", "Unknown"},
    };
    for (auto [locale, name] : cases) EXPECT_EQ(sky::SystemLanguage::FromLocale(locale), name) << locale;
}
