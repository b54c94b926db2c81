// Feeds any text to the text table loader. Beyond not crashing, a table it accepts has each
// key once and, written back as JSON, loads again to the same entries in the same order.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "game/localisation/TextTableLoader.h"

using namespace sky;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto table = TextTableLoader::Parse(text, Language::eLanguage::English, "fuzz.json");
    if (!table) {
        if (table.error().file != "fuzz.json" || table.error().message.empty()) __builtin_trap();
        return 0;
    }
    std::unordered_set<std::string> keys;
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const auto& w : table->dictionary) {
        if (!keys.insert(w.key).second) __builtin_trap();
        out[w.key] = w.val;
    }
    auto again = TextTableLoader::Parse(out.dump(), Language::eLanguage::English, "fuzz.json");
    if (!again || again->dictionary.size() != table->dictionary.size()) __builtin_trap();
    for (std::size_t i = 0; i < table->dictionary.size(); ++i)
        if (again->dictionary[i].key != table->dictionary[i].key || again->dictionary[i].val != table->dictionary[i].val)
            __builtin_trap();
    (void)table->GetWord(table->dictionary.empty() ? std::string() : table->dictionary.front().key, nullptr);
    return 0;
}
