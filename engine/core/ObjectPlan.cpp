/*
 * Compiles scene and template JSON into a flat list of nodes that refer to their parents by index.
 * CompileScene and CompileTemplate check nesting depth first, then hand their root nodes to
 * CompileNodes, which walks the tree with its own stack. Where a node names a template, that
 * template's finished plan is copied in with shifted indices, and the node's own properties,
 * components and overrides are then applied on top. Component fields are matched to their type
 * here but kept as JSON. The first problem ends the compilation with an error that carries the
 * file and usually the object path.
 */
#include "ObjectPlan.h"

#include <algorithm>

#include "Euler.h"
#include "FieldCodec.h"
#include "Layers.h"
#include "LoadLimits.h"
#include "Templates.h"
#include "TypeRegistry.h"

namespace sky {
namespace {

using nlohmann::json;

LoadError At(const std::string& file, const std::string& objectPath, std::string field, std::string what) {
    return LoadError{file, objectPath, std::move(field), std::move(what)};
}

// Only "scale" accepts a single number, spread over the three axes: 2 becomes (2, 2, 2). A bare
// number for a position is an error.
Expected<glm::vec3> ReadVec3(const json& v, const std::string& file, const std::string& path, const std::string& key) {
    if (v.is_number() && key == "scale") {
        auto f = codec::ReadFloat(v);
        if (!f) return At(file, path, key, f.error().message);
        return glm::vec3(*f);
    }
    if (!v.is_array() || v.size() != 3 || !std::all_of(v.begin(), v.end(), [](const json& e) { return e.is_number(); }))
        return At(file, path, key, "expected [x, y, z]");
    glm::vec3 out(0.0f);
    for (int i = 0; i < 3; ++i) {
        auto f = codec::ReadFloat(v[static_cast<size_t>(i)]);
        if (!f) return At(file, path, key, f.error().message);
        out[i] = *f;
    }
    return out;
}

Expected<int> ReadLayer(const json& v, const std::string& file, const std::string& path) {
    if (v.is_number()) {
        auto l = codec::ReadWhole<int>(v);
        // When ReadWhole fails there is no integer to print, so the message shows the JSON text of
        // the value instead.
        if (!l || *l < 0 || *l > 31)
            return At(file, path, "layer", l ? std::to_string(*l) + " is out of range (0 to 31)" : v.dump() + " is out of range (0 to 31)");
        return *l;
    }
    if (v.is_string()) {
        int l = Layers::FromName(v.get<std::string>());
        if (l < 0) return At(file, path, "layer", "no layer named '" + v.get<std::string>() + "'");
        return l;
    }
    return At(file, path, "layer", "expected a layer number or name");
}

// Object properties that both a node and an override may set. False in *known when key is none of them.
Expected<void> ApplyProperty(ObjectPlan::Node& n, const std::string& key, const json& v, const std::string& file,
                             const std::string& path, bool* known) {
    *known = true;
    // These readers write to their target only after the type check, so a failed read leaves the
    // node's earlier value in place.
    auto wantBool = [&](bool& out) -> Expected<void> {
        if (!v.is_boolean()) return At(file, path, key, "expected true or false, got " + codec::TypeName(v));
        out = v.get<bool>();
        return {};
    };
    auto wantString = [&](std::string& out) -> Expected<void> {
        if (!v.is_string()) return At(file, path, key, "expected a string, got " + codec::TypeName(v));
        out = v.get<std::string>();
        return {};
    };
    auto wantVec = [&](glm::vec3& out) -> Expected<void> {
        auto r = ReadVec3(v, file, path, key);
        if (!r) return r.error();
        out = *r;
        return {};
    };
    if (key == "name") return wantString(n.name);
    if (key == "tag") return wantString(n.tag);
    if (key == "active") return wantBool(n.active);
    if (key == "persistent") return wantBool(n.persistent);
    if (key == "position") return wantVec(n.position);
    if (key == "scale") return wantVec(n.scale);
    if (key == "layer") {
        auto l = ReadLayer(v, file, path);
        if (!l) return l.error();
        n.layer = *l;
        return {};
    }
    if (key == "rotation") {
        // The file holds Euler angles while the node holds a quaternion, so the angles go through
        // a temporary.
        glm::vec3 e(0.0f);
        if (auto r = wantVec(e); !r) return r;
        n.rotation = QuatFromEuler(e);
        return {};
    }
    *known = false;
    return {};
}

// A field set again (an override of what the template sets) replaces the earlier value, so every
// field is read once: a second read could move storage that the first read's references point into.
void SetField(ObjectPlan::ComponentPlan& c, const FieldInfo* f, const json& value, const std::string& file) {
    // fields and fieldFiles run in parallel: entry i of one belongs to entry i of the other.
    // Replacing a value also replaces its file, so the value stays paired with the document that
    // set it.
    for (size_t i = 0; i < c.fields.size(); ++i)
        if (c.fields[i].first == f) {
            c.fields[i].second = value;
            c.fieldFiles[i] = file;
            return;
        }
    c.fields.emplace_back(f, value);
    c.fieldFiles.push_back(file);
}

Expected<void> CompileComponent(const json& c, ObjectPlan::ComponentPlan& out, const TypeRegistry& types,
                                const std::string& file, const std::string& path) {
    if (!c.is_object()) return At(file, path, {}, "a component must be an object with a \"type\"");
    auto t = c.find("type");
    if (t == c.end() || !t->is_string()) return At(file, path, {}, "a component has no \"type\"");
    const std::string& typeName = t->get_ref<const std::string&>();
    const TypeInfo* info = types.Find(typeName);
    if (!info) return At(file, path, {}, "unknown component type '" + typeName + "'");
    // Set before any success return, so components in a plan have a type and ApplyOverride can
    // read c.type->name without a null check.
    if (!out.type) out.type = info;
    for (auto it = c.begin(); it != c.end(); ++it) {
        if (it.key() == "type") continue;
        if (it.key() == "enabled") {
            if (!it->is_boolean()) return At(file, path, typeName + ".enabled", "expected true or false");
            out.enabled = it->get<bool>();
            continue;
        }
        const FieldInfo* f = info->FindField(it.key());
        // An unknown field is an error rather than being skipped, so a misspelled name shows up at
        // load.
        if (!f) return At(file, path, {}, "unknown field '" + typeName + "." + it.key() + "'");
        SetField(out, f, *it, file);
    }
    return {};
}

std::string Join(const std::string& parent, const std::string& name) { return parent.empty() ? name : parent + "/" + name; }

}  // namespace

Expected<ObjectPlan> PlanCompiler::CompileScene(const json& doc, const std::string& file) {
    // Has to come before the rest, as it bounds the nesting of everything read afterwards.
    if (auto r = LoadLimits::CheckDepth(doc, file); !r) return r.error();
    ObjectPlan plan;
    plan.file = file;
    if (!doc.is_object()) return LoadError{file, {}, {}, "a scene must be a JSON object"};
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "name" && it.key() != "objects") return LoadError{file, {}, {}, "unknown scene field '" + it.key() + "'"};
    if (auto name = doc.find("name"); name != doc.end() && !name->is_string())
        return LoadError{file, {}, "name", "expected a string, got " + codec::TypeName(*name)};
    auto objects = doc.find("objects");
    // A scene without "objects" is valid and gives an empty plan.
    if (objects == doc.end()) return plan;
    if (!objects->is_array()) return LoadError{file, {}, {}, "\"objects\" must be a list"};
    std::vector<const json*> roots;
    for (const json& node : *objects) roots.push_back(&node);
    // Scope -1 marks nodes that belong to the scene itself rather than to a template instance.
    if (auto r = CompileNodes(roots, -1, file, plan); !r) return r.error();
    return plan;
}

Expected<ObjectPlan> PlanCompiler::CompileTemplate(const json& doc, const std::string& file) {
    if (auto r = LoadLimits::CheckDepth(doc, file); !r) return r.error();
    ObjectPlan plan;
    plan.file = file;
    // Scope 0 is the index of the template's own root. CompileNodes shifts it when the plan is
    // copied into another one.
    if (auto r = CompileNodes({&doc}, 0, file, plan); !r) return r.error();
    return plan;
}

// Appends nodes so that a parent stands before its children, which lets a child read its parent's
// depth and lets ApplyOverride search forward only. On failure the plan is left partly filled, and
// both callers drop it.
Expected<void> PlanCompiler::CompileNodes(const std::vector<const json*>& roots, int scope, const std::string& file,
                                          ObjectPlan& plan) {
    struct Pending {
        const json* node;
        int parent;
        std::string parentPath;
        int chain;  // innermost template instance above it, index into chain, or -1
    };
    // Template instances on the way down, to refuse a template that contains itself.
    struct Link {
        std::string name;
        int up;
    };
    std::vector<Link> chain;
    std::vector<Pending> todo;
    // Pushed in reverse because the stack hands back the last entry first; the nodes then come out
    // in file order.
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) todo.push_back({*it, -1, "", -1});

    while (!todo.empty()) {
        Pending item = std::move(todo.back());
        todo.pop_back();
        const json& node = *item.node;
        const std::string& parentPath = item.parentPath;
        if (!node.is_object()) return At(file, parentPath, {}, "a child object must be a JSON object");
        std::string name;
        if (auto nm = node.find("name"); nm != node.end()) {
            if (!nm->is_string()) return At(file, parentPath, "name", "expected a string, got " + codec::TypeName(*nm));
            name = nm->get<std::string>();
        }
        std::string path = Join(parentPath, name);
        const int parent = item.parent;
        const int depth = parent < 0 ? 0 : plan.nodes[static_cast<size_t>(parent)].depth + 1;
        // Index of the node about to be added, or of the template's root when a whole plan is
        // copied in. An index stays valid when the vector grows, where a reference would not.
        const size_t first = plan.nodes.size();
        int chainHere = item.chain;

        auto tmpl = node.find("template");
        if (tmpl != node.end()) {
            if (!tmpl->is_string()) return At(file, path, "template", "expected a template name, got " + codec::TypeName(*tmpl));
            const std::string& tname = tmpl->get_ref<const std::string&>();
            // The template name stands in for a missing name in error paths until the plan is
            // loaded and its root's name can be used.
            if (name.empty()) path = Join(parentPath, tname);
            // Checks only the instances above this node in the current document. A node below an
            // instance of a template may not use that template again, at whatever depth.
            for (int l = item.chain; l >= 0; l = chain[static_cast<size_t>(l)].up)
                if (chain[static_cast<size_t>(l)].name == tname) return At(file, path, {}, "template '" + tname + "' contains itself");
            auto inner = templates_.Plan(tname);
            if (!inner) {
                // A template that is missing is this file's fault; one that is broken names its own file.
                if (!inner.error().file.empty()) return inner.error();
                return At(file, path, "template", inner.error().message);
            }
            const ObjectPlan& in = **inner;
            if (name.empty() && !in.nodes.empty()) path = Join(parentPath, in.nodes.front().name);
            // Both limits are checked before anything is copied, so an oversized template is
            // refused without growing the plan.
            if (plan.nodes.size() + in.nodes.size() > LoadLimits::kMaxObjects)
                return At(file, path, "template",
                          "more than " + std::to_string(LoadLimits::kMaxObjects) + " objects, the most one scene or template instance may have");
            for (const ObjectPlan::Node& n : in.nodes) {
                // Depths add up: a template placed at depth 127 may hold nodes down to depth 1, as
                // 127 + 1 = 128 still passes.
                if (depth + n.depth > LoadLimits::kMaxObjectDepth)
                    return At(file, path, "template",
                              "objects nest deeper than " + std::to_string(LoadLimits::kMaxObjectDepth) + " levels");
            }
            plan.nodes.reserve(plan.nodes.size() + in.nodes.size());
            for (const ObjectPlan::Node& n : in.nodes) {
                ObjectPlan::Node copy = n;
                // Indices inside the template's plan start at 0 and are shifted by first. With
                // first 10 and parent 4, the template's root gets parent 4 and a node whose parent
                // was 2 gets 12.
                copy.parent = n.parent < 0 ? parent : n.parent + static_cast<int>(first);
                copy.scope = n.scope < 0 ? static_cast<int>(first) : n.scope + static_cast<int>(first);
                copy.depth = n.depth + depth;
                plan.nodes.push_back(std::move(copy));
            }
            chain.push_back({tname, item.chain});
            chainHere = static_cast<int>(chain.size()) - 1;
        } else {
            if (plan.nodes.size() + 1 > LoadLimits::kMaxObjects)
                return At(file, path, {},
                          "more than " + std::to_string(LoadLimits::kMaxObjects) + " objects, the most one scene or template instance may have");
            if (depth > LoadLimits::kMaxObjectDepth)
                return At(file, path, {}, "objects nest deeper than " + std::to_string(LoadLimits::kMaxObjectDepth) + " levels");
            ObjectPlan::Node n;
            n.parent = parent;
            n.scope = scope;
            n.depth = depth;
            n.name = name.empty() ? "GameObject" : name;
            plan.nodes.push_back(std::move(n));
        }
        // Only the instance's root is relabelled. The other copied nodes keep the file and path of
        // the template they came from.
        plan.nodes[first].file = file;
        plan.nodes[first].dataPath = path;

        // Runs after the template's nodes are in place, so what this node sets replaces the values
        // of the template's root.
        for (auto it = node.begin(); it != node.end(); ++it) {
            const std::string& key = it.key();
            if (key == "template" || key == "children" || key == "components" || key == "overrides") continue;
            bool known = false;
            if (auto r = ApplyProperty(plan.nodes[first], key, *it, file, path, &known); !r) return r;
            if (!known) return At(file, path, {}, "unknown field '" + key + "'");
        }
        if (auto comps = node.find("components"); comps != node.end()) {
            if (!comps->is_array()) return At(file, path, "components", "expected a list");
            // Components listed on an instance are added after the template's own, even when the
            // type is the same. Changing an existing component takes an override.
            for (const json& c : *comps) {
                ObjectPlan::ComponentPlan cp;
                if (auto r = CompileComponent(c, cp, types_, file, path); !r) return r;
                plan.nodes[first].components.push_back(std::move(cp));
            }
        }
        if (auto ov = node.find("overrides"); ov != node.end()) {
            if (tmpl == node.end()) return At(file, path, "overrides", "needs a 'template'");
            if (!ov->is_object()) return At(file, path, "overrides", "expected an object");
            // nlohmann::json visits object keys in sorted order by default, not file order. An
            // override that renames a child affects the keys after it, which must use the new
            // name.
            for (auto it = ov->begin(); it != ov->end(); ++it)
                if (auto r = ApplyOverride(plan, first, it.key(), *it, file, path); !r) return r;
        }
        if (auto kids = node.find("children"); kids != node.end()) {
            if (!kids->is_array()) return At(file, path, "children", "expected a list");
            // Queued after the overrides ran, so overrides cannot reach children added by the
            // instance itself. These children hang under the template's root but keep this
            // document's scope.
            for (auto it = kids->rbegin(); it != kids->rend(); ++it)
                todo.push_back({&*it, static_cast<int>(first), path, chainHere});
        }
    }
    return {};
}

// "Child/Grandchild:Type.field" or "Child:property"; no path means the template's root.
Expected<void> PlanCompiler::ApplyOverride(ObjectPlan& plan, size_t first, const std::string& key, const json& value,
                                           const std::string& file, const std::string& nodePath) {
    // "Child/Grandchild:Type.field" splits into target "Child/Grandchild" and rest "Type.field". A
    // key without a colon leaves target empty, so the walk below stays on the instance's root.
    std::string target, rest = key;
    if (auto colon = key.find(':'); colon != std::string::npos) {
        target = key.substr(0, colon);
        rest = key.substr(colon + 1);
    }
    // Find the target node inside the instance by walking names.
    size_t idx = first;
    std::string_view remaining = target;
    while (!remaining.empty()) {
        size_t slash = remaining.find('/');
        std::string_view part = remaining.substr(0, slash);
        remaining = slash == std::string_view::npos ? std::string_view{} : remaining.substr(slash + 1);
        size_t found = SIZE_MAX;
        // Starting after idx is enough because children stand behind their parent. Among siblings
        // with the same name the first one wins.
        for (size_t i = idx + 1; i < plan.nodes.size(); ++i)
            if (plan.nodes[i].parent == static_cast<int>(idx) && plan.nodes[i].name == part) { found = i; break; }
        if (found == SIZE_MAX) return At(file, nodePath, {}, "override '" + key + "': no child '" + target + "' in the template");
        idx = found;
    }
    ObjectPlan::Node& n = plan.nodes[idx];
    // A dot separates a component field from an object property: "Type.field" goes to a component,
    // while "position" goes to the node.
    auto dot = rest.find('.');
    if (dot == std::string::npos) {
        bool known = false;
        if (auto r = ApplyProperty(n, rest, value, file, nodePath, &known); !r) {
            LoadError e = r.error();
            // The message already quotes the whole override key, so the field is cleared to avoid
            // naming it twice.
            e.field.clear();
            e.message = "override '" + key + "': " + e.message;
            return e;
        }
        if (!known) return At(file, nodePath, {}, "override '" + key + "': unknown property '" + rest + "'");
        return {};
    }
    std::string typeName = rest.substr(0, dot), field = rest.substr(dot + 1);
    // The first component of the type takes the override; later ones of the same type cannot be
    // addressed. The node's own components are already in the list and can be matched too.
    for (ObjectPlan::ComponentPlan& c : n.components) {
        if (c.type->name != typeName) continue;
        if (field == "enabled") {
            if (!value.is_boolean()) return At(file, nodePath, {}, "override '" + key + "': expected true or false");
            c.enabled = value.get<bool>();
            return {};
        }
        const FieldInfo* f = c.type->FindField(field);
        if (!f) return At(file, nodePath, {}, "override '" + key + "': unknown field '" + typeName + "." + field + "'");
        SetField(c, f, value, file);
        return {};
    }
    return At(file, nodePath, {}, "override '" + key + "': the object has no '" + typeName + "' component");
}

}  // namespace sky
