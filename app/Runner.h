#pragma once
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Autopilot.h"
#include "Options.h"
#include "core/Ref.h"
#include "input/InputScript.h"
#include "store/KeyValueStore.h"

namespace sky {
class GameSettings;
class RenderSystem;
class Renderer;
class Window;
class PhysicsSystem;
class AudioDevice;
class FontLibrary;
class UiSystem;
class GameManager;
}  // namespace sky

// Sets the engine up from the options and runs frames until told to stop.
class Runner {
public:
    explicit Runner(Options options);
    ~Runner();
    // Returns the process exit status.
    int Run();

private:
    // Returns 0 when ready, else the exit status: 2 for bad files named on the command line.
    int Prepare();
    int RunHeadless();
    int RunWindowed();
    // false (with error filled): no window could be had.
    bool OpenWindow(std::string* error);
    bool WriteTrace();  // false when the trace could not be written (said on stderr)
    bool TraceWritten();
    bool StopRequested();
    // True in the frame a mission has been won or lost (and a win paid and saved): says so and
    // notes it for the summary.
    bool MissionEnded();
    void PrintSummary();
    int WriteScreenshot();
    bool StepFrame(float dt);  // false when the run must stop with an error

    Options o_;
    std::optional<sky::InputScript> script_;
    std::ofstream trace_;
    bool tracing_ = false;
    std::unique_ptr<sky::KeyValueStore> store_;
    std::unique_ptr<sky::PhysicsSystem> physics_;
    std::unique_ptr<sky::AudioDevice> audio_;
    std::unique_ptr<sky::GameSettings> tables_;
    std::unique_ptr<sky::Window> window_;
    std::unique_ptr<sky::Renderer> renderer_;
    std::unique_ptr<sky::RenderSystem> render_;
    std::unique_ptr<sky::FontLibrary> headlessFonts_;  // text layout for screens when nothing draws
    std::unique_ptr<sky::UiSystem> ui_;
    std::optional<Autopilot> autopilot_;
    int startedScene_ = -1;  // build index of the scene --autostart last started
    bool endsWithMission_ = false;  // began in a mission scene: a headless run ends with it
    struct Played {
        int level;
        std::string scene, result;  // "won" or "lost (crash)"
        bool won;
        int seconds, saved, coins, stars;
        int wallet;  // the profile's coins when it ended: the end screen may pay again
        bool closed = false;  // the next mission has begun: nothing more is its
        bool crates = false;  // what it delivers are crates, not soldiers
        // "Mission 1 (Mission1): won after ..."
        std::string Line() const;
    };
    // Adds what the profile gained since the last mission ended (the end screen's payment).
    void SettleLastMission();
    // Notes the mission in play each frame; one left before it ended counts as "left".
    void WatchMission();
    std::optional<Played> inPlay_;
    sky::Ref<sky::GameManager> watched_;
    std::vector<Played> played_;
    bool ended_ = false;  // a mission ended in the last frame
    sky::Ref<sky::GameManager> reported_;  // the mission whose end was told
    void AutoStart();
};
