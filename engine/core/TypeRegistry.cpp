/*
 * Looks up registered component types by name or C++ type and creates components from them.
 */
#include "TypeRegistry.h"

namespace sky {

const FieldInfo* TypeInfo::FindField(std::string_view field) const {
    for (const FieldInfo& f : fields)
        if (f.name == field) return &f;
    // The result points into the fields vector, so it goes stale when the type is registered again
    // or gains a field.
    return nullptr;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

std::vector<std::string> TypeRegistry::names() const {
    std::vector<std::string> out;
    for (auto& t : types_) out.push_back(t->name);
    return out;
}

std::unique_ptr<Component> TypeRegistry::Make(const TypeInfo& info) const {
    // Empty for a type without a default constructor.
    if (!info.make) return nullptr;
    auto c = info.make();
    c->type_ = &info;
    return c;
}

}  // namespace sky
