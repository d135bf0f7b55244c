/*
 * Checks which folders are searched for resources and which one becomes the root. The first suite
 * feeds made-up paths to Search::Folders and compares the ordered lists, without needing those
 * folders to exist. The second works on the process-wide root, which comes from an explicit
 * SetRoot or, after SetRoot({}), from the environment or the default search, so its fixture clears
 * both before a test and restores them afterwards.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/Resources.h"
#include "support/ScratchFolder.h"

namespace fs = std::filesystem;
using Platform::Resources;

namespace {

// The three paths in search are the program, the build folder and the source tree's resources; an
// empty one means it is not known.
struct SearchCase {
    const char* name;
    Resources::Search search;
    std::vector<fs::path> folders;
};

class ResourcesSearchTest : public ::testing::TestWithParam<SearchCase> {};

TEST_P(ResourcesSearchTest, FoldersAreTriedInOrder) {
    EXPECT_EQ(GetParam().search.Folders(), GetParam().folders);
}

// The source tree's folder is listed second if the program lies inside the build folder or no
// build folder is known, and left out otherwise.
INSTANTIATE_TEST_SUITE_P(
    Programs, ResourcesSearchTest,
    ::testing::Values(
        SearchCase{"Installed",
                   {"/opt/zc/bin/zonecontrol", "/src/build", "/src/resources"},
                   {"/opt/zc/share/zonecontrol", "/opt/zc/bin/resources"}},
        SearchCase{"InTheBuildFolder",
                   {"/src/build/apps/zonecontrol", "/src/build", "/src/resources"},
                   {"/src/build/share/zonecontrol", "/src/resources", "/src/build/apps/resources"}},
        // A sibling whose name starts like the build folder's is outside it.
        SearchCase{"BesideTheBuildFolder",
                   {"/src/build-copy/apps/zonecontrol", "/src/build", "/src/resources"},
                   {"/src/build-copy/share/zonecontrol", "/src/build-copy/apps/resources"}},
        SearchCase{"NoBuildFolderKnown",
                   {"/opt/zc/bin/zonecontrol", "", "/src/resources"},
                   {"/opt/zc/share/zonecontrol", "/src/resources", "/opt/zc/bin/resources"}},
        SearchCase{"NoBuildTree",
                   {"/src/build/apps/zonecontrol", "/src/build", ""},
                   {"/src/build/share/zonecontrol", "/src/build/apps/resources"}}),
    [](const ::testing::TestParamInfo<SearchCase>& info) { return info.param.name; });

// Restores $ZC_RESOURCES and the default root after each test.
class ResourcesRootTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* env = std::getenv("ZC_RESOURCES")) {
            // Copied at once, since the pointer from getenv may not survive the unsetenv below.
            // The optional keeps a variable set to nothing apart from one that was not set.
            saved_ = env;
        }
        unsetenv("ZC_RESOURCES");
        Resources::SetRoot({});
    }
    void TearDown() override {
        if (saved_) {
            setenv("ZC_RESOURCES", saved_->c_str(), 1);
        } else {
            unsetenv("ZC_RESOURCES");
        }
        Resources::SetRoot({});
    }

    std::optional<std::string> saved_;
};

TEST_F(ResourcesRootTest, TestProgramsInTheBuildFolderFindTheSourceTreesFolder) {
    std::string why;
    EXPECT_TRUE(Resources::RootFound(&why)) << why;
    EXPECT_EQ(Resources::Root(), fs::path(ZC_RESOURCE_DIR));
}

TEST_F(ResourcesRootTest, AMissingFolderIsReportedInOneLine) {
    const ZoneControl::Testing::ScratchFolder scratch("resources-root");
    const fs::path missing = scratch.path() / "missing";
    struct Case {
        bool fromEnvironment;
        std::string why;
    };
    for (const Case& c :
         {Case{false, "no resource folder at " + missing.string()},
          Case{true, "no resource folder at " + missing.string() + " (named by ZC_RESOURCES)"}}) {
        if (c.fromEnvironment) {
            setenv("ZC_RESOURCES", missing.c_str(), 1);
            // An empty root drops the folder given in the first case, so that the variable just
            // set decides.
            Resources::SetRoot({});
        } else {
            Resources::SetRoot(missing);
        }
        std::string why;
        EXPECT_FALSE(Resources::RootFound(&why));
        EXPECT_EQ(why, c.why);
        EXPECT_EQ(Resources::Root(), missing);
    }
    // ZC_RESOURCES still names the missing folder here, so this also shows that an explicit root
    // takes precedence over it.
    Resources::SetRoot(scratch.path());
    EXPECT_TRUE(Resources::RootFound());
}

}  // namespace
