#include "SceneCatalog.h"

#include <set>

#include <nlohmann/json.hpp>

#include "core/Resources.h"

std::optional<std::vector<sky::SceneEntry>> LoadSceneCatalog(std::string* error) {
    const char* file = "scenes/scenes.json";
    auto text = sky::Resources::ReadText("scenes/scenes", ".json", error);
    if (!text) return std::nullopt;
    auto fail = [&](const std::string& what) {
        if (error) *error = std::string(file) + ": " + what;
        return std::nullopt;
    };
    nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array())
        return fail("expected {\"scenes\": [...]}");
    std::vector<sky::SceneEntry> out;
    std::set<int> indexes;
    std::set<std::string> names;
    for (size_t i = 0; i < doc["scenes"].size(); ++i) {
        const auto& e = doc["scenes"][i];
        std::string where = "scene " + std::to_string(i);
        if (!e.is_object() || !e.contains("index") || !e["index"].is_number_integer() || !e.contains("name") ||
            !e["name"].is_string() || !e.contains("file") || !e["file"].is_string())
            return fail(where + ": needs \"index\", \"name\" and \"file\"");
        sky::SceneEntry s{e["index"].get<int>(), e["name"].get<std::string>(), e["file"].get<std::string>()};
        if (!indexes.insert(s.buildIndex).second) return fail(where + ": build index " + std::to_string(s.buildIndex) + " is listed twice");
        if (!names.insert(s.name).second) return fail(where + ": name '" + s.name + "' is listed twice");
        if (!sky::Resources::IsSafeRelative(s.file)) return fail(where + ": file '" + s.file + "' is outside the assets");
        out.push_back(std::move(s));
    }
    return out;
}
