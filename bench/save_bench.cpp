// Saving the progress record, beside a plain write of the same text to the same folder, in one run.
// Compare the SaveManager rows with the baseline rows of the same list size: the difference is the
// serialisation and the atomic replace (temporary file, flush to disk, rename).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/storage/data_dir.hpp"
#include "progress/save_manager.hpp"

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
    const game::SaveObject record = recordWithLists(static_cast<int>(state.range(0)));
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

}  // namespace

BENCHMARK(BM_SaveManagerSave)->Arg(4)->Arg(64)->Arg(1024);
BENCHMARK(BM_SaveManagerSaveBaseline)->Arg(4)->Arg(64)->Arg(1024);
BENCHMARK(BM_SaveManagerLoad)->Arg(4)->Arg(64)->Arg(1024);
