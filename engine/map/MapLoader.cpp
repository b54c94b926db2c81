/*
 * Converts a Tiled JSON map into the engine's scene JSON, a name and a tree of objects. ToScene
 * parses the text and checks its depth, then a Converter makes two passes over the layers: the
 * first records each object's scene path by id, the second builds the nodes. Between the passes an
 * optional shell template supplies the starting objects, and map properties adjust them. Problems
 * are thrown as MapFailure wherever they are found, so the helpers return only good values, and
 * ToScene turns them into a LoadError.
 */
#include "MapLoader.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <numbers>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "core/Engine.h"
#include "core/LoadLimits.h"
#include "core/ObjectPlan.h"
#include "core/Resources.h"
#include "core/Templates.h"
#include "core/TypeRegistry.h"

namespace sky {
namespace {

using nlohmann::json;

// Thrown inside the converter only; ToScene turns it back into an Expected.
struct MapFailure {
    LoadError error;
};

// A property after Value has converted it, so a colour is already in the engine's order and an
// object reference is already a path.
struct Property {
    std::string name;
    json value;
};
using Properties = std::vector<Property>;

// Holds map pixels with y down as well as game units with y up; ToGame is the step from one to the
// other.
struct Point {
    double x, y;
};

constexpr const char* kObjectProperties[] = {"tag", "layer", "active", "persistent", "rotation", "scale"};

// True for the keys that belong to the object itself and not to a component. Name and position
// count here so that a child's can be overridden; MakeObject refuses them for the map object's own
// properties.
bool IsObjectProperty(std::string_view key) {
    if (key == "name" || key == "position") return true;
    for (const char* p : kObjectProperties)
        if (key == p) return true;
    return false;
}

// Empty steps in front or in the middle are kept, so "a//b" gives "a", "", "b" and callers can
// reject it. A trailing slash adds nothing, and an empty path gives no parts.
std::vector<std::string> SplitPath(std::string_view path) {
    std::vector<std::string> parts;
    while (!path.empty()) {
        size_t slash = path.find('/');
        parts.emplace_back(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return parts;
}

// Proper or touching intersection of segments ab and cd.
bool SegmentsMeet(Point a, Point b, Point c, Point d) {
    // The sign tells on which side of the line o-p the point q lies; zero means on the line.
    auto cross = [](Point o, Point p, Point q) { return (p.x - o.x) * (q.y - o.y) - (p.y - o.y) * (q.x - o.x); };
    // Tests only the bounding box, so it means "on the segment" just when cross has already given
    // zero.
    auto within = [](Point o, Point p, Point q) {
        return std::min(o.x, p.x) <= q.x && q.x <= std::max(o.x, p.x) && std::min(o.y, p.y) <= q.y && q.y <= std::max(o.y, p.y);
    };
    double d1 = cross(c, d, a), d2 = cross(c, d, b), d3 = cross(a, b, c), d4 = cross(a, b, d);
    // A proper crossing has each segment's ends on opposite sides of the other. For (0,0)-(2,2)
    // and (0,2)-(2,0) the four values are -4, 4, 4, -4, so they cross.
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
    // The remaining cases are an end of one segment lying on the other, which also covers
    // overlapping collinear segments.
    return (d1 == 0 && within(c, d, a)) || (d2 == 0 && within(c, d, b)) || (d3 == 0 && within(a, b, c)) ||
           (d4 == 0 && within(a, b, d));
}

// The engine keeps numbers as floats: larger ones would not survive the trip.
bool FitsFloat(const json& v) {
    // The limit of 1e30 lies well inside a float's range of about 3.4e38.
    if (v.is_number_float()) return std::isfinite(v.get<double>()) && std::abs(v.get<double>()) <= 1e30;
    if (v.is_number_integer()) return std::abs(v.get<double>()) <= 1e30;
    // Goes into nested values, so one bad number deep in a parsed JSON property fails the whole
    // property. Text, booleans and null pass.
    if (v.is_array() || v.is_object()) return std::all_of(v.begin(), v.end(), FitsFloat);
    return true;
}

// Used for one map: paths_ is filled by the first pass and must be complete before ReadProperties
// is called.
class Converter {
public:
    Converter(const std::string& file, Templates& templates, const TypeRegistry& types)
        : file_(file), templates_(templates), types_(types) {}

    json Run(const json& map) {
        if (!map.is_object()) Fail("", "", "a map must be a JSON object");
        if (auto t = map.find("type"); t != map.end() && *t != "map") Fail("", "type", "expected \"map\"");
        if (auto o = map.find("orientation"); o != map.end() && *o != "orthogonal") Fail("", "orientation", "only orthogonal maps are read");
        auto layers = map.find("layers");
        if (layers == map.end() || !layers->is_array()) Fail("", "layers", "a map needs a list of layers");
        // Must finish for all layers before any property is read, because Value fails on an object
        // id that is not in paths_ yet. It also makes the checks on layers and objects that
        // AddLayer relies on.
        for (const json& layer : *layers) IndexLayer(layer);

        json objects = json::array();
        std::string shellName;
        Properties mapProps = ReadProperties(map, "");
        // The shell is looked for in a loop of its own, since "shell" may stand after the
        // properties that change its objects.
        for (const Property& p : mapProps) {
            if (p.name != "shell") continue;
            if (!p.value.is_string()) Fail("", "shell", "expected a template name");
            shellName = p.value.get<std::string>();
            objects = ShellObjects(shellName);
        }
        for (const Property& p : mapProps)
            if (p.name != "shell") ApplyToShell(objects, shellName, p);
        // Layers come after the shell, so they can put objects under the shell's own nodes.
        for (const json& layer : *layers) AddLayer(layer, objects);
        // The scene is named after the file without folder or extension: "maps/cave.tmj" gives
        // "cave".
        return json{{"name", std::filesystem::path(file_).stem().string()}, {"objects", std::move(objects)}};
    }

private:
    // Never returns, which is why callers use a value right after the check that guards it, and
    // why Value can end in a call to it.
    [[noreturn]] void Fail(std::string object, std::string field, std::string message) const {
        throw MapFailure{{file_, std::move(object), std::move(field), std::move(message)}};
    }

    // Null when the key is missing or holds no string. The pointer leads into the JSON value
    // itself, so it is good only while that value stays in place.
    static const std::string* StringAt(const json& o, const char* key) {
        auto it = o.find(key);
        return it != o.end() && it->is_string() ? &it->get_ref<const std::string&>() : nullptr;
    }
    // A missing key gives the fallback, but a key with a wrong type or a number beyond the float
    // limit is an error.
    double Number(const json& o, const char* key, const std::string& where, double fallback = 0.0) const {
        auto it = o.find(key);
        if (it == o.end()) return fallback;
        if (!it->is_number()) Fail(where, key, "expected a number");
        if (!FitsFloat(*it)) Fail(where, key, "the number is out of range");
        return it->get<double>();
    }
    bool Flag(const json& o, const char* key, const std::string& where) const {
        auto it = o.find(key);
        if (it == o.end()) return false;
        if (!it->is_boolean()) Fail(where, key, "expected true or false");
        return it->get<bool>();
    }
    std::string Text(const json& o, const char* key, const std::string& where) const {
        auto it = o.find(key);
        if (it == o.end()) return {};
        if (!it->is_string()) Fail(where, key, "expected a string");
        return it->get<std::string>();
    }

    static std::string LayerName(const json& layer) {
        const std::string* n = StringAt(layer, "name");
        return n ? *n : std::string();
    }
    // Tiled 1.8 writes an object's class as "type", 1.9 and later as "class".
    std::string ClassOf(const json& obj, const std::string& where) const {
        // Either key alone is enough, and both together must agree; neither gives an empty class.
        std::string type = Text(obj, "type", where), cls = Text(obj, "class", where);
        if (!type.empty() && !cls.empty() && type != cls) Fail(where, "class", "class '" + cls + "' and type '" + type + "' differ");
        return cls.empty() ? type : cls;
    }
    // Names the object in error messages: "Enemies/Bat", or "Enemies/#12" when it has no name. It
    // must cope with a missing or odd id, since IndexLayer calls it before checking the id.
    std::string Where(const std::string& layer, const json& obj) const {
        const std::string* name = StringAt(obj, "name");
        if (name && !name->empty()) return layer + "/" + *name;
        auto id = obj.find("id");
        return layer + "/#" + (id != obj.end() && id->is_number_integer() ? std::to_string(id->get<long long>()) : "?");
    }

    // The nodes check lets callers read nodes[0] freely. The returned reference is used after the
    // local handle is gone, so the plan must be kept alive behind templates_.
    const ObjectPlan& PlanFor(const std::string& cls, const std::string& where) {
        if (!Resources::IsSafeRelative(cls) || !templates_.Exists(cls)) Fail(where, "class", "unknown class '" + cls + "' (no such template)");
        auto plan = templates_.Plan(cls);
        if (!plan) Fail(where, "class", "class '" + cls + "': " + plan.message());
        if ((*plan)->nodes.empty()) Fail(where, "class", "class '" + cls + "': the template is empty");
        return **plan;
    }

    // The path of the object a layer's objects go under: its "parent" property, else its name.
    std::vector<std::string> ParentOf(const json& layer) {
        const std::string name = LayerName(layer);
        std::optional<std::string> parent;
        // Reads the raw list instead of calling ReadProperties: IndexLayer comes here while paths_
        // is still filling, and an object reference on the layer would fail then.
        if (auto props = layer.find("properties"); props != layer.end() && props->is_array())
            for (const json& p : *props)
                if (p.is_object() && p.value("name", json()) == "parent") {
                    const std::string* v = StringAt(p, "value");
                    if (!v) Fail(name, "parent", "expected an object path");
                    parent = *v;
                }
        std::string path = parent ? *parent : name;
        // An empty result means the top of the scene. "/World/Bats" and "World/Bats" both give
        // "World", "Bats".
        if (path == "/") return {};
        if (!path.empty() && path.front() == '/') path.erase(0, 1);
        std::vector<std::string> parts = SplitPath(path);
        // Reached when the layer has no name and no parent property, or when that property is
        // empty.
        if (parts.empty()) Fail(name, "parent", "a layer needs a name or a \"parent\" (\"/\" for the top)");
        for (const std::string& p : parts)
            if (p.empty()) Fail(name, "parent", "'" + path + "' has an empty step");
        return parts;
    }

    // First pass: every object's scene path by id, for object properties.
    void IndexLayer(const json& layer) {
        if (!layer.is_object()) Fail("", "layers", "a layer must be a JSON object");
        const std::string name = LayerName(layer);
        const std::string type = Text(layer, "type", name);
        // Tile, image and group layers stop the load; they are not skipped silently.
        if (type != "objectgroup") Fail(name, "type", "only object layers are read, not a '" + type + "' layer");
        std::string base;
        // Each step gets a leading slash, so a layer under World/Bats has the base "/World/Bats"
        // and the top level has an empty one.
        for (const std::string& p : ParentOf(layer)) base += "/" + p;
        auto objs = layer.find("objects");
        if (objs == layer.end()) return;
        if (!objs->is_array()) Fail(name, "objects", "expected a list");
        for (const json& obj : *objs) {
            if (!obj.is_object()) Fail(name, "objects", "an object must be a JSON object");
            const std::string where = Where(name, obj);
            auto id = obj.find("id");
            if (id == obj.end() || !id->is_number_integer()) Fail(where, "id", "expected an integer");
            std::string objName = Text(obj, "name", where);
            // Paths are joined with slashes, so a slash inside a name would read as one more
            // level.
            if (objName.find('/') != std::string::npos) Fail(where, "name", "a name cannot hold '/'");
            // An unnamed object is recorded under the name it will end up with: that of its
            // template's root, or "GameObject". NodeName follows the same rule, and the two must
            // stay in step.
            if (objName.empty()) {
                std::string cls = ClassOf(obj, where);
                objName = cls.empty() ? "GameObject" : PlanFor(cls, where).nodes[0].name;
            }
            // emplace leaves an existing entry alone and reports it, which is how a repeated id is
            // found.
            if (!paths_.emplace(id->get<long long>(), base + "/" + objName).second)
                Fail(where, "id", "id " + std::to_string(id->get<long long>()) + " is used twice");
        }
    }

    // Checks a property against its declared Tiled type and returns the form the scene uses. The
    // name is only for messages.
    json Value(const std::string& type, const json& v, const std::string& where, const std::string& name) const {
        if (type == "string" || type == "file") {
            if (!v.is_string()) Fail(where, name, "expected a string");
            const std::string& s = v.get_ref<const std::string&>();
            size_t first = s.find_first_not_of(" \t\r\n");
            // Lists and objects are written in the map as text: "[1, 2, 3]" becomes an array of
            // three numbers. Text that merely begins with a bracket must therefore be valid JSON
            // too. A "file" value is never parsed.
            if (type == "string" && first != std::string::npos && (s[first] == '[' || s[first] == '{')) {
                json parsed = json::parse(s, nullptr, false);
                if (parsed.is_discarded()) Fail(where, name, "not valid JSON");
                // Before anything copies it: copying a value recurses on its depth.
                if (auto depth = LoadLimits::CheckDepth(parsed, file_); !depth) Fail(where, name, depth.error().message);
                return parsed;
            }
            return v;
        }
        if (type == "int") {
            if (!v.is_number_integer()) Fail(where, name, "expected an integer");
            return v;
        }
        if (type == "float") {
            if (!v.is_number()) Fail(where, name, "expected a number");
            return v;
        }
        if (type == "bool") {
            if (!v.is_boolean()) Fail(where, name, "expected true or false");
            return v;
        }
        if (type == "color") {
            // Tiled writes #AARRGGBB; the engine reads #RRGGBB or #RRGGBBAA.
            if (!v.is_string()) Fail(where, name, "expected a colour");
            const std::string& s = v.get_ref<const std::string&>();
            // Seven characters means there is no alpha, so the order is already right.
            if (s.size() == 7 && s[0] == '#') return s;
            if (s.size() != 9 || s[0] != '#') Fail(where, name, "expected a colour #AARRGGBB");
            std::string alpha = s.substr(1, 2);
            // Moves alpha to the end and drops it when opaque: "#80102030" becomes "#10203080" and
            // "#ff102030" becomes "#102030".
            return "#" + s.substr(3) + (alpha == "ff" || alpha == "FF" ? "" : alpha);
        }
        if (type == "object") {
            if (!v.is_number_integer()) Fail(where, name, "expected an object id");
            auto it = paths_.find(v.get<long long>());
            if (it == paths_.end()) Fail(where, name, "refers to no object (id " + v.dump() + ")");
            // The reference leaves as a scene path such as "/World/Bats/Bat".
            return it->second;
        }
        Fail(where, name, "properties of type '" + type + "' are not read");
    }

    // Reads the "properties" list of a map, layer or object in its order; a missing list gives no
    // properties.
    Properties ReadProperties(const json& holder, const std::string& where) const {
        Properties out;
        auto it = holder.find("properties");
        if (it == holder.end()) return out;
        if (!it->is_array()) Fail(where, "properties", "expected a list");
        for (const json& p : *it) {
            const std::string* name = p.is_object() ? StringAt(p, "name") : nullptr;
            if (!name || name->empty() || !p.contains("value")) Fail(where, "properties", "a property needs a \"name\" and a \"value\"");
            // Without a type the property counts as a string.
            const std::string type = p.contains("type") ? Text(p, "type", where) : "string";
            json value = Value(type, p["value"], where, *name);
            // Runs on the converted value, so numbers inside a string that was parsed as JSON are
            // checked as well.
            if (!FitsFloat(value)) Fail(where, *name, "a number is out of range");
            for (Property& q : out)
                if (q.name == *name) Fail(where, *name, "set twice");
            out.push_back({*name, std::move(value)});
        }
        return out;
    }

    // "" when key names a property or field the class has; else why not.
    std::string CheckOverride(const ObjectPlan& plan, const std::string& key) const {
        std::string target, rest = key;
        // For "Arm/Hand:Sprite.color" the target is "Arm/Hand" and the rest "Sprite.color".
        // Without a colon the target stays empty and the walk below stays at the root, node 0.
        if (size_t colon = key.find(':'); colon != std::string::npos) {
            target = key.substr(0, colon);
            rest = key.substr(colon + 1);
            if (target.empty()) return "no object before ':'";
        }
        int idx = 0;
        for (const std::string& part : SplitPath(target)) {
            int found = -1;
            // Starting at idx + 1 counts on the plan listing every parent before its children. The
            // first child with the name wins.
            for (size_t i = static_cast<size_t>(idx) + 1; i < plan.nodes.size(); ++i)
                if (plan.nodes[i].parent == idx && plan.nodes[i].name == part) {
                    found = static_cast<int>(i);
                    break;
                }
            if (found < 0) return "no child '" + target + "' in the class";
            idx = found;
        }
        const size_t dot = rest.find('.');
        // Without a dot the key can only be a property of the object, such as "tag".
        if (dot == std::string::npos) return IsObjectProperty(rest) ? "" : "unknown property '" + rest + "'";
        const std::string typeName = rest.substr(0, dot), field = rest.substr(dot + 1);
        for (const ObjectPlan::ComponentPlan& c : plan.nodes[idx].components) {
            // The first component of the type decides, so a further one of the same type is not
            // looked at.
            if (c.type->name != typeName) continue;
            // "enabled" is accepted for every component without asking FindField for it.
            if (field == "enabled" || c.type->FindField(field)) return "";
            return "unknown field '" + rest + "'";
        }
        return "the object has no '" + typeName + "' component";
    }

    // Reads the template file itself and not its plan, because the children are wanted as editable
    // JSON that map properties and layers can change.
    json ShellObjects(const std::string& shell) {
        if (!Resources::IsSafeRelative(shell)) Fail("", "shell", "no shell template '" + shell + "'");
        auto text = Resources::ReadText("templates/" + shell, ".json");
        if (!text) Fail("", "shell", "no shell template '" + shell + "' (" + text.message() + ")");
        json doc = json::parse(*text, nullptr, false);
        // The depth check stands before the return, which copies the children.
        if (auto depth = LoadLimits::CheckDepth(doc, file_); !depth)
            Fail("", "shell", "shell '" + shell + "': " + depth.error().message);
        // find is called only on an object; for other documents kids is the end iterator and the
        // next test reports it.
        auto kids = doc.is_object() ? doc.find("children") : doc.end();
        if (doc.is_discarded() || !doc.is_object() || kids == doc.end() || !kids->is_array())
            Fail("", "shell", "shell '" + shell + "' must be an object whose \"children\" become the scene's top objects");
        for (const json& k : *kids)
            if (!k.is_object()) Fail("", "shell", "shell '" + shell + "': every child must be an object");
        return *kids;
    }

    // The name a node will have in the scene: its own, else that of its template's root, else
    // "GameObject". A template without a usable plan gives an empty name.
    std::string NodeName(const json& node) {
        if (const std::string* n = StringAt(node, "name")) return *n;
        if (const std::string* t = StringAt(node, "template")) {
            auto plan = templates_.Plan(*t);
            return plan && !(*plan)->nodes.empty() ? (*plan)->nodes[0].name : std::string();
        }
        return "GameObject";
    }

    // Returns the first match, or null. The pointer leads into the list, so adding to that list
    // can make it stale.
    json* FindChild(json& list, const std::string& name) {
        if (!list.is_array()) return nullptr;
        for (json& k : list)
            if (NodeName(k) == name) return &k;
        return nullptr;
    }

    // A map property "Object/Child:Type.field" sets a field of one of the shell's objects.
    void ApplyToShell(json& objects, const std::string& shell, const Property& p) {
        const size_t colon = p.name.find(':');
        // A colon at the front is refused as well, which leaves at least one step, so path[0]
        // below exists.
        if (colon == std::string::npos || colon == 0)
            Fail("", p.name, "a map property other than \"shell\" sets a shell object's field: \"Object:Type.field\"");
        std::vector<std::string> path = SplitPath(p.name.substr(0, colon));
        const std::string rest = p.name.substr(colon + 1);
        json* node = FindChild(objects, path[0]);
        if (!node) Fail("", p.name, "the shell '" + shell + "' has no object '" + path[0] + "'");
        // A node made from a template has its children in the template and not in this JSON, so
        // the change is stored as an override. With Player as the template node,
        // "Player/Arm:Sprite.color" becomes the key "Arm:Sprite.color".
        if (const std::string* t = StringAt(*node, "template")) {
            std::string sub;
            for (size_t i = 1; i < path.size(); ++i) sub += (sub.empty() ? "" : "/") + path[i];
            const std::string key = sub.empty() ? rest : sub + ":" + rest;
            if (std::string why = CheckOverride(PlanFor(*t, path[0]), key); !why.empty()) Fail("", p.name, why);
            (*node)["overrides"][key] = p.value;
            return;
        }
        // A node written out in the shell holds its children here, so the path is followed and the
        // value is written in place.
        for (size_t i = 1; i < path.size(); ++i) {
            auto kids = node->find("children");
            json* next = kids == node->end() ? nullptr : FindChild(*kids, path[i]);
            if (!next) Fail("", p.name, "the shell '" + shell + "' has no object '" + p.name.substr(0, colon) + "'");
            node = next;
        }
        const size_t dot = rest.find('.');
        if (dot == std::string::npos) {
            if (!IsObjectProperty(rest)) Fail("", p.name, "unknown property '" + rest + "'");
            (*node)[rest] = p.value;
            return;
        }
        const std::string typeName = rest.substr(0, dot), field = rest.substr(dot + 1);
        // No plan describes a written-out node, so the type registry says whether the component
        // type and field exist.
        const TypeInfo* info = types_.Find(typeName);
        if (!info) Fail("", p.name, "unknown component type '" + typeName + "'");
        if (field != "enabled" && !info->FindField(field)) Fail("", p.name, "unknown field '" + rest + "'");
        // The field is set in the first component of that type; the property never adds a
        // component.
        if (auto comps = node->find("components"); comps != node->end() && comps->is_array())
            for (json& c : *comps)
                if (c.is_object() && c.value("type", json()) == typeName) {
                    c[field] = p.value;
                    return;
                }
        Fail("", p.name, "the object has no '" + typeName + "' component");
    }

    // Finds the list that a layer's objects go into, creating the missing steps. On an empty scene
    // "World", "Bats" makes two bare nodes, and a later layer with the same path finds them again.
    // An empty path gives the top list.
    json& ChildrenOf(json& objects, const std::vector<std::string>& path) {
        json* list = &objects;
        for (const std::string& part : path) {
            json* node = FindChild(*list, part);
            if (!node) {
                list->push_back(json{{"name", part}});
                // The address is taken after push_back, which may have moved the list's elements.
                node = &list->back();
            }
            if (!node->contains("children")) (*node)["children"] = json::array();
            list = &(*node)["children"];
            if (!list->is_array()) Fail(part, "children", "expected a list");
        }
        return *list;
    }

    void AddLayer(const json& layer, json& objects) {
        const std::string name = LayerName(layer);
        Properties defaults = ReadProperties(layer, name);
        double z = 0.0;
        // "z" and "parent" steer the layer itself. They are taken out here, otherwise every object
        // would get them as defaults and be checked for properties of those names.
        for (auto it = defaults.begin(); it != defaults.end();) {
            if (it->name == "z") {
                if (!it->value.is_number()) Fail(name, "z", "expected a number");
                z = it->value.get<double>();
            }
            it = it->name == "z" || it->name == "parent" ? defaults.erase(it) : it + 1;
        }
        const Point offset{Number(layer, "offsetx", name), Number(layer, "offsety", name)};
        // Runs before the check for objects, so a layer without any still creates its parent
        // nodes.
        json& children = ChildrenOf(objects, ParentOf(layer));
        auto objs = layer.find("objects");
        if (objs == layer.end()) return;
        // Uses the entries without testing them, as IndexLayer has already made sure this is a
        // list of objects.
        for (const json& obj : *objs) children.push_back(MakeObject(obj, name, defaults, z, offset));
    }

    // Adding 0.0 turns a negative zero into plain zero; without it a y of 0 would come out as
    // -0.0.
    static Point ToGame(Point p) { return {p.x / MapLoader::kPixelsPerUnit + 0.0, -p.y / MapLoader::kPixelsPerUnit + 0.0}; }

    // Returns the polygon in game units with the object's position and rotation worked into every
    // point. Either winding is accepted, but repeated points, a zero area and crossing edges are
    // errors.
    std::vector<Point> Outline(const json& obj, Point origin, double rotation, const std::string& where) const {
        const json& poly = obj["polygon"];
        if (!poly.is_array() || poly.size() < 3) Fail(where, "polygon", "a polygon needs at least three points");
        const double c = std::cos(rotation * std::numbers::pi / 180.0), s = std::sin(rotation * std::numbers::pi / 180.0);
        std::vector<Point> pts;
        for (const json& p : poly) {
            if (!p.is_object() || !p.contains("x") || !p.contains("y") || !p["x"].is_number() || !p["y"].is_number())
                Fail(where, "polygon", "every point needs a numeric x and y");
            if (!FitsFloat(p)) Fail(where, "polygon", "a point is out of range");
            Point local{p["x"].get<double>(), p["y"].get<double>()};
            // Turns the point about the object's origin while y still points down, so positive
            // angles go clockwise. At 90 degrees (10, 0) becomes (0, 10), which is below the
            // origin.
            if (rotation != 0.0) local = {local.x * c - local.y * s, local.x * s + local.y * c};
            pts.push_back(ToGame({origin.x + local.x, origin.y + local.y}));
        }
        const size_t n = pts.size();
        double area = 0.0;
        for (size_t i = 0; i < n; ++i) {
            // The modulo makes the last point pair up with the first, so the closing edge is
            // tested too.
            const Point a = pts[i], b = pts[(i + 1) % n];
            if (!std::isfinite(a.x) || !std::isfinite(a.y)) Fail(where, "polygon", "a point is out of range");
            if (a.x == b.x && a.y == b.y) Fail(where, "polygon", "point " + std::to_string(i) + " repeats the next one");
            // Sums up twice the signed area. The sign only tells the winding, so just an exact
            // zero is refused, as with points all on one line.
            area += a.x * b.y - b.x * a.y;
        }
        if (area == 0.0) Fail(where, "polygon", "the outline encloses no area");
        for (size_t i = 0; i < n; ++i)
            for (size_t j = i + 2; j < n; ++j) {
                if (i == 0 && j == n - 1) continue;  // neighbours through the closing edge
                if (SegmentsMeet(pts[i], pts[(i + 1) % n], pts[j], pts[(j + 1) % n]))
                    Fail(where, "polygon", "edges " + std::to_string(i) + " and " + std::to_string(j) + " cross");
            }
        return pts;
    }

    // The latest value of each field of each of the class root's components.
    static std::vector<std::pair<std::string, std::map<std::string, json>>> RootFields(const ObjectPlan& plan) {
        std::vector<std::pair<std::string, std::map<std::string, json>>> out;
        for (const ObjectPlan::ComponentPlan& c : plan.nodes[0].components) {
            std::map<std::string, json> fields;
            // A later entry for the same field replaces an earlier one, so the map ends with the
            // value that counts.
            for (const auto& [f, v] : c.fields) fields[f->name] = v;
            out.emplace_back(c.type->name, std::move(fields));
        }
        return out;
    }

    // A polygon's outline replaces the root's "points" fields and the outlines of its parts.
    void FillOutline(const ObjectPlan& plan, const std::vector<Point>& pts, json& overrides, const std::string& cls,
                     const std::string& where) {
        json outline = json::array();
        for (const Point& p : pts) outline.push_back({p.x, p.y});
        bool filled = false;
        for (auto& [type, fields] : RootFields(plan)) {
            // Only fields listed in the plan for the root's components are found; the shape cannot
            // reach child nodes.
            if (fields.count("points")) {
                overrides[type + ".points"] = outline;
                filled = true;
            }
            auto parts = fields.find("parts");
            if (parts == fields.end() || !parts->second.is_array()) continue;
            // The override carries the whole parts list, so it starts from a copy of the class's
            // own and changes only the outlines, keeping the other members.
            json copy = parts->second;
            bool any = false;
            for (json& part : copy)
                if (part.is_object() && part.contains("outline")) {
                    part["outline"] = outline;
                    any = true;
                }
            if (any) overrides[type + ".parts"] = std::move(copy);
            filled = filled || any;
        }
        // A class with nowhere to put the outline is an error, so a drawn shape is never lost
        // silently.
        if (!filled) Fail(where, "polygon", "class '" + cls + "' takes no outline (no \"points\" or part \"outline\" on its root)");
    }

    // A rectangle's width and height replace x and y of the root's "size" fields.
    void FillSize(const ObjectPlan& plan, double w, double h, json& overrides, const std::string& cls, const std::string& where) {
        bool filled = false;
        for (auto& [type, fields] : RootFields(plan)) {
            auto size = fields.find("size");
            if (size == fields.end() || !size->second.is_array() || size->second.size() != 3) continue;
            // Depth stays as the class has it. At 100 pixels per unit, a 200 by 100 rectangle
            // turns [1, 1, 5] into [2, 1, 5].
            json v = size->second;
            v[0] = w / MapLoader::kPixelsPerUnit;
            v[1] = h / MapLoader::kPixelsPerUnit;
            overrides[type + ".size"] = std::move(v);
            filled = true;
        }
        if (!filled) Fail(where, "width", "class '" + cls + "' takes no size (no [x, y, z] \"size\" on its root)");
    }

    // Builds the scene node for one map object. Its z parameter is a copy, so an object's own "z"
    // does not carry over to the next one. Placement comes from the shape, and the other
    // properties become overrides, or direct members when there is no class.
    json MakeObject(const json& obj, const std::string& layer, const Properties& defaults, double z, Point offset) {
        const std::string where = Where(layer, obj);
        for (const char* unread : {"gid", "text", "polyline", "template"})
            if (obj.contains(unread)) Fail(where, unread, std::string("'") + unread + "' objects are not read");
        if (Flag(obj, "ellipse", where)) Fail(where, "ellipse", "ellipses are not read; use a rectangle");
        const std::string name = Text(obj, "name", where);
        const std::string cls = ClassOf(obj, where);
        const Point at{Number(obj, "x", where) + offset.x, Number(obj, "y", where) + offset.y};
        const double w = Number(obj, "width", where), h = Number(obj, "height", where);
        const double rotation = Number(obj, "rotation", where);
        // The position is a sum with the layer's offset, so it is tested again after the adding.
        if (!std::isfinite(at.x) || !std::isfinite(at.y) || !std::isfinite(w) || !std::isfinite(h) || !std::isfinite(rotation))
            Fail(where, "x", "a number is out of range");
        if (w < 0 || h < 0) Fail(where, "width", "a size cannot be negative");

        Properties props = defaults;
        for (Property& p : ReadProperties(obj, where)) {
            // The object's own property takes the place of a layer default with the same name;
            // others are added at the end.
            auto same = std::find_if(props.begin(), props.end(), [&](const Property& q) { return q.name == p.name; });
            if (same != props.end()) *same = std::move(p);
            else props.push_back(std::move(p));
        }
        for (auto it = props.begin(); it != props.end();) {
            if (it->name != "z") {
                ++it;
                continue;
            }
            if (!it->value.is_number()) Fail(where, "z", "expected a number");
            z = it->value.get<double>();
            it = props.erase(it);
        }

        json node = json::object();
        const ObjectPlan* plan = nullptr;
        if (!cls.empty()) {
            // Kept as a pointer so that null can mean "no class" in the checks below.
            plan = &PlanFor(cls, where);
            node["template"] = cls;
        }
        if (!name.empty()) node["name"] = name;

        json shaped = json::object();  // fields the shape sets
        const bool polygon = obj.contains("polygon");
        // An object with no size counts as a point even without the flag. With only one side at
        // zero it is still a rectangle.
        const bool point = Flag(obj, "point", where) || (w == 0 && h == 0);
        // Stays at zero for a polygon, whose points already contain its position; setting it as
        // well would move the shape twice.
        Point pos{0, 0};
        if (polygon) {
            std::vector<Point> pts = Outline(obj, at, rotation, where);
            if (!plan) Fail(where, "class", "a polygon needs a class that takes an outline");
            FillOutline(*plan, pts, shaped, cls, where);
        } else if (point) {
            pos = ToGame(at);
        } else {
            const double c = std::cos(rotation * std::numbers::pi / 180.0), s = std::sin(rotation * std::numbers::pi / 180.0);
            // Tiled turns a rectangle about its top-left corner, while the node sits at the
            // centre, so half the size is rotated and added. At (100, 100), 40 by 20 gives (120,
            // 110) unturned and (90, 120) at 90 degrees, before ToGame.
            pos = ToGame({at.x + (w / 2) * c - (h / 2) * s, at.y + (w / 2) * s + (h / 2) * c});
            if (!plan) Fail(where, "class", "a rectangle needs a class that takes a size");
            FillSize(*plan, w, h, shaped, cls, where);
        }
        node["position"] = {pos.x, pos.y, z};
        // The sign changes because flipping y turns clockwise into counterclockwise. A polygon
        // gets no rotation, as Outline has already applied it.
        if (!polygon && rotation != 0.0) node["rotation"] = {0.0, 0.0, -rotation + 0.0};

        // A copy, so that shaped keeps only the shape's fields for the conflict test in the loop.
        json overrides = shaped;
        for (const Property& p : props) {
            if (p.name == "position" || p.name == "name")
                Fail(where, p.name, "set by the object itself in the map, not by a property");
            if (p.name == "rotation" && node.contains("rotation")) Fail(where, p.name, "the object is turned in the map already");
            // Catches a property such as "Box.size" on a rectangle that has just filled that
            // field. Layer defaults are caught in the same way.
            if (shaped.contains(p.name)) Fail(where, p.name, "set by the object's shape");
            if (!plan) {
                if (!IsObjectProperty(p.name))
                    Fail(where, p.name, "an object without a class takes only tag, layer, active, persistent, rotation and scale");
                // With no template there is nothing to override, so the value goes straight onto
                // the node.
                node[p.name] = p.value;
                continue;
            }
            if (std::string why = CheckOverride(*plan, p.name); !why.empty()) Fail(where, p.name, why);
            overrides[p.name] = p.value;
        }
        if (!overrides.empty()) node["overrides"] = std::move(overrides);
        return node;
    }

    // These three are references, so the converter must not outlive what it was given; ToScene
    // uses it within a single expression.
    const std::string& file_;
    Templates& templates_;
    const TypeRegistry& types_;
    // Object id to scene path, written only by IndexLayer.
    std::map<long long, std::string> paths_;
};

}  // namespace

// Returns the scene or the first error found, with no partial result.
Expected<nlohmann::json> MapLoader::ToScene(std::string_view text, const std::string& file, Templates& templates,
                                            const TypeRegistry& types) {
    json map = json::parse(text, nullptr, false);
    if (map.is_discarded()) return LoadError{file, "", "", "not valid JSON"};
    // Comes before the converter, whose FitsFloat and copies recurse as deep as the value goes.
    if (auto depth = LoadLimits::CheckDepth(map, file); !depth) return depth.error();
    try {
        return Converter(file, templates, types).Run(map);
    } catch (const MapFailure& f) {
        // Already names the file, object and field, so it is passed on unchanged.
        return f.error;
    } catch (const json::exception& e) {
        // A JSON access of the wrong type that no check caught earlier ends here, so only the file
        // can be named.
        return LoadError{file, "", "", std::string("unexpected value: ") + e.what()};
    }
}

void MapLoader::Install(Engine& engine) {
    // The reader holds a reference to the engine and asks for its templates and types at each
    // load, so it must not be called once the engine is gone.
    engine.SetSceneReader(".tmj", [&engine](std::string_view text, const std::string& file) {
        return ToScene(text, file, engine.templates(), engine.types());
    });
}

}  // namespace sky
