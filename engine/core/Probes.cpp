/*
 * Keeps one process-wide table of named callbacks and turns their results into a JSON object on
 * request. Entries whose owner is gone are erased during collection, not when the owner dies.
 */
#include "Probes.h"

#include <map>

namespace sky {
namespace {
struct Entry {
    Ref<Component> owner;
    Probes::Provider provider;
};
std::map<std::string, Entry, std::less<>>& Table() {
    static std::map<std::string, Entry, std::less<>> t;
    return t;
}
}  // namespace

void Probes::Publish(std::string key, Component& owner, Provider provider) {
    // A key already in use gets its owner and provider replaced.
    Table()[std::move(key)] = Entry{Ref<Component>(&owner), std::move(provider)};
}

void Probes::Withdraw(std::string_view key) {
    auto& t = Table();
    if (auto it = t.find(key); it != t.end()) t.erase(it);
}

nlohmann::json Probes::Collect() {
    nlohmann::json out = nlohmann::json::object();
    auto& t = Table();
    for (auto it = t.begin(); it != t.end();) {
        if (!it->second.owner) {
            it = t.erase(it);
            continue;
        }
        // The provider must not withdraw its own key, since the iterator is still needed
        // afterwards.
        out[it->first] = it->second.provider();
        ++it;
    }
    return out;
}

void Probes::Clear() { Table().clear(); }

}  // namespace sky
