#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "Expected.h"

namespace sky {

class GameObject;

// What a field reader knows about where it is, and the references it leaves for later.
class LoadContext {
public:
    std::string file;         // the scene or template file
    std::string objectPath;   // path of the object inside the file
    GameObject* self = nullptr;
    GameObject* batchRoot = nullptr;  // root of the template instance, or null for a scene
    std::vector<GameObject*>* batchRoots = nullptr;  // roots made by a scene load

    // Resolves an object path: "/A/B" from the scene's top, "./x" or "../x" from the object itself,
    // anything else from the root of the file being loaded.
    GameObject* ResolveObject(std::string_view path) const;
    // Runs after every object of the load exists. fix returns Expected<void>, or a text that is
    // empty when all is well.
    template <class F> void Defer(F fix) {
        deferred.push_back([fix = std::move(fix)]() -> Expected<void> {
            auto r = fix();
            if constexpr (std::is_convertible_v<decltype(r), std::string>) {
                if (!std::string(r).empty()) return Problem(std::string(std::move(r)));
                return {};
            } else {
                return r;
            }
        });
    }
    // Checks that a template name exists.
    bool TemplateExists(std::string_view name) const;

    std::vector<std::function<Expected<void>()>> deferred;
};

}  // namespace sky
