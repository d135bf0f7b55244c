// Reading generated language tables of 1, 10 and 50 MB, with the time and MB/s of each, and
// the first quadratic reader on small tables beside it for scale.
//
//   build-x/bench/localization_bench --benchmark_counters_tabular=true

#include <benchmark/benchmark.h>

#include <cstddef>
#include <random>
#include <string>

#include "core/localization/LanguageTableReader.h"
#include "tests/core/localization/QuadraticTableReader.h"

namespace {

using Orvel::Core::LocalizationSystem::LanguageTableReader;
using Orvel::Core::LocalizationSystem::LanguageTables;
using Orvel::Core::LocalizationSystem::Reference::QuadraticTableReader;

// A table like the shipped ones, grown to `bytes`: English and Russian texts, about half of
// them quoted because they hold commas, some spanning lines or using the line marker.
std::string GenerateTable(std::size_t bytes) {
    std::mt19937 random(7);
    const char* words[] = {"zone",  "dice", "claim", "corner", "board",  "turn",
                           "игрок", "поле", "ход",   "кубик",  "победа", "жизнь"};
    auto sentence = [&](int wordCount) {
        std::string text;
        for (int i = 0; i < wordCount; ++i) {
            if (i > 0) {
                text += random() % 5 == 0 ? ", " : " ";
            }
            text += words[random() % std::size(words)];
        }
        return text;
    };
    auto cell = [&] {
        std::string text = sentence(2 + static_cast<int>(random() % 8));
        if (random() % 10 == 0) {
            text += random() % 2 == 0 ? "[Newline]" : "\n";
            text += sentence(3);
        }
        const bool needsQuotes = text.find_first_of(",\n") != std::string::npos;
        return needsQuotes || random() % 4 == 0 ? "\"" + text + "\"" : text;
    };
    std::string table = "Key,English,Russian\n";
    for (std::size_t row = 0; table.size() < bytes; ++row) {
        table += "Group" + std::to_string(row % 97) + "/Key" + std::to_string(row) + "," + cell() +
                 "," + cell() + "\n";
    }
    return table;
}

template <typename Reader>
void ReadTable(benchmark::State& state) {
    const std::string table = GenerateTable(static_cast<std::size_t>(state.range(0)) << 10);
    std::size_t keys = 0;
    for (auto _ : state) {
        LanguageTables tables;
        benchmark::DoNotOptimize(Reader::Read("bench.csv", table, tables));
        keys = tables.Find("English") != nullptr ? tables.Find("English")->entries().size() : 0;
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * table.size()));
    state.counters["MB"] = static_cast<double>(table.size()) / 1e6;
    state.counters["keys"] = static_cast<double>(keys);
}

// Sizes in KiB.
BENCHMARK(ReadTable<LanguageTableReader>)
    ->Arg(1 << 10)
    ->Arg(10 << 10)
    ->Arg(50 << 10)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(ReadTable<QuadraticTableReader>)
    ->Arg(16)
    ->Arg(64)
    ->Arg(256)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
