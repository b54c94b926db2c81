/*
 * Drives the mission map and the briefing through a small menu scene that uses the real popup and
 * menu layer templates. A test sets the player's static progress first and then calls OpenMap,
 * which loads the scene and waits until the map is there. Selecting a mission passes from the map
 * to the popup layer, which shows either a briefing or a dialog, and starting from the briefing
 * leads on through loading to the hangar. The scene list made by the fixture decides which
 * missions have a level to load.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "FreshProfile.h"
#include "Harness.h"
#include "core/GameObject.h"
#include "core/Resources.h"
#include "core/Templates.h"
#include "core/TypeRegistry.h"
#include "game/helicopter/ControlManager.h"
#include "game/localisation/LocalisationTypes.h"
#include "game/localisation/Localization.h"
#include "game/platform/PlatformTypes.h"
#include "game/root/CGame.h"
#include "game/root/GameSettings.h"
#include "game/root/IMissionController.h"
#include "game/root/RootTypes.h"
#include "game/screens/DialogGUI.h"
#include "game/screens/MenuLayer.h"
#include "game/screens/MissionDetailsGUI.h"
#include "game/screens/PopupLayer.h"
#include "game/screens/ScreensTypes.h"
#include "game/screens/SelectMissionGUI.h"
#include "game/screens/SelectMissionItemGUI.h"
#include "render/Font.h"
#include "render/FontLibrary.h"
#include "ui/FormatText.h"
#include "ui/RegisterUiTypes.h"
#include "ui/UiSystem.h"

using namespace sky;

namespace {

// A mission controller that counts the hangar's play presses.
struct CountingMission : Component, IMissionController {
    // Static because the engine creates the component from scene data and the test holds no
    // pointer to it. SetUp puts it back to zero for each test.
    static inline int plays = 0;
    bool inProgress = false;
    void Init() override {}
    bool IsInProgress() const override { return inProgress; }
    bool IsTutorialMission() const override { return false; }
    void DestroyMusic() override {}
    void StartTutorialPlay() override {}
    // A press also marks the mission as under way, so IsInProgress answers true from then on.
    void PlayFromHangar() override {
        ++plays;
        inProgress = true;
    }
};

class MissionMapTest : public ::testing::Test {
protected:
    void SetUp() override {
        Resources::SetRoot(SKYHOOK_ASSETS);
        ControlManager::Reset();
        auto& types = h.engine().types();
        RegisterRootTypes(types);
        RegisterPlatformTypes(types);
        RegisterUiTypes(types);
        RegisterScreensTypes(types);
        RegisterLocalisationTypes(types);
        types.Add<CountingMission>("CountingMission");
        CGame::gpuName.clear();
        h.engine().AddSystem(&ui);
        // The profile is made here, in memory: the root must not load it over the test's own.
        User::started = true;
        // The record is indexed by mission number, which starts at 1, so it needs one slot more
        // than there are missions. Slot 0 stays unused.
        User::Missionrewards.assign(static_cast<size_t>(GameSettings::MissionCount()) + 1, 0);
        CountingMission::plays = 0;
        // Scene 39 belongs to mission 37, the last one, so by default every mission has a level.
        BuildWithLevels(39);
    }
    // A build whose missions up to this scene index all have a level (all the same map).
    void BuildWithLevels(int lastScene) {
        std::vector<SceneEntry> scenes{{0, "Start", "scenes/Start.json"}, {1, "Menu", "scenes/Menu.json"}};
        // Mission n sits at scene index n + 2, and index 2 itself stays out of the list.
        // BuildWithLevels(3) therefore adds Mission1 alone, and a smaller number adds no mission
        // at all.
        for (int i = 3; i <= lastScene; ++i) scenes.push_back({i, "Mission" + std::to_string(i - 2), "maps/Mission1.tmj"});
        h.engine().SetSceneList(std::move(scenes));
    }
    void TearDown() override {
        // The scene goes first, while the UI system is still registered. The system has to be
        // removed as well, because it is a member of the fixture and is destroyed soon after this.
        h.engine().Reset();
        h.engine().RemoveSystem(&ui);
        ControlManager::Reset();
    }
    // The menu scene opening on the map, for the profile as the test has set it.
    void OpenMap() {
        // Set before the load, because the menu scene then opens on the map and not on the main
        // menu. A test may call this repeatedly; each call loads a new scene, so pointers taken
        // from the earlier map must not be used again.
        User::ShowMissionSelect = true;
        ASSERT_TRUE(h.LoadScene(R"({"name": "Menu", "objects": [
            {"name": "GameRoot", "components": [{"type": "CGame", "layerType": "Menu",
               "p_PopupLayer": "Screens/PopupLayer", "p_MenuLayer": "Screens/MenuLayer"}]}]})", 1));
        h.Frames(1);
        ASSERT_NE(map(), nullptr);
    }
    MenuLayer* menus() { return dynamic_cast<MenuLayer*>(CGame::menuLayer.get()); }
    PopupLayer* popups() { return dynamic_cast<PopupLayer*>(CGame::popupLayer.get()); }
    SelectMissionGUI* map() {
        GameObject* o = menus() ? menus()->selectMissionGUI.get() : nullptr;
        return o ? o->GetComponent<SelectMissionGUI>() : nullptr;
    }
    // Missions count from 1 and the list from 0. With at, a number outside the list throws and
    // does not read past the end.
    SelectMissionItemGUI* item(int level) { return map()->selectMissionItemGUIs.at(static_cast<size_t>(level - 1)).get(); }
    // Needs a loaded scene, since the popup layer is used unchecked. Null means that no briefing
    // is open, which several tests expect.
    MissionDetailsGUI* briefing() {
        GameObject* o = popups()->mssionDetailsGUI.get();
        return o ? o->GetComponent<MissionDetailsGUI>() : nullptr;
    }
    // An unset reference counts as off. Only the object's own switch is read, so an icon under a
    // hidden parent can still be on.
    static bool On(const Ref<GameObject>& o) { return o && o->activeSelf(); }

    test::Harness h;
    test::FreshProfile profile;
    GameSettings tables;
    FontLibrary fonts{FontLibrary::DefaultDirectory()};
    // Declared after the fonts it is built with, so it is constructed after them and destroyed
    // before them.
    UiSystem ui{fonts};
};

}  // namespace

TEST_F(MissionMapTest, EveryItemGetsTheMissionOfItsPlaceAndTheLastOneNone) {
    OpenMap();
    // The map has 38 items for 37 missions, which is why the last one ends up with none.
    ASSERT_EQ(map()->selectMissionItemGUIs.size(), 38u);
    for (int level = 1; level <= 37; ++level) {
        ASSERT_NE(item(level)->mission, nullptr) << level;
        EXPECT_EQ(item(level)->mission->Level, level);
        EXPECT_EQ(item(level)->lbl_id->text, std::to_string(level));
    }
    EXPECT_EQ(item(38)->mission, nullptr);
    // The log counts items from 0, so item 38 appears as 37.
    EXPECT_TRUE(h.log().ContainsPart("mission null! 37"));
    EXPECT_TRUE(On(item(38)->locked));
}

TEST_F(MissionMapTest, ItemsShowOpenLockedCompletedAndTheStarsOfTheirBits) {
    struct Case { int actLevel, level, bits; bool locked, completed, time, done, clean; };
    // Bit 1 lights the second star, bit 2 the first and bit 4 the third. For example, 1 | 4 leaves
    // the first star dark, and 7 lights all three. A mission is locked when its number is above
    // actLevel, and completed when it is open and has at least one bit.
    const Case cases[] = {
        {5, 3, 0, false, false, false, false, false},  // open, never flown
        {5, 5, 0, false, false, false, false, false},  // the next mission is open
        {5, 6, 0, true, false, false, false, false},   // beyond the next mission
        {5, 2, 1 | 4, false, true, false, true, true}, // the bits of the second and third stars
        {5, 2, 2, false, true, true, false, false},
        {5, 4, 7, false, true, true, true, true},
        {2, 4, 1, true, false, false, true, false},    // a record on a locked mission shows no completion
    };
    for (const Case& c : cases) {
        User::ActLevel = c.actLevel;
        // Clears the record of the previous case, so only the mission under test has any bits.
        User::Missionrewards.assign(User::Missionrewards.size(), 0);
        User::Missionrewards[static_cast<size_t>(c.level)] = c.bits;
        OpenMap();
        SelectMissionItemGUI* it = item(c.level);
        const std::string where = "mission " + std::to_string(c.level) + " bits " + std::to_string(c.bits);
        EXPECT_EQ(On(it->locked), c.locked) << where;
        EXPECT_EQ(On(it->completed), c.completed) << where;
        ASSERT_EQ(it->stars.size(), 3u);
        EXPECT_EQ(On(it->stars[0]), c.time) << where;
        EXPECT_EQ(On(it->stars[1]), c.done) << where;
        EXPECT_EQ(On(it->stars[2]), c.clean) << where;
        // Locked comes before completed, so a locked mission keeps the locked colour even when it
        // has a record.
        const Color disk = c.locked ? it->lockedColor : c.completed ? it->completedColor : it->openColor;
        EXPECT_EQ(it->gameObject().GetComponent<Image>()->color, disk) << where;
    }
}

// Mission 1 alone has a level here: open missions past it say so on the map, selecting one says
// why it does not start, and its briefing, opened another way, offers no start.
TEST_F(MissionMapTest, OpenMissionsWithoutALevelInThisBuildAreComingSoonAndCannotStart) {
    // Replaces the full scene list from SetUp, so missions 2 and 3 are open by progress but have
    // no level behind them.
    BuildWithLevels(3);
    User::ActLevel = 3;
    OpenMap();
    struct Case { int level; bool soon, locked; };
    // Mission 4 has no level either, but it is locked, and the lock is shown in place of the
    // coming soon sign.
    for (const Case& c : {Case{1, false, false}, Case{2, true, false}, Case{3, true, false}, Case{4, false, true}}) {
        EXPECT_EQ(On(item(c.level)->soon), c.soon) << c.level;
        EXPECT_EQ(On(item(c.level)->locked), c.locked) << c.level;
    }
    EXPECT_EQ(item(2)->soonLabel->text, "Coming soon");

    map()->OnSelectMission(2);
    EXPECT_EQ(briefing(), nullptr);
    ASSERT_NE(popups()->dialogGUI.get(), nullptr);
    EXPECT_TRUE(h.log().ContainsPart("mission 2 is not in this build"));
    EXPECT_TRUE(popups()->dialogGUI->GetComponent<DialogGUI>()->yesButton->gameObject().activeSelf()) << "an answer closes it";
    // The dialog is closed before the same popup layer is asked for a briefing.
    popups()->CloseDialogGUI();

    // Goes straight to the popup layer and so passes by the check that the map makes on selection.
    popups()->ShowMissionDetailsGUI(2);
    ASSERT_NE(briefing(), nullptr);
    EXPECT_FALSE(briefing()->btn_start->interactable);
    // Called directly although the button is disabled, to show that the method itself refuses a
    // mission without a level. No loading screen may appear.
    briefing()->OnStartMission();
    EXPECT_EQ(popups()->loadingGUI.get(), nullptr);
    // An open briefing would make the layer ignore the next request, so it has to close before
    // mission 1 can be shown.
    popups()->CloseMissionDetailsGUI();
    popups()->ShowMissionDetailsGUI(1);
    EXPECT_TRUE(briefing()->btn_start->interactable);
}

TEST_F(MissionMapTest, TheNextMissionsMarkerBlinksGreenAndWhiteEveryHalfSecond) {
    User::ActLevel = 4;
    OpenMap();
    // Only the item of the next mission has a marker; on the others the reference stays unset.
    for (int level = 1; level <= 38; ++level) EXPECT_EQ(static_cast<bool>(item(level)->marker), level == 4) << level;
    Image* marker = item(4)->marker.get();
    ASSERT_NE(marker, nullptr);
    EXPECT_TRUE(marker->gameObject().activeSelf());
    const Color white{1.0f, 1.0f, 1.0f, 1.0f};
    // Gives the blink a known colour to start from. The checks then fall at about 0.45, 0.55 and
    // 1.05 seconds, on either side of the changes at 0.5 and 1.0.
    marker->color = white;
    h.RunSeconds(0.45f);
    EXPECT_EQ(marker->color, white);
    h.RunSeconds(0.1f);
    EXPECT_EQ(marker->color, SelectMissionItemGUI::kGreen);
    h.RunSeconds(0.5f);
    EXPECT_EQ(marker->color, white);
}

TEST_F(MissionMapTest, TheTopBarCountsStarsAndDogtags) {
    User::ActLevel = 4;
    // Stars are counted by bits: 7 holds three and 1 holds one, which makes the 4 expected below.
    User::Missionrewards[1] = 7;
    User::Missionrewards[2] = 1;
    // Three different pairs, two of them for the same mission, count as three dogtags.
    User::RegisterDogtag(1, 0);
    User::RegisterDogtag(1, 3);
    User::RegisterDogtag(2, 1);
    OpenMap();
    EXPECT_EQ(map()->ownedStarsLabel->text, "4");
    EXPECT_EQ(map()->dogtags->text, "3");
}

TEST_F(MissionMapTest, TheMapScrollsFromTheMissionBeforeTowardsTheLastPlayed) {
    struct Case { int lastPlayed, p; };
    // Beyond the items the map goes to the last one; a first mission's target lies past the left end.
    const Case cases[] = {{12, 12}, {50, 38}, {1, 1}};
    for (const Case& c : cases) {
        User::ActLevel = std::min(c.lastPlayed, 38);
        User::LastLevelPlayed = c.lastPlayed;
        OpenMap();
        SelectMissionGUI* m = map();
        const float width = m->mapRect->sizeDelta.x;
        // The place of an item along the map as a fraction of its width, the same scale that the
        // scroll position uses.
        auto at = [&](int index) {
            return m->selectMissionItemGUIs[static_cast<size_t>(index)]->gameObject().GetComponent<RectTransform>()->anchoredPosition.x /
                   width;
        };
        // The map stops a little before the item, and this lead shrinks by 0.003 for each mission
        // after the second. For mission 12 that is 10 * 0.003 - 0.06, so 0.03 left of the item.
        // For mission 38 the sum is 0.048 past the item, and the clamp keeps any result within the
        // map.
        const float target = std::clamp(static_cast<float>(c.p - 2) * 0.003f + at(c.p - 1) - 0.06f, 0.0f, 1.0f);
        EXPECT_FLOAT_EQ(m->x, target) << c.lastPlayed;
        // Scrolling begins at the mission before, index p - 2. Mission 1 has none before it, so it
        // starts at its own item.
        EXPECT_FLOAT_EQ(m->startPosition(), at(std::max(c.p - 2, 0))) << c.lastPlayed;
        // After three frames the map must still be close to its start, which shows that it glides
        // and does not jump to the target.
        h.Frames(3);
        const float first = m->mapScrollRect->normalizedPosition().x;
        EXPECT_NEAR(first, m->startPosition(), 0.02f) << c.lastPlayed;
        h.RunSeconds(2.0f);
        EXPECT_TRUE(m->there) << c.lastPlayed;
        EXPECT_NEAR(m->mapScrollRect->normalizedPosition().x, target, 0.002f) << c.lastPlayed;
    }
}

TEST_F(MissionMapTest, ItemsFarOutsideTheViewAreSwitchedOffAndComeBackWhenScrolledTo) {
    User::ActLevel = 2;
    OpenMap();
    // Gives the opening scroll time to move before the items in view are judged.
    h.RunSeconds(1.0f);
    EXPECT_TRUE(item(1)->gameObject().activeSelf());
    EXPECT_FALSE(item(30)->gameObject().activeSelf());
    map()->there = true;  // the opening scroll is over
    // 1 is the far right end of the map, so the first item leaves the view and the last ones enter
    // it.
    map()->mapScrollRect->SetNormalizedPosition({1.0f, 0.0f});
    h.Frames(2);
    EXPECT_FALSE(item(1)->gameObject().activeSelf());
    EXPECT_TRUE(item(37)->gameObject().activeSelf());
    map()->InitMissions();  // a second set-up still finds every item, in view or not
    ASSERT_EQ(map()->selectMissionItemGUIs.size(), 38u);
    EXPECT_EQ(item(1)->mission->Level, 1);
}

TEST_F(MissionMapTest, KeyboardFocusSteppingAlongTheRouteScrollsTheMapWithIt) {
    User::ActLevel = 2;
    OpenMap();
    h.RunSeconds(1.0f);
    ASSERT_TRUE(map()->there);
    auto viewX = [&](int level) {
        // Adds the offset of the scrolled map to the item's place on it. An item at 1500 on a map
        // shifted by -400 stands at 1100 in the view.
        return item(level)->gameObject().GetComponent<RectTransform>()->anchoredPosition.x + map()->mapRect->anchoredPosition.x;
    };
    int level = 1;
    while (viewX(level + 1) < 1280.0f) ++level;  // the last item in view
    // Focus starts on the last item in view, so each further step needs the map to scroll.
    ui.events().Select(&item(level)->gameObject());
    for (int step = 0; step < 3; ++step) {
        h.Frames(1);
        // An item outside the view is normally switched off and could not take the focus. The
        // neighbour of the focused item must therefore be on before the step is made.
        ASSERT_TRUE(item(level + 1)->gameObject().activeSelf()) << "the next item waits for the focus, step " << step;
        // The increment comes first, so from here on level names the item that has the focus.
        ui.events().Select(&item(++level)->gameObject());
        h.RunSeconds(0.5f);
        EXPECT_GT(viewX(level), 0.0f) << level;
        // Being barely inside is not enough: the item's position must stay at least 100 units away
        // from the right edge.
        EXPECT_LT(viewX(level), 1280.0f - 100.0f) << level;
    }
}

TEST_F(MissionMapTest, SelectingAMissionOpensItsBriefingOrSaysWhyNot) {
    struct Case { int actLevel, owned, needed, id; bool briefing; std::string title; };
    // With 5 stars owned and 7 needed, mission 4 asks for 2 more. Mission 6 lacks the same stars
    // but is also locked, and the lock is the reason given.
    const Case cases[] = {
        {5, 0, 0, 3, true, ""},
        {5, 0, 0, 5, true, ""},
        {5, 0, 0, 6, false, "Mission locked"},
        {5, 5, 7, 4, false, "2 more stars needed"},
        {5, 5, 7, 6, false, "Mission locked"},
    };
    // The mission table is shared and handed out as const, so the star conditions are changed in
    // place and set to zero again at the end of the test.
    auto& missions = const_cast<std::vector<Mission>&>(*GameSettings::Missions());
    for (const Case& c : cases) {
        for (Mission& m : missions) m.unlockCondition.stars = m.Level == c.id ? c.needed : 0;
        User::ActLevel = c.actLevel;
        User::Missionrewards.assign(User::Missionrewards.size(), 0);
        // One bit in each of the first missions gives exactly the number of stars owned.
        for (int i = 1; i <= c.owned; ++i) User::Missionrewards[static_cast<size_t>(i)] = 1;
        OpenMap();
        map()->OnSelectMission(c.id);
        const std::string where = "mission " + std::to_string(c.id);
        // The selection is remembered even when the mission is refused.
        EXPECT_EQ(map()->SelectedMission, GameSettings::GetMission(c.id)) << where;
        EXPECT_EQ(briefing() != nullptr, c.briefing) << where;
        if (!c.briefing) {
            EXPECT_TRUE(h.log().ContainsPart("mission " + std::to_string(c.id) + " is not open: " + c.title)) << where;
        }
    }
    for (Mission& m : missions) m.unlockCondition.stars = 0;
}

TEST_F(MissionMapTest, TappingAnItemSelectsItsMission) {
    User::ActLevel = 3;
    OpenMap();
    // The map scrolls when it opens. The screen position is taken only after that, or the item
    // would slide away from under the finger.
    h.RunSeconds(2.0f);
    GameObject& it = item(2)->gameObject();
    const glm::vec2 at = it.GetComponent<RectTransform>()->ToScreen({0.0f, 0.0f});
    h.TouchDown(0, at.x, at.y);
    // The press and the release each get frames of their own, so the UI sees them as two separate
    // events.
    h.Frames(2);
    h.TouchUp(0);
    h.Frames(2);
    ASSERT_NE(briefing(), nullptr);
    EXPECT_EQ(briefing()->mission, GameSettings::GetMission(2));
    // Opening a briefing hides the whole menu layer, the map included.
    EXPECT_FALSE(menus()->gameObject().activeSelf());
}

TEST_F(MissionMapTest, BackLeavesTheMapForTheMainMenu) {
    // A bare object takes the place of the real main menu, since only the change of screen matters
    // here.
    ASSERT_EQ(h.engine().templates().Define("TestMainMenu", nlohmann::json::parse(R"({"name": "MainMenu"})")).message(), "");
    OpenMap();
    // The menu layer exists only once the scene is loaded, so its template can be replaced no
    // earlier than this.
    menus()->p_MainMenuGUI = TemplateRef{"TestMainMenu"};
    h.RunSeconds(0.2f);
    ControlManager::ControlManagerUpdateInput = true;
    ControlManager::OnButtonPressed.Send(ControlManager::eControlButton::BACK);
    h.Frames(1);
    EXPECT_FALSE(menus()->selectMissionGUI);
    EXPECT_TRUE(menus()->mainMenuGUI);
}

TEST_F(MissionMapTest, TheBriefingShowsTheMissionByItsMode) {
    struct Case {
        int actLevel, level;
        std::string title, rewardText, reward, type;
        const char* icon;
        int photo;
        bool transport, rowsShown;
    };
    // A mission below actLevel is a replay and pays the smaller reward, so mission 1 shows 120 at
    // first and 30 later. Mission 7 with actLevel 5 still counts as a first flight. Mission 1 is
    // the only case here that hides the reward and time rows.
    const Case cases[] = {
        {1, 1, "Mission 1", "Reward", "120", "Soldier", "icon_soldier", 2, true, false},
        {2, 1, "Mission 1", "Replay reward", "30", "Soldier", "icon_soldier", 2, true, false},
        {2, 2, "Tutorial", "Reward", "200", "Soldier", "icon_soldier", 2, true, true},
        {5, 3, "Mission 3", "Replay reward", "40", "Cargo", "icon_cargo", 1, true, true},
        {4, 4, "Mission 4", "Reward", "270", "SearchAndDestroy", "icon_enemy", 4, false, true},
        {5, 7, "Mission 7", "Reward", "280", "Convoj", "icon_enemy", 5, true, true},
        {5, 26, "Mission 26", "Reward", "460", "CloseAirSupport", "icon_convoy", 7, false, true},
        {5, 27, "Mission 27", "Reward", "120", "Escort", "icon_convoy", 3, false, true},
        {5, 30, "Mission 30", "Reward", "160", "Build", "icon_cargo", 0, true, true},
        {30, 29, "Mission 29", "Replay reward", "50", "Deploy", "icon_soldier", 2, true, true},
        {38, 37, "Mission 37", "Replay reward", "50", "DeployFastRope", "icon_soldier", 6, true, true},
    };
    for (const Case& c : cases) {
        User::ActLevel = c.actLevel;
        // Loading the scene again also brings a new popup layer, so the briefing of the previous
        // case cannot block this one.
        OpenMap();
        // Asking the layer directly allows briefings for missions that are still locked, such as
        // 26 with actLevel 5.
        popups()->ShowMissionDetailsGUI(c.level);
        MissionDetailsGUI* b = briefing();
        ASSERT_NE(b, nullptr) << c.level;
        const std::string where = "mission " + std::to_string(c.level);
        EXPECT_EQ(b->Title->text, c.title) << where;
        EXPECT_EQ(b->Description->text, Localization::Localize("MISSION_" + std::to_string(c.level))) << where;
        EXPECT_EQ(b->RewardText->text, c.rewardText) << where;
        EXPECT_EQ(b->RewardAmmount->text, c.reward) << where;
        EXPECT_EQ(b->Type->text, c.type) << where;
        EXPECT_EQ(b->timeLimit->text, "00:00") << where;
        EXPECT_EQ(b->CheckpointAmmount->text, "0") << where;
        EXPECT_EQ(b->TargetCount->text, "x0") << where;
        EXPECT_EQ(b->photoIndex(), c.photo) << where;
        // Comparing each icon's name with the expected one checks that the right icon is on and
        // the other three are off.
        for (const Ref<GameObject>* icon : {&b->icon_soldier, &b->icon_cargo, &b->icon_enemy, &b->icon_convoy})
            EXPECT_EQ(On(*icon), (*icon)->name() == c.icon) << where << " " << (*icon)->name();
        EXPECT_EQ(On(b->TransportPreferredIcon), c.transport) << where;
        EXPECT_EQ(On(b->AttackPreferredIcon), !c.transport) << where;
        EXPECT_EQ(b->gameObject().Find("Folder/Reward")->activeSelf(), c.rowsShown) << where;
        EXPECT_EQ(b->gameObject().Find("Folder/Time")->activeSelf(), c.rowsShown) << where;
        EXPECT_FALSE(menus()->gameObject().activeSelf()) << where;
    }
}

TEST_F(MissionMapTest, ASecondBriefingOrOneOverTheCheckpointScreenIsIgnored) {
    OpenMap();
    // An empty object is enough to act as the open checkpoint screen, because the layer only needs
    // the reference to be set.
    popups()->checkpointGUI = Ref<GameObject>(h.engine().CreateObject("Checkpoint", &popups()->gameObject()));
    popups()->ShowMissionDetailsGUI(1);
    EXPECT_EQ(briefing(), nullptr);
    // A request that is ignored must not hide the menu layer either, or the player would be left
    // with no screen.
    EXPECT_TRUE(menus()->gameObject().activeSelf());
    popups()->checkpointGUI.reset();
    popups()->ShowMissionDetailsGUI(1);
    MissionDetailsGUI* first = briefing();
    ASSERT_NE(first, nullptr);
    popups()->ShowMissionDetailsGUI(2);
    // The same object as before and still mission 1: the second request neither replaces the
    // briefing nor changes what it shows.
    EXPECT_EQ(briefing(), first);
    EXPECT_EQ(first->mission->Level, 1);
}

TEST_F(MissionMapTest, TheBriefingsBackClosesItAndBringsTheMapBack) {
    profile.store()->SetInt("TUTORIAL_PLAYED", 1);
    OpenMap();
    popups()->ShowMissionDetailsGUI(1);
    ASSERT_NE(briefing(), nullptr);
    h.RunSeconds(0.2f);
    ControlManager::ControlManagerUpdateInput = true;
    ControlManager::OnButtonPressed.Send(ControlManager::eControlButton::BACK);
    h.Frames(1);
    EXPECT_EQ(briefing(), nullptr);
    // Opening the briefing switched this layer off, so closing it has to switch the layer on
    // again.
    EXPECT_TRUE(menus()->gameObject().activeSelf());
    EXPECT_TRUE(menus()->selectMissionGUI);  // the map only pressed back once: the briefing took it
}

TEST_F(MissionMapTest, StartOnTheBriefingLoadsTheMissionIntoTheHangarWithoutPlaying) {
    OpenMap();
    popups()->ShowMissionDetailsGUI(1);
    briefing()->OnStartMission();
    EXPECT_TRUE(popups()->loadingGUI);
    // The mission scene is loaded by hand after a full engine reset. Whatever the briefing leaves
    // for the next scene must therefore outlive the scene it was set in.
    h.engine().Reset();
    // Built as a game scene at index 3, the place of Mission1, with the counting controller as its
    // mission.
    ASSERT_TRUE(h.LoadScene(R"({"name": "Mission1", "objects": [
        {"name": "GameRoot", "components": [{"type": "CGame", "layerType": "Game",
           "p_PopupLayer": "Screens/PopupLayer", "p_MenuLayer": "Screens/MenuLayer"}]},
        {"name": "GameManager", "components": [{"type": "CountingMission"}]}]})", 3));
    h.Frames(2);
    // The frames that have passed must not have started the mission, as play is left to the
    // hangar's own button.
    EXPECT_EQ(CountingMission::plays, 0);
    ASSERT_NE(menus(), nullptr);
    EXPECT_NE(menus()->StartGameGUI(), nullptr) << "the hangar is what a briefing's start leads to";
}

TEST_F(MissionMapTest, TheBriefingsRewardIsDoubledAndAReplayPaysAQuarterRoundedUp) {
    struct Case { float reward; bool replay; std::string shown; };
    // A reward of 135 doubles to 270, and a replay pays a quarter of that, 67.5, rounded up to 68.
    // Only replays are rounded: a first flight worth 62.25 shows 124.5, and a whole result such as
    // 125 shows no decimals.
    const Case cases[] = {{60, false, "120"}, {135, false, "270"}, {60, true, "30"}, {135, true, "68"}, {255, true, "128"},
                          {62.5f, false, "125"}, {62.25f, false, "124.5"}};
    for (const Case& c : cases) {
        Mission m(1, eApplicationLevel::mission1, "MISSION_name_1", Mission::eMissionMode::Soldier, 0, c.reward, 0, 0,
                  Mission::eAmbient::Day, 15, 5, {}, 0);
        EXPECT_EQ(MissionDetailsGUI::RewardFor(m, c.replay, 0.25f), c.shown) << c.reward << " " << c.replay;
    }
}
