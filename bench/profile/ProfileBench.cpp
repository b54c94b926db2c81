// Targets: BM_ProfileSave median <= 1 ms, BM_ProfileLoad median <= 0.5 ms,
// BM_ReadLargestDocument (the most a reader accepts, all distinct keys) median <= 100 ms.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>

#include "engine/log/Log.h"
#include "engine/store/KeyValueStore.h"
#include "game/profile/SaveDocumentReader.h"
#include "game/profile/User.h"
#include "game/root/GameSettings.h"

namespace sky {
namespace {

namespace fs = std::filesystem;

// A late-game profile: every mission done with all stars, a dogtag record per mission.
class LateGameProfile {
public:
    LateGameProfile() : dir_(fs::temp_directory_path() / ("skyhook-bench-" + std::to_string(::getpid()))) {
        log::SetConsoleLevel(LogLevel::Error);
        fs::create_directories(dir_);
        store_ = KeyValueStore::Open(dir_ / "store.db");
        User::ResetToInitial();
        User::SetStore(store_.get());
        User::Load();
        User::started = true;
        User::ActLevel = 38;
        for (std::size_t level = 0; level < User::MissionTimes.size(); ++level) {
            User::MissionTimes[level] = 60.0f + static_cast<float>(level) * 7.25f;
            User::Missionrewards[level] = 7;
            User::allcheckpoints[level] = true;
        }
        User::dogtagData.clear();
        for (int level = 1; level <= 37; ++level) User::dogtagData.emplace_back(level, std::vector<int>{0, 1, 2, 3, 4});
        for (int h = 1; h <= 9; ++h) User::BuyHelicopter(static_cast<HelicopterInfo::eType>(h));
        for (int w : {1, 2, 3, 6, 7, 8, 9, 10, 11, 12, 13}) User::BuyWeapon(static_cast<WeaponInfo::eType>(w));
        User::Save();
    }
    ~LateGameProfile() {
        User::SetStore(nullptr);
        User::ResetToInitial();
        store_.reset();
        fs::remove_all(dir_);
    }

private:
    GameSettings tables_;
    fs::path dir_;
    std::unique_ptr<KeyValueStore> store_;
};

void BM_ProfileSave(benchmark::State& state) {
    LateGameProfile profile;
    int coins = 0;
    for (auto _ : state) {
        User::coins = ++coins;  // a real change each time, as a save point would have
        if (!User::Save()) state.SkipWithError("save failed");
    }
    state.SetLabel(std::to_string(User::Store()->GetString("saveData").size()) + " byte document");
}
BENCHMARK(BM_ProfileSave)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ProfileLoad(benchmark::State& state) {
    LateGameProfile profile;
    for (auto _ : state) {
        if (!User::Load() || !User::LastLoadProblems.empty()) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(User::coins);
    }
}
BENCHMARK(BM_ProfileLoad)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// A forged document as large as the reader takes, made of distinct keys: reading must stay
// linear in its size, not in keys times keys.
void BM_ReadLargestDocument(benchmark::State& state) {
    std::string text = "{";
    for (int i = 0; text.size() + 32 < SaveDocumentReader::kMaxBytes; ++i)
        text += (i ? ", \"k" : "\"k") + std::to_string(i) + "\":\"1\"";
    text += "}";
    std::size_t keys = 0;
    for (auto _ : state) {
        const auto doc = SaveDocumentReader::Decode(text);
        if (!doc) state.SkipWithError(doc.message().c_str());
        keys = doc ? doc->size() : 0;
    }
    state.SetLabel(std::to_string(keys) + " keys, " + std::to_string(text.size()) + " bytes");
}
BENCHMARK(BM_ReadLargestDocument)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace sky

BENCHMARK_MAIN();
