/*
 * Runs the generated completion script in a real bash and compares its offers with the option
 * table and with hand-written cases. Each test writes the script into a scratch folder. A helper
 * there sources it, sets the completion variables by hand, calls the completion function and reads
 * the replies back through a pipe. Replies come back sorted, so expectations must be sorted too.
 */
#include "apps/BashCompletion.h"

#include <gtest/gtest.h>
#include <stdio.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "apps/OptionTable.h"
#include "support/ScratchFolder.h"

using namespace ZoneControl::App;

namespace {

using Values = CommandLineOption::Values;

std::string Quote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        // A single-quoted shell string cannot contain a single quote, so each one closes the
        // string, adds an escaped quote and reopens it: it's becomes 'it'\''s'.
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

// What bash offers for the last of `words` (the line typed so far, split as bash splits it),
// with the script sourced and `folder` the current folder; sorted.
std::vector<std::string> Complete(const ZoneControl::Testing::ScratchFolder& folder,
                                  const std::vector<std::string>& words) {
    std::string array;
    for (const std::string& word : words) {
        array += " " + Quote(word);
    }
    // Two shells parse this: the one popen starts, then the inner bash. The words are therefore
    // quoted once on their own and again as part of the whole inner script. COMP_CWORD equals the
    // word count because index 0 holds the command name: for "--size", "=", "2" it is 3, the index
    // of "2".
    const std::string command =
        "cd " + Quote(folder.path().string()) + " && bash --norc --noprofile -c " +
        Quote("source ./zonecontrol; COMP_WORDS=(zonecontrol" + array + "); COMP_CWORD=" +
              std::to_string(words.size()) + "; _zonecontrol; printf '%s\\n' \"${COMPREPLY[@]}\"");
    std::vector<std::string> offered;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        std::string text;
        // A read may end in the middle of a line, so the whole output is gathered before it is
        // split.
        while (const std::size_t got = fread(buffer, 1, sizeof buffer, pipe)) {
            text.append(buffer, got);
        }
        pclose(pipe);
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) {
            // With no replies printf still prints one blank line; skipping it makes "nothing
            // offered" an empty list.
            if (!line.empty()) {
                offered.push_back(line);
            }
        }
    }
    std::sort(offered.begin(), offered.end());
    return offered;
}

std::vector<std::string> Sorted(std::vector<std::string> words) {
    std::sort(words.begin(), words.end());
    return words;
}

// Every option of the table is offered, and after it what its value may be: its words (each
// item of a list), files or folders, or nothing for numbers.
TEST(BashCompletionTest, OffersEveryOptionAndTheValuesItTakes) {
    const ZoneControl::Testing::ScratchFolder folder("completion");
    folder.Write("zonecontrol", BashCompletionScript());
    folder.Write("tables/Menu.csv", "Key,English\n");
    folder.Write("stats.json", "{}");

    std::vector<std::string> names;
    for (const CommandLineOption& option : CommandLineOptions()) {
        SCOPED_TRACE(option.name);
        names.push_back(option.name);
        if (!option.shortName.empty()) {
            names.push_back(option.shortName);
        }
        if (option.kind != CommandLineOption::Kind::Value) {
            continue;
        }
        std::vector<std::string> expected;
        switch (option.values) {
            case Values::Free:
                break;
            case Values::Word:
            case Values::WordList:
                expected = option.words;
                break;
            case Values::File:
                // The script itself lies in the folder, so it is among the files offered.
                expected = {"stats.json", "tables", "zonecontrol"};
                break;
            case Values::Folder:
                expected = {"tables"};
                break;
        }
        // The empty last word stands for a cursor after a space, with no value typed yet.
        EXPECT_EQ(Complete(folder, {option.name, ""}), Sorted(expected));
    }
    EXPECT_EQ(Complete(folder, {""}), Sorted(names));
}

TEST(BashCompletionTest, CompletesPrefixesListItemsAndValuesAfterAnEqualsSign) {
    const ZoneControl::Testing::ScratchFolder folder("completion");
    folder.Write("zonecontrol", BashCompletionScript());
    // The `offered` lists are compared as written, so they must be in sorted order.
    const struct {
        std::vector<std::string> words;
        std::vector<std::string> offered;
    } cases[] = {
        {{"--si"}, {"--simulate", "--size"}},
        {{"--headless", "--renderer", "s"}, {"software"}},
        // bash splits "--size=2" into three words; without "=" among its breaks, one.
        {{"--size", "=", "2"}, {"20", "25"}},
        {{"--size", "="}, {"15", "20", "25", "30"}},
        {{"--size=2"}, {"--size=20", "--size=25"}},
        {{"--rules", "checkOther,cl"}, {"checkOther,clearOther"}},
        {{"--bots", "hard,n"}, {"hard,normal"}},
        {{"--seed", ""}, {}},
        // Nothing is taken after "--".
        {{"--", "--he"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.words.front() + " " + c.words.back());
        EXPECT_EQ(Complete(folder, c.words), c.offered);
    }
}

}  // namespace
