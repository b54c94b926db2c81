/*
 * Takes a run from its options to the exit status. Run has Prepare build the store, the engine's
 * systems and the first scene, then draws the overview or loops over frames with or without a
 * window, and at last saves and takes everything down in a fixed order. Both loops pass each frame
 * to StepFrame, which feeds input, runs the engine frame and then reads the mission's state. Ended
 * missions collect in played_, whose last entry stays open until the next mission is in play,
 * because its coins may still grow.
 */
#include "Runner.h"

#include <filesystem>
#include <iostream>

#include <SDL.h>

#include <cerrno>
#include <cstring>

#include "DataPaths.h"
#include "GameTypes.h"
#include "Overview.h"
#include "SceneCatalog.h"
#include "StopSignals.h"
#include "core/Engine.h"
#include "render/Font.h"
#include "render/FontLibrary.h"
#include "ui/UiSystem.h"
#include "game/screens/MenuLayer.h"
#include "game/screens/PadNavigator.h"
#include "game/screens/StartGameGUI.h"
#include "core/Probes.h"
#include "core/Random.h"
#include "core/Resources.h"
#include "core/SystemLanguage.h"
#include "core/Time.h"
#include "input/Input.h"
#include "log/Log.h"
#include "map/MapLoader.h"
#include "audio/AudioDevice.h"
#include "physics/PhysicsSystem.h"
#include "render/Renderer.h"
#include "render/Window.h"
#include "render/scene/RenderSystem.h"
#include "input/SdlInputPump.h"
#include "game/root/CGame.h"
#include "game/root/IMissionController.h"
#include "game/root/IPopupLayer.h"
#include "game/audio/AudioHooks.h"
#include "render/QualitySettings.h"
#include <chrono>
#include <thread>
#include "game/profile/User.h"
#include "game/platform/AdvertisingSystem.h"
#include "game/helicopter/ControlManager.h"
#include "game/root/GameSettings.h"
#include "game/mission/GameManager.h"

namespace fs = std::filesystem;

Runner::Runner(Options options) : o_(std::move(options)) {}
Runner::~Runner() = default;

// Prints the reason for each failure itself, since Run just passes the status on. The order
// matters: the data folder must exist before the log and the store open in it, and the systems are
// added before the first scene is loaded.
int Runner::Prepare() {
    constexpr int kBadArgs = 2, kFailed = 1;
    std::string err;
    fs::path assets = o_.assetDir.empty() ? DefaultAssetDir() : fs::path(o_.assetDir);
    if (!fs::is_directory(assets)) {
        std::cerr << "No asset folder at " << assets << " (use --assets DIR)\n";
        return kBadArgs;
    }
    sky::Resources::SetRoot(assets);
    fs::path data = o_.dataDir.empty() ? DefaultDataDir() : fs::path(o_.dataDir);
    std::error_code ec;
    fs::create_directories(data, ec);
    if (ec) {
        std::cerr << "Cannot use the data folder " << data << ": " << ec.message() << "\nRun with --help for more information.\n";
        return kBadArgs;
    }
    sky::log::OpenFile(data);
    store_ = sky::KeyValueStore::Open(data / "store.db", &err);
    if (!store_) {
        std::cerr << "Cannot open the saved data in " << data << ": " << err << "\n";
        return kFailed;
    }

    tables_ = std::make_unique<sky::GameSettings>();
    // User is lent a plain pointer while store_ keeps ownership; Run takes it back with
    // SetStore(nullptr) before the Runner goes.
    sky::User::SetStore(store_.get());
    // Without a Java side, the quit confirmation ends the program here, after saving.
    sky::AdvertisingSystem::quitWithoutJava = [] {
        sky::User::Save();
        sky::Engine::Instance().RequestQuit();
    };
    sky::ControlManager::SetPlatform(o_.platform == "android");
    if (!o_.language.empty()) sky::SystemLanguage::Override(SystemLanguageName(o_.language));
    // The hooks ask at each call instead of copying a value now, so a setting changed during play
    // counts at once.
    sky::AudioHooks::musicEnabled = [] { return sky::User::IsMusicEnabled; };
    sky::AudioHooks::soundEnabled = [] { return sky::User::IsSoundEnabled; };
    sky::AudioHooks::slowDevice = [] { return sky::CGame::IsSlowDevice(); };
    sky::AudioHooks::missionInProgress = []() -> std::optional<bool> {
        sky::IMissionController* m = sky::CGame::GameManager();
        // No controller gives nullopt, which keeps "no mission here" apart from a mission that is
        // not in progress.
        if (!m) return std::nullopt;
        return m->IsInProgress();
    };
    sky::AudioHooks::pauseOpen = [] {
        sky::IPopupLayer* p = sky::CGame::PopupLayer();
        return p && p->IsPauseGUIOpen();
    };

    sky::Engine& engine = sky::Engine::Instance();
    RegisterGameTypes(engine.types());
    sky::MapLoader::Install(engine);
    physics_ = std::make_unique<sky::PhysicsSystem>();
    audio_ = std::make_unique<sky::AudioDevice>();
    // A headless screenshot draws offscreen, whatever display there is.
    const bool offscreen = o_.headless && (!o_.screenshot.empty() || !o_.overview.empty());
    if (offscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    if (!o_.headless || offscreen) {
        if (!OpenWindow(&err)) {
            if (!o_.screenshot.empty() || !o_.overview.empty()) {
                std::cerr << "Cannot draw the picture: " << err << "\n";
                return kFailed;
            }
            // A missing window is fatal only when a picture was asked for. Setting headless here
            // also makes Run choose RunHeadless and report a failed save with status 3.
            sky::log::Warn("No window ({}); running headless", err);
            o_.headless = true;
        }
    }
    // OpenWindow has already made render_ if it succeeded. Otherwise the system gets no renderer
    // and takes its size from the options.
    if (!render_) render_ = std::make_unique<sky::RenderSystem>(nullptr, glm::vec2(o_.width, o_.height));
    engine.AddSystem(render_.get());
    // Screens lay out and take pointer input in every run, headless ones too; they draw last.
    if (!renderer_) headlessFonts_ = std::make_unique<sky::FontLibrary>(sky::FontLibrary::DefaultDirectory());
    ui_ = std::make_unique<sky::UiSystem>(renderer_ ? renderer_->fonts() : *headlessFonts_, glm::vec2(o_.width, o_.height));
    engine.AddSystem(ui_.get());
    sky::PadNavigator::events = &ui_->events();  // the pads' buttons move the screens' focus
    // The lambda holds a plain pointer to ui_, so no frame may be drawn once ui_ has been reset.
    render_->SetScreenPass([ui = ui_.get()](sky::Renderer& r) { ui->Draw(r); });
    auto scenes = LoadSceneCatalog();
    if (!scenes) {
        std::cerr << scenes.message() << "\n";
        return kFailed;
    }
    engine.SetSceneList(std::move(*scenes));
    engine.onSceneLoaded = [this](const sky::SceneEntry& s) {
        sky::log::Info("Scene '{}' ({}) loaded", s.name, s.buildIndex);
        SettleLastMission();  // what the last mission's end screen paid is in by now, and nothing of the next
    };
    // Seeded before the first scene loads, so random draws made while loading repeat for the same
    // seed too.
    sky::Random::Seed(o_.seed);
    if (o_.autopilot) {
        autopilot_.emplace(o_.platform == "android");
        autopilot_->StopAfter(o_.autopilotMissions);
    }
    sky::Input::SetScreenSize(o_.width, o_.height);

    if (!o_.inputFile.empty()) {
        auto script = sky::InputScript::Load(o_.inputFile);
        if (!script) {
            std::cerr << script.message() << "\nRun with --help for more information.\n";
            return kBadArgs;
        }
        script_ = std::move(*script);
        script_->onFocus = [](bool focus) { sky::Engine::Instance().SetFocus(focus); };
    }
    if (!o_.traceFile.empty()) {
        // Opened in binary so that each line ends in a bare newline on every platform. An
        // unwritable path is found here, before any frame has run.
        trace_.open(o_.traceFile, std::ios::binary | std::ios::trunc);
        tracing_ = true;
        if (!trace_) {
            std::cerr << "Cannot write the trace to " << o_.traceFile << "\nRun with --help for more information.\n";
            return kBadArgs;
        }
    }

    const sky::SceneEntry* first = engine.FindScene(o_.scene.empty() ? "0" : o_.scene);
    if (!first) {
        std::cerr << "No scene '" << o_.scene << "'\nRun with --help for more information.\n";
        return kBadArgs;
    }
    if (auto loaded = engine.LoadSceneNow(*first); !loaded) {
        std::cerr << loaded.message() << "\n";
        return kFailed;
    }
    // Has an effect only in headless runs without a frame limit, which then stop when a mission
    // ends.
    endsWithMission_ = first->buildIndex > static_cast<int>(sky::eApplicationLevel::tutorial);
    return 0;
}

// On the first frame of each mission scene, what the hangar's play button does.
void Runner::AutoStart() {
    if (!o_.autostart) return;
    sky::Engine& engine = sky::Engine::Instance();
    // Tried every frame until it succeeds: startedScene_ is set once the start is made or found
    // already made, so a scene whose controller or hangar is not there yet gets another try.
    if (startedScene_ == engine.activeSceneIndex()) return;
    sky::IMissionController* m = sky::CGame::GameManager();
    if (!m || engine.activeSceneIndex() <= 2) return;
    // A scene with a hangar is started through it, once the root has opened it.
    auto* menus = dynamic_cast<sky::MenuLayer*>(sky::CGame::menuLayer.get());
    if (menus && menus->p_StartGameGUI) {
        sky::GameObject* o = menus->StartGameGUI();
        sky::StartGameGUI* hangar = o ? o->GetComponent<sky::StartGameGUI>() : nullptr;
        // The menu layer names a hangar but no component was found. If the mission is in progress
        // anyway, the scene counts as started; otherwise the next frame looks again.
        if (!hangar) {
            if (m->IsInProgress()) startedScene_ = engine.activeSceneIndex();
            return;
        }
        startedScene_ = engine.activeSceneIndex();
        // Its play button only works on an owned helicopter: page to the one the profile flies.
        if (!sky::User::isHelicopterOwned(hangar->currentHeliType)) {
            hangar->currentHeliType = sky::User::ActHelicopterType;
            hangar->SelectCopter(hangar->currentHeliType);
        }
        hangar->Play();
        return;
    }
    // Without a hangar in the scene the controller is told directly.
    startedScene_ = engine.activeSceneIndex();
    m->PlayFromHangar();
}

// Appends one JSON object per line for the frame just run, and gives true at once when no trace is
// kept. The stream buffers, so a write error may show only some frames later or at the flush in
// Run.
bool Runner::WriteTrace() {
    if (!tracing_) return true;
    nlohmann::json line = sky::Probes::Collect();
    if (autopilot_) line["autopilot"] = autopilot_->phase();
    line["frame"] = sky::Time::frameCount();
    line["time"] = sky::Time::time();
    line["scene"] = sky::Engine::Instance().activeSceneName();
    trace_ << line.dump() << '\n';
    return TraceWritten();
}

bool Runner::TraceWritten() {
    if (trace_) return true;
    // Read first, before the output below can change it; 0 leaves the reason out of the message.
    const int error = errno;
    std::cerr << "Cannot write the trace to " << o_.traceFile << (error ? std::string(": ") + std::strerror(error) : std::string()) << "\n";
    // Ends tracing, so the failure is told once and Run skips its final flush.
    tracing_ = false;
    return false;
}

// At the end of a frame after SIGINT or SIGTERM: save as when the game loses focus.
bool Runner::StopRequested() {
    const int signal = StopSignals::received();
    if (!signal) return false;
    sky::log::Info("Stopping on {} after frame {}", StopSignals::name(signal), sky::Time::frameCount());
    sky::Engine::Instance().SetFocus(false);
    return true;
}

namespace {

// The plural s is dropped for exactly one: "1 crate delivered", but "0 crates delivered" and "3
// soldiers saved".
std::string Delivered(int n, bool crates) {
    return crates ? fmt::format("{} crate{} delivered", n, n == 1 ? "" : "s")
                  : fmt::format("{} soldier{} saved", n, n == 1 ? "" : "s");
}

bool DeliversCrates(const sky::GameManager& m) {
    return m.mission.Mode == sky::Mission::eMissionMode::Cargo || m.mission.Mode == sky::Mission::eMissionMode::Build;
}

}  // namespace

// Seconds are split into minutes and two digits, so 125 prints as 2:05. Coins and stars appear for
// a won mission alone.
std::string Runner::Played::Line() const {
    std::string line = fmt::format("Mission {} ({}): {} after {}:{:02} of game time; {}", level, scene, result, seconds / 60,
                                   seconds % 60, Delivered(saved, crates));
    if (won) line += fmt::format(", {} coins and {} star{} earned", coins, stars, stars == 1 ? "" : "s");
    return line;
}

bool Runner::MissionEnded() {
    sky::GameManager* m = sky::GameManager::Current();
    // The state can stay at success or failed for many frames; reported_ remembers the mission
    // already told, so each end is noted once.
    if (!m || (m->State != sky::eState::success && m->State != sky::eState::failed) || reported_.get() == m) return false;
    reported_ = sky::Ref<sky::GameManager>(m);
    const bool won = m->State == sky::eState::success;
    // Filled by position, so the order must follow the fields of Played. The last value is the
    // wallet, the mark from which SettleLastMission measures later payments.
    Played p{m->mission.Level, sky::Engine::Instance().activeSceneName(),
             won ? "won" : std::string("lost (") + sky::DeathTypeName(m->deathType) + ")", won,
             static_cast<int>(m->elapsedTime), m->saved, 0, 0, sky::User::coins};
    p.crates = DeliversCrates(*m);
    if (won) {
        // What was collected in flight plus the result's coins, whose fraction is cut off.
        // Payments made afterwards are added by SettleLastMission.
        p.coins = m->collectedCoins + static_cast<int>(m->result.coins);
        p.stars = m->result.rewardStars;
    }
    const std::string line = p.Line();
    sky::log::Info("{}", line);
    // Goes to standard output as well, because the console shows info lines only with -v.
    std::cout << line << std::endl;
    played_.push_back(std::move(p));
    return true;
}

void Runner::WatchMission() {
    sky::GameManager* m = sky::GameManager::Current();
    // A snapshot still held while the current mission object is another one, or gone, means that
    // mission never reached success or failed.
    if (inPlay_ && (!watched_.get() || watched_.get() != m)) {
        inPlay_->result = "left";  // its scene went (the pause screen's menu or restart) before it ended
        played_.push_back(*inPlay_);
        inPlay_.reset();
    }
    watched_ = sky::Ref<sky::GameManager>(m);
    // No snapshot yet but a mission in progress: this is the first frame of play. The previous
    // mission gets what it was paid up to now and is then closed, so coins gained from here on are
    // not credited to it.
    if (m && m->State == sky::eState::inprogress && !inPlay_ && !played_.empty()) {
        SettleLastMission();
        played_.back().closed = true;
    }
    // Renewed every frame, because a mission that is left takes its object with it; the last
    // snapshot is then all that remains for its time and deliveries.
    if (m && m->State == sky::eState::inprogress)
        inPlay_ = Played{m->mission.Level, sky::Engine::Instance().activeSceneName(), "", false,
                         static_cast<int>(m->elapsedTime), m->saved, 0, 0, sky::User::coins, false, DeliversCrates(*m)};
    else
        inPlay_.reset();
}

// Credits a won mission with the wallet's growth since the last look. With a wallet of 500 and 650
// coins now, 150 are added and the mark moves to 650, so a second call adds nothing. If the player
// spends down to 600, nothing is subtracted but the mark follows, and a later rise to 700 counts
// as 100.
void Runner::SettleLastMission() {
    if (played_.empty()) return;
    Played& last = played_.back();
    if (last.closed) return;
    if (last.won && sky::User::coins > last.wallet) last.coins += sky::User::coins - last.wallet;
    last.wallet = sky::User::coins;
}

// What the run came to, mission by mission, once it ends by quitting, its frame limit or a signal.
void Runner::PrintSummary() {
    // Must come before the unfinished mission is pushed, as it works on the last entry of played_.
    SettleLastMission();
    if (inPlay_) {
        inPlay_->result = "unfinished";
        played_.push_back(*inPlay_);
        inPlay_.reset();
    }
    // Game time of the whole run, menus included, not the sum of the missions' times.
    const int seconds = static_cast<int>(sky::Time::time());
    std::string out = fmt::format("Summary: {} mission{} played in {}:{:02} of game time\n", played_.size(),
                                  played_.size() == 1 ? "" : "s", seconds / 60, seconds % 60);
    int won = 0, lost = 0, saved = 0, crates = 0, coins = 0, stars = 0;
    for (const Played& p : played_) {
        out += "  " + p.Line() + "\n";
        won += p.won;
        // Tests the beginning only, since the result also carries the cause, as in "lost (crash)".
        lost += p.result.starts_with("lost");
        (p.crates ? crates : saved) += p.saved;
        coins += p.coins;
        stars += p.stars;
    }
    // Counts both "left" and "unfinished" missions: of 5 played with 3 won and 1 lost, 1 remains.
    const int left = static_cast<int>(played_.size()) - won - lost;
    out += fmt::format("Total: {} won, {} lost{}; {}{}, {} coins and {} star{} earned\n", won, lost,
                       left ? fmt::format(", {} left", left) : std::string(), Delivered(saved, false),
                       crates ? ", " + Delivered(crates, true) : std::string(), coins, stars, stars == 1 ? "" : "s");
    sky::log::Info("{}", out);
    std::cout << out << std::flush;
}

// Needs a renderer. RunHeadless checks for one first, and RunWindowed is entered only with a
// window, which OpenWindow keeps only together with its renderer.
int Runner::WriteScreenshot() {
    std::string err;
    if (!renderer_->SaveScreenshot(o_.screenshot, &err)) {
        std::cerr << "Cannot write the screenshot: " << err << "\n";
        return 1;
    }
    sky::log::Info("Screenshot written to {}", o_.screenshot);
    return 0;
}

// One frame once this frame's device input has arrived: replayed input, the pads' logical
// buttons, the autostart and the autopilot, then the engine frame and the trace line.
bool Runner::StepFrame(float dt) {
    sky::Engine& engine = sky::Engine::Instance();
    // frameCount() still gives the last finished frame, so one more names the frame about to run.
    if (script_) script_->Apply(sky::Time::frameCount() + 1);
    sky::ControlManager::Update();
    AutoStart();
    if (autopilot_) autopilot_->Drive();
    engine.Frame(dt);
    // In the frame a mission ends, this drops its snapshot and MissionEnded then adds the final
    // record, so the mission appears once in played_.
    WatchMission();
    ended_ = MissionEnded();
    if (!WriteTrace()) return false;
    // A scene that failed to load during the frame ends the run; both loops turn the false into
    // status 1, which also suppresses the summary.
    if (!engine.loadError().empty()) {
        std::cerr << engine.loadError() << "\n";
        return false;
    }
    return true;
}

int Runner::RunHeadless() {
    // Every frame advances by the same step however long it takes to compute, so the run goes as
    // fast as the machine allows.
    const float dt = static_cast<float>(o_.dt);
    sky::log::Info("Running headless: {} s frames{}", dt,
                   o_.frames ? ", " + std::to_string(*o_.frames) + " frames" : std::string(", until the game quits"));
    sky::Engine& engine = sky::Engine::Instance();
    for (std::uint64_t n = 0; !o_.frames || n < *o_.frames; ++n) {
        sky::Input::BeginFrame();
        // Holds back presenting on the last frame so its picture is still there for
        // SaveScreenshot; with 120 frames that is n = 119.
        if (render_ && !o_.screenshot.empty()) render_->SetPresent(!(o_.frames && n + 1 == *o_.frames));
        if (!StepFrame(dt)) return 1;
        // Leaves the loop instead of returning, so a run that quits early still writes its
        // screenshot.
        if (engine.quitRequested() || StopRequested()) break;
        // Without a frame limit a run begun in a mission ends with it.
        if (!o_.frames && endsWithMission_ && ended_) break;
    }
    sky::log::Info("Stopped after {} frames, {:.2f} s of game time, in scene '{}'", sky::Time::frameCount(), sky::Time::time(),
                   engine.activeSceneName());
    return renderer_ && !o_.screenshot.empty() ? WriteScreenshot() : 0;
}

bool Runner::OpenWindow(std::string* error) {
    sky::WindowOptions wo;
    wo.width = o_.width;
    wo.height = o_.height;
    // A window opened for a picture alone is not shown.
    wo.hidden = !o_.screenshot.empty() || !o_.overview.empty();
    window_ = sky::Window::Create(wo, error);
    if (!window_) return false;
    renderer_ = std::make_unique<sky::Renderer>(*window_);
    if (!renderer_->Init(error)) {
        // The renderer was built on the window, so it goes first. Clearing both lets Prepare carry
        // on headless as if no window had been tried.
        renderer_.reset();
        window_.reset();
        return false;
    }
    sky::CGame::gpuName = renderer_->gpuName();
    sky::Input::SetScreenSize(window_->width(), window_->height());
    // Made here so that it draws through the renderer; Prepare adds its undrawn one only while
    // render_ is empty.
    render_ = std::make_unique<sky::RenderSystem>(renderer_.get());
    sky::log::Info("Window {}x{} on '{}', GPU '{}'", window_->width(), window_->height(), window_->videoDriver(),
                   renderer_->gpuName());
    return true;
}

int Runner::RunWindowed() {
    sky::Engine& engine = sky::Engine::Instance();
    sky::SdlInputPump pump;
    // A replayed or photographed run keeps the fixed frame time, so it repeats exactly.
    const bool fixedStep = script_.has_value() || !o_.screenshot.empty();
    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    bool running = true;
    for (std::uint64_t n = 0; running && (!o_.frames || n < *o_.frames); ++n) {
        sky::Input::BeginFrame();
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT:  // closing the window saves as leaving the game does
                    engine.SetFocus(false);
                    // The remaining events are still read, but no further frame is run. Leaving
                    // this way gives status 0 and still writes a requested screenshot.
                    running = false;
                    break;
                case SDL_APP_WILLENTERBACKGROUND: engine.SetFocus(false); break;  // the OS may give no time after this
                case SDL_WINDOWEVENT:
                    if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) engine.SetFocus(false);
                    else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) engine.SetFocus(true);
                    else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) sky::Input::SetScreenSize(window_->width(), window_->height());
                    else if (e.window.event == SDL_WINDOWEVENT_LEAVE) sky::Input::MouseLeave();
                    break;
                case SDL_KEYDOWN:
                    // F11 and Alt+Enter switch fullscreen, and the break keeps that key press from
                    // the game. The new size is passed on at once so pointer positions match it.
                    if (e.key.keysym.sym == SDLK_F11 || (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT))) {
                        window_->ToggleFullscreen();
                        sky::Input::SetScreenSize(window_->width(), window_->height());
                        break;
                    }
                    // The overlay is offered each key press first; one it handles does not reach
                    // the game.
                    if (renderer_->overlay().HandleKey(e.key.keysym.sym)) break;
                    pump.Handle(e);
                    break;
                default: pump.Handle(e);
            }
        }
        if (!running) break;
        const auto now = clock::now();
        // The measured time runs from the start of the previous frame to the start of this one, so
        // it includes drawing and any sleep below.
        float dt = fixedStep ? static_cast<float>(o_.dt) : std::chrono::duration<float>(now - last).count();
        last = now;
        const bool lastFrame = o_.frames && n + 1 == *o_.frames;
        render_->SetPresent(!(lastFrame && !o_.screenshot.empty()));
        if (!StepFrame(dt)) return 1;
        if (engine.quitRequested() || StopRequested()) break;
        // Hold the target rate where the driver gives no vsync (offscreen, some desktops).
        if (!fixedStep && window_->swapInterval() == 0 && sky::QualitySettings::targetFrameRate() > 0) {
            // The wait counts from the frame's start, so its work is part of the time: at 60
            // frames a second the span is about 16.7 ms, and 10 ms of work leaves 6.7 ms to sleep.
            // A slower frame does not wait at all.
            const auto frame = std::chrono::duration<double>(1.0 / sky::QualitySettings::targetFrameRate());
            std::this_thread::sleep_until(now + std::chrono::duration_cast<clock::duration>(frame));
        }
    }
    return o_.screenshot.empty() ? 0 : WriteScreenshot();
}

int Runner::Run() {
    // Info lines are the game's running commentary ("Checkpoint Hit!"): the log file keeps
    // them, the console shows them with -v only.
    sky::log::SetConsoleLevel(o_.verbose ? sky::LogLevel::Debug : sky::LogLevel::Warning);
    // SDL would turn these into quit events that a headless run never reads.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    StopSignals signals;
    if (int status = Prepare()) return status;
    // The overview comes before any loop and runs no frames. An offscreen window made for a
    // headless screenshot still goes to RunHeadless, since the headless flag is checked as well.
    int status = !o_.overview.empty()       ? WriteOverview(o_.overview, renderer_.get(), *render_)
                 : window_ && !o_.headless ? RunWindowed()
                                           : RunHeadless();
    // An error or an overview prints no summary. The autopilot gets one even with no mission
    // played; other runs need at least one recorded.
    if (status == 0 && o_.overview.empty() && (autopilot_ || !played_.empty())) PrintSummary();
    // The last save, made before the status is settled, as the check below asks whether this flush
    // failed.
    if (store_) store_->Flush();
    // The player's progress did not reach the disk; a script must not mistake that for success.
    if (status == 0 && o_.headless && store_ && store_->LastFlushFailed()) status = 3;
    // Lines still in the buffer may fail only now, so the stream is checked once more. An exit
    // status already set is kept.
    if (tracing_) {
        trace_.flush();
        if (!TraceWritten() && status == 0) status = 1;
    }
    // Objects go before the systems they live in.
    sky::Engine::Instance().Reset();
    // The engine was given a plain pointer, so each system is taken out before it is destroyed.
    if (ui_) sky::Engine::Instance().RemoveSystem(ui_.get());
    // It points into ui_ and must be cleared before ui_ goes.
    sky::PadNavigator::events = nullptr;
    ui_.reset();
    // ui_ may be using these fonts, so they outlive it; likewise render_ goes before the renderer
    // and the renderer before its window.
    headlessFonts_.reset();
    if (render_) sky::Engine::Instance().RemoveSystem(render_.get());
    render_.reset();
    renderer_.reset();
    window_.reset();
    physics_.reset();
    audio_.reset();
    // Cuts the lent pointer; the store itself stays open until the Runner is destroyed.
    sky::User::SetStore(nullptr);
    sky::AudioHooks::Clear();
    return status;
}
