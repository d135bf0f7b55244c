#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/LanguageTableChecks.h"

namespace fs = std::filesystem;

namespace {

// Replays the fuzzer's saved corpus: every input the fuzzer found interesting, and every
// crash input once fixed, must keep reading cleanly.
TEST(LanguageTableCorpusTest, EverySavedInputReadsCleanly) {
    const fs::path corpus =
        fs::path(ZC_RESOURCE_DIR) / ".." / "tests" / "fuzz" / "corpus" / "language_tables";
    std::vector<fs::path> inputs;
    for (const fs::directory_entry& entry : fs::directory_iterator(corpus)) {
        if (entry.is_regular_file()) {
            inputs.push_back(entry.path());
        }
    }
    std::sort(inputs.begin(), inputs.end());
    ASSERT_GE(inputs.size(), 12u);
    for (const fs::path& input : inputs) {
        std::ifstream stream(input, std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(stream),
                               std::istreambuf_iterator<char>()};
        EXPECT_EQ(Orvel::Core::LocalizationSystem::Fuzz::LanguageTableFault(text), "")
            << input.filename();
    }
}

}  // namespace
