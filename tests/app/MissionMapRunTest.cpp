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

// The same way with a pad alone (its A is button 2, the stick steers the focus): A shows the
// focus on the main menu's Start and A presses it; on the map A focuses mission 1 and opens its
// briefing; there A focuses Start (the stick to the right keeps it there) and A starts the mission.
// In the hangar A focuses the carousel's back arrow (Start waits for an owned helicopter), two
// more A page back to the Sokol, the stick down reaches Start, A presses it, and on the warning
// the stick to the left focuses its Start and A confirms.
TEST_F(MissionMapRunTest, PadPressesGoFromTheStartSceneThroughTheMapAndBriefingIntoMissionOne) {
    CraftProfile();
    std::ofstream script(dir / "input.jsonl");
    script << R"({"frame": 5, "controller": "connect", "name": "Microsoft X-Box 360 pad"})" << "\n";
    auto press = [&](int frame) {
        script << nlohmann::json{{"frame", frame}, {"controller", 0}, {"button", 2}, {"state", "down"}}.dump() << "\n";
        script << nlohmann::json{{"frame", frame + 3}, {"controller", 0}, {"button", 2}, {"state", "up"}}.dump() << "\n";
    };
    press(300);
    press(310);
    press(400);
    press(430);
    press(500);
    auto stick = [&](int frame, const char* axis, float value) {
        script << nlohmann::json{{"frame", frame}, {"controller", 0}, {"axis", axis}, {"value", value}}.dump() << "\n";
        script << nlohmann::json{{"frame", frame + 3}, {"controller", 0}, {"axis", axis}, {"value", 0.0}}.dump() << "\n";
    };
    stick(510, "H1", 1.0f);
    press(520);
    press(600);
    press(620);
    press(640);
    stick(660, "V1", -1.0f);
    press(680);
    stick(700, "H1", -1.0f);
    press(720);
    script.close();

    sky::test::ProgramOutput run = sky::test::RunProgram("--headless --frames 780 --input " + (dir / "input.jsonl").string() +
                                                         " --trace " + (dir / "trace.jsonl").string() + Data());
    ASSERT_EQ(run.status, 0) << run.output;
    const std::vector<nlohmann::json> trace = Trace();
    ASSERT_EQ(trace.size(), 780u);
    std::vector<std::string> scenes;
    for (const nlohmann::json& line : trace)
        if (scenes.empty() || scenes.back() != line["scene"]) scenes.push_back(line["scene"]);
    EXPECT_EQ(scenes, (std::vector<std::string>{"Start", "Menu", "Mission1"}));
    EXPECT_EQ(trace.back()["state"], "inprogress");
}
