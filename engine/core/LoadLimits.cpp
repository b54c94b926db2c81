/*
 * Measures JSON nesting with an explicit stack, so a deep document cannot exhaust the call stack
 * while being checked.
 */
#include "LoadLimits.h"

#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace sky {

Expected<void> LoadLimits::CheckDepth(const nlohmann::json& doc, const std::string& file) {
    std::vector<std::pair<const nlohmann::json*, int>> todo{{&doc, 1}};
    while (!todo.empty()) {
        auto [v, depth] = todo.back();
        todo.pop_back();
        if (!v->is_structured()) continue;
        if (depth > kMaxJsonDepth)
            return LoadError{file, {}, {}, "lists and objects nest deeper than " + std::to_string(kMaxJsonDepth) + " levels"};
        // Scalars add no level. The document counts as level 1, so 256 nested lists pass and a
        // 257th fails.
        for (const nlohmann::json& child : *v)
            if (child.is_structured()) todo.emplace_back(&child, depth + 1);
    }
    return {};
}

}  // namespace sky
