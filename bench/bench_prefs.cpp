// The preference store's cost of one committed set, the way the game uses it: every set is its own
// transaction in the WAL file. Keys cycle over 10 000 names with ints, floats and strings mixed.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/SqlitePreferenceStore.h"

namespace {

constexpr int kKeys = 10'000;

struct BenchFolder
{
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("ink-bench-prefs-" + std::to_string(::getpid()));
    BenchFolder() { std::filesystem::create_directories(path); }
    ~BenchFolder() { std::filesystem::remove_all(path); }
};

std::vector<std::string> Keys()
{
    std::vector<std::string> keys;
    for (int i = 0; i < kKeys; ++i) {
        std::string key = "C";  // built by appending: GCC 12 warns falsely on "literal" + std::string
        key += std::to_string(i % 10 + 1);
        key += " T";
        key += std::to_string(i);
        key += "POSX";
        keys.push_back(std::move(key));
    }
    return keys;
}

void SetMixed(ink::PreferenceStore& store, const std::string& key, int i)
{
    switch (i % 3) {
        case 0:
            store.SetInt(key, i);
            break;
        case 1:
            store.SetFloat(key, static_cast<float>(i) * 0.25f);
            break;
        default:
            store.SetString(key, std::string("FF00AA 000000 12ABEF ").append(std::to_string(i)));
            break;
    }
}

// One committed set.
void BM_PrefsSetCommitted(benchmark::State& state)
{
    BenchFolder folder;
    ink::SqlitePreferenceStore store(ink::SqlitePreferenceStore::FileIn(folder.path));
    auto keys = Keys();
    int i = 0;
    for (auto _ : state) {
        SetMixed(store, keys[i % kKeys], i);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PrefsSetCommitted);

// 10 000 committed sets in a row, mixed keys and types.
void BM_Prefs10kSets(benchmark::State& state)
{
    BenchFolder folder;
    ink::SqlitePreferenceStore store(ink::SqlitePreferenceStore::FileIn(folder.path));
    auto keys = Keys();
    for (auto _ : state)
        for (int i = 0; i < kKeys; ++i) SetMixed(store, keys[i], i);
    state.SetItemsProcessed(state.iterations() * kKeys);
}
BENCHMARK(BM_Prefs10kSets)->Unit(benchmark::kMillisecond);

// One get of a present key (the game reads far more often than it writes).
void BM_PrefsGet(benchmark::State& state)
{
    BenchFolder folder;
    ink::SqlitePreferenceStore store(ink::SqlitePreferenceStore::FileIn(folder.path));
    auto keys = Keys();
    for (int i = 0; i < kKeys; ++i) SetMixed(store, keys[i], i);
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.GetInt(keys[i % kKeys], -1));
        ++i;
    }
}
BENCHMARK(BM_PrefsGet);

}  // namespace
