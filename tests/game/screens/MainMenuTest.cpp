// The release menu scene and its main menu, built with every type the game registers.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "FreshProfile.h"
#include "GameTypes.h"
#include "Harness.h"
#include "core/GameObject.h"
#include "core/Random.h"
#include "core/Resources.h"
#include "core/Templates.h"
#include "core/Time.h"
#include "audio/AudioSource.h"
#include "game/audio/AudioManager.h"
#include "game/helicopter/ControlManager.h"
#include "game/localisation/Localization.h"
#include "game/platform/AdvertisingSystem.h"
#include "game/profile/User.h"
#include "game/root/CGame.h"
#include "game/screens/MainMenuGUI.h"
#include "game/screens/MenuLayer.h"
#include "game/screens/PopupLayer.h"
#include "game/screens/HelicopterMenu.h"
#include "game/screens/Turntable.h"
#include "render/scene/Camera.h"
#include "render/scene/MeshRenderer.h"
#include "store/KeyValueStore.h"
#include "ui/PointerEvent.h"
#include "ui/Text.h"

using namespace sky;

namespace {

// The whole file comes back in one string. A path that cannot be opened gives an empty string and
// no error here, so the failure only surfaces where the text is used, as in the LoadScene check of
// LoadMenu.
std::string ReadAsset(const std::string& path) {
    std::ifstream in(std::string(SKYHOOK_ASSETS) + "/" + path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class MainMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        Resources::SetRoot(SKYHOOK_ASSETS);
        RegisterGameTypes(h.engine().types());
        // The control manager and the GPU name are static and outlive the engine, so what an
        // earlier test left in them is cleared before any scene loads.
        ControlManager::Reset();
        CGame::gpuName.clear();
        // A template with nothing but a name, which the start test uses in place of the real map
        // screen. Comparing the message with an empty string makes a failed definition print its
        // reason.
        ASSERT_EQ(h.engine().templates().Define("TestMap", nlohmann::json::parse(R"({"name": "Map"})")).message(), "");
    }
    void TearDown() override {
        h.engine().Reset();
        ControlManager::Reset();
        // A test may install a lambda that holds a reference to one of its own locals. The test
        // body has already ended here, so the hook must go before anything can call it.
        AdvertisingSystem::quitWithoutJava = nullptr;
        AudioManager::ResetInstance();
        Camera::SetScreenSize({1280.0f, 720.0f});
    }
    // One frame passes before the checks, as the menu has to be open by then. The ASSERT macros
    // need a void function and leave only this helper, so the tests still check the pointers they
    // go on to use.
    void LoadMenu() {
        ASSERT_TRUE(h.LoadScene(ReadAsset("scenes/Menu.json"), 1));
        h.Frames(1);
        ASSERT_NE(menu(), nullptr);
        ASSERT_NE(mainMenu(), nullptr);
    }
    // Looked up afresh on each call, because several tests load the menu more than once and a kept
    // pointer would belong to the previous scene. With no layer the cast of null is null again.
    MenuLayer* menu() { return dynamic_cast<MenuLayer*>(CGame::menuLayer.get()); }
    PopupLayer* popups() { return dynamic_cast<PopupLayer*>(CGame::popupLayer.get()); }
    // Null when there is no menu layer, when the layer has no main menu open, or when the open
    // object lacks the component.
    MainMenuGUI* mainMenu() {
        GameObject* o = menu() ? menu()->mainMenuGUI.get() : nullptr;
        return o ? o->GetComponent<MainMenuGUI>() : nullptr;
    }
    // Whether a log line from index `from` on holds `part`.
    bool LoggedSince(std::size_t from, std::string_view part) const {
        const auto& lines = h.log().lines();
        for (std::size_t i = from; i < lines.size(); ++i)
            if (lines[i].find(part) != std::string::npos) return true;
        return false;
    }
    GameObject* helicopter() { return CGame::Instance ? CGame::Instance->helicopter.get() : nullptr; }

    // googletest builds a new fixture for each test, so neither the harness nor the profile is
    // shared between tests. Members are destroyed in reverse order, so the profile goes before the
    // harness.
    test::Harness h;
    test::FreshProfile profile;
};

TEST_F(MainMenuTest, TheMenuSceneFramesTheDisplayHelicopterAtPhoneAndDesktopSizes) {
    for (std::uint64_t seed : {0u, 1u, 2u, 3u}) {
        Random::Seed(seed);  // another helicopter each time
        LoadMenu();
        // The menu runs game time at a tenth of real time. The turning and rotor tests below
        // depend on this difference.
        EXPECT_FLOAT_EQ(Time::timeScale(), 0.1f);
        Camera* camera = Camera::main();
        ASSERT_NE(camera, nullptr);
        EXPECT_EQ(&camera->gameObject(), CGame::mainCamera());
        ASSERT_NE(helicopter(), nullptr) << seed;
        std::vector<const GameObject*> parts;
        std::vector<const GameObject*> todo{helicopter()};
        // Walks the whole tree under the helicopter with an explicit stack and keeps the objects
        // that draw a mesh. Empty grouping nodes are passed through but not measured.
        while (!todo.empty()) {
            const GameObject* o = todo.back();
            todo.pop_back();
            if (o->GetComponent<MeshRenderer>()) parts.push_back(o);
            for (const GameObject* c : o->children()) todo.push_back(c);
        }
        ASSERT_FALSE(parts.empty());
        for (glm::vec2 screen : {glm::vec2(1280, 720), glm::vec2(2340, 1080), glm::vec2(1024, 768)}) {
            // The loaded scene is only projected again for each size, with no reload and no frame
            // in between. The sizes run from 4:3 (1024x768) to about 2.17:1 (2340x1080), which
            // squeezes the view in both directions.
            Camera::SetScreenSize(screen);
            for (const GameObject* p : parts) {
                const glm::vec3 s = camera->WorldToScreenPoint(p->position());
                const std::string where = p->path() + " at " + std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y));
                // Depth comes first, since x and y mean little for a point behind the camera. Each
                // part is tested by its origin, not by the extent of its mesh.
                EXPECT_GT(s.z, camera->nearClip) << where;
                EXPECT_GT(s.x, 0.0f) << where;
                EXPECT_LT(s.x, screen.x) << where;
                EXPECT_GT(s.y, 0.0f) << where;
                EXPECT_LT(s.y, screen.y) << where;
            }
        }
        // The next seed loads its menu at the usual size again.
        Camera::SetScreenSize({1280.0f, 720.0f});
    }
}

TEST_F(MainMenuTest, TheStartSceneShowsItsTitleOverTheBackdropUntilTheMenuLoads) {
    // The start scene moves on by itself, so the menu has to be in the scene list for it to reach.
    h.engine().SetSceneList({{0, "Start", "scenes/Start.json"}, {1, "Menu", "scenes/Menu.json"}});
    ASSERT_EQ(h.engine().LoadSceneNow(h.engine().sceneList()[0]).message(), "");
    h.Frames(1);
    GameObject* splash = h.engine().Find("/StartSplash");
    ASSERT_NE(splash, nullptr);
    for (const char* label : {"Card/Title", "Card/Tagline", "LoadingChip/Label"}) {
        GameObject* o = splash->Find(label);
        ASSERT_NE(o, nullptr) << label;
        const std::string& text = o->GetComponent<Text>()->text;
        EXPECT_FALSE(text.empty() || text == "N/A") << label;
    }
    EXPECT_EQ(splash->Find("Card/Title")->GetComponent<Text>()->text, Localization::Localize("GAME_TITLE"));
    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    const glm::vec3 heli = camera->WorldToScreenPoint(h.engine().Find("/Stage/Helicopter")->position());
    EXPECT_GT(heli.z, 0.0f);
    EXPECT_GT(heli.x, 0.0f);
    EXPECT_LT(heli.x, 1280.0f);
    EXPECT_GT(heli.y, 0.0f);
    EXPECT_LT(heli.y, 720.0f);
    // Together with the next run this brackets the change of scene: after about 2.9 seconds Start
    // is still active, and after about 3.1 seconds Menu has replaced it.
    h.RunSeconds(2.9f);
    EXPECT_EQ(h.engine().activeSceneName(), "Start");
    h.RunSeconds(0.2f);
    EXPECT_EQ(h.engine().activeSceneName(), "Menu");
    EXPECT_EQ(h.engine().Find("/StartSplash"), nullptr);
}

TEST_F(MainMenuTest, TheHelicopterTurnsAboutItsOwnUpAxisOnRealTime) {
    LoadMenu();
    GameObject* heli = helicopter();
    ASSERT_NE(heli, nullptr);
    // A turn about the helicopter's own up axis leaves this vector alone and swings the nose, so
    // the two are followed separately.
    const glm::vec3 up = heli->rotation() * glm::vec3(0, 1, 0);
    const glm::vec3 nose = heli->rotation() * glm::vec3(0, 0, 1);
    h.RunSeconds(1.0f);  // a tenth of a second of game time
    const glm::vec3 upAfter = heli->rotation() * glm::vec3(0, 1, 0);
    const glm::vec3 noseAfter = heli->rotation() * glm::vec3(0, 0, 1);
    EXPECT_NEAR(glm::dot(up, upAfter), 1.0f, 1e-4f);
    // Rounding can push the dot product slightly past 1, where acos gives NaN, hence the clamp.
    // acos also yields at most 180 degrees, so the measurement holds only while the turntable
    // turns less than that in the second.
    const float turned = glm::degrees(std::acos(glm::clamp(glm::dot(nose, noseAfter), -1.0f, 1.0f)));
    const float rate = h.engine().Find("/Turntable")->GetComponent<Turntable>()->degreesPerSecond;
    // One real second has passed, so the angle equals the rate itself. A turntable on game time
    // would have covered only a tenth of it.
    EXPECT_NEAR(turned, rate, 0.5f);
}

// Whichever helicopter is drawn: one weapon of the main kind on each main mount and one kind per
// wing, the rotors turning the opposite ways at 1000 degrees a second of game time at rest.
TEST_F(MainMenuTest, TheHelicopterShowsAWeaponOnEveryMountAndSpinsItsRotors) {
    LoadMenu();
    GameObject* heli = helicopter();
    ASSERT_NE(heli, nullptr);
    auto* display = heli->GetComponent<HelicopterMenu>();
    ASSERT_NE(display, nullptr);
    // The total over all four mount lists must equal the number of weapons made, which shows that
    // no mount was left empty.
    const std::size_t mounts = display->MainWeaponPositions.size() + display->WingInnerWeaponPositions.size() +
                               display->WingMiddleWeaponPositions.size() + display->WingOuterWeaponPositions.size();
    EXPECT_EQ(HelicopterMenu::count, static_cast<int>(mounts));
    std::set<std::string> mainKinds;
    for (std::size_t i = 0; i < display->MainWeaponPositions.size(); ++i) {
        // The weapons of the main mounts fill the first slots in mount order, so index i serves
        // both lists.
        GameObject* w = HelicopterMenu::heliweapons[i].get();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->parent(), display->playable.get());
        EXPECT_NEAR(glm::distance(w->localPosition(), display->MainWeaponPositions[i]), 0.0f, 1e-4f);
        mainKinds.insert(w->name());
    }
    // At most one, not exactly one, because a helicopter without main mounts leaves the set empty.
    EXPECT_LE(mainKinds.size(), 1u);
    GameObject* rotor = display->rotorMain.get();
    if (!rotor) GTEST_SKIP() << "this helicopter has no rotor";
    const glm::quat before = rotor->localRotation();
    h.Frames(1);
    // The inverse of the old rotation times the new one leaves just this frame's turn.
    const float degrees = glm::degrees(glm::angle(glm::inverse(before) * rotor->localRotation()));
    const float expected = std::fmod(Time::deltaTime() * (display->velocity * 100.0f + 1000.0f), 360.0f);
    // Both angles are folded to the shorter way round, so 350 and 10 degrees both count as 10. The
    // comparison therefore covers the speed but not the direction.
    EXPECT_NEAR(std::min(degrees, 360.0f - degrees), std::min(expected, 360.0f - expected), 0.5f);
}

TEST_F(MainMenuTest, TheMenuPlaysItsThemeAndTheScreenClicksOnArrival) {
    // The start scene leaves the audio manager behind for every later scene.
    ASSERT_NE(h.engine().templates().Instantiate("AudioManager"), nullptr);
    LoadMenu();
    ASSERT_NE(AudioManager::BGM(), nullptr);
    EXPECT_EQ(AudioManager::BGM()->clip, "Sounds/BG2");
    EXPECT_EQ(AudioManager::GUISound()->clip, "Sounds/Btn");
}

TEST_F(MainMenuTest, TheTutorialButtonShowsOnlyWhenTheBuildHasTheTutorialsScene) {
    struct Case {
        const char* file;
        bool shown;
    };
    // The D2_Tutorial entry is in the scene list both times. Only the file behind it differs, so a
    // listed name alone must not show the button.
    for (const Case c : {Case{"scenes/NoSuchTutorial.json", false}, Case{"scenes/Start.json", true}}) {
        h.engine().SetSceneList({{0, "Start", "scenes/Start.json"}, {1, "Menu", "scenes/Menu.json"}, {2, "D2_Tutorial", c.file}});
        LoadMenu();
        EXPECT_EQ(mainMenu()->btn_tutorial->gameObject().activeSelf(), c.shown) << c.file;
    }
}

TEST_F(MainMenuTest, InitShowsASloganFromAllFifteenCoinsAndFuel) {
    LoadMenu();
    MainMenuGUI* m = mainMenu();
    std::set<std::string> all, seen;
    for (int i = 1; i <= 15; ++i) all.insert(Localization::Localize("SLOGAN_" + std::to_string(i)));
    // Fifteen different texts prove that no two slogans read the same, without which the
    // comparison of the sets below would say less.
    ASSERT_EQ(all.size(), 15u);
    ASSERT_EQ(all.count("N/A"), 0u);
    // Fixed seeds make the draws repeatable. 300 draws over 15 slogans give each about 20 chances
    // to appear.
    for (std::uint64_t seed = 0; seed < 300; ++seed) {
        Random::Seed(seed);
        m->Init();
        EXPECT_EQ(all.count(m->lbl_slogan->text), 1u) << m->lbl_slogan->text;
        seen.insert(m->lbl_slogan->text);
    }
    EXPECT_EQ(seen, all);

    User::coins = 345;
    User::SetLifes(7);
    m->Init();
    // Read before a frame runs, because the next frame replaces the fuel count that Init has just
    // written.
    EXPECT_EQ(m->Money->text, "345");
    EXPECT_EQ(m->Lifes->text, "7/10");
    h.Frames(1);
    // Fuel never runs out: the count gives way to the sign and the refill timer hides.
    EXPECT_EQ(m->Lifes->text, MainMenuGUI::kUnlimitedFuel);
    EXPECT_EQ(m->Lifes->color, Color(1.0f));
    EXPECT_FALSE(m->Timeleft->gameObject().parent()->activeSelf());
    // The coins change without another Init, so the menu's own update has to notice the new
    // amount.
    User::coins = 500;
    h.Frames(1);
    EXPECT_EQ(m->Money->text, "500");
    EXPECT_EQ(m->currentCoins, 500);
}

TEST_F(MainMenuTest, StartLeadsToTheMapOnceTheTutorialWasPlayedElseToTheFirstBriefing) {
    // Any value but 0 counts as played, so 2 must lead to the map just as 1 does.
    for (int played : {0, 1, 2}) {
        LoadMenu();
        profile.store()->SetInt("TUTORIAL_PLAYED", played);
        menu()->p_SelectMissionGUI = TemplateRef{"TestMap"};
        // The log keeps growing over the three passes, so only lines written after this point may
        // count for the current one.
        const std::size_t from = h.log().lines().size();
        mainMenu()->btn_start->OnPointerClick(PointerEvent{});
        h.Frames(1);
        EXPECT_FALSE(menu()->mainMenuGUI) << played;
        EXPECT_TRUE(LoggedSince(from, "ADShowNativeparame: 105")) << played;  // towards the map
        EXPECT_EQ(static_cast<bool>(menu()->selectMissionGUI), played != 0) << played;
        const bool briefing = popups()->mssionDetailsGUI || LoggedSince(from, "ShowMissionDetailsGUI");
        EXPECT_EQ(briefing, played == 0) << played;
    }
}

TEST_F(MainMenuTest, BackAsksTheQuitQuestionAndYesSavesAndQuits) {
    LoadMenu();
    ControlManager::ControlManagerUpdateInput = true;
    ControlManager::OnButtonPressed.Send(ControlManager::eControlButton::BACK);
    EXPECT_TRUE(popups()->dialogGUI || h.log().ContainsPart("ShowDialogGUI"));
    EXPECT_TRUE(menu()->mainMenuGUI);  // the menu stays under the question

    User::coins = 777;
    MainMenuGUI::QuitApplication();
    EXPECT_TRUE(h.engine().quitRequested());
    // Clearing the coins in memory makes sure that the 777 can only come back from the saved
    // profile.
    User::coins = 0;
    User::Load();
    EXPECT_EQ(User::coins, 777);
}

TEST_F(MainMenuTest, TheQuitButtonSavesThenYesHandsTheQuitToThePlatform) {
    LoadMenu();
    int quits = 0;
    // Counts the quit requests, so the test can tell asking the question from handing the quit
    // over.
    AdvertisingSystem::quitWithoutJava = [&quits] { ++quits; };
    User::coins = 640;
    mainMenu()->btn_quit->OnPointerClick(PointerEvent{});
    User::coins = 0;
    User::Load();
    EXPECT_EQ(User::coins, 640);  // saved before the question
    EXPECT_EQ(quits, 0);

    // A different amount from the 640 already saved, so finding 650 later proves that confirming
    // saves a second time.
    User::coins = 650;
    MainMenuGUI::ConfirmQuit();
    EXPECT_EQ(quits, 1);
    User::coins = 0;
    User::Load();
    EXPECT_EQ(User::coins, 650);
}

}  // namespace
