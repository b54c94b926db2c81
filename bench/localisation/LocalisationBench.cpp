// Targets: BM_TextTablesLoad (every release table, read and indexed) median <= 2 ms,
// BM_Localize (a key the current language lacks, so through the fallback) median <= 1 us.
#include <benchmark/benchmark.h>

#include "game/localisation/Localization.h"
#include "game/localisation/TextTableLoader.h"
#include "log/Log.h"

namespace sky {
namespace {

void BM_TextTablesLoad(benchmark::State& state) {
    std::size_t entries = 0;
    for (auto _ : state) {
        auto tables = TextTableLoader::LoadDirectory(SKYHOOK_ASSET_DIR "/Text");
        if (!tables) {
            state.SkipWithError(tables.message().c_str());
            return;
        }
        // Cleared for each load, so the counter reports the entries of one load and not the sum
        // over the iterations.
        entries = 0;
        for (Language& t : *tables) {
            // Init runs inside the timed loop, so its cost counts as part of the load.
            t.Init();
            entries += t.dictionary.size();
        }
        benchmark::DoNotOptimize(tables);
    }
    state.counters["entries"] = static_cast<double>(entries);
}
BENCHMARK(BM_TextTablesLoad)->Unit(benchmark::kMillisecond);

void BM_Localize(benchmark::State& state) {
    log::SetConsoleLevel(LogLevel::Error);
    auto tables = TextTableLoader::LoadDirectory(SKYHOOK_ASSET_DIR "/Text");
    if (!tables) {
        state.SkipWithError(tables.message().c_str());
        return;
    }
    // front() and back() need at least one loaded table, and the order LoadDirectory returns
    // decides which languages receive the test entries.
    Language& zh = tables->back();
    zh.dictionary.push_back({"bench_only_english", ""});
    // The literal holds a backslash followed by the letter n, not a line break. Both entries must
    // go in before the tables are moved into loc on the next line.
    tables->front().dictionary.push_back({"bench_only_english", "Line one\\nline two"});
    Localization loc(std::move(*tables), nullptr);
    loc.Start();
    loc.SetLanguage(Language::eLanguage::SimplifiedChinese);
    // Built once outside the loop, so making the string is not timed.
    const std::string key = "bench_only_english";
    for (auto _ : state) benchmark::DoNotOptimize(Localization::Localize(key));
}
BENCHMARK(BM_Localize)->Unit(benchmark::kNanosecond);

}  // namespace
}  // namespace sky

BENCHMARK_MAIN();
