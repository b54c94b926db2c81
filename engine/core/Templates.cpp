/*
 * Turns named JSON templates into compiled plans, keeps the plans by name, and builds object trees
 * from them. Create and Instantiate both go through Make, which gets the plan, has Build construct
 * the objects outside the scene, sets the pose and parent, and adopts the root last. Because
 * adoption is the final step, a failed build never reaches the scene. The compiler is handed this
 * same object, so compiling one template can call back into Plan for another; loading_ is the
 * stack of templates being compiled at that moment.
 */
#include "Templates.h"

#include <algorithm>

#include "log/Log.h"
#include "Engine.h"
#include "GameObject.h"
#include "LoadContext.h"
#include "LoadLimits.h"
#include "Resources.h"
#include "TypeRegistry.h"

namespace sky {
namespace {

// Readers check types before they read, but one that slips must still give a load error, not abort.
Expected<void> SetGuarded(const FieldInfo& field, Component& c, const nlohmann::json& value, LoadContext& ctx) {
    try {
        return field.set(c, value, ctx);
    } catch (const nlohmann::json::exception& e) {
        return Problem(std::string("a value of the wrong kind (") + e.what() + ")");
    }
}

}  // namespace

Expected<const ObjectPlan*> Templates::Plan(std::string_view name) {
    // A cached plan is returned as it is, so a changed file is not read again until Clear. The
    // pointer stays good until Clear, or until Define replaces the same name.
    if (auto it = plans_.find(name); it != plans_.end()) return static_cast<const ObjectPlan*>(it->second.get());
    std::string key(name);
    // A name still on the stack means a cycle: if a uses b and b uses a, the second request for a
    // finds it here instead of recursing without end.
    if (std::find(loading_.begin(), loading_.end(), key) != loading_.end())
        return Problem("template '" + key + "' contains itself");
    if (loading_.size() >= static_cast<size_t>(LoadLimits::kMaxTemplateNesting))
        return Problem("templates nest deeper than " + std::to_string(LoadLimits::kMaxTemplateNesting) + " levels at '" + key + "'");
    std::string file = "templates/" + key;
    auto text = Resources::ReadText(file, ".json");
    if (!text) return Problem("no template '" + key + "' (" + text.error().message + ")");
    // With exceptions turned off, bad JSON comes back as a discarded value, which has to be tested
    // before use.
    nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded()) return LoadError{file + ".json", {}, {}, "not valid JSON"};
    loading_.push_back(key);
    PlanCompiler compiler(Engine::Instance().types(), *this);
    auto plan = compiler.CompileTemplate(doc, file + ".json");
    // Popped before the result is looked at, so a failed compile does not leave the name behind to
    // be reported later as containing itself.
    loading_.pop_back();
    if (!plan) return plan.error();
    // The slot is looked up only now because compiling may have added other templates to plans_.
    auto& slot = plans_[key];
    slot = std::make_unique<ObjectPlan>(std::move(*plan));
    return static_cast<const ObjectPlan*>(slot.get());
}

bool Templates::Exists(std::string_view name) {
    if (plans_.count(name)) return true;
    // Tells only that a file can be found; the template may still fail to parse or compile. The
    // name is checked before it becomes part of a path.
    return Resources::IsSafeRelative(name) && Resources::Resolve("templates/" + std::string(name), {".json"}).ok();
}

Expected<void> Templates::Define(std::string name, const nlohmann::json& doc) {
    PlanCompiler compiler(Engine::Instance().types(), *this);
    auto plan = compiler.CompileTemplate(doc, "template '" + name + "'");
    if (!plan) return plan.error();
    // Replaces an earlier plan of that name, and only once the new one has compiled, so a failed
    // Define keeps the old plan.
    plans_[std::move(name)] = std::make_unique<ObjectPlan>(std::move(*plan));
    return {};
}

void Templates::Clear() { plans_.clear(); }

Expected<GameObject*> Templates::Create(std::string_view name, const glm::vec3& position, const glm::quat& rotation,
                                        GameObject* parent) {
    return Make(name, &position, &rotation, parent);
}

Expected<GameObject*> Templates::Create(std::string_view name, GameObject* parent) { return Make(name, nullptr, nullptr, parent); }

GameObject* Templates::Instantiate(std::string_view name, const glm::vec3& position, const glm::quat& rotation, GameObject* parent) {
    auto made = Create(name, position, rotation, parent);
    if (!made) log::Error("Cannot create '{}': {}", name, made.message());
    return made ? *made : nullptr;
}

GameObject* Templates::Instantiate(std::string_view name, GameObject* parent) {
    auto made = Create(name, parent);
    if (!made) log::Error("Cannot create '{}': {}", name, made.message());
    return made ? *made : nullptr;
}

Expected<GameObject*> Templates::Make(std::string_view name, const glm::vec3* position, const glm::quat* rotation,
                                      GameObject* parent) {
    auto plan = Plan(name);
    if (!plan) return plan.error();
    std::vector<GameObject*> roots;
    if (auto built = Build(**plan, nullptr, roots); !built) return built.error();
    if (roots.empty()) return Problem("template '" + std::string(name) + "' makes no object");
    GameObject* root = roots.front();
    // The root has no parent yet, so its local pose is its world pose. Setting it after SetParent
    // would make the given position relative to the parent.
    if (position) root->SetLocalPosition(*position);
    if (rotation) root->SetLocalRotation(*rotation);
    Engine& engine = Engine::Instance();
    if (parent) root->SetParent(parent, true);  // not adopted yet: only links and converts the pose
    engine.Adopt(root);
    return root;
}

Expected<void> Templates::Build(const ObjectPlan& plan, GameObject* parent, std::vector<GameObject*>& roots) {
    Engine& engine = Engine::Instance();
    std::vector<GameObject*> made;
    made.reserve(plan.nodes.size());
    // The caller's list may already hold roots from earlier builds. This mark keeps a failure here
    // from discarding those.
    size_t firstRoot = roots.size();
    for (const ObjectPlan::Node& n : plan.nodes) {
        GameObject* o = engine.CreateObject(n.name, nullptr, /*adopt=*/false);
        o->SetTag(n.tag);
        o->layer_ = n.layer;
        o->activeSelf_ = n.active;
        o->persistent_ = n.persistent;
        o->localPosition_ = n.position;
        o->localRotation_ = n.rotation;
        o->localScale_ = n.scale;
        // A parent must come before its children in plan.nodes, since made holds just the nodes
        // handled so far. A negative index marks a root, which goes under the caller's parent if
        // there is one.
        GameObject* p = n.parent >= 0 ? made[static_cast<size_t>(n.parent)] : parent;
        if (p) {
            o->parent_ = p;
            p->children_.push_back(o);
        }
        if (n.parent < 0) roots.push_back(o);
        made.push_back(o);
    }
    // Fields are read in a second pass, when every object of the plan exists, so a value may refer
    // to an object that comes later in the list.
    LoadContext ctx;
    ctx.file = plan.file;
    ctx.batchRoots = &roots;
    auto fail = [&](LoadError error) -> Expected<void> {
        for (size_t i = firstRoot; i < roots.size(); ++i) engine.Discard(roots[i]);
        roots.resize(firstRoot);
        return error;
    };
    struct Where {
        const ObjectPlan::Node* node;
        std::string field;
        const std::string* file;  // where the field's value was written
    };
    auto locate = [](LoadError e, const Where& w) {
        // Fills only what the error leaves empty, so a more exact place given by a reader is kept.
        // The file where the value was written wins over the node's file.
        if (e.file.empty()) e.file = w.file && !w.file->empty() ? *w.file : w.node->file;
        if (e.object.empty()) e.object = w.node->dataPath;
        if (e.field.empty()) e.field = w.field;
        return e;
    };
    // Runs parallel to ctx.deferred: entry i tells which field queued step i. One field may queue
    // several steps; if it queues two, its place is added twice.
    std::vector<Where> deferredWhere;
    for (size_t i = 0; i < plan.nodes.size(); ++i) {
        const ObjectPlan::Node& n = plan.nodes[i];
        GameObject* o = made[i];
        ctx.self = o;
        ctx.objectPath = n.dataPath;
        // Relative paths in a template start at that template's root.
        ctx.batchRoot = n.scope >= 0 ? made[static_cast<size_t>(n.scope)] : nullptr;
        for (const ObjectPlan::ComponentPlan& cp : n.components) {
            if (!cp.type->make)
                return fail(LoadError{n.file, n.dataPath, {}, "component '" + cp.type->name + "' cannot be made from data"});
            std::unique_ptr<Component> c = cp.type->make();
            c->type_ = cp.type;
            c->enabled_ = cp.enabled;
            // Ownership moves to the object on the next line, so the fields are set through this
            // plain pointer.
            Component* raw = c.get();
            o->Attach(std::move(c));
            for (size_t f = 0; f < cp.fields.size(); ++f) {
                const auto& [field, value] = cp.fields[f];
                Where where{&n, cp.type->name + "." + field->name, f < cp.fieldFiles.size() ? &cp.fieldFiles[f] : nullptr};
                if (auto r = SetGuarded(*field, *raw, value, ctx); !r) return fail(locate(r.error(), where));
                while (deferredWhere.size() < ctx.deferred.size()) deferredWhere.push_back(where);
            }
        }
    }
    // Deferred steps run after all components are attached and their fields read. A failure here
    // still discards every root this call made.
    ctx.batchRoot = nullptr;
    for (size_t i = 0; i < ctx.deferred.size(); ++i)
        if (auto r = ctx.deferred[i](); !r) return fail(locate(r.error(), deferredWhere[i]));
    return {};
}

}  // namespace sky
