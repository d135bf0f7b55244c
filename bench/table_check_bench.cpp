// Turning generated language tables of 1, 4 and 8 MB into the JSON of --dump-tables, with the
// time and MB/s of each.
//
//   build-x/bench/table_check_bench --benchmark_counters_tabular=true

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>

#include "core/localization/TableCheck.h"

namespace {

using Orvel::Core::LocalizationSystem::LanguageTables;
using Orvel::Core::LocalizationSystem::TableCheck;

// English and Russian texts of a few words under keys like the shipped ones, until the texts
// and keys of both languages add up to `bytes`.
LanguageTables GenerateTables(std::size_t bytes) {
    std::mt19937 random(7);
    const char* words[] = {"zone",  "dice", "claim", "corner", "board",  "turn",
                           "игрок", "поле", "ход",   "кубик",  "победа", "жизнь"};
    auto sentence = [&] {
        std::string text;
        for (int i = 0, count = 2 + static_cast<int>(random() % 8); i < count; ++i) {
            text += (i > 0 ? " " : "") + std::string(words[random() % std::size(words)]);
        }
        return text;
    };
    LanguageTables tables;
    std::size_t size = 0;
    for (std::size_t row = 0; size < bytes; ++row) {
        const std::string key = "Group" + std::to_string(row % 97) + "/Key" + std::to_string(row);
        for (const char* language : {"English", "Russian"}) {
            std::string text = sentence();
            size += key.size() + text.size();
            tables.GetOrCreate(language).Add(key, std::move(text));
        }
    }
    return tables;
}

void DumpTables(benchmark::State& state) {
    const std::size_t bytes = static_cast<std::size_t>(state.range(0)) << 10;
    const LanguageTables tables = GenerateTables(bytes);
    for (auto _ : state) {
        benchmark::DoNotOptimize(TableCheck::Dump(tables).dump(2));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
    state.counters["keys"] = static_cast<double>(tables.Find("English")->size());
}

// Sizes in KiB.
BENCHMARK(DumpTables)->Arg(1 << 10)->Arg(4 << 10)->Arg(8 << 10)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
