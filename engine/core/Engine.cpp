/*
 * Owns the scene objects and drives each frame: starts, physics steps, frame hooks, routines,
 * destruction, scene switch, then rendering. objects_ owns the objects, roots_ lists the tops of
 * adopted trees, and live_ holds enabled components in dispatch order. Adopt brings a built tree
 * into play, and RefreshComponent moves a component between created, live and not live. Destroy
 * and LoadScene just queue work, which Frame carries out once its hooks have run, so objects do
 * not vanish under a running hook.
 */
#include "Engine.h"

#include <algorithm>
#include <cmath>

#include "log/Log.h"
#include "ObjectPlan.h"
#include "Resources.h"
#include "Templates.h"
#include "Time.h"
#include "TypeRegistry.h"

namespace sky {

Engine& Engine::Instance() {
    static Engine engine;
    return engine;
}

Engine::Engine() : types_(std::make_unique<TypeRegistry>()), templates_(std::make_unique<Templates>()) {}

Engine::~Engine() {
    // Process exit: free objects without calling hooks into systems that may be gone.
    routines_.Clear();
    roots_.clear();
    live_.clear();
    objects_.clear();
}

// With adopt off the object is owned but joins neither roots_ nor the parent. A child takes over
// its parent's adopted flag, so one added to a tree still being built waits for that tree's Adopt.
GameObject* Engine::CreateObject(std::string name, GameObject* parent, bool adopt) {
    auto o = std::make_unique<GameObject>(std::move(name));
    GameObject* raw = o.get();
    Own(std::move(o));
    if (!adopt) return raw;
    raw->adopted_ = true;
    if (parent) {
        raw->parent_ = parent;
        parent->children_.push_back(raw);
        raw->adopted_ = parent->adopted_;
    } else {
        AddRoot(raw);
    }
    raw->UpdateActiveInHierarchy(parent ? parent->activeInHierarchy_ : true);
    return raw;
}

void Engine::Own(std::unique_ptr<GameObject> object) {
    // Records the slot the object is about to take; Discard relies on it to find the object
    // without a search.
    object->poolIndex_ = objects_.size();
    objects_.push_back(std::move(object));
}

void Engine::AddRoot(GameObject* o) { roots_.push_back(o); }
void Engine::RemoveRoot(GameObject* o) { roots_.erase(std::remove(roots_.begin(), roots_.end(), o), roots_.end()); }

void Engine::Adopt(GameObject* root) { Adopt(std::vector<GameObject*>{root}); }

// All trees are flagged and their active state settled before any hook runs, so a hook in the
// first root sees the others ready. Refs are used because such a hook may destroy a later root.
void Engine::Adopt(const std::vector<GameObject*>& roots) {
    for (GameObject* root : roots) {
        root->ForEachInTree([](const GameObject& o) {
            const_cast<GameObject&>(o).adopted_ = true;
            return true;
        });
        if (!root->parent_) AddRoot(root);
        root->UpdateActiveInHierarchy(root->parent_ ? root->parent_->activeInHierarchy_ : true);
    }
    std::vector<Ref<GameObject>> refs(roots.begin(), roots.end());
    for (auto& r : refs)
        if (GameObject* root = r.get(); root && !root->destroying_) RefreshTree(*root);
}

// Unlinks and frees a tree without calling hooks; DestroyNow calls them first.
void Engine::Discard(GameObject* root) {
    if (root->parent_) {
        auto& sib = root->parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), root), sib.end());
        root->parent_ = nullptr;
    } else {
        RemoveRoot(root);
    }
    std::vector<GameObject*> all;
    root->ForEachInTree([&](const GameObject& o) {
        all.push_back(const_cast<GameObject*>(&o));
        return true;
    });
    // Backwards, so children are freed before their parents.
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        GameObject* o = *it;
        for (auto& c : o->components_) routines_.StopAll(*c);
        size_t idx = o->poolIndex_;
        // The last object fills the hole: freeing slot 1 of 5 moves slot 4 to 1 and updates its
        // index. For the last slot this changes nothing, and pop_back frees the object.
        objects_[idx] = std::move(objects_.back());
        objects_[idx]->poolIndex_ = idx;
        objects_.pop_back();
    }
}

void Engine::RefreshComponent(Component& c) {
    if (c.destroying_ || !c.owner_) return;
    GameObject& o = *c.owner_;
    if (o.activeInHierarchy_ && !c.created_) {
        // Set before the hook, so a refresh triggered from inside OnCreate cannot run it again. A
        // disabled component on an active object is created too.
        c.created_ = true;
        c.OnCreate();
    }
    // Worked out after OnCreate, which may have changed enabled or active state.
    const bool want = o.activeInHierarchy_ && c.enabled_ && !c.destroying_;
    if (want && !c.live_) ActivateComponent(c);
    else if (!want && c.live_) DeactivateComponent(c);
}

// The flag and slot are in place before OnEnable, so a hook that disables its own component finds
// them to undo.
void Engine::ActivateComponent(Component& c) {
    c.live_ = true;
    c.dispatchIndex_ = static_cast<int>(live_.size());
    live_.push_back(&c);
    if (!c.started_) toStart_.emplace_back(&c);
    c.OnEnable();
}

void Engine::DeactivateComponent(Component& c) {
    c.live_ = false;
    // The slot is emptied, not erased, because Dispatch may be walking live_ by index;
    // FlushDestroyed closes the gaps later.
    if (c.dispatchIndex_ >= 0 && c.dispatchIndex_ < static_cast<int>(live_.size()) && live_[c.dispatchIndex_] == &c)
        live_[c.dispatchIndex_] = nullptr;
    c.dispatchIndex_ = -1;
    c.OnDisable();
}

void Engine::RefreshTree(GameObject& o) {
    // Indexed with the size read each time, because hooks may add components or children during
    // the walk.
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        RefreshComponent(c);
        if (!o.activeInHierarchy_) routines_.StopAll(c);  // deactivation ends an object's routines
    }
    for (size_t i = 0; i < o.children_.size(); ++i) RefreshTree(*o.children_[i]);
}

void Engine::RunPendingStarts() {
    // Components enabled by an OnStart are started in a further round of the same call. The limit
    // of 64 stops an endless chain; what is left waits for the next call.
    for (int guard = 0; guard < 64 && !toStart_.empty(); ++guard) {
        std::vector<Ref<Component>> batch;
        batch.swap(toStart_);
        for (auto& ref : batch) {
            Component* c = ref.get();
            if (!c || !c->live_ || c->started_ || c->destroying_) continue;  // disabled before starting: starts when enabled
            c->started_ = true;
            c->OnStart();
        }
    }
}

void Engine::Dispatch(void (Component::*hook)()) {
    ++dispatchDepth_;
    // The count is fixed up front, so components enabled by a hook wait for the next dispatch.
    // Slots are read by index because live_ may reallocate meanwhile.
    const size_t n = live_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = live_[i];
        if (c && c->started_) (c->*hook)();
    }
    --dispatchDepth_;
}

void Engine::AddSystem(EngineSystem* system) {
    if (std::find(systems_.begin(), systems_.end(), system) == systems_.end()) systems_.push_back(system);
}
void Engine::RemoveSystem(EngineSystem* system) {
    systems_.erase(std::remove(systems_.begin(), systems_.end(), system), systems_.end());
}

void Engine::PhysicsStep() {
    Time::inPhysicsStep_ = true;
    Dispatch(&Component::OnPhysicsStep);
    // Read after the hooks, so a step length they change applies to this simulation.
    const float step = Time::fixedDeltaTime_;
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->Simulate(step);
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->AfterSimulate();
    Time::fixedTime_ += step;
    Time::inPhysicsStep_ = false;
}

void Engine::Frame(float unscaledDt) {
    if (!std::isfinite(unscaledDt) || unscaledDt < 0.0f) unscaledDt = 0.0f;
    Time::frameCount_ += 1;
    Time::unscaledDeltaTime_ = unscaledDt;
    // The cap comes before the scale: a 0.5 s hitch with a maximum of 0.1 and a scale of 2 gives
    // 0.2, while unscaled time advances by the full 0.5.
    const float dt = std::min(unscaledDt, Time::maximumDeltaTime_) * Time::timeScale_;
    Time::deltaTime_ = dt;
    Time::time_ += dt;
    Time::unscaledTime_ += unscaledDt;

    RunPendingStarts();
    // With a step of 0.02, a dt of 0.05 on an empty accumulator runs two steps and keeps 0.01 for
    // the next frame.
    accumulator_ += dt;
    // The step may change inside a step; read it every time. A tiny slack absorbs rounding.
    while (accumulator_ + 1e-6f >= Time::fixedDeltaTime_) {
        accumulator_ -= Time::fixedDeltaTime_;
        PhysicsStep();
    }
    // The slack lets a step run slightly early, which can leave a tiny negative rest.
    if (accumulator_ < 0.0f) accumulator_ = 0.0f;

    // Physics hooks may have enabled components; these start before their first OnFrame.
    RunPendingStarts();
    Dispatch(&Component::OnFrame);
    routines_.Resume(RoutineScheduler::Phase::Frame, dt, unscaledDt, Time::frameCount_);
    Dispatch(&Component::OnLateFrame);
    routines_.Resume(RoutineScheduler::Phase::EndOfFrame, dt, unscaledDt, Time::frameCount_);
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->EndOfFrame();
    FlushDestroyed();

    if (pendingScene_) {
        const SceneEntry* entry = pendingScene_;
        // Cleared before loading, so a scene requested by a hook during the load is kept for the
        // next frame.
        pendingScene_ = nullptr;
        if (auto loaded = LoadSceneNow(*entry); !loaded) {
            loadError_ = loaded.message();
            log::Error("{}", loadError_);
        }
    }

    // The fraction of a step not yet simulated: 0.01 left of 0.02 gives 0.5.
    const float alpha = Time::fixedDeltaTime_ > 0 ? accumulator_ / Time::fixedDeltaTime_ : 0.0f;
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->BeforeRender(alpha);
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->Render();
}

void Engine::SetFocus(bool hasFocus) {
    // Works on a copy, because a focus hook may enable, disable or destroy components.
    std::vector<Ref<Component>> targets;
    for (Component* c : live_)
        if (c) targets.emplace_back(c);
    for (auto& r : targets)
        if (Component* c = r.get(); c && c->live_) c->OnFocus(hasFocus);
}

// Marks the whole tree at once but frees it at the flush; a repeated call does nothing.
void Engine::Destroy(GameObject* object) {
    if (!object || object->destroying_) return;
    object->ForEachInTree([](const GameObject& o) {
        const_cast<GameObject&>(o).destroying_ = true;
        return true;
    });
    doomedObjects_.emplace_back(object);
}

// destroying_ stays unset until the flush, so the component keeps receiving hooks this frame. If
// it is queued twice, the second Ref is null by then.
void Engine::Destroy(Component* component) {
    if (!component || component->destroying_) return;
    doomedComponents_.emplace_back(component);
}

void Engine::MarkPersistent(GameObject* object) {
    if (!object) return;
    GameObject* root = object->root();
    if (root != object) log::Warn("'{}' is not a root; its root '{}' is kept instead", object->name(), root->name());
    // The flag must sit on the root, because UnloadScene looks at roots alone.
    root->persistent_ = true;
}

void Engine::DestroyComponentNow(Component* c) {
    GameObject* o = c->owner_;
    if (c->live_) DeactivateComponent(*c);
    c->destroying_ = true;
    routines_.StopAll(*c);
    // OnDestroy is paired with OnCreate: a component that was never created gets neither.
    if (c->created_) c->OnDestroy();
    auto& list = o->components_;
    auto it = std::find_if(list.begin(), list.end(), [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    if (it != list.end()) list.erase(it);
}

void Engine::DestroyNow(GameObject* root) {
    std::vector<GameObject*> all;
    root->ForEachInTree([&](const GameObject& o) {
        all.push_back(const_cast<GameObject*>(&o));
        return true;
    });
    for (GameObject* o : all) o->destroying_ = true;
    // Disable first, then destroy, children after parents, as objects were made.
    for (GameObject* o : all)
        for (auto& c : o->components_)
            if (c->live_) DeactivateComponent(*c);
    for (GameObject* o : all)
        for (auto& c : o->components_) {
            c->destroying_ = true;
            routines_.StopAll(*c);
            if (c->created_) c->OnDestroy();
        }
    // Memory is freed after the last hook, so an OnDestroy can still reach other components of the
    // tree.
    Discard(root);
}

void Engine::FlushDestroyed() {
    // Destroy hooks may queue more, so rounds repeat up to 16 times; anything beyond that stays
    // queued for the next flush.
    for (int guard = 0; guard < 16 && (!doomedComponents_.empty() || !doomedObjects_.empty()); ++guard) {
        std::vector<Ref<Component>> comps;
        comps.swap(doomedComponents_);
        for (auto& r : comps)
            if (Component* c = r.get()) DestroyComponentNow(c);
        std::vector<Ref<GameObject>> objs;
        objs.swap(doomedObjects_);
        for (auto& r : objs)
            if (GameObject* o = r.get()) DestroyNow(o);
    }
    toStart_.erase(std::remove_if(toStart_.begin(), toStart_.end(), [](const Ref<Component>& r) { return !r; }), toStart_.end());
    // Close the holes left by disabled components, keeping order.
    size_t holes = std::count(live_.begin(), live_.end(), nullptr);
    // Closing gaps shifts indices, so it waits until no Dispatch is running. [A, null, C] becomes
    // [A, C], and C's index goes from 2 to 1.
    if (holes > 0 && dispatchDepth_ == 0) {
        live_.erase(std::remove(live_.begin(), live_.end(), nullptr), live_.end());
        for (size_t i = 0; i < live_.size(); ++i) live_[i]->dispatchIndex_ = static_cast<int>(i);
    }
}

// "/UI/Menu/Title" picks the root "UI" and searches it for "Menu/Title". The first root with a
// matching name decides the result, even if the rest is not found there.
GameObject* Engine::Find(std::string_view path) const {
    if (path.empty()) return nullptr;
    if (path.front() == '/') path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (GameObject* r : roots_)
        if (r->name() == first && !r->destroying_) return rest.empty() ? r : r->Find(rest);
    return nullptr;
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
    GameObject* found = nullptr;
    for (GameObject* r : roots_) {
        r->ForEachInTree([&](const GameObject& o) {
            if (found || !o.activeInHierarchy()) return false;
            if (o.CompareTag(tag)) found = const_cast<GameObject*>(&o);
            return !found;
        });
        if (found) break;
    }
    return found;
}

std::vector<GameObject*> Engine::FindAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (GameObject* r : roots_)
        r->ForEachInTree([&](const GameObject& o) {
            if (!o.activeInHierarchy()) return false;
            if (o.CompareTag(tag)) out.push_back(const_cast<GameObject*>(&o));
            return true;
        });
    return out;
}

void Engine::SetSceneList(std::vector<SceneEntry> scenes) {
    sceneList_ = std::move(scenes);
    // The pending pointer refers into the old list and would dangle.
    pendingScene_ = nullptr;
}

// The key may be a name or a build index as text, such as "3"; the first entry that matches either
// wins.
const SceneEntry* Engine::FindScene(std::string_view key) const {
    for (const SceneEntry& s : sceneList_)
        if (s.name == key || std::to_string(s.buildIndex) == key) return &s;
    return nullptr;
}

// Records the request for the end of Frame; a later request in the same frame replaces it.
bool Engine::LoadScene(int buildIndex) {
    for (const SceneEntry& s : sceneList_)
        if (s.buildIndex == buildIndex) {
            pendingScene_ = &s;
            return true;
        }
    log::Error("No scene with build index {}", buildIndex);
    return false;
}

bool Engine::LoadScene(std::string_view name) {
    for (const SceneEntry& s : sceneList_)
        if (s.name == name) {
            pendingScene_ = &s;
            return true;
        }
    log::Error("No scene named '{}'", name);
    return false;
}

void Engine::SetSceneReader(std::string extension, SceneReader reader) { sceneReaders_[std::move(extension)] = std::move(reader); }

Expected<void> Engine::LoadSceneNow(const SceneEntry& entry) {
    auto text = Resources::ReadText(entry.file, "");
    if (!text) return LoadError{"Scene '" + entry.name + "'", {}, {}, text.error().message};
    Expected<void> result;
    // Readers are looked up by extension with its dot; files without a registered reader are
    // parsed as JSON.
    auto reader = sceneReaders_.find(std::filesystem::path(entry.file).extension().string());
    if (reader != sceneReaders_.end()) {
        Expected<nlohmann::json> doc = reader->second(*text, entry.file);
        result = doc ? LoadSceneFromJson(*doc, entry.file, entry.buildIndex) : Expected<void>(doc.error());
    } else {
        result = LoadSceneFromText(*text, entry.file, entry.buildIndex);
    }
    if (result) {
        // The list's name replaces the one LoadSceneFromJson took from the document.
        activeSceneName_ = entry.name;
        if (onSceneLoaded) onSceneLoaded(entry);
    }
    return result;
}

Expected<void> Engine::LoadSceneFromText(std::string_view jsonText, std::string_view sourceName, int buildIndex) {
    // Exceptions are off, so bad text yields a discarded value, not a throw.
    nlohmann::json doc = nlohmann::json::parse(jsonText, nullptr, false);
    if (doc.is_discarded()) return LoadError{std::string(sourceName), {}, {}, "not valid JSON"};
    return LoadSceneFromJson(doc, sourceName, buildIndex);
}

Expected<void> Engine::LoadSceneFromJson(const nlohmann::json& doc, std::string_view sourceName, int buildIndex) {
    std::string file(sourceName);
    PlanCompiler compiler(*types_, *templates_);
    auto plan = compiler.CompileScene(doc, file);
    if (!plan) return plan.error();
    std::vector<GameObject*> made;
    // Compiling and building come before the unload, so a broken scene returns its error and
    // leaves the current one running. The new objects join roots_ in Adopt, after the unload has
    // walked that list.
    if (auto built = Templates::Build(*plan, nullptr, made); !built) return built;
    UnloadScene();
    activeSceneIndex_ = buildIndex;
    auto name = doc.find("name");
    activeSceneName_ = name != doc.end() ? name->get<std::string>() : file;
    Adopt(made);
    return {};
}

void Engine::UnloadScene() {
    // Collected first, because DestroyNow removes entries from roots_.
    std::vector<GameObject*> doomed;
    for (GameObject* r : roots_)
        if (!r->persistent_) doomed.push_back(r);
    for (GameObject* r : doomed) DestroyNow(r);
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->SceneUnloaded();
    // Time owed to the old scene must not run as physics steps in the new one.
    accumulator_ = 0.0f;
    FlushDestroyed();
}

// Destroys persistent roots too, with their hooks, then clears whatever those hooks queued.
// Clearing objects_ also frees objects that were never adopted. Systems, the scene list and the
// scene readers are kept.
void Engine::Reset() {
    std::vector<GameObject*> all(roots_.begin(), roots_.end());
    for (GameObject* r : all) DestroyNow(r);
    doomedObjects_.clear();
    doomedComponents_.clear();
    toStart_.clear();
    live_.clear();
    routines_.Clear();
    objects_.clear();
    roots_.clear();
    templates_->Clear();
    pendingScene_ = nullptr;
    activeSceneName_.clear();
    activeSceneIndex_ = -1;
    loadError_.clear();
    accumulator_ = 0.0f;
    quitRequested_ = false;
}

}  // namespace sky
