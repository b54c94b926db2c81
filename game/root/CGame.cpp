/*
 * Sets up each scene and carries the game from one to the next. OnCreate settles quality and
 * version, builds the layers and looks up the mission controller; OnStart loads the profile once
 * per run and picks the time scale and first screen by scene name. Layers and managers are shared
 * static references, cast to their interfaces on each access, so callers must expect null.
 * ChangeApplicationLevel hands over to a routine that waits briefly and then loads the scene.
 */
#include "game/root/CGame.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include <SDL.h>

#include "audio/AudioDevice.h"
#include "audio/EventInstance.h"
#include "core/Engine.h"
#include "core/Random.h"
#include "core/Templates.h"
#include "core/Time.h"
#include "core/TypeRegistry.h"
#include "game/helicopter/ControlManager.h"
#include "game/localisation/Localization.h"
#include "game/platform/AdShow.h"
#include "game/profile/User.h"
#include "game/root/IMenuLayer.h"
#include "game/root/IMissionController.h"
#include "game/root/IPopupLayer.h"
#include "game/root/Storage.h"
#include "game/root/TimeManager.h"
#include "input/Input.h"
#include "log/Log.h"
#include "render/MaterialLibrary.h"
#include "render/Material.h"
#include "render/QualitySettings.h"
#include "render/ShaderGlobals.h"
#include "store/KeyValueStore.h"

namespace sky {
namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

bool Has(const std::string& s, std::string_view part) { return s.find(part) != std::string::npos; }

// Every decimal digit of the name in order, read as one number. No digits reads as 0,
// and a run too long for an int saturates instead of overflowing.
long long DigitsOf(const std::string& s) {
    long long n = 0;
    for (char c : s) {
        if (c < '0' || c > '9') continue;
        // Tested before multiplying, so nothing overflows: for the digit 7 the largest `n` let
        // through is 214748364, which gives 2147483647 exactly.
        if (n > (std::numeric_limits<int>::max() - (c - '0')) / 10) return std::numeric_limits<int>::max();
        n = n * 10 + (c - '0');
    }
    return n;
}

// An empty reference and a component without the interface both give null.
template <class T> T* As(const Ref<Component>& r) { return dynamic_cast<T*>(r.get()); }

}  // namespace

// Read on the first call and kept for the whole run, so a later change of screen size is not seen
// here.
int CGame::width() {
    static const int w = Input::screenWidth();
    return w;
}
int CGame::height() {
    static const int h = Input::screenHeight();
    return h;
}

IPopupLayer* CGame::PopupLayer() { return As<IPopupLayer>(popupLayer); }
IMenuLayer* CGame::MenuLayer() { return As<IMenuLayer>(menuLayer); }
IMissionController* CGame::GameManager() { return As<IMissionController>(gameManager); }

GameObject* CGame::mainCamera() {
    // Searches by tag only while the cached reference is empty.
    if (!mainCamera_) mainCamera_ = Ref<GameObject>(Engine::Instance().FindWithTag("MainCamera"));
    return mainCamera_.get();
}

// The wish is stored at once but applied only while no finger is down; otherwise ApplyMultiTouch
// applies it in a later frame.
void CGame::SetIsMultiTouchEnabled(bool on) {
    multiTouchWish_ = on;
    if (Input::touchCount() == 0) Input::SetMultiTouchEnabled(on);
}

bool CGame::IsSlowDevice() { return User::Quality == eQuality::low; }

// Sorts by GPU family, then by model. "Adreno (TM) 530" reads as 530, which passes both limits and
// gives high up to a width of 1920 and mid above it. A name of no listed family, the empty one
// included, gives low.
eQuality CGame::QualityFromGpuName(std::string_view gpuNameText, int screenWidth) {
    const std::string gpu = Lower(gpuNameText);
    if (Has(gpu, "adreno")) {
        const long long n = DigitsOf(gpu);
        if (n < 320) return eQuality::low;
        if (n < 418 || n == 505 || n == 510) return eQuality::mid;
        return screenWidth > 1920 ? eQuality::mid : eQuality::high;
    }
    if (Has(gpu, "powervr")) {
        // "hood" counts only together with "rogue"; a PowerVR name without "rogue" is low whatever
        // else it contains.
        if (!Has(gpu, "rogue")) return eQuality::low;
        return Has(gpu, "hood") ? eQuality::high : eQuality::mid;
    }
    if (!Has(gpu, "mali")) return eQuality::low;
    for (const char* m : {"t760", "t860", "t880"})
        if (Has(gpu, m)) return eQuality::high;
    for (const char* m : {"t604", "t658", "t622", "t624", "t628", "t678", "t720"})
        if (Has(gpu, m)) return eQuality::mid;
    return eQuality::low;
}

eQuality CGame::CalculateQualityLevelAdroid() { return QualityFromGpuName(gpuName, Input::screenWidth()); }

void CGame::AutodetectQuality() {
    User::Quality = eQuality::high;
    User::Quality = CalculateQualityLevelAdroid();
}

// The physics step follows quality: 100 steps a second on high, 50 on mid and about 33 otherwise.
// The enum's number is also passed on as the level index, so its order must match the quality
// levels.
void CGame::UpdateQualitySettings() {
    switch (User::Quality) {
        case eQuality::mid: Time::SetFixedDeltaTime(0.02f); break;
        case eQuality::high: Time::SetFixedDeltaTime(0.01f); break;
        default: Time::SetFixedDeltaTime(0.03f); break;
    }
    QualitySettings::SetLevel(static_cast<int>(User::Quality));
}

void CGame::SetLightIntensity(float value) {
    lightIntensity_ = value;
    ShaderGlobals::SetFloat("_LightmapInt", value);
}

void CGame::OnCreate() {
    SetLightIntensity(1.0f);
    if (KeyValueStore* store = User::Store()) {
        // Once per installation; without a GPU there is nothing to judge, so it waits for one.
        if (store->GetInt("QUALITY_AUTODETECTED", 0) == 0 && !gpuName.empty()) {
            AutodetectQuality();
            store->SetInt("QUALITY_AUTODETECTED", 1);
        }
    }
    UpdateQualitySettings();
    // Queue numbers rise in list order and blank names use none up: with the second of three names
    // blank, the others get 3000 and 3001.
    int queue = 3000;
    for (const std::string& name : materialQueue) {
        if (name.empty()) continue;
        MaterialLibrary::Get(name)->SetRenderQueue(queue++);
    }
    if (User::Version != VERSION) User::Version = std::string(VERSION);
    QualitySettings::SetTargetFrameRate(60);
    Instance = Ref<CGame>(this);
    Localization::StartScene(User::Store());
    multiTouchWish_ = false;
    IsTutorial = Engine::Instance().activeSceneIndex() == static_cast<int>(eApplicationLevel::tutorial);
    // The layers are built before the mission controller's Init below, so it can already reach
    // them.
    InitLayers();
    if (GameObject* s = Engine::Instance().Find("/Storage"))
        if (auto* storage = s->GetComponent<Storage>()) storage->Register();
    if (GameObject* gm = Engine::Instance().Find("/GameManager")) {
        multiTouchWish_ = true;
        // Cleared first, so a manager object without a controller does not leave an earlier
        // reference in place. If several components qualify, the last one wins.
        gameManager = Ref<Component>(nullptr);
        for (auto& c : gm->components())
            if (dynamic_cast<IMissionController*>(c.get())) gameManager = Ref<Component>(c.get());
        cameraManager = Ref<Component>(gm->GetComponentByTypeName("CameraManager"));
        if (IMissionController* m = GameManager()) m->Init();
    }
    ControlManager::ControlManagerUpdateInput = false;
    if (AudioDevice* audio = AudioDevice::Current()) audio->ReleaseUnusedClips();
}

void CGame::InitLayers() {
    Templates& t = Engine::Instance().templates();
    auto make = [&](const TemplateRef& ref) -> GameObject* {
        if (!ref) return nullptr;
        GameObject* o = t.Instantiate(ref.name, &gameObject());
        if (o) o->SetLocalPosition({0, 0, -1});
        return o;
    };
    // The tag is a null pointer that is never read; only its type matters, naming the interface to
    // look for.
    auto firstOf = [](GameObject* o, auto* tag) -> Ref<Component> {
        using I = std::remove_pointer_t<decltype(tag)>;
        if (!o) return {};
        for (auto& c : o->components())
            if (dynamic_cast<I*>(c.get())) return Ref<Component>(c.get());
        return {};
    };
    popupLayer = firstOf(make(p_PopupLayer), static_cast<IPopupLayer*>(nullptr));
    if (layerType == eLayerType::Game)
        if (IPopupLayer* p = PopupLayer()) p->Init();
    menuLayer = firstOf(make(p_MenuLayer), static_cast<IMenuLayer*>(nullptr));
}

void CGame::OnStart() {
    // `User::started` outlives the scene, so later scenes keep the profile in memory instead of
    // loading it again.
    if (!User::started) {
        User::Load();
        User::started = true;
    }
    if (!TimeManager::Instance && p_timeManager) Engine::Instance().templates().Instantiate(p_timeManager.name);
    const std::string& scene = Engine::Instance().activeSceneName();
    if (scene.empty()) {
        Time::SetTimeScale(1.0f);
        if (IMenuLayer* m = MenuLayer()) m->ShowStartGameGUI();
    } else if (scene == "Menu") {
        Time::SetTimeScale(0.1f);
        if (IMenuLayer* m = MenuLayer()) {
            if (User::ShowMissionSelect) m->ShowMissionSelect();
            else m->ShowMainMenu();
        }
        // The request holds for one visit: the next time the menu opens, it shows the main menu
        // unless the flag is set again.
        User::ShowMissionSelect = false;
        InitMenuMusic();
        RandomHeli();
    } else if (scene == "D2_Tutorial") {
        Time::SetTimeScale(1.0f);
        if (IMissionController* m = GameManager()) m->StartTutorialPlay();
    } else {
        Time::SetTimeScale(1.0f);
        // Only a mission has a hangar: the start scene's splash would otherwise show one behind it.
        if (IMenuLayer* m = MenuLayer(); m && GameManager()) m->ShowStartGameGUI();
    }
}

void CGame::RandomHeli() {
    if (GameObject* old = Engine::Instance().Find("/Helicopter_MLT_01_Hind")) Engine::Instance().Destroy(old);
    using T = HelicopterInfo::eType;
    T type = T::None;
    // Draws from 1 to 10 until a type is allowed. Hind and Moonpod pass without being owned, so
    // the loop does not depend on the player's purchases.
    for (;;) {
        type = static_cast<T>(Random::Range(1, 11));
        if (User::isHelicopterOwned(type) || type == T::Hind || type == T::Moonpod) break;
    }
    Storage* storage = Storage::Instance.get();
    const TemplateRef* ref = storage ? storage->GetHelicopterMenu(type) : nullptr;
    if (!ref) return;
    // The menu was laid out with these components (x, y, z, w) as they stand.
    const glm::quat q(1.0f, 0.0f, -0.2f, 0.2f);
    helicopter = Ref<GameObject>(Engine::Instance().templates().Instantiate(*ref, {-2.11f, 1.94f, -8.36f}, q));
}

void CGame::OnLateFrame() { StartRoutine(ApplyMultiTouch()); }

// Started anew every late frame, so a wish made during a touch takes effect in the first frame
// that finds no finger down.
Routine CGame::ApplyMultiTouch() {
    if (Input::touchCount() == 0) {
        Input::SetMultiTouchEnabled(multiTouchWish_);
        co_return;
    }
    co_await WaitEndOfFrame{};
}

// Acts only on losing focus, and not while a video is being watched. The pause applies to a
// running mission outside the tutorial with no pause screen open yet; the profile is saved either
// way.
void CGame::OnFocus(bool hasFocus) {
    if (hasFocus || User::watchingvideo) return;
    IMissionController* m = GameManager();
    IPopupLayer* p = PopupLayer();
    if (m && m->IsInProgress() && !m->IsTutorialMission() && !(p && p->IsPauseGUIOpen())) {
        Time::SetTimeScale(0.0f);
        if (p) p->ShowPauseGUI();
    }
    User::Save();
}

void CGame::ChangeApplicationLevel(eApplicationLevel level) {
    if (levelChangePending_) {
        log::Debug("A level change is already under way; the request for level {} is dropped", static_cast<int>(level));
        return;
    }
    // Set before the routine starts, so a second request in the same frame is already refused.
    levelChangePending_ = true;
    // The menu lets the screen sleep as the system says; play never does.
    if (level == eApplicationLevel::menu) SDL_EnableScreenSaver();
    else SDL_DisableScreenSaver();
    AdShow::AdLoad();
    if (IPopupLayer* p = PopupLayer()) p->ShowLoadingGUI();
    StartRoutine(DelayMapLoad(level), "DelayMapLoad");
}

Routine CGame::DelayMapLoad(eApplicationLevel level) {
    if (IMissionController* m = GameManager()) m->DestroyMusic();
    AdShow::AdLoadEnd();
    ControlManager::sleep = 1.0f;
    float wait = IsTutorial ? 0.0001f : 0.1f;
    // Counts unscaled time, so a level change also works from a paused game with time scale 0.
    // Even the tutorial's 0.0001 waits one frame; 0.1 takes about six at 60 frames a second.
    while (wait > 0.0f) {
        co_await WaitFrame{};
        wait -= Time::unscaledDeltaTime();
    }
    Engine::Instance().LoadScene(static_cast<int>(level));
    if (level == eApplicationLevel::menu) {
        ControlManager::ResetButtons();
        ControlManager::sleep = 1.0f;
    }
    // Still here a frame later only when the load failed and the old scene stayed.
    co_await WaitFrame{};
    levelChangePending_ = false;
}

void CGame::InitMenuMusic() {
    EventInstance* e = menuMusicEvent ? menuMusicEvent() : nullptr;
    if (!e) return;
    e->Start();
    audio_menumusic = e;
}

// Clearing the pointer after Release lets OnDisable call this again without touching a released
// event.
void CGame::DestroyMenuMusic() {
    if (!audio_menumusic) return;
    audio_menumusic->Stop(EventStopMode::Immediate);
    audio_menumusic->Release();
    audio_menumusic = nullptr;
}

void CGame::OnDisable() { DestroyMenuMusic(); }

void CGame::OnDestroy() {
    ControlManager::ControlManagerUpdateInput = false;
    ControlManager::ResetButtons();
    // Another CGame may have taken over `Instance` by now, so only its current holder clears it.
    if (Instance.get() == this) Instance.reset();
}

// Registers only the scene data; run-time state stays out. The numbers given for Menu and Game
// must match eLayerType.
void CGame::RegisterType(TypeRegistry& types) {
    types.Add<CGame>("CGame")
        .Enum("layerType", &CGame::layerType, {{"Menu", 0}, {"Game", 1}})
        .Field("p_PopupLayer", &CGame::p_PopupLayer)
        .Field("p_MenuLayer", &CGame::p_MenuLayer)
        .Field("p_timeManager", &CGame::p_timeManager)
        .Field("materialQueue", &CGame::materialQueue)
        .Field("MissionRewardMultiplier", &CGame::MissionRewardMultiplier)
        .Field("p_Tutorial", &CGame::p_Tutorial);
}

}  // namespace sky
