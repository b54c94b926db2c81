#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "ProgramRun.h"

namespace {

class MissionMapRunTest : public sky::test::ProgramTest {
protected:
    // A profile whose tutorial counts as played, so the main menu's Start opens the map.
    void CraftProfile() {
        sky::test::ProgramOutput exported = sky::test::RunProgram("profile export" + Data(), " 2>/dev/null");
        ASSERT_EQ(exported.status, 0) << exported.output;
        nlohmann::ordered_json doc = nlohmann::ordered_json::parse(exported.output);
        doc["TUTOR"] = "1";
        std::ofstream(dir / "profile.json") << doc.dump();
        sky::test::ProgramOutput imported = sky::test::RunProgram("profile import " + (dir / "profile.json").string() + Data());
        ASSERT_EQ(imported.status, 0) << imported.output;
    }
    std::vector<nlohmann::json> Trace() {
        std::vector<nlohmann::json> lines;
        std::ifstream in(dir / "trace.jsonl");
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
};

}  // namespace

// Touches at 1280x720, y from the bottom: the main menu's Start, mission 1 on the map once it has
// scrolled into place, the briefing's Start; in the hangar back twice to the Sokol (a free
// transport the player then owns), its Start and the warning's Start (no weapons open yet); then
// both halves held to climb.
TEST_F(MissionMapRunTest, TouchesGoFromTheStartSceneThroughTheMapAndBriefingIntoMissionOne) {
    CraftProfile();
    std::ofstream script(dir / "input.jsonl");
    const struct { int frame; float x, y; } taps[] = {{300, 1048, 92}, {420, 120, 142}, {500, 1008, 194}, {560, 440, 340},
                                                      {580, 440, 340},  {600, 748, 76},   {640, 440, 198}};
    for (const auto& t : taps) {
        script << nlohmann::json{{"frame", t.frame}, {"touch", 0}, {"phase", "began"}, {"x", t.x}, {"y", t.y}}.dump() << "\n";
        script << nlohmann::json{{"frame", t.frame + 3}, {"touch", 0}, {"phase", "ended"}, {"x", t.x}, {"y", t.y}}.dump() << "\n";
    }
    script << R"({"frame": 680, "key": "Left Ctrl", "state": "down"})" << "\n";
    script << R"({"frame": 680, "key": "Right Ctrl", "state": "down"})" << "\n";
    script.close();

    sky::test::ProgramOutput run = sky::test::RunProgram("--headless --frames 800 --input " + (dir / "input.jsonl").string() +
                                                         " --trace " + (dir / "trace.jsonl").string() + Data());
    ASSERT_EQ(run.status, 0) << run.output;
    const std::vector<nlohmann::json> trace = Trace();
    ASSERT_EQ(trace.size(), 800u);

    std::vector<std::string> scenes;
    for (const nlohmann::json& line : trace)
        if (scenes.empty() || scenes.back() != line["scene"]) scenes.push_back(line["scene"]);
    EXPECT_EQ(scenes, (std::vector<std::string>{"Start", "Menu", "Mission1"}));

    // Play begins from the hangar, and the held keys lift the helicopter off its pad.
    const nlohmann::json* first = nullptr;
    for (const nlohmann::json& line : trace)
        if (line["scene"] == "Mission1" && line.value("state", "") == "inprogress") {
            first = &line;
            break;
        }
    ASSERT_NE(first, nullptr);
    const nlohmann::json& last = trace.back();
    EXPECT_EQ(last["state"], "inprogress");
    EXPECT_FALSE(last["heli"]["isKilled"].get<bool>());
    EXPECT_GT(last["heli"]["y"].get<float>(), (*first)["heli"]["y"].get<float>() + 5.0f);
    EXPECT_GT(last["heli"]["vy"].get<float>(), 0.0f);
}

TEST_F(MissionMapRunTest, AMissionOpenedAnyOtherWayStillWaitsForTheHangar) {
    sky::test::ProgramOutput run =
        sky::test::RunProgram("--headless --scene Mission1 --frames 120 --trace " + (dir / "trace.jsonl").string() + Data());
    ASSERT_EQ(run.status, 0) << run.output;
    const std::vector<nlohmann::json> trace = Trace();
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ(trace.back()["state"], "waitToStart");
}

// The same way with a pad alone (A is button 2, B button 1, the stick steers the focus) and with
// the keyboard alone (Return, Escape, the arrows): OK presses the main menu's Start; on the map it
// focuses mission 1 and opens its briefing, whose Start has the focus. In the hangar OK focuses the
// carousel's back arrow (Start waits for an owned helicopter) and pages back twice to the Sokol,
// down reaches Start, OK opens the warning with its START in focus and OK confirms. In play back
// pauses with Resume in focus; two steps left reach Menu, and OK goes back to the map.
TEST_F(MissionMapRunTest, APadOrTheKeyboardAloneGoesIntoMissionOneAndThroughThePauseMenuBackToTheMap) {
    enum Step { Ok, Back, Left, Down };
    const struct { int frame; Step step; } steps[] = {{300, Ok},  {400, Ok},  {430, Ok},   {500, Ok},  {600, Ok},
                                                      {620, Ok},  {640, Ok},  {660, Down}, {680, Ok},  {720, Ok},
                                                      {760, Back}, {800, Left}, {820, Left}, {840, Ok}};
    for (const bool pad : {true, false}) {
        SCOPED_TRACE(pad ? "pad" : "keyboard");
        std::filesystem::remove_all(dir / "data");
        std::filesystem::create_directories(dir / "data");
        CraftProfile();
        std::ofstream script(dir / "input.jsonl");
        if (pad) script << R"({"frame": 5, "controller": "connect", "name": "Microsoft X-Box 360 pad"})" << "\n";
        for (const auto& s : steps) {
            for (const bool down : {true, false}) {
                const int frame = s.frame + (down ? 0 : 3);
                nlohmann::json e{{"frame", frame}};
                if (!pad) {
                    static const char* const kKeys[] = {"Return", "Escape", "Left", "Down"};
                    e["key"] = kKeys[s.step];
                    e["state"] = down ? "down" : "up";
                } else if (s.step == Ok || s.step == Back) {
                    e["controller"] = 0;
                    e["button"] = s.step == Ok ? 2 : 1;
                    e["state"] = down ? "down" : "up";
                } else {
                    e["controller"] = 0;
                    e["axis"] = s.step == Left ? "H1" : "V1";
                    e["value"] = down ? -1.0 : 0.0;
                }
                script << e.dump() << "\n";
            }
        }
        script.close();

        sky::test::ProgramOutput run = sky::test::RunProgram("--headless --frames 900 --input " + (dir / "input.jsonl").string() +
                                                             " --trace " + (dir / "trace.jsonl").string() + Data());
        ASSERT_EQ(run.status, 0) << run.output;
        const std::vector<nlohmann::json> trace = Trace();
        ASSERT_EQ(trace.size(), 900u);
        std::vector<std::string> scenes;
        bool played = false;
        for (const nlohmann::json& line : trace) {
            if (scenes.empty() || scenes.back() != line["scene"]) scenes.push_back(line["scene"]);
            played = played || line.value("state", "") == "inprogress";
        }
        EXPECT_EQ(scenes, (std::vector<std::string>{"Start", "Menu", "Mission1", "Menu"}));
        EXPECT_TRUE(played) << "mission 1 was in play";
        EXPECT_EQ(trace.back()["menu"], nlohmann::json::array({"SelectMissionGUI"})) << "back on the map";
    }
}
