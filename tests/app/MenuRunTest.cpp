#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "ProgramRun.h"

namespace {

class MenuRun : public sky::test::ProgramTest {
protected:
    std::string Script(const std::string& lines) {
        const auto path = dir / "input.jsonl";
        std::ofstream(path) << lines;
        return path.string();
    }
};

// From the start scene through the splash into the main menu, driven as a player would.
TEST_F(MenuRun, TheSplashLeadsToTheMenuWhoseButtonsAndBackAnswer) {
    // Start sits at the bottom right of a 1280 x 720 screen (touch y counts from the bottom).
    const std::string start = Script(
        R"({"frame": 200, "touch": 0, "phase": "began", "x": 1048, "y": 92})" "\n"
        R"({"frame": 202, "touch": 0, "phase": "ended", "x": 1048, "y": 92})" "\n");
    const auto r = sky::test::RunProgram("--headless -v --frames 230 --input " + start + Data());
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("Scene 'Menu' (1) loaded"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("ADShowNativeparame: 105"), std::string::npos) << "Start heads for the missions\n" << r.output;

    const std::string back = Script(
        R"({"frame": 300, "key": "Escape", "state": "down"})" "\n"
        R"({"frame": 302, "key": "Escape", "state": "up"})" "\n");
    const auto q = sky::test::RunProgram("--headless -v --frames 320 --input " + back + Data());
    ASSERT_EQ(q.status, 0) << q.output;
    // The question is logged while there is no dialog to show it, and asks for the dialogs'
    // advertisement slot once there is.
    const bool asked = q.output.find("ShowDialogGUI") != std::string::npos ||
                       q.output.find("ADShowNativeparame: 101") != std::string::npos;
    EXPECT_TRUE(asked) << "back asks the quit question\n" << q.output;
}

// Back on the main menu asks; the keyboard's way to "yes" ends the program
// long before its frame limit, and "no" keeps it running.
TEST_F(MenuRun, AnsweringTheQuitQuestionYesEndsTheProgramAndNoKeepsIt) {
    struct Case {
        int rights;  // presses to the right after the question opens with the focus on "No"
        bool quits;
    };
    for (const Case c : {Case{1, true}, Case{0, false}}) {
        std::string lines = R"({"frame": 10, "key": "Escape", "state": "down"})" "\n"
                            R"({"frame": 12, "key": "Escape", "state": "up"})" "\n";
        for (int i = 0; i < c.rights; ++i)
            lines += R"({"frame": )" + std::to_string(20 + 4 * i) + R"(, "key": "Right", "state": "down"})" "\n" +
                     R"({"frame": )" + std::to_string(21 + 4 * i) + R"(, "key": "Right", "state": "up"})" "\n";
        lines += R"({"frame": 40, "key": "Return", "state": "down"})" "\n"
                 R"({"frame": 41, "key": "Return", "state": "up"})" "\n";
        const auto r = sky::test::RunProgram("--headless -v --scene Menu --frames 300 --input " + Script(lines) + Data());
        ASSERT_EQ(r.status, 0) << r.output;
        const bool quitEarly = r.output.find("Stopped after 300 frames") == std::string::npos;
        EXPECT_EQ(quitEarly, c.quits) << r.output;
        if (c.quits) {
            EXPECT_NE(r.output.find("Stopped after 4"), std::string::npos) << r.output;
        }
    }
}

}  // namespace
