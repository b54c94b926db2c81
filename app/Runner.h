#pragma once
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "Autopilot.h"
#include "Options.h"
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
    bool MissionEnded();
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
    void AutoStart();
};
