#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "core/localization/LanguageTableReader.h"
#include "core/localization/QuadraticTableReader.h"

namespace fs = std::filesystem;
using Orvel::Core::LocalizationSystem::LanguageTableReader;
using Orvel::Core::LocalizationSystem::LanguageTables;
using Orvel::Core::LocalizationSystem::ReadReport;
using Orvel::Core::LocalizationSystem::Reference::QuadraticTableReader;

namespace {

// Empty when both readers agree on the report and the tables, else what differs.
std::string Disagreement(const std::string& text) {
    LanguageTables fast;
    LanguageTables reference;
    const ReadReport fastReport = LanguageTableReader::Read("t.csv", text, fast);
    const ReadReport referenceReport = QuadraticTableReader::Read("t.csv", text, reference);
    if (fastReport.errors != referenceReport.errors) {
        return "errors differ";
    }
    if (fastReport.warnings != referenceReport.warnings) {
        return "warnings differ";
    }
    if (fastReport.emptyTexts != referenceReport.emptyTexts) {
        return "empty texts differ";
    }
    if (fast != reference) {
        return "tables differ";
    }
    return {};
}

std::string ReadFile(const fs::path& path) {
    std::ifstream stream(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

TEST(LanguageTableReferenceTest, AgreesOnTheSavedCorpusAndTheShippedTables) {
    const fs::path root = fs::path(ZC_RESOURCE_DIR) / "..";
    std::vector<fs::path> inputs;
    for (const fs::path& folder : {root / "tests" / "fuzz" / "corpus" / "language_tables",
                                   root / "resources" / "Localization"}) {
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
            if (entry.is_regular_file()) {
                inputs.push_back(entry.path());
            }
        }
    }
    ASSERT_GE(inputs.size(), 14u);
    for (const fs::path& input : inputs) {
        EXPECT_EQ(Disagreement(ReadFile(input)), "") << input;
    }
}

// Quoted runs interact: an earlier run's text may occur where the quotes pair differently,
// eat the quotes of a later run, or join two cells. Each case is a shape the reader must
// keep exactly.
TEST(LanguageTableReferenceTest, AgreesWhereQuotedRunsInteract) {
    const std::vector<std::string> cases = {
        "Key,English\n\"a\" \"b\"a\"c\",x\n",           // a run's text straddles two runs
        "Key,English\nk,\",\"\nj,\"x\",\"y\"\n",        // the gap between runs is a run
        "Key,English\nk,\"\"\"\"\"\"\"\n",              // quotes only
        "Key,English\nk,\"a,b\"\nj,\"a,b\",\"a,b\"\n",  // one run, many places
        "Key,English\nk,\"a\nb\",c\nj,\"a\nb\"\n",      // runs spanning lines
        "Key,English\nk,\"a[comma]b\",\"a,b\"\n",       // protected text equal to a run
        "\"Key\",\"English\"\n\"k\",\"v\"\n\"",         // an unclosed quote at the end
        "Key,English\nk,\"\"a\"\n\"\"a\"\"\n",          // runs starting with a quote
        "Key,English[Newline]k,\"x[Newline]y\"\n",      // markers before quoting
    };
    for (const std::string& text : cases) {
        EXPECT_EQ(Disagreement(text), "") << text;
    }
}

// Random tables over an alphabet rich in the characters that matter.
TEST(LanguageTableReferenceTest, AgreesOnRandomTables) {
    const std::vector<std::string> pieces = {"\"",
                                             "\"",
                                             "\"",
                                             ",",
                                             ",",
                                             "\n",
                                             "\r\n",
                                             "a",
                                             "b",
                                             "ab",
                                             " ",
                                             "[Newline]",
                                             "[comma]",
                                             "[newline]",
                                             "ключ",
                                             "\xC2\xA0",
                                             "\"a\"",
                                             "\",\"",
                                             "Key,English,Russian\n"};
    std::mt19937 random(20261225);
    int checked = 0;
    for (int round = 0; round < 4000; ++round) {
        std::string text = round % 2 == 0 ? "Key,English,Russian\n" : "";
        const int length = std::uniform_int_distribution<int>(0, 60)(random);
        for (int i = 0; i < length; ++i) {
            text +=
                pieces[std::uniform_int_distribution<std::size_t>(0, pieces.size() - 1)(random)];
        }
        const std::string disagreement = Disagreement(text);
        EXPECT_EQ(disagreement, "") << text;
        if (!disagreement.empty() && ++checked > 5) {
            break;
        }
    }
}

}  // namespace
