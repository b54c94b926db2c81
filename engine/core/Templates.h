#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "Expected.h"
#include "FieldCodec.h"
#include "ObjectPlan.h"

namespace sky {

class GameObject;

// Object trees described as data (assets/templates/NAME.json), made any number of times.
class Templates {
public:
    // The compiled template, loading it on first use.
    Expected<const ObjectPlan*> Plan(std::string_view name);
    bool Exists(std::string_view name);
    // Registers a template from JSON (tests, generated content).
    Expected<void> Define(std::string name, const nlohmann::json& doc);

    // Makes a copy at a world position and rotation, under parent or at the top.
    Expected<GameObject*> Create(std::string_view name, const glm::vec3& position, const glm::quat& rotation,
                                 GameObject* parent = nullptr);
    // Makes a copy with the template's own pose.
    Expected<GameObject*> Create(std::string_view name, GameObject* parent = nullptr);

    // As Create, for game code that treats a missing part as absent: nullptr, and the error logged.
    GameObject* Instantiate(std::string_view name, const glm::vec3& position, const glm::quat& rotation,
                            GameObject* parent = nullptr);
    GameObject* Instantiate(const TemplateRef& ref, const glm::vec3& position, const glm::quat& rotation,
                            GameObject* parent = nullptr) {
        return Instantiate(ref.name, position, rotation, parent);
    }
    GameObject* Instantiate(std::string_view name, GameObject* parent = nullptr);

    // Builds the plan's objects without adopting them into the scene. On error nothing is left behind.
    static Expected<void> Build(const ObjectPlan& plan, GameObject* parent, std::vector<GameObject*>& roots);

    void Clear();

private:
    Expected<GameObject*> Make(std::string_view name, const glm::vec3* position, const glm::quat* rotation, GameObject* parent);
    std::map<std::string, std::unique_ptr<ObjectPlan>, std::less<>> plans_;
    std::vector<std::string> loading_;
};

}  // namespace sky
