/*
 * Loads the scene list from a JSON asset and checks it entry by entry. One pass builds the entries
 * in file order, while two sets remember the indexes and names already used. The first problem
 * ends the load with an error, so a caller gets the whole list or none of it.
 */
#include "SceneCatalog.h"

#include <set>

#include <nlohmann/json.hpp>

#include "core/FieldCodec.h"
#include "core/Resources.h"

sky::Expected<std::vector<sky::SceneEntry>> LoadSceneCatalog() {
    const std::string file = "scenes/scenes.json";
    auto text = sky::Resources::ReadText("scenes/scenes", ".json");
    if (!text) return sky::LoadError{file, {}, {}, text.error().message};
    auto fail = [&](const std::string& where, const std::string& field, const std::string& what) {
        return sky::LoadError{file, where, field, what};
    };
    // With exceptions switched off, malformed JSON comes back as a discarded value, which the next
    // test turns into a load error.
    nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array())
        return fail({}, {}, "expected {\"scenes\": [...]}");
    std::vector<sky::SceneEntry> out;
    std::set<int> indexes;
    std::set<std::string> names;
    for (size_t i = 0; i < doc["scenes"].size(); ++i) {
        const auto& e = doc["scenes"][i];
        std::string where = "scene " + std::to_string(i);
        if (!e.is_object() || !e.contains("index") || !e["index"].is_number() || !e.contains("name") ||
            !e["name"].is_string() || !e.contains("file") || !e["file"].is_string())
            return fail(where, {}, "needs \"index\", \"name\" and \"file\"");
        auto index = sky::codec::ReadWhole<int>(e["index"]);
        // An out of range error passes this test so that the next one can report it with the same
        // 0 to 2147483647 range as a negative index.
        if (!index && index.error().message.find("out of range") == std::string::npos)
            return fail(where, "index", index.error().message);
        if (!index || *index < 0) return fail(where, "index", sky::codec::OutOfRange(e["index"], "0 to 2147483647").message);
        sky::SceneEntry s{*index, e["name"].get<std::string>(), e["file"].get<std::string>()};
        if (!indexes.insert(s.buildIndex).second) return fail(where, "index", "build index " + std::to_string(s.buildIndex) + " is listed twice");
        if (!names.insert(s.name).second) return fail(where, "name", "'" + s.name + "' is listed twice");
        if (!sky::Resources::IsSafeRelative(s.file)) return fail(where, "file", "'" + s.file + "' is outside the assets");
        out.push_back(std::move(s));
    }
    return out;
}
