/*
 * Turns a path written in a scene or template file into an object, choosing the starting point
 * from the path's first characters.
 */
#include "LoadContext.h"

#include "Engine.h"
#include "GameObject.h"
#include "Templates.h"

namespace sky {

GameObject* LoadContext::ResolveObject(std::string_view path) const {
    if (path.empty()) return nullptr;
    if (path.front() == '/') {
        std::string_view rest = path.substr(1);
        size_t slash = rest.find('/');
        std::string_view first = rest.substr(0, slash);
        std::string_view tail = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
        // Roots made by this load win over objects of the same name that the engine would find.
        // With no tail, Find returns the root itself.
        if (batchRoots)
            for (GameObject* r : *batchRoots)
                if (r->name() == first) return r->Find(tail);
        return Engine::Instance().Find(path);
    }
    if (path.rfind("./", 0) == 0 || path.rfind("..", 0) == 0 || path == ".") return self ? self->Find(path) : nullptr;
    if (batchRoot) {
        // Relative to the template's root: the first part may name the root itself.
        if (GameObject* o = batchRoot->Find(path)) return o;
        return nullptr;
    }
    // In a scene load, "A/B" is looked up as "/A/B".
    return ResolveObject("/" + std::string(path));
}

bool LoadContext::TemplateExists(std::string_view name) const { return Engine::Instance().templates().Exists(name); }

}  // namespace sky
