// Debian's package as a packager builds it: the source tree configured with
// packaging/PackageBuild.cmake and packed by the `package` target, twice, in two build folders
// of different names and depths. The two builds give the same bytes; the program carries
// Debian's hardening, is stripped with its symbols in the dbgsym package, and holds no path
// of the machine that built it; lintian, with every tag shown, finds nothing. The two builds
// take a few minutes; their times are reported.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "install/ShellRun.h"

namespace fs = std::filesystem;

namespace {

using ZoneControl::Testing::HaveTool;
using ZoneControl::Testing::Outcome;
using ZoneControl::Testing::Quote;
using ZoneControl::Testing::ReadAll;
using ZoneControl::Testing::RunShell;
using ZoneControl::Testing::StagingFolder;

// What one build leaves behind. The two package paths stay empty when the build folder holds no
// such file, and SetUp turns that into a failure.
struct PackageBuild {
    fs::path folder;
    Outcome log;
    fs::path deb;   // zonecontrol_<version>_<arch>.deb
    fs::path ddeb;  // zonecontrol-dbgsym_<version>_<arch>.ddeb
};

// The two builds are made once for the suite and shared by its tests, which read them by index (0
// is "one", 1 is "another/build-folder") and leave them unchanged. Checks run through Shell, and
// files inside a package are reached through Unpacked.
class PackageBuildTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The staging folder comes first, since Build places its folder in it and passes its path
        // to RunShell.
        staging_ = new StagingFolder("zonecontrol-package");
        for (const char* name : {"one", "another/build-folder"}) {
            builds_.push_back(Build(staging_->path() / name));
        }
    }
    static void TearDownTestSuite() {
        // The recorded paths point into the staging folder, so they are dropped together with it.
        builds_.clear();
        delete staging_;
        staging_ = nullptr;
    }
    void SetUp() override {
        // A fatal failure here keeps the test's body from running, so the tests use the package
        // paths without checking them again.
        for (const PackageBuild& build : builds_) {
            ASSERT_EQ(build.log.status, 0) << build.log.out << build.log.err;
            ASSERT_FALSE(build.deb.empty()) << build.log.out;
            ASSERT_FALSE(build.ddeb.empty()) << build.log.out;
        }
    }

    // Configures and builds in one shell command joined by &&, so a failed configure skips the
    // build and its status ends up in the log. Nothing is asserted here: the result is returned
    // even after a failure, for SetUp to judge.
    static PackageBuild Build(const fs::path& folder) {
        PackageBuild build;
        build.folder = folder;
        fs::create_directories(folder);
        const auto start = std::chrono::steady_clock::now();
        // -C loads the packaging settings into the cache before the project is configured. The
        // last argument is the folder's last component, "one" or "build-folder", so the two runs
        // get different names.
        build.log = RunShell(
            Quote(ZC_CMAKE) + " -S " + Quote(ZC_INSTALL_SOURCE_DIR) + " -B " +
                Quote(folder.string()) + " -C " +
                Quote(std::string(ZC_INSTALL_SOURCE_DIR) + "/packaging/PackageBuild.cmake") +
                " && " + Quote(ZC_CMAKE) + " --build " + Quote(folder.string()) +
                " -j 4 --target package",
            staging_->path(), folder.filename().string());
        // The time covers configuring as well as building, on a clock that adjustments of the
        // system time do not move.
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::cout << "Package build in " << folder.string() << ": " << seconds << " s\n";
        // Only the top of the build folder is searched, not its subfolders. The extension is
        // compared whole, from the last dot on, so a .ddeb file is not taken for a .deb one.
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (entry.path().extension() == ".deb") {
                build.deb = entry.path();
            } else if (entry.path().extension() == ".ddeb") {
                build.ddeb = entry.path();
            }
        }
        return build;
    }

    static Outcome Shell(const std::string& command) {
        // The counter lives across tests, so runs are named check-1, check-2 and so on, and no two
        // share a name.
        static int count = 0;
        return RunShell(command, staging_->path(), "check-" + std::to_string(++count));
    }

    // A package's files, unpacked into a folder of the staging.
    static fs::path Unpacked(const fs::path& package) {
        // The folder is keyed by the package's file name alone, and the two builds' packages are
        // expected to have equal names. Callers therefore pass packages of builds_[0] only; one
        // from builds_[1] would get the folder already unpacked for the first.
        const fs::path folder = staging_->path() / ("unpacked-" + package.filename().string());
        // A package already unpacked is not unpacked again.
        if (!fs::exists(folder)) {
            const Outcome run =
                Shell("dpkg-deb -x " + Quote(package.string()) + " " + Quote(folder.string()));
            EXPECT_EQ(run.status, 0) << run.err;
        }
        return folder;
    }

    static inline StagingFolder* staging_ = nullptr;
    static inline std::vector<PackageBuild> builds_;
};

TEST_F(PackageBuildTest, TwoBuildsInTwoFoldersGiveTheSamePackagesToTheByte) {
    const PackageBuild& one = builds_[0];
    const PackageBuild& other = builds_[1];
    // Like is paired with like: the program's packages first, then the symbols' packages.
    for (const auto& [a, b] : {std::pair{one.deb, other.deb}, std::pair{one.ddeb, other.ddeb}}) {
        SCOPED_TRACE(a.filename().string());
        EXPECT_EQ(a.filename(), b.filename());
        const std::string bytes = ReadAll(a);
        // Two empty files would compare equal, so emptiness is ruled out separately.
        EXPECT_FALSE(bytes.empty());
        // The first difference, not megabytes of both.
        const std::string others = ReadAll(b);
        // Stops at the first differing byte or at the end of the shorter file: "abcd" against
        // "abXd" gives 2, "abc" against "abcd" gives 3, where the sizes tell the rest.
        std::size_t at = 0;
        while (at < bytes.size() && at < others.size() && bytes[at] == others[at]) {
            ++at;
        }
        EXPECT_TRUE(bytes == others) << "sizes " << bytes.size() << " and " << others.size()
                                     << ", first difference at byte " << at;
    }
}

TEST_F(PackageBuildTest, TheProgramIsHardenedStrippedAndNamesNoPathOfItsBuild) {
    if (!HaveTool("dpkg-deb") || !HaveTool("readelf") || !HaveTool("objcopy")) {
        GTEST_SKIP() << "dpkg-deb, readelf or objcopy is not installed";
    }
    const fs::path program = Unpacked(builds_[0].deb) / "usr/games/zonecontrol";
    const std::string file = Quote(program.string());
    const Outcome header = Shell("readelf -h " + file);
    const Outcome dynamic = Shell("readelf -d " + file);
    // -W keeps each entry on one line instead of wrapping it for a narrow terminal.
    const Outcome segments = Shell("readelf -lW " + file);
    const Outcome symbols = Shell("readelf --dyn-syms -W " + file);
    const Outcome sections = Shell("readelf -SW " + file);
    const Outcome notes = Shell("readelf -n " + file);
    // Position-independent, relocations read-only after start-up and bound at once.
    EXPECT_NE(header.out.find("DYN (Position-Independent Executable file)"), std::string::npos)
        << header.out;
    EXPECT_NE(dynamic.out.find("BIND_NOW"), std::string::npos) << dynamic.out;
    EXPECT_NE(dynamic.out.find("Flags: NOW PIE"), std::string::npos) << dynamic.out;
    EXPECT_NE(segments.out.find("GNU_RELRO"), std::string::npos) << segments.out;
    // The stack protector's and the fortified functions' checks.
    EXPECT_NE(symbols.out.find("__stack_chk_fail"), std::string::npos);
    // Matches names such as __memcpy_chk. __stack_chk_fail does not match, so the stack protector
    // cannot pass for a fortified function.
    EXPECT_TRUE(std::regex_search(symbols.out, std::regex("__(?!stack)[a-z]+_chk\\b")))
        << "no fortified function is called";
    // Stripped, the compiler's notes gone, and the symbols where the debug link says.
    EXPECT_EQ(sections.out.find(".debug_info"), std::string::npos);
    EXPECT_EQ(sections.out.find(" .symtab"), std::string::npos);
    EXPECT_EQ(sections.out.find(" .comment"), std::string::npos);
    EXPECT_NE(sections.out.find(".gnu_debuglink"), std::string::npos);
    std::smatch id;
    // The first two hex digits are captured apart because they name a folder and the rest names
    // the file: abcdef12 leads to .build-id/ab/cdef12.debug.
    ASSERT_TRUE(std::regex_search(notes.out, id, std::regex("Build ID: ([0-9a-f]{2})([0-9a-f]+)")))
        << notes.out;
    const fs::path symbolsFile = Unpacked(builds_[0].ddeb) / "usr/lib/debug/.build-id" /
                                 id[1].str() / (id[2].str() + ".debug");
    ASSERT_TRUE(fs::exists(symbolsFile));

    // Neither file names the source tree or a build folder (the symbols once unpacked).
    const fs::path plain = staging_->path() / "symbols.debug";
    // In compressed debug sections a path would not appear as plain text, and the search below
    // would miss it.
    const Outcome decompress = Shell("objcopy --decompress-debug-sections " +
                                     Quote(symbolsFile.string()) + " " + Quote(plain.string()));
    ASSERT_EQ(decompress.status, 0) << decompress.err;
    for (const fs::path& binary : {program, plain}) {
        const std::string bytes = ReadAll(binary);
        for (const fs::path& path :
             {fs::path(ZC_INSTALL_SOURCE_DIR), builds_[0].folder, builds_[1].folder}) {
            EXPECT_EQ(bytes.find(path.string()), std::string::npos)
                << binary.filename() << " names " << path;
        }
    }
}

TEST_F(PackageBuildTest, ThePackagesDeclareTheirDependenciesAndLintianFindsNothing) {
    if (!HaveTool("dpkg-deb") || !HaveTool("lintian")) {
        GTEST_SKIP() << "dpkg-deb or lintian is not installed";
    }
    const std::string deb = Quote(builds_[0].deb.string());
    // Asked for two fields, dpkg-deb prints each with its name, hence the search for "Section:
    // games".
    const Outcome fields = Shell("dpkg-deb -f " + deb + " Section Depends");
    ASSERT_EQ(fields.status, 0) << fields.err;
    EXPECT_NE(fields.out.find("Section: games"), std::string::npos) << fields.out;
    for (const char* dependency : {"libsdl2-2.0-0", "libsdl2-image-2.0-0", "libsdl2-mixer-2.0-0",
                                   "libsdl2-ttf-2.0-0", "libsqlite3-0", "fonts-dejavu-core"}) {
        EXPECT_NE(fields.out.find(dependency), std::string::npos) << fields.out;
    }
    // Debian keeps games' programs in /usr/games.
    const Outcome contents = Shell("dpkg-deb -c " + deb);
    // The newline ties the match to the end of a listed path, so a longer name with the same
    // beginning does not count.
    EXPECT_NE(contents.out.find("./usr/games/zonecontrol\n"), std::string::npos) << contents.out;
    EXPECT_NE(contents.out.find("./usr/share/bash-completion/completions/zonecontrol\n"),
              std::string::npos);
    // With a single field asked for, only its value is printed, so the whole output can be
    // compared. The symbols must depend on exactly this version of the program.
    const Outcome symbols = Shell("dpkg-deb -f " + Quote(builds_[0].ddeb.string()) + " Depends");
    EXPECT_EQ(symbols.out, "zonecontrol (= " ZC_VERSION ")\n");

    // Every tag: errors and warnings, and the informational, pedantic and experimental ones.
    const Outcome lint = Shell("lintian --info --display-experimental --pedantic " + deb + " " +
                               Quote(builds_[0].ddeb.string()));
    // The exit status alone is not enough, since lintian can report lesser tags and still exit
    // with 0; the remaining output must be empty too.
    EXPECT_EQ(lint.status, 0) << lint.err;
    std::string tags;
    std::istringstream lines(lint.out);
    for (std::string line; std::getline(lines, line);) {
        tags += line.rfind("N: ", 0) == 0 ? "" : line + "\n";  // notes explain tags; skip them
    }
    EXPECT_EQ(tags, "");
}

}  // namespace
