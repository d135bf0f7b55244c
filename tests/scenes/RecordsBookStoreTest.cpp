/*
 * Loads the records from a memory store holding a number, an empty text or a damaged text, and
 * checks that they come back empty with the expected warnings; one helper makes the store current,
 * captures the log around the load and lets go of the store again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneSteps.h"
#include "platform/Log.h"
#include "platform/MemoryPreferenceStore.h"
#include "scenes/BorrowedPreferenceStore.h"
#include "scenes/RecordsBook.h"

namespace {

using Platform::LogLevel;
using ZoneControl::Scenes::BorrowedPreferenceStore;
using ZoneControl::Scenes::RecordsBook;

// The one warning Load gives for what is stored under matchRecords.
std::vector<std::string> WarningsOfLoading(Platform::MemoryPreferenceStore& store) {
    // Clears the current store on return, while the caller's store still exists, so each call has
    // to make it current anew.
    SceneSteps::ForgetStore forget;
    BorrowedPreferenceStore::MakeCurrent(store);
    Platform::CaptureLog log;
    EXPECT_EQ(RecordsBook::Load().TotalPlayed(), 0);
    return log.Texts(LogLevel::Warning);
}

TEST(RecordsBookStoreTest, AValueOfAnotherKindIsDroppedWithOneWarning) {
    Platform::MemoryPreferenceStore store;
    store.SetInt("matchRecords", 12);
    EXPECT_EQ(WarningsOfLoading(store),
              std::vector<std::string>{
                  "RecordsBook: stored matchRecords is not text; the records start afresh"});
    store.SetFloat("matchRecords", 1.5f);
    EXPECT_EQ(WarningsOfLoading(store).size(), 1u);
    // An empty text is no records, as it always was.
    store.SetString("matchRecords", "");
    EXPECT_TRUE(WarningsOfLoading(store).empty());
}

TEST(RecordsBookStoreTest, TheWarningShowsTheStoredTextEscapedAndCut) {
    Platform::MemoryPreferenceStore store;
    store.SetString("matchRecords", "\x1b[2J\n" + std::string(1 << 20, '['));
    // The cut counts stored bytes, not escaped characters: 5 of the prefix and 195 brackets make
    // the 200 shown, out of 5 + 1048576 = 1048581.
    EXPECT_EQ(WarningsOfLoading(store),
              std::vector<std::string>{
                  "RecordsBook: stored matchRecords '\\x1b[2J\\n" + std::string(195, '[') +
                  "... (1048581 bytes)' is damaged; the records start afresh"});
}

}  // namespace
