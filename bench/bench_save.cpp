// Speed of the save store and the formatter: table reads and writes happen many times per
// frame, a forced save at every suspend, and every shown amount is formatted.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include <string>
#include <vector>

#include "core/numberformat.h"
#include "core/settings.h"
#include "support/testgame.h"

namespace {

using dd::settings::Value;

// A save of a well-played game: 3,000 keys of the families the modules use.
void fillTable(dd::Runtime& rt, std::vector<std::string>& keys) {
    for (int i = 0; i < 3000; ++i) {
        std::string key;
        // The remainder picks the key family and the full index goes into the name, so no two keys
        // collide: 5 gives "Owneds5" and 7 gives "ACHStructureGoal7".
        switch (i % 4) {
            case 0: key = "GameLevelUpgrade" + std::to_string(i); break;
            case 1: key = "Owneds" + std::to_string(i); break;
            case 2: key = "Boughtd" + std::to_string(i); break;
            default: key = "ACHStructureGoal" + std::to_string(i); break;
        }
        // One value in ten is text, 300 of the 3,000. Multiples of 10 are even, so text lands only
        // in the first and third families: 20 under "GameLevelUpgrade20", 10 under "Boughtd10".
        if (i % 10 == 0)
            dd::settings::saveVar(rt, key, "text value " + std::to_string(i));
        else
            dd::settings::saveVar(rt, key, i * 1234.5678);
        keys.push_back(std::move(key));
    }
}

void BM_SaveVar(benchmark::State& state) {
    dd::test::TestGame g;
    std::vector<std::string> keys;
    fillTable(g.rt(), keys);
    std::size_t i = 0;
    double v = 0;
    for (auto _ : state) {
        dd::settings::saveVar(g.rt(), keys[i], v);
        // A new number every pass, so a key never gets the value it already holds from an earlier
        // pass.
        v += 1;
        // 7 shares no factor with 3,000, so the walk reaches every key before repeating one: 0, 7,
        // ... 2996, then 3. A change to the key count should keep that.
        i = (i + 7) % keys.size();
    }
}
BENCHMARK(BM_SaveVar);

void BM_LoadVar(benchmark::State& state) {
    dd::test::TestGame g;
    std::vector<std::string> keys;
    fillTable(g.rt(), keys);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(dd::settings::loadVar(g.rt(), keys[i]));
        i = (i + 7) % keys.size();
    }
}
BENCHMARK(BM_LoadVar);

void BM_LoadNumber(benchmark::State& state) {
    dd::test::TestGame g;
    std::vector<std::string> keys;
    fillTable(g.rt(), keys);
    std::size_t i = 0;
    for (auto _ : state) {
        // The walk also meets the keys saved as text, so a tenth of these calls ask for a number
        // where text was stored.
        benchmark::DoNotOptimize(dd::settings::loadNumber(g.rt(), keys[i], 0));
        i = (i + 7) % keys.size();
    }
}
BENCHMARK(BM_LoadNumber);

void BM_ForceSave(benchmark::State& state) {
    dd::test::TestGame g;
    std::vector<std::string> keys;
    fillTable(g.rt(), keys);
    for (auto _ : state) benchmark::DoNotOptimize(dd::settings::forceSave(g.rt()));
    // Runs after the timed loop, so the export adds nothing to the measured time.
    state.SetLabel(std::to_string(dd::settings::getExportedSave(g.rt()).size()) + " bytes");
}
BENCHMARK(BM_ForceSave)->Unit(benchmark::kMillisecond);

// The same save into a folder in memory, where the flush costs nothing: what the store itself
// spends, apart from the disk.
void BM_ForceSaveInMemoryFolder(benchmark::State& state) {
    const std::filesystem::path shm = "/dev/shm";
    if (!std::filesystem::is_directory(shm)) {
        state.SkipWithError("no /dev/shm");
        return;
    }
    // The process id keeps two runs at the same time out of each other's folder.
    const auto docs = shm / ("dd-bench-save-" + std::to_string(::getpid()));
    {
        // The inner block destroys the game before its folder is removed below.
        dd::test::TestGame g(dd::test::TestGameOptions{.documents = docs});
        std::vector<std::string> keys;
        fillTable(g.rt(), keys);
        for (auto _ : state) benchmark::DoNotOptimize(dd::settings::forceSave(g.rt()));
    }
    // With an error code remove_all does not throw on a filesystem error; a failed cleanup leaves
    // the result standing.
    std::error_code ec;
    std::filesystem::remove_all(docs, ec);
}
BENCHMARK(BM_ForceSaveInMemoryFolder)->Unit(benchmark::kMillisecond);

void BM_EncodeSaveText(benchmark::State& state) {
    dd::test::TestGame g;
    std::vector<std::string> keys;
    fillTable(g.rt(), keys);
    for (auto _ : state) benchmark::DoNotOptimize(dd::settings::encodeSaveText(dd::settings::saveTable(g.rt())));
}
BENCHMARK(BM_EncodeSaveText)->Unit(benchmark::kMicrosecond);

void BM_FormatNumber(benchmark::State& state) {
    const double values[] = {0, 999, 123456, 1234567.5, 987654321012.0, 3.2e45, 1.5e89, -1234567};
    std::size_t i = 0;
    for (auto _ : state) {
        // With eight values the index keeps its parity on wrapping, so each value always gets the
        // same style: 999 "Long", 123456 "Short".
        benchmark::DoNotOptimize(dd::numberformat::formatNumber(values[i], i % 2 ? "Long" : "Short"));
        i = (i + 1) % std::size(values);
    }
}
BENCHMARK(BM_FormatNumber);

}  // namespace
