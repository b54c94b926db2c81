#include "Templates.h"

#include <algorithm>

#include "log/Log.h"
#include "Engine.h"
#include "GameObject.h"
#include "LoadContext.h"
#include "Resources.h"
#include "TypeRegistry.h"

namespace sky {

const ObjectPlan* Templates::Plan(std::string_view name, std::string* error) {
    if (auto it = plans_.find(name); it != plans_.end()) return it->second.get();
    std::string key(name);
    if (std::find(loading_.begin(), loading_.end(), key) != loading_.end()) {
        if (error) *error = "template '" + key + "' contains itself";
        return nullptr;
    }
    std::string err;
    std::string file = "templates/" + key;
    auto text = Resources::ReadText(file, ".json", &err);
    if (!text) {
        if (error) *error = "no template '" + key + "' (" + err + ")";
        return nullptr;
    }
    nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded()) {
        if (error) *error = file + ".json: not valid JSON";
        return nullptr;
    }
    loading_.push_back(key);
    try {
        PlanCompiler compiler(Engine::Instance().types(), *this);
        auto plan = std::make_unique<ObjectPlan>(compiler.CompileTemplate(doc, file + ".json"));
        loading_.pop_back();
        return plans_.emplace(key, std::move(plan)).first->second.get();
    } catch (const PlanError& e) {
        loading_.pop_back();
        if (error) *error = e.what();
        return nullptr;
    }
}

bool Templates::Exists(std::string_view name) {
    if (plans_.count(name)) return true;
    return Resources::IsSafeRelative(name) && Resources::Resolve("templates/" + std::string(name), {".json"}).has_value();
}

std::string Templates::Define(std::string name, const nlohmann::json& doc) {
    try {
        PlanCompiler compiler(Engine::Instance().types(), *this);
        auto plan = std::make_unique<ObjectPlan>(compiler.CompileTemplate(doc, "template '" + name + "'"));
        plans_[std::move(name)] = std::move(plan);
        return {};
    } catch (const PlanError& e) {
        return e.what();
    }
}

void Templates::Clear() { plans_.clear(); }

GameObject* Templates::Instantiate(std::string_view name, const glm::vec3& position, const glm::quat& rotation,
                                   GameObject* parent, std::string* error) {
    const ObjectPlan* plan = PlanOrLog(name, error);
    return plan ? Make(*plan, &position, &rotation, parent, error) : nullptr;
}

GameObject* Templates::Instantiate(std::string_view name, GameObject* parent, std::string* error) {
    const ObjectPlan* plan = PlanOrLog(name, error);
    return plan ? Make(*plan, nullptr, nullptr, parent, error) : nullptr;
}

const ObjectPlan* Templates::PlanOrLog(std::string_view name, std::string* error) {
    std::string err;
    const ObjectPlan* plan = Plan(name, &err);
    if (!plan) {
        log::Error("Cannot create '{}': {}", name, err);
        if (error) *error = err;
    }
    return plan;
}

GameObject* Templates::Make(const ObjectPlan& plan, const glm::vec3* position, const glm::quat* rotation,
                            GameObject* parent, std::string* error) {
    std::vector<GameObject*> roots;
    std::string err;
    if (!Build(plan, nullptr, roots, err) || roots.empty()) {
        log::Error("Cannot create template: {}", err);
        if (error) *error = err;
        return nullptr;
    }
    GameObject* root = roots.front();
    if (position) root->SetLocalPosition(*position);
    if (rotation) root->SetLocalRotation(*rotation);
    Engine& engine = Engine::Instance();
    if (parent) root->SetParent(parent, true);  // not adopted yet: only links and converts the pose
    engine.Adopt(root);
    return root;
}

bool Templates::Build(const ObjectPlan& plan, GameObject* parent, std::vector<GameObject*>& roots, std::string& error) {
    Engine& engine = Engine::Instance();
    std::vector<GameObject*> made;
    made.reserve(plan.nodes.size());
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
        GameObject* p = n.parent >= 0 ? made[n.parent] : parent;
        if (p) {
            o->parent_ = p;
            p->children_.push_back(o);
        }
        if (n.parent < 0) roots.push_back(o);
        made.push_back(o);
    }
    LoadContext ctx;
    ctx.file = plan.file;
    ctx.batchRoots = &roots;
    auto fail = [&](const std::string& where, const std::string& what) {
        error = where + ": " + what;
        for (size_t i = firstRoot; i < roots.size(); ++i) engine.Discard(roots[i]);
        roots.resize(firstRoot);
        return false;
    };
    std::vector<std::string> deferredWhere;
    for (size_t i = 0; i < plan.nodes.size(); ++i) {
        const ObjectPlan::Node& n = plan.nodes[i];
        GameObject* o = made[i];
        ctx.self = o;
        ctx.objectPath = n.dataPath;
        // Relative paths in a template start at that template's root.
        ctx.batchRoot = n.scope >= 0 ? made[n.scope] : nullptr;
        for (const ObjectPlan::ComponentPlan& cp : n.components) {
            std::string where = n.file + ": object '" + n.dataPath + "'";
            if (!cp.type->make) return fail(where, "component '" + cp.type->name + "' cannot be made from data");
            std::unique_ptr<Component> c = cp.type->make();
            c->type_ = cp.type;
            c->enabled_ = cp.enabled;
            Component* raw = c.get();
            o->Attach(std::move(c));
            for (const auto& [field, value] : cp.fields) {
                size_t before = ctx.deferred.size();
                std::string err = field->set(*raw, value, ctx);
                std::string fieldWhere = where + ": field '" + cp.type->name + "." + field->name + "'";
                if (!err.empty()) return fail(fieldWhere, err);
                while (deferredWhere.size() < ctx.deferred.size()) deferredWhere.push_back(fieldWhere);
                (void)before;
            }
        }
    }
    ctx.batchRoot = nullptr;
    for (size_t i = 0; i < ctx.deferred.size(); ++i) {
        std::string err = ctx.deferred[i]();
        if (!err.empty()) return fail(deferredWhere[i], err);
    }
    return true;
}

}  // namespace sky
