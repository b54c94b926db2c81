#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "FieldCodec.h"
#include "ObjectPlan.h"

namespace sky {

class GameObject;

// Object trees described as data (assets/templates/NAME.json), made any number of times.
class Templates {
public:
    // The compiled template, loading it on first use; nullptr with an error if it cannot be had.
    const ObjectPlan* Plan(std::string_view name, std::string* error = nullptr);
    bool Exists(std::string_view name);
    // Registers a template from JSON text (tests, generated content). Returns "" or the error.
    std::string Define(std::string name, const nlohmann::json& doc);

    // Makes a copy at a world position and rotation, under parent or at the top.
    // Returns nullptr (and logs the error) when the template is missing or bad.
    GameObject* Instantiate(std::string_view name, const glm::vec3& position, const glm::quat& rotation,
                            GameObject* parent = nullptr, std::string* error = nullptr);
    GameObject* Instantiate(const TemplateRef& ref, const glm::vec3& position, const glm::quat& rotation,
                            GameObject* parent = nullptr, std::string* error = nullptr) {
        return Instantiate(ref.name, position, rotation, parent, error);
    }
    // Makes a copy with the template's own pose.
    GameObject* Instantiate(std::string_view name, GameObject* parent = nullptr, std::string* error = nullptr);

    // Builds the plan's objects without adopting them into the scene. On error nothing is left behind.
    static bool Build(const ObjectPlan& plan, GameObject* parent, std::vector<GameObject*>& roots, std::string& error);

    void Clear();

private:
    const ObjectPlan* PlanOrLog(std::string_view name, std::string* error);
    GameObject* Make(const ObjectPlan& plan, const glm::vec3* position, const glm::quat* rotation, GameObject* parent,
                     std::string* error);
    std::map<std::string, std::unique_ptr<ObjectPlan>, std::less<>> plans_;
    std::vector<std::string> loading_;
};

}  // namespace sky
