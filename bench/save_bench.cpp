// Saving the progress record, beside a plain write of the same text to the same folder, in one run.
// Compare the SaveManager rows with the baseline rows of the same list size: the difference is the
// serialisation and the atomic replace (temporary file, flush to disk, rename).
//
// Then the writes the real game makes (the kitchen scene on the app's own services, headless): per payout
// collected, and at the start of a player who has played before. Each atomic write is one rename with two
// fsyncs; the rows fail when a payout takes more than one write or such a start any.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/application.hpp"
#include "kitchen/pancake_level_manager.hpp"
#include "platform/storage/data_dir.hpp"
#include "progress/save_manager.hpp"
#include "scenes/game_scenes.hpp"
#include "tests/support/save_write_counter.hpp"

namespace {

// A scratch data directory for the run.
class ScratchDir {
public:
    ScratchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "pancake-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) {
            path_ = pattern;
            engine::setCurrentDataDir(path_);
        }
    }
    ~ScratchDir() {
        if (!path_.empty()) {
            engine::clearCurrentDataDir();
            std::error_code ignored;
            std::filesystem::remove_all(path_, ignored);
        }
    }
    bool ok() const { return !path_.empty(); }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

game::SaveObject recordWithLists(int entries) {
    game::SaveObject record;
    record.PlayerCurrency = 123456;
    record.NumberOfInitialCustomers = 3;
    record.Tables.assign(static_cast<std::size_t>(entries), true);
    record.CurrentlyUsedTables.assign(static_cast<std::size_t>(entries), false);
    record.Decorations.assign(static_cast<std::size_t>(entries), true);
    record.Floors.assign(static_cast<std::size_t>(entries), false);
    record.CanPlayMusic = true;
    record.CanPlaySFX = true;
    return record;
}

void BM_SaveManagerSave(benchmark::State& state) {
    ScratchDir dir;
    if (!dir.ok()) {
        state.SkipWithError("no scratch folder");
        return;
    }
    // Two records in turn, so every save writes (one that the file already holds is skipped: see below).
    game::SaveObject records[2] = {recordWithLists(static_cast<int>(state.range(0))),
                                   recordWithLists(static_cast<int>(state.range(0)))};
    records[1].PlayerCurrency += 1;
    int next = 0;
    for (auto _ : state) {
        game::SaveManager::save(records[next]);
        next = 1 - next;
    }
}

// The same record again: the file already holds it, so the save only compares and checks the file.
void BM_SaveManagerSaveUnchanged(benchmark::State& state) {
    ScratchDir dir;
    if (!dir.ok()) {
        state.SkipWithError("no scratch folder");
        return;
    }
    const game::SaveObject record = recordWithLists(static_cast<int>(state.range(0)));
    game::SaveManager::save(record);
    for (auto _ : state) {
        game::SaveManager::save(record);
    }
}

// The same text written with a plain stream: no temporary file, no flush to disk, no rename.
void BM_SaveManagerSaveBaseline(benchmark::State& state) {
    ScratchDir dir;
    if (!dir.ok()) {
        state.SkipWithError("no scratch folder");
        return;
    }
    const std::string text = game::ToJson(recordWithLists(static_cast<int>(state.range(0))));
    std::filesystem::create_directories(game::SaveManager::FolderPath());
    const std::filesystem::path file = game::SaveManager::FilePath();
    for (auto _ : state) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    }
}

void BM_SaveManagerLoad(benchmark::State& state) {
    ScratchDir dir;
    if (!dir.ok()) {
        state.SkipWithError("no scratch folder");
        return;
    }
    game::SaveManager::save(recordWithLists(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        benchmark::DoNotOptimize(game::SaveManager::Load());
    }
}

app::Options headlessGame(const std::filesystem::path& dataDir) {
    app::Options options;
    options.headless = true;
    options.mute = true;
    options.dataDir = dataDir.string();
    options.logLevel = engine::LogLevel::Error;
    return options;
}

void BM_GameSaveWritesPerPayout(benchmark::State& state) {
    ScratchDir dir;
    app::Application game(headlessGame(dir.path()), game::registerGameScenes);
    if (!dir.ok() || game.init() != app::kExitOk) {
        state.SkipWithError("the game did not start");
        return;
    }
    game.update(app::Options::kDefaultFrameDelta);
    game::PancakeLevelManager* level = game::PancakeLevelManager::Instance.get();
    game::testing::SaveWriteCounter writes(game::SaveManager::FolderPath(), "");
    for (auto _ : state) {
        level->EnableCollectCanvas();
        level->OnClickCollectButton(true);
    }
    const double perPayout = static_cast<double>(writes.saves()) / static_cast<double>(state.iterations());
    state.counters["atomic_writes_per_payout"] = perPayout;
    if (perPayout > 1.0) {
        state.SkipWithError("a payout took more than one atomic write");
    }
}

void BM_GameSaveWritesAtAReturningStart(benchmark::State& state) {
    ScratchDir dir;
    {
        app::Application first(headlessGame(dir.path()), game::registerGameScenes);
        if (!dir.ok() || first.init() != app::kExitOk) {
            state.SkipWithError("the game did not start");
            return;
        }
        first.update(app::Options::kDefaultFrameDelta);
        first.shutdown();
    }
    game::testing::SaveWriteCounter dataFiles(dir.path(), "");
    game::testing::SaveWriteCounter saves(dir.path() / "SaveData", "");
    for (auto _ : state) {
        app::Application game(headlessGame(dir.path()), game::registerGameScenes);
        game.init();
        game.update(app::Options::kDefaultFrameDelta);
        game.shutdown();
    }
    const int total = dataFiles.saves() + saves.saves();
    state.counters["atomic_writes_per_start"] =
        static_cast<double>(total) / static_cast<double>(state.iterations());
    if (total > 0) {
        state.SkipWithError("a returning start wrote a file");
    }
}

}  // namespace

BENCHMARK(BM_GameSaveWritesPerPayout)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameSaveWritesAtAReturningStart)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SaveManagerSave)->Arg(4)->Arg(64)->Arg(1024);
BENCHMARK(BM_SaveManagerSaveBaseline)->Arg(4)->Arg(64)->Arg(1024);
BENCHMARK(BM_SaveManagerSaveUnchanged)->Arg(4)->Arg(64)->Arg(1024);
BENCHMARK(BM_SaveManagerLoad)->Arg(4)->Arg(64)->Arg(1024);
