#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/Component.h"
#include "core/FieldCodec.h"
#include "core/Ref.h"
#include "game/root/GameTypes.h"

namespace sky {

class EventInstance;
class IPopupLayer;
class IMenuLayer;
class IMissionController;
class TypeRegistry;

// The root object of every scene: quality, layers, the first screen, focus and level changes.
class CGame : public Component {
public:
    using eApplicationLevel = sky::eApplicationLevel;

    // ---- Scene data ----
    eLayerType layerType = eLayerType::Game;
    TemplateRef p_PopupLayer;
    TemplateRef p_MenuLayer;
    TemplateRef p_timeManager;
    std::vector<std::string> materialQueue;  // material names
    float MissionRewardMultiplier = 0.25f;
    Ref<Component> p_Tutorial;

    // ---- State ----
    bool IsTutorial = false;
    EventInstance* audio_menumusic = nullptr;
    Ref<GameObject> helicopter;  // the menu's display helicopter

    static inline Ref<CGame> Instance;
    static inline Ref<Component> popupLayer;
    static inline Ref<Component> menuLayer;
    static inline Ref<Component> gameManager;
    static inline Ref<Component> cameraManager;
    static int width();
    static int height();
    static constexpr std::string_view VERSION = "1.0";
    static constexpr bool IsFree = true;
    // The GPU's name as the renderer reports it; empty without a GPU (headless runs).
    static inline std::string gpuName;
    // The sound manager's menu-music event, once the sound service is there.
    static inline EventInstance* (*menuMusicEvent)() = nullptr;

    static IPopupLayer* PopupLayer();
    static IMenuLayer* MenuLayer();
    static IMissionController* GameManager();

    static GameObject* mainCamera();
    static bool IsMultiTouchEnabled() { return multiTouchWish_; }
    static void SetIsMultiTouchEnabled(bool on);

    static bool IsSlowDevice();
    static eQuality CalculateQualityLevelAdroid();
    static eQuality QualityFromGpuName(std::string_view gpu, int screenWidth);
    static void AutodetectQuality();
    void UpdateQualitySettings();
    void ChangeApplicationLevel(eApplicationLevel level);
    void InitMenuMusic();
    void DestroyMenuMusic();
    float LightIntensity() const { return lightIntensity_; }
    void SetLightIntensity(float value);
    void RandomHeli();

    void OnCreate() override;
    void OnStart() override;
    void OnLateFrame() override;
    void OnFocus(bool hasFocus) override;
    void OnDisable() override;
    void OnDestroy() override;

    static void RegisterType(TypeRegistry& types);

private:
    Routine DelayMapLoad(eApplicationLevel level);
    Routine ApplyMultiTouch();
    void InitLayers();

    float lightIntensity_ = 1.0f;
    bool levelChangePending_ = false;  // a second request (restart pressed twice) loads nothing more
    static inline bool multiTouchWish_ = false;
    static inline Ref<GameObject> mainCamera_;
};

}  // namespace sky
