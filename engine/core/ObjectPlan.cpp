#include "ObjectPlan.h"

#include <algorithm>

#include "Euler.h"
#include "Layers.h"
#include "Templates.h"
#include "TypeRegistry.h"

namespace sky {
namespace {

using nlohmann::json;

[[noreturn]] void Fail(const std::string& file, const std::string& objectPath, const std::string& what) {
    throw PlanError(file + ": object '" + objectPath + "': " + what);
}

glm::vec3 ReadVec3(const json& v, const std::string& file, const std::string& path, const char* key) {
    if (v.is_number() && std::string_view(key) == "scale") return glm::vec3(v.get<float>());
    if (!v.is_array() || v.size() != 3 || !std::all_of(v.begin(), v.end(), [](const json& e) { return e.is_number(); }))
        Fail(file, path, std::string("field '") + key + "': expected [x, y, z]");
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

int ReadLayer(const json& v, const std::string& file, const std::string& path) {
    if (v.is_number_integer()) {
        int l = v.get<int>();
        if (l < 0 || l > 31) Fail(file, path, "field 'layer': " + std::to_string(l) + " is outside 0..31");
        return l;
    }
    if (v.is_string()) {
        int l = Layers::FromName(v.get<std::string>());
        if (l < 0) Fail(file, path, "field 'layer': no layer named '" + v.get<std::string>() + "'");
        return l;
    }
    Fail(file, path, "field 'layer': expected a layer number or name");
}

// Object properties that both a node and an override may set.
bool ApplyProperty(ObjectPlan::Node& n, const std::string& key, const json& v, const std::string& file, const std::string& path) {
    auto wantBool = [&](bool& out) {
        if (!v.is_boolean()) Fail(file, path, "field '" + key + "': expected true or false");
        out = v.get<bool>();
    };
    auto wantString = [&](std::string& out) {
        if (!v.is_string()) Fail(file, path, "field '" + key + "': expected a string");
        out = v.get<std::string>();
    };
    if (key == "name") wantString(n.name);
    else if (key == "tag") wantString(n.tag);
    else if (key == "layer") n.layer = ReadLayer(v, file, path);
    else if (key == "active") wantBool(n.active);
    else if (key == "persistent") wantBool(n.persistent);
    else if (key == "position") n.position = ReadVec3(v, file, path, "position");
    else if (key == "rotation") n.rotation = QuatFromEuler(ReadVec3(v, file, path, "rotation"));
    else if (key == "scale") n.scale = ReadVec3(v, file, path, "scale");
    else return false;
    return true;
}

void CompileComponent(const json& c, ObjectPlan::ComponentPlan& out, const TypeRegistry& types, const std::string& file,
                      const std::string& path) {
    if (!c.is_object()) Fail(file, path, "a component must be an object with a \"type\"");
    auto t = c.find("type");
    if (t == c.end() || !t->is_string()) Fail(file, path, "a component has no \"type\"");
    const std::string& typeName = t->get_ref<const std::string&>();
    const TypeInfo* info = types.Find(typeName);
    if (!info) Fail(file, path, "unknown component type '" + typeName + "'");
    if (!out.type) out.type = info;
    for (auto it = c.begin(); it != c.end(); ++it) {
        if (it.key() == "type") continue;
        if (it.key() == "enabled") {
            if (!it->is_boolean()) Fail(file, path, "field '" + typeName + ".enabled': expected true or false");
            out.enabled = it->get<bool>();
            continue;
        }
        const FieldInfo* f = info->FindField(it.key());
        if (!f) Fail(file, path, "unknown field '" + typeName + "." + it.key() + "'");
        out.fields.emplace_back(f, *it);
    }
}

}  // namespace

ObjectPlan PlanCompiler::CompileScene(const json& doc, const std::string& file) {
    ObjectPlan plan;
    plan.file = file;
    if (!doc.is_object()) throw PlanError(file + ": a scene must be a JSON object");
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "name" && it.key() != "objects")
            throw PlanError(file + ": unknown scene field '" + it.key() + "'");
    auto objects = doc.find("objects");
    if (objects == doc.end()) return plan;
    if (!objects->is_array()) throw PlanError(file + ": \"objects\" must be a list");
    std::vector<std::string> stack;
    for (const json& node : *objects) CompileNode(node, -1, -1, file, "", plan, stack);
    return plan;
}

ObjectPlan PlanCompiler::CompileTemplate(const json& doc, const std::string& file) {
    ObjectPlan plan;
    plan.file = file;
    std::vector<std::string> stack;
    CompileNode(doc, -1, 0, file, "", plan, stack);
    return plan;
}

void PlanCompiler::CompileNode(const json& node, int parent, int scope, const std::string& file, const std::string& parentPath,
                               ObjectPlan& plan, std::vector<std::string>& stack) {
    if (!node.is_object()) Fail(file, parentPath, "a child object must be a JSON object");
    std::string name = node.value("name", std::string());
    std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    const size_t first = plan.nodes.size();

    auto tmpl = node.find("template");
    if (tmpl != node.end()) {
        if (!tmpl->is_string()) Fail(file, path, "field 'template': expected a template name");
        const std::string& tname = tmpl->get_ref<const std::string&>();
        if (std::find(stack.begin(), stack.end(), tname) != stack.end())
            Fail(file, path, "template '" + tname + "' contains itself");
        std::string error;
        const ObjectPlan* inner = templates_.Plan(tname, &error);
        if (!inner) Fail(file, path, error);
        for (const ObjectPlan::Node& n : inner->nodes) {
            ObjectPlan::Node copy = n;
            copy.parent = n.parent < 0 ? parent : n.parent + static_cast<int>(first);
            copy.scope = n.scope < 0 ? static_cast<int>(first) : n.scope + static_cast<int>(first);
            plan.nodes.push_back(std::move(copy));
        }
        if (name.empty()) path = parentPath.empty() ? plan.nodes[first].name : parentPath + "/" + plan.nodes[first].name;
    } else {
        ObjectPlan::Node n;
        n.parent = parent;
        n.scope = scope;
        n.name = name.empty() ? "GameObject" : name;
        plan.nodes.push_back(std::move(n));
    }
    plan.nodes[first].file = file;
    plan.nodes[first].dataPath = path;

    for (auto it = node.begin(); it != node.end(); ++it) {
        const std::string& key = it.key();
        if (key == "template" || key == "children" || key == "components" || key == "overrides") continue;
        if (!ApplyProperty(plan.nodes[first], key, *it, file, path)) Fail(file, path, "unknown field '" + key + "'");
    }
    if (auto comps = node.find("components"); comps != node.end()) {
        if (!comps->is_array()) Fail(file, path, "field 'components': expected a list");
        for (const json& c : *comps) {
            ObjectPlan::ComponentPlan cp;
            CompileComponent(c, cp, types_, file, path);
            plan.nodes[first].components.push_back(std::move(cp));
        }
    }
    if (auto ov = node.find("overrides"); ov != node.end()) {
        if (tmpl == node.end()) Fail(file, path, "field 'overrides' needs a 'template'");
        if (!ov->is_object()) Fail(file, path, "field 'overrides': expected an object");
        for (auto it = ov->begin(); it != ov->end(); ++it) ApplyOverride(plan, first, it.key(), *it, file, path);
    }
    if (auto kids = node.find("children"); kids != node.end()) {
        if (!kids->is_array()) Fail(file, path, "field 'children': expected a list");
        if (tmpl != node.end()) stack.push_back(tmpl->get<std::string>());
        for (const json& k : *kids) CompileNode(k, static_cast<int>(first), scope, file, path, plan, stack);
        if (tmpl != node.end()) stack.pop_back();
    }
}

// "Child/Grandchild:Type.field" or "Child:property"; no path means the template's root.
void PlanCompiler::ApplyOverride(ObjectPlan& plan, size_t first, const std::string& key, const json& value,
                                 const std::string& file, const std::string& nodePath) {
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
        for (size_t i = idx + 1; i < plan.nodes.size(); ++i)
            if (plan.nodes[i].parent == static_cast<int>(idx) && plan.nodes[i].name == part) { found = i; break; }
        if (found == SIZE_MAX) Fail(file, nodePath, "override '" + key + "': no child '" + target + "' in the template");
        idx = found;
    }
    ObjectPlan::Node& n = plan.nodes[idx];
    auto dot = rest.find('.');
    if (dot == std::string::npos) {
        if (!ApplyProperty(n, rest, value, file, nodePath)) Fail(file, nodePath, "override '" + key + "': unknown property '" + rest + "'");
        return;
    }
    std::string typeName = rest.substr(0, dot), field = rest.substr(dot + 1);
    for (ObjectPlan::ComponentPlan& c : n.components) {
        if (c.type->name != typeName) continue;
        if (field == "enabled") {
            if (!value.is_boolean()) Fail(file, nodePath, "override '" + key + "': expected true or false");
            c.enabled = value.get<bool>();
            return;
        }
        const FieldInfo* f = c.type->FindField(field);
        if (!f) Fail(file, nodePath, "override '" + key + "': unknown field '" + typeName + "." + field + "'");
        c.fields.emplace_back(f, value);
        return;
    }
    Fail(file, nodePath, "override '" + key + "': the object has no '" + typeName + "' component");
}

}  // namespace sky
