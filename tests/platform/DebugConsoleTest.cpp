/*
 * Checks DebugConsole as a bounded list of lines that can be filled directly or by attaching it to
 * the log. Attaching registers the console with the process-wide log, so the tests also cover
 * attaching twice, detaching and destruction while attached.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/DebugConsole.h"
#include "platform/Log.h"

using namespace Platform;

namespace {

std::vector<std::string> Texts(const DebugConsole& console) {
    std::vector<std::string> texts;
    for (const LogLine& line : console.lines()) {
        texts.push_back(line.text);
    }
    return texts;
}

TEST(DebugConsoleTest, KeepsTheNewestLinesUpToItsCapacity) {
    DebugConsole console(3);
    for (const char* text : {"one", "two", "three", "four"}) {
        console.AddLine(text);
    }
    EXPECT_EQ(Texts(console), (std::vector<std::string>{"two", "three", "four"}));

    // Shrinking trims at once, oldest first, without waiting for the next line. A capacity of 0
    // empties the console and discards what is added later.
    console.SetCapacity(2);
    EXPECT_EQ(Texts(console), (std::vector<std::string>{"three", "four"}));
    console.SetCapacity(0);
    console.AddLine("five");
    EXPECT_TRUE(console.lines().empty());

    EXPECT_EQ(DebugConsole().capacity(), 200u);
}

TEST(DebugConsoleTest, TextJoinsTheLinesEvenWhenSomeAreEmpty) {
    DebugConsole console;
    EXPECT_EQ(console.Text(), "");
    console.AddLine("");
    console.AddLine("b");
    console.AddLine("");
    // Line breaks stand between lines, not after them: "", "b" and "" give two breaks for three
    // lines.
    EXPECT_EQ(console.Text(), "\nb\n");
}

TEST(DebugConsoleTest, ReceivesTheLogOnlyWhileAttached) {
    CaptureLog capture;  // keeps the expected lines off the terminal
    auto console = std::make_unique<DebugConsole>();
    Log::Info("before");
    console->AttachToLog();
    // A second registration would deliver "during" twice and break the count of one below.
    console->AttachToLog();  // once is enough
    Log::Warning("during");
    console->DetachFromLog();
    Log::Info("after");
    ASSERT_EQ(console->lines().size(), 1u);
    EXPECT_EQ(console->lines()[0], (LogLine{LogLevel::Warning, "during"}));

    console->AttachToLog();
    // Had the destroyed console stayed registered, the next log call would reach freed memory.
    console.reset();  // a destroyed console must leave the log
    Log::Info("later");
    EXPECT_EQ(capture.Texts().back(), "later");
}

TEST(DebugConsoleTest, OpensClosesAndCountsChanges) {
    DebugConsole console;
    EXPECT_FALSE(console.isOpen());
    console.Toggle();
    EXPECT_TRUE(console.isOpen());
    console.Close();
    EXPECT_FALSE(console.isOpen());

    const auto before = console.version();
    console.AddLine("x");
    EXPECT_NE(console.version(), before);
}

}  // namespace
