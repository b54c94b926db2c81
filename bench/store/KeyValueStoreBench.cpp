// What a save costs: the game flushes after a mission and on settings changes, so a flush
// must stay well inside a frame; reads happen at scene start.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "store/KeyValueStore.h"

namespace {

// The process id in the folder name keeps two runs at the same time apart. The file has that
// folder to itself, so callers clean up by removing its parent path.
std::filesystem::path BenchFile() {
    auto dir = std::filesystem::temp_directory_path() / ("skyhook_store_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir / "prefs.db";
}

void BM_FlushSaveDocument(benchmark::State& state) {
    const auto file = BenchFile();
    auto store = sky::KeyValueStore::Open(file);
    const std::string save(static_cast<std::size_t>(state.range(0)), 'x');
    std::int64_t n = 0;
    for (auto _ : state) {
        store->SetString("saveData", save);
        // The save text is the same each time, but the counter goes up, so every flush has a
        // changed value to write.
        store->SetInt("RateAskTimes", ++n);
        benchmark::DoNotOptimize(store->Flush());
    }
    // The store is closed before its folder is deleted, so no open file is left behind in it.
    store.reset();
    std::filesystem::remove_all(file.parent_path());
}
BENCHMARK(BM_FlushSaveDocument)->Arg(256)->Arg(16 << 10)->Unit(benchmark::kMicrosecond);

void BM_GetFlushedInt(benchmark::State& state) {
    const auto file = BenchFile();
    auto store = sky::KeyValueStore::Open(file);
    for (int i = 0; i < 100; ++i) store->SetInt("key" + std::to_string(i), i);
    store->Flush();
    for (auto _ : state) benchmark::DoNotOptimize(store->GetInt("key42"));
    store.reset();
    std::filesystem::remove_all(file.parent_path());
}
BENCHMARK(BM_GetFlushedInt);

void BM_OpenStore(benchmark::State& state) {
    // The inner scope closes the writing store, so the timed opens start from a finished file
    // holding 16384 bytes of save text.
    const auto file = BenchFile();
    {
        auto store = sky::KeyValueStore::Open(file);
        store->SetString("saveData", std::string(16 << 10, 'x'));
        store->Flush();
    }
    // The opened store is a temporary that dies at the end of the statement, so each iteration
    // times closing as well as opening.
    for (auto _ : state) benchmark::DoNotOptimize(sky::KeyValueStore::Open(file));
    std::filesystem::remove_all(file.parent_path());
}
BENCHMARK(BM_OpenStore)->Unit(benchmark::kMicrosecond);

}  // namespace
