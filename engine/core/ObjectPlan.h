#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "Expected.h"

namespace sky {

struct TypeInfo;
struct FieldInfo;
class TypeRegistry;
class Templates;

// A scene or template compiled from data: flat nodes in creation order, types and fields
// looked up once, nested templates expanded and overrides applied.
struct ObjectPlan {
    struct ComponentPlan {
        const TypeInfo* type = nullptr;
        bool enabled = true;
        std::vector<std::pair<const FieldInfo*, nlohmann::json>> fields;
        // The file each field's value was written in, beside fields: a template root's own fields
        // and the overrides the scene puts on it come from different files.
        std::vector<std::string> fieldFiles;
    };
    struct Node {
        int parent = -1;  // index into nodes, -1 for a root
        int scope = -1;   // root of the template this node came from: relative paths start there
        int depth = 0;    // parents above it
        std::string name;
        std::string tag = "Untagged";
        int layer = 0;
        bool active = true;
        bool persistent = false;
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
        std::vector<ComponentPlan> components;
        std::string file;      // where it was written, for errors
        std::string dataPath;  // object path inside that file
    };
    std::string file;
    std::vector<Node> nodes;
};

// Compiles scene and template JSON into plans. Errors name file, object and field.
class PlanCompiler {
public:
    PlanCompiler(const TypeRegistry& types, Templates& templates) : types_(types), templates_(templates) {}
    // A scene: {"name": ..., "objects": [...]}.
    Expected<ObjectPlan> CompileScene(const nlohmann::json& doc, const std::string& file);
    // A template: one object.
    Expected<ObjectPlan> CompileTemplate(const nlohmann::json& doc, const std::string& file);

private:
    // Compiles the trees under roots in creation order, without recursing on their depth.
    Expected<void> CompileNodes(const std::vector<const nlohmann::json*>& roots, int scope, const std::string& file,
                                ObjectPlan& plan);
    Expected<void> ApplyOverride(ObjectPlan& plan, size_t first, const std::string& key, const nlohmann::json& value,
                                 const std::string& file, const std::string& nodePath);
    const TypeRegistry& types_;
    Templates& templates_;
};

}  // namespace sky
