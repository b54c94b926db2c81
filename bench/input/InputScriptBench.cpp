// What a long replay costs to load: recorded sessions run to hundreds of megabytes, and the
// events must stay a fraction of the file's size in memory.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

#include "input/InputScript.h"

namespace {

namespace fs = std::filesystem;

// A script of about `bytes` bytes mixing every kind of event a recorded session holds.
fs::path WriteScript(std::size_t bytes) {
    const fs::path file = fs::temp_directory_path() / ("skyhook_input_bench_" + std::to_string(::getpid()) + ".jsonl");
    std::ofstream out(file, std::ios::binary);
    out << "{\"frame\": 0, \"controller\": \"connect\", \"name\": \"Microsoft X-Box 360 pad\"}\n";
    std::size_t written = 0;
    std::string line;
    for (std::uint64_t frame = 1; written < bytes; ++frame) {
        switch (frame % 4) {
            case 0: line = "{\"frame\": " + std::to_string(frame) + ", \"key\": \"Left Ctrl\", \"state\": \"down\"}\n"; break;
            case 1: line = "{\"frame\": " + std::to_string(frame) + ", \"touch\": 0, \"phase\": \"moved\", \"x\": 100.5, \"y\": 300}\n"; break;
            case 2: line = "{\"frame\": " + std::to_string(frame) + ", \"controller\": 0, \"axis\": \"H1\", \"value\": -0.25}\n"; break;
            default: line = "{\"frame\": " + std::to_string(frame) + ", \"key\": \"Left Ctrl\", \"state\": \"up\"}\n"; break;
        }
        out << line;
        written += line.size();
    }
    return file;
}

long PeakRssKiB() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// Run first, in a fresh process, so the peak resident size is the load's own.
void BM_LoadScriptPeakMemory(benchmark::State& state) {
    const std::size_t bytes = static_cast<std::size_t>(state.range(0)) << 20;
    const fs::path file = WriteScript(bytes);
    const long before = PeakRssKiB();
    std::size_t events = 0;
    for (auto _ : state) {
        auto script = sky::InputScript::Load(file.string());
        if (!script) state.SkipWithError(script.message().c_str());
        else events = script->size();
    }
    const double grownMiB = static_cast<double>(PeakRssKiB() - before) / 1024.0;
    state.counters["file_MiB"] = static_cast<double>(bytes >> 20);
    state.counters["events"] = static_cast<double>(events);
    state.counters["peak_growth_MiB"] = grownMiB;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes));
    fs::remove(file);
}
BENCHMARK(BM_LoadScriptPeakMemory)->Arg(100)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_LoadScript(benchmark::State& state) {
    const std::size_t bytes = static_cast<std::size_t>(state.range(0)) << 20;
    const fs::path file = WriteScript(bytes);
    for (auto _ : state) benchmark::DoNotOptimize(sky::InputScript::Load(file.string()).ok());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes));
    fs::remove(file);
}
BENCHMARK(BM_LoadScript)->Arg(8)->Unit(benchmark::kMillisecond);

}  // namespace
