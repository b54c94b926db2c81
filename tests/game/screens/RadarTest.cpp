/*
 * Tests the HUD's radar: what it tracks, which marker stands for it, where the marker lands and
 * when the edge arrows show. The fixture puts a fixed object in place of the helicopter, helpers
 * create things at an offset from it, and the tests hand them to the radar and read its entities,
 * markers and arrows. Adding, removing and changing sides alter the entity list at once, while
 * positions, arrows and blinking follow as frames run, so those are read after stepping. The
 * mission may bring entities of its own, so counts are compared with the number before.
 */
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "HudFixture.h"
#include "core/Time.h"

using namespace sky;
using R = eRelation;

namespace {

// The real radar of the HUD over the test mission, shown before play starts so the controller
// does not pick the mode. It is centred on a fixed stand-in for the helicopter, so offsets are exact.
class RadarTest : public test::HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        LoadHudMission();
        gm()->ShowHud(true);
        ASSERT_NE(radar(), nullptr);
        r = radar();
        h.Frames(1);  // started (taking the helicopter) and laid out; measured from the next frame
        // The first frame has to come before this swap, or the start would put the helicopter
        // back.
        centre = h.engine().CreateObject("Centre");
        centre->SetPosition({3.0f, 2.0f, 0.0f});
        r->heli = Ref<GameObject>(centre);
        h.Frames(1);
    }
    // The offset is in world units from the centre: x runs across the radar and z up it.
    GameObject* Thing(const std::string& name, glm::vec3 offset) {
        GameObject* o = h.engine().CreateObject(name);
        o->SetPosition(centre->position() + offset);
        return o;
    }
    // The safe zone component decides a neutral marker's colour: blue, or yellow if it is a
    // checkpoint.
    GameObject* Zone(const std::string& name, glm::vec3 offset, bool checkpoint) {
        GameObject* o = Thing(name, offset);
        o->AddComponent<SafeZone>()->isCheckpoint = checkpoint;
        return o;
    }
    // Markers of the radar with this name, so one marker per entity shows.
    int Markers(const std::string& templateName) {
        int n = 0;
        // A marker being destroyed may still hang among the children, so it is left out.
        for (GameObject* c : r->gameObject().children()) n += c->name() == templateName && !c->isDestroying();
        return n;
    }
    GameObject* Marker(const GameObject& o) { return r->GetRadarObject(o); }
    glm::vec2 At(const GameObject& o) { return Marker(o)->GetComponent<RectTransform>()->anchoredPosition; }
    bool Arrow(const Ref<Image>& a) { return a->gameObject().activeSelf(); }
    // Frames until the arrow has shown (it blinks), at most a second.
    bool ArrowShows(const Ref<Image>& a) {
        for (int i = 0; i < 60; ++i) {
            h.Frames(1);
            if (Arrow(a)) return true;
        }
        return false;
    }
    Radar* r = nullptr;
    GameObject* centre = nullptr;
};

TEST_F(RadarTest, EachRelationHasItsShapeAndColour) {
    // Neutral is the one relation here whose colour also depends on the object: a safe zone that
    // is no checkpoint is blue, the other neutral things yellow.
    struct Case {
        R relation;
        bool zone, checkpoint;
        const char* marker;
        Color colour;
    };
    const Case cases[] = {
        {R::eR_Enemy, false, false, "RadarEnemy", Radar::kRed},
        {R::eR_Neutral, true, false, "RadarZone", Radar::kBlue},
        {R::eR_Neutral, true, true, "RadarZone", Radar::kYellow},
        {R::eR_Neutral, false, false, "RadarZone", Radar::kYellow},
        {R::eR_Friendly, false, false, "RadarFriendly", Radar::kBlue},
        {R::eR_WantedEnemy, false, false, "RadarWanted", Radar::kRed},
        {R::eR_Protect, false, false, "RadarProtect", Radar::kBlue},
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.marker + std::to_string(i));
        const std::string name = "Thing" + std::to_string(i++);
        GameObject* o = c.zone ? Zone(name, {5, 0, 0}, c.checkpoint) : Thing(name, {5, 0, 0});
        r->Add(*o, c.relation);
        GameObject* m = Marker(*o);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->name(), c.marker);
        EXPECT_EQ(m->GetComponent<RectTransform>()->scale, glm::vec2(1.5f));
        EXPECT_EQ(m->Find("Shape")->GetComponent<Image>()->color, c.colour);
        // The colour is held twice, on the marker's Shape image and in the entity, and both must
        // agree.
        EXPECT_EQ(r->Find(*o)->colour, c.colour);
    }
    // Five relations, five different shapes.
    for (const char* shape : {"RadarEnemy", "RadarZone", "RadarFriendly", "RadarWanted", "RadarProtect"})
        EXPECT_GE(Markers(shape), 1) << shape;
}

TEST_F(RadarTest, RegistryAddsOnceRemovesAndChangesSides) {
    const size_t before = r->entities.size();
    GameObject* truck = Thing("Truck", {10, 0, 0});
    r->Add(*truck, R::eR_Enemy);
    // Ignored as a whole, relation included: the truck keeps its enemy marker.
    r->Add(*truck, R::eR_Friendly);
    EXPECT_EQ(r->entities.size(), before + 1) << "adding twice keeps one entity";
    EXPECT_EQ(Markers("RadarEnemy"), 1);

    GameObject* stranger = Thing("Stranger", {0, 0, 0});
    r->Remove(*stranger);
    EXPECT_EQ(r->entities.size(), before + 1) << "removing what is not tracked changes nothing";

    r->SetRelation(*truck, R::eR_Friendly);
    EXPECT_EQ(r->Find(*truck)->relation, R::eR_Friendly);
    // The old marker counts as gone at once, without a frame, and one from the friendly template
    // takes its place.
    EXPECT_EQ(Markers("RadarEnemy"), 0);
    ASSERT_EQ(Markers("RadarFriendly"), 1);
    // Markers from a side change have scale 1, those from Add 1.5.
    EXPECT_EQ(Marker(*truck)->GetComponent<RectTransform>()->scale, glm::vec2(1.0f));
    r->SetRelation(*truck, R::eR_Neutral);
    EXPECT_EQ(r->Find(*truck)->colour, Radar::kYellow) << "a side change makes a plain yellow zone";
    r->SetRelation(*stranger, R::eR_Enemy);
    EXPECT_EQ(r->Find(*stranger), nullptr);

    // Three lookups by relation: the tracked object, its marker, and its marker only while
    // highlighted.
    EXPECT_EQ(r->GetFirstTrackedByRelation(R::eR_Neutral), truck);
    EXPECT_EQ(r->GetFirstByRelation(R::eR_Neutral), Marker(*truck));
    EXPECT_EQ(r->GetFirstHighlighted(R::eR_Neutral), nullptr);
    r->HighLight(*truck, true);
    EXPECT_EQ(r->GetFirstHighlighted(R::eR_Neutral), Marker(*truck));

    r->Remove(*truck);
    EXPECT_EQ(r->entities.size(), before);
    h.Frames(1);
    EXPECT_EQ(Markers("RadarZone") + Markers("RadarFriendly"), 0) << "the marker goes with the entity";
}

TEST_F(RadarTest, MarkersScaleWithinRangeAndPinToTheSlopedEdges) {
    // size holds half extents: the bottom edge runs from -size.x to size.x, and the height from
    // -size.y to size.y.
    const glm::vec2 size = r->size;
    ASSERT_GT(size.x, 2 * size.y) << "the radar is wider than twice its height";
    struct Case {
        const char* name;
        glm::vec3 offset;
        glm::vec2 at;
    };
    // The sides slope inwards, losing one size.y of half width from the bottom to the middle and
    // another to the top. With a size of 100 by 20 the half width is 100 at the bottom, 80 in the
    // middle and 60 at the top. An offset of 60 across maps to size.x and 15 up to size.y, so 30
    // lands at 50, while 60 would land at 100 and is pinned to 80.
    const float edgeMid = size.x - size.y;  // half width at the centre line
    const Case cases[] = {
        {"Middle", {0, 0, 0}, {0, 0}},
        {"HalfRight", {30, 0, 0}, {size.x / 2, 0}},
        {"RightAtRange", {60, 0, 0}, {edgeMid, 0}},
        {"RightBeyond", {60.01f, 0, 0}, {edgeMid, 0}},
        {"FarLeft", {-500, 0, 0}, {-edgeMid, 0}},
        {"TopEdge", {0, 0, 15}, {0, size.y}},
        {"TopRight", {200, 0, 15}, {size.x - 2 * size.y, size.y}},
        {"BottomLeft", {-200, 0, -15}, {-size.x, -size.y}},
    };
    for (const Case& c : cases) r->Add(*Thing(c.name, c.offset), R::eR_Enemy);
    h.Frames(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const glm::vec2 at = At(*h.engine().Find(std::string("/") + c.name));
        EXPECT_NEAR(at.x, c.at.x, 0.05f);
        EXPECT_NEAR(at.y, c.at.y, 0.05f);
    }
}

TEST_F(RadarTest, ArrowsPointAtWhatTheModeAsksFor) {
    r->SetMode(eRadarMode::eRM_ShowTargets);
    GameObject* near = Thing("NearSoldier", {60, 0, 0});
    r->Add(*near, R::eR_Friendly);
    r->SetHighlighted(*near, true);
    // A whole second, so an arrow in the dark half of its blink is not taken for no arrow.
    for (int i = 0; i < 60; ++i) {
        h.Frames(1);
        ASSERT_FALSE(Arrow(r->goLeft) || Arrow(r->goRight)) << "exactly at range: no arrow";
    }
    GameObject* soldier = Thing("Soldier", {-80, 0, 0});
    r->Add(*soldier, R::eR_Friendly);
    r->SetHighlighted(*soldier, true);
    GameObject* wanted = Thing("Wanted", {90, 0, 0});
    r->Add(*wanted, R::eR_WantedEnemy);
    EXPECT_TRUE(ArrowShows(r->goLeft));
    EXPECT_TRUE(ArrowShows(r->goRight));
    // A bit mask: 1 is left, as below, and 2 right, so both give 3.
    EXPECT_EQ(r->direction, 3);
    EXPECT_EQ(r->goLeft->color, Radar::kRed) << "both take the colour of the last entity processed";
    EXPECT_EQ(r->goRight->color, Radar::kRed);

    // Landing-zone mode: only a highlighted zone asks; the soldier and the wanted enemy do not.
    r->SetMode(eRadarMode::eRM_ShowLandingZone);
    GameObject* base = Zone("Base", {-100, 0, 0}, false);
    r->Add(*base, R::eR_Neutral);
    // All three things are beyond the range, so the 0 comes from the mode and the missing
    // highlight, not from distance.
    h.Frames(1);
    EXPECT_EQ(r->direction, 0);
    r->HighLight(*base, true);
    h.Frames(1);
    EXPECT_EQ(r->direction, 1);
    EXPECT_TRUE(ArrowShows(r->goLeft));
    EXPECT_EQ(r->goLeft->color, Radar::kBlue);
}

TEST_F(RadarTest, AlternatingArrowTakesTurnsBetweenSoldierAndZone) {
    r->SetMode(eRadarMode::eRM_Alternating);
    GameObject* soldier = Thing("Soldier", {-80, 0, 0});
    r->Add(*soldier, R::eR_Friendly);
    r->SetHighlighted(*soldier, true);
    GameObject* zone = Thing("Checkpoint", {-120, 0, 0});  // no safe zone: yellow
    r->Add(*zone, R::eR_Neutral);
    r->HighLight(*zone, true);
    // Blue first, then the yellow zone on the same side: the arrow shines and alternates.
    std::set<std::pair<float, float>> colours;
    for (int i = 0; i < 90; ++i) {
        h.Frames(1);
        if (i < 2) continue;
        EXPECT_TRUE(Arrow(r->goLeft)) << "steady at frame " << i;
        if (i < 40) continue;  // the first switch turns the template's black to blue
        // Blue and green tell blue from yellow. The 50 frames left must show exactly two such
        // pairs, so a missing colour fails and so does a third.
        colours.insert({r->goLeft->color.b, r->goLeft->color.g});
    }
    EXPECT_EQ(colours.size(), 2u) << "blue and yellow in turn";
    EXPECT_FALSE(Arrow(r->goRight));

    // Without the zone the soldier's arrow blinks in his blue.
    r->Remove(*zone);
    bool hidden = false;
    for (int i = 0; i < 90; ++i) {
        h.Frames(1);
        hidden |= !Arrow(r->goLeft);
        if (Arrow(r->goLeft)) {
            EXPECT_EQ(r->goLeft->color, Radar::kBlue);
        }
    }
    EXPECT_TRUE(hidden) << "it blinks";
}

TEST_F(RadarTest, HiddenObjectsHideTheirMarkerAndHighlightsBlink) {
    GameObject* crate = Thing("Crate", {5, 0, 0});
    r->Add(*crate, R::eR_Neutral);
    crate->SetActive(false);
    h.Frames(1);
    EXPECT_FALSE(Marker(*crate)->activeSelf());
    crate->SetActive(true);
    h.Frames(1);
    EXPECT_TRUE(Marker(*crate)->activeSelf()) << "back on the next frame";

    r->HighLight(*crate, true);
    int toggles = 0;
    // The marker was visible when the highlight began, so hiding it counts as the first toggle.
    bool last = true;
    for (int i = 0; i < 60; ++i) {
        h.Frames(1);
        const bool now = Marker(*crate)->activeSelf();
        toggles += now != last;
        last = now;
    }
    // At four a second a toggle is due every 15 frames; three leaves room for where the blink
    // starts.
    EXPECT_GE(toggles, 3) << "about four toggles a second";
    Time::SetTimeScale(0.0f);
    toggles = 0;
    for (int i = 0; i < 60; ++i) {
        h.Frames(1);
        const bool now = Marker(*crate)->activeSelf();
        toggles += now != last;
        last = now;
    }
    EXPECT_GE(toggles, 3) << "blinking runs in real time, also paused";
    r->HighLight(*crate, false);
    // Read without a frame between, so switching off restores the marker itself, whatever the
    // blink's phase.
    EXPECT_TRUE(Marker(*crate)->activeSelf()) << "highlight off leaves it visible";

    r->HighlightEnemies();
    EXPECT_FALSE(r->Find(*crate)->highLight) << "only enemies";
}

TEST_F(RadarTest, AMissingMarkerTemplateIsReportedAndTracksNothing) {
    // Two ways to fail: no template set here, and below a path that leads to none. Neither leaves
    // an entity without a marker behind.
    r->p_friendly = TemplateRef{};
    GameObject* soldier = Thing("Soldier", {5, 0, 0});
    const size_t before = r->entities.size();
    r->Add(*soldier, R::eR_Friendly);
    EXPECT_EQ(r->entities.size(), before);
    EXPECT_TRUE(h.log().Contains("Radar 'Radar': no friendly marker template ('')"));
    r->p_zone = TemplateRef{"Screens/NoSuchMarker"};
    r->Add(*soldier, R::eR_Neutral);
    EXPECT_EQ(r->entities.size(), before);
    EXPECT_TRUE(h.log().ContainsPart("no zone marker template ('Screens/NoSuchMarker')"));
    h.Frames(2);
}

TEST_F(RadarTest, ADestroyedObjectLeavesItsMarkerAlone) {
    GameObject* jeep = Thing("Jeep", {5, 0, 0});
    r->Add(*jeep, R::eR_Enemy);
    h.Frames(1);
    // Fetched before the destroy, as the jeep cannot be used for the lookup afterwards.
    GameObject* marker = Marker(*jeep);
    const glm::vec2 before = marker->GetComponent<RectTransform>()->anchoredPosition;
    h.engine().Destroy(jeep);
    h.Frames(2);
    EXPECT_EQ(marker->GetComponent<RectTransform>()->anchoredPosition, before);
    // The marker itself was never added, so the lookup with it gives null.
    EXPECT_EQ(r->GetRadarObject(*marker), nullptr);
}

}  // namespace
