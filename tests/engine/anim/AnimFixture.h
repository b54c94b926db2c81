#pragma once
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Harness.h"
#include "anim/Animation.h"
#include "anim/Animator.h"
#include "anim/RegisterAnimTypes.h"
#include "core/Templates.h"
#include "core/TypeRegistry.h"
#include "render/scene/RegisterRenderTypes.h"

namespace sky::test {

// A figure with a body, a leg below the body and a two-part renderer, animated by the
// components given; made from a template, as the game makes its soldiers and helicopters.
class AnimTest : public ::testing::Test {
protected:
    static constexpr float kDt = 0.05f;

    void SetUp() override {
        RegisterRenderTypes(h.engine().types());
        RegisterAnimTypes(h.engine().types());
    }

    // Instantiates the figure; "" or the loader's error.
    std::string Make(const std::string& componentsJson) {
        figure = nullptr;
        anim = nullptr;
        std::string text = R"({"name": "Figure", "components": [)" + componentsJson + R"(,
            {"type": "MeshRenderer", "parts": [{"shape": "Box"}, {"shape": "Box"}]}],
            "children": [{"name": "Body", "position": [0, 1, 0], "children": [{"name": "LegL"}]}]})";
        std::string name = "Figure" + std::to_string(++made_);
        std::string err = h.engine().templates().Define(name, nlohmann::json::parse(text)).message();
        if (!err.empty()) return err;
        auto made = h.engine().templates().Create(name);
        if (!made) return made.message();
        figure = *made;
        anim = figure->GetComponent<Animation>();
        return {};
    }
    // One clip with a single track moving the figure along x from 0 to 10 over a second.
    static std::string SlideClip(const std::string& name, const std::string& wrap) {
        return R"({"name": ")" + name + R"(", "wrap": ")" + wrap +
               R"(", "tracks": [{"property": "position", "keys": [[0, [0, 0, 0]], [1, [10, 0, 0]]]}]})";
    }
    // A clip that holds the figure at x.
    static std::string HoldClip(const std::string& name, float x) {
        std::string v = "[" + std::to_string(x) + ", 0, 0]";
        return R"({"name": ")" + name + R"(", "wrap": "Loop", "length": 1, "tracks": [{"property": "position", "keys": [[0, )" +
               v + "], [1, " + v + "]]}]}";
    }
    float X() const { return figure->localPosition().x; }
    void Run(float seconds) { h.Frames(static_cast<int>(seconds / kDt + 0.5f), kDt); }

    Harness h;
    GameObject* figure = nullptr;
    Animation* anim = nullptr;

private:
    int made_ = 0;
};

}  // namespace sky::test
