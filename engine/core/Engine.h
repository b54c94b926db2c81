#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Expected.h"
#include "GameObject.h"
#include "RoutineScheduler.h"

namespace sky {

class TypeRegistry;
class SceneLoader;
class Templates;

// A piece of the runtime that the frame drives (physics, rendering, ...).
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void Simulate(float /*step*/) {}
    virtual void AfterSimulate() {}
    virtual void BeforeRender(float /*alpha*/) {}
    virtual void Render() {}
    virtual void EndOfFrame() {}
    virtual void SceneUnloaded() {}
};

struct SceneEntry {
    int buildIndex;
    std::string name;
    std::string file;  // relative to the asset root
};

// Turns the text of a scene file in another format (a level map) into a scene document.
using SceneReader = std::function<Expected<nlohmann::json>(std::string_view text, const std::string& file)>;

// The runtime: owns every scene object, runs frames and loads scenes.
class Engine {
public:
    static Engine& Instance();
    Engine();
    ~Engine();

    // Objects.
    // adopt = false builds an object outside the scene (loaders); it gets no hooks until adopted.
    GameObject* CreateObject(std::string name, GameObject* parent = nullptr, bool adopt = true);
    void Destroy(GameObject* object);
    void Destroy(Component* component);
    // Keeps a root object (and its subtree) across scene changes.
    void MarkPersistent(GameObject* object);
    const std::vector<GameObject*>& roots() const { return roots_; }

    // Look-ups over the loaded scene and the persistent objects.
    GameObject* Find(std::string_view path) const;  // "/GameManager" or "map/entities"
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;
    template <class T> T* FindObjectOfType(bool includeInactive = false) const {
        for (GameObject* r : roots_)
            if (T* t = r->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (GameObject* r : roots_)
            for (T* t : r->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
        return out;
    }

    // Systems are not owned.
    void AddSystem(EngineSystem* system);
    void RemoveSystem(EngineSystem* system);

    // One frame of the given unscaled length.
    void Frame(float unscaledDt);
    void SetFocus(bool hasFocus);
    // Runs the physics-step phase once (tests).
    void PhysicsStep();

    // Scenes.
    void SetSceneList(std::vector<SceneEntry> scenes);
    const std::vector<SceneEntry>& sceneList() const { return sceneList_; }
    const SceneEntry* FindScene(std::string_view nameOrIndex) const;
    // Load at the end of the frame. Returns false (and logs) for an unknown scene.
    bool LoadScene(int buildIndex);
    bool LoadScene(std::string_view name);
    // Loads at once. On error the old scene stays as it was.
    Expected<void> LoadSceneNow(const SceneEntry& entry);
    Expected<void> LoadSceneFromText(std::string_view json, std::string_view sourceName, int buildIndex = -1);
    // A scene document made in memory (a converted map); sourceName is the file named in errors.
    Expected<void> LoadSceneFromJson(const nlohmann::json& doc, std::string_view sourceName, int buildIndex = -1);
    // Scene files whose name ends in extension (".tmj") are read through reader; kept across Reset.
    void SetSceneReader(std::string extension, SceneReader reader);
    const std::string& activeSceneName() const { return activeSceneName_; }
    int activeSceneIndex() const { return activeSceneIndex_; }
    bool hasPendingLoad() const { return pendingScene_ != nullptr; }
    // Called after a scene has been loaded and activated.
    std::function<void(const SceneEntry&)> onSceneLoaded;
    // Set when a deferred scene load failed; the runner stops on it.
    const std::string& loadError() const { return loadError_; }

    TypeRegistry& types() { return *types_; }
    Templates& templates() { return *templates_; }
    std::filesystem::path& assetRoot() { return assetRoot_; }
    RoutineScheduler& routines() { return routines_; }

    // Asks the runner to end the application after this frame.
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Destroys everything, persistent objects too (tests, shutdown).
    void Reset();
    std::size_t objectCount() const { return objects_.size(); }

    // Used by the loader: adopts a built subtree into the scene and activates it.
    void Adopt(GameObject* root);
    // Adopts several subtrees: all are in the scene before any of them gets its hooks.
    void Adopt(const std::vector<GameObject*>& roots);
    // Frees a subtree that was never adopted (a failed load).
    void Discard(GameObject* root);

private:
    friend class GameObject;
    friend class Component;

    void Own(std::unique_ptr<GameObject> object);
    void AddRoot(GameObject* o);
    void RemoveRoot(GameObject* o);
    void ActivateComponent(Component& c);
    void DeactivateComponent(Component& c);
    void RefreshComponent(Component& c);
    void RefreshTree(GameObject& o);
    void RunPendingStarts();
    void Dispatch(void (Component::*hook)());
    void FlushDestroyed();
    void DestroyNow(GameObject* o);
    void DestroyComponentNow(Component* c);
    void UnloadScene();

    std::vector<std::unique_ptr<GameObject>> objects_;  // every object, any depth
    std::vector<GameObject*> roots_;
    std::vector<Component*> live_;        // enabled and active, in activation order; holes are null
    std::vector<Ref<Component>> toStart_;  // a component may be freed before it starts
    std::vector<Ref<GameObject>> doomedObjects_;
    std::vector<Ref<Component>> doomedComponents_;
    std::vector<EngineSystem*> systems_;
    RoutineScheduler routines_;

    std::unique_ptr<TypeRegistry> types_;
    std::unique_ptr<Templates> templates_;
    std::filesystem::path assetRoot_;
    std::vector<SceneEntry> sceneList_;
    std::map<std::string, SceneReader, std::less<>> sceneReaders_;
    const SceneEntry* pendingScene_ = nullptr;
    std::string activeSceneName_;
    int activeSceneIndex_ = -1;
    std::string loadError_;
    float accumulator_ = 0.0f;
    int dispatchDepth_ = 0;
    bool quitRequested_ = false;
};

}  // namespace sky
