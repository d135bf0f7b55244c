// The game as a player installs it: `cmake --install` into a staging folder (DESTDIR, prefix
// /usr), then the installed program run from there. The staging folder lies outside the build
// folder, where an installed program is, so the program may not fall back on the source tree's
// resources (only programs inside the build folder may); a case hides the installed resources
// to show it does not. The Debian package is checked in PackageBuildTest.cpp.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "install/ShellRun.h"
#include "platform/MediaHeaders.h"

namespace fs = std::filesystem;

namespace {

using ZoneControl::Testing::HaveTool;
using ZoneControl::Testing::Outcome;
using ZoneControl::Testing::Quote;
using ZoneControl::Testing::ReadAll;
using ZoneControl::Testing::StagingFolder;

const std::string kAppId = ZC_APP_ID;

class InstallTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        staging_ = new StagingFolder("zonecontrol-install");
        root_ = staging_->path() / "root";
        installLog_ = Install(root_);
    }
    static void TearDownTestSuite() {
        // The build folder keeps a manifest per install; this one's goes with the staging.
        Uninstall(root_);
        delete staging_;
        staging_ = nullptr;
    }
    void SetUp() override {
        ASSERT_EQ(installLog_.status, 0) << installLog_.out << installLog_.err;
    }

    // A shell command run in `folder` with ZC_RESOURCES unset and the data folder in the
    // staging folder, so nothing of the developer's environment reaches the program.
    static Outcome Shell(const std::string& command, const fs::path& folder) {
        static int count = 0;
        return ZoneControl::Testing::RunShell(
            "cd " + Quote(folder.string()) +
                " && env -u ZC_RESOURCES HOME=" + Quote(staging_->path().string()) +
                " XDG_DATA_HOME=" + Quote((staging_->path() / "data").string()) + " " + command,
            staging_->path(), "run-" + std::to_string(++count));
    }

    // Installs the build folder's default component (all of the game) under `destdir`.
    static Outcome Install(const fs::path& destdir, const std::string& prefix = "/usr") {
        return Shell("DESTDIR=" + Quote(destdir.string()) + " " + Quote(ZC_CMAKE) + " --install " +
                         Quote(ZC_INSTALL_BUILD_DIR) + " --prefix " + Quote(prefix) +
                         " --component Unspecified --strip",
                     staging_->path());
    }

    // What `make uninstall` runs, for the install into `destdir` (under `prefix` alone, if
    // one is given).
    static Outcome Uninstall(const fs::path& destdir, const std::string& prefix = "") {
        return Shell("DESTDIR=" + Quote(destdir.string()) +
                         (prefix.empty() ? "" : " ZC_UNINSTALL_PREFIX=" + Quote(prefix)) + " " +
                         Quote(ZC_CMAKE) + " -DZC_MANIFESTS=" +
                         Quote(std::string(ZC_INSTALL_BUILD_DIR) + "/install-manifests") + " -P " +
                         Quote(std::string(ZC_INSTALL_SOURCE_DIR) + "/cmake/Uninstall.cmake"),
                     staging_->path());
    }

    static Outcome Game(const std::string& arguments) {
        return Shell(Quote((root_ / "usr/bin/zonecontrol").string()) + " " + arguments,
                     staging_->path());
    }

    static std::set<std::string> FilesUnder(const fs::path& folder) {
        std::set<std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            if (!entry.is_directory()) {
                files.insert(entry.path().lexically_relative(folder).generic_string());
            }
        }
        return files;
    }

    static inline StagingFolder* staging_ = nullptr;
    static inline fs::path root_;
    static inline Outcome installLog_;
};

const std::vector<int> kIconSizes = {48, 64, 128, 256, 512};

TEST_F(InstallTest, PutsEveryFileWhereDesktopsLook) {
    std::set<std::string> expected = {
        "usr/bin/zonecontrol",
        "usr/share/applications/" + kAppId + ".desktop",
        "usr/share/metainfo/" + kAppId + ".metainfo.xml",
        "usr/share/doc/zonecontrol/copyright",
        "usr/share/doc/zonecontrol/changelog",
        "usr/share/bash-completion/completions/zonecontrol",
    };
    if (ZC_WITH_MANPAGE) {
        expected.insert("usr/share/man/man6/zonecontrol.6");
    }
    for (int size : kIconSizes) {
        const std::string edge = std::to_string(size);
        expected.insert("usr/share/icons/hicolor/" + edge + "x" + edge + "/apps/" + kAppId +
                        ".png");
    }
    for (const std::string& file : FilesUnder(ZC_RESOURCE_DIR)) {
        expected.insert("usr/share/zonecontrol/" + file);
    }
    EXPECT_EQ(FilesUnder(root_), expected);

    // Each icon is drawn at the size its folder names.
    for (int size : kIconSizes) {
        const std::string edge = std::to_string(size);
        std::string error;
        const auto image = Platform::MediaHeaders::ReadPng(
            root_ / ("usr/share/icons/hicolor/" + edge + "x" + edge + "/apps/" + kAppId + ".png"),
            error);
        ASSERT_TRUE(image) << error;
        EXPECT_EQ(image->width, size);
        EXPECT_EQ(image->height, size);
    }
}

TEST_F(InstallTest, TheInstalledProgramRunsOnItsInstalledResources) {
    const Outcome inBuildFolder =
        Shell(Quote(ZC_GAME_PROGRAM) + " --headless --seed 1 --quiet", staging_->path());
    ASSERT_EQ(inBuildFolder.status, 0) << inBuildFolder.err;
    const std::string tables = (root_ / "usr/share/zonecontrol/Localization").string();
    struct Case {
        std::string arguments;
        std::string out;  // empty: the build folder's program's output for the same line
    };
    for (const Case& c : {
             Case{"--version", std::string("zonecontrol ") + ZC_VERSION + "\n"},
             Case{"--headless --seed 1 --quiet", ""},
         }) {
        SCOPED_TRACE(c.arguments);
        const Outcome run = Game(c.arguments);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out, c.out.empty() ? inBuildFolder.out : c.out);
    }
    const Outcome check = Game("--check-tables " + Quote(tables));
    EXPECT_EQ(check.status, 0) << check.out;
    EXPECT_EQ(check.err, "");
    EXPECT_NE(check.out.find("OK: 0 errors"), std::string::npos) << check.out;
}

// What cannot be written is an error, not a silent success: the answer and the board alike.
TEST_F(InstallTest, OutputIntoAFullDiskIsAnError) {
    if (!fs::exists("/dev/full")) {
        GTEST_SKIP() << "no /dev/full here";
    }
    for (const char* arguments :
         {"--help", "--version", "--headless --seed 1 --quiet --size 15 --players 2"}) {
        SCOPED_TRACE(arguments);
        const Outcome run = Game(std::string(arguments) + " >/dev/full");
        EXPECT_EQ(run.status, 1);
        // One line; the reason is known when the failed write was the last one.
        EXPECT_EQ(run.err.rfind("zonecontrol: write error", 0), 0u) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    }
    EXPECT_EQ(Game("--help >/dev/full").err, "zonecontrol: write error: No space left on device\n");
}

TEST_F(InstallTest, WithoutItsResourcesTheProgramDoesNotBorrowTheSourceTrees) {
    const fs::path installed = root_ / "usr/share/zonecontrol";
    const fs::path hidden = staging_->path() / "hidden";
    fs::rename(installed, hidden);
    const Outcome run = Game("--headless --seed 1 --quiet");
    fs::rename(hidden, installed);
    // It looks only beside itself, says where in one line and stops before playing.
    EXPECT_EQ(run.status, 1) << run.out;
    EXPECT_EQ(run.err, "zonecontrol: no resource folder found (looked in " + installed.string() +
                           ", " + (root_ / "usr/bin/resources").string() + ")\n");
    EXPECT_EQ(run.out, "");
}

TEST_F(InstallTest, TheDesktopEntryIsValidAndNamesTheGameInBothLanguages) {
    const fs::path entry = root_ / ("usr/share/applications/" + kAppId + ".desktop");
    const std::string text = ReadAll(entry);
    for (const std::string& line : std::vector<std::string>{
             "Name=Zone Control", "Name[ru]=", "Comment=", "Comment[ru]=", "Exec=zonecontrol",
             "Categories=Game;BoardGame;", "Icon=" + kAppId, "StartupWMClass=zonecontrol"}) {
        EXPECT_NE(text.find("\n" + line), std::string::npos) << line;
    }
    if (!HaveTool("desktop-file-validate")) {
        GTEST_SKIP() << "desktop-file-validate (desktop-file-utils) is not installed";
    }
    const Outcome run = Shell("desktop-file-validate " + Quote(entry.string()), staging_->path());
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out + run.err, "");
}

TEST_F(InstallTest, TheMetadataIsValidAndFindsItsDesktopEntry) {
    if (!HaveTool("appstreamcli")) {
        GTEST_SKIP() << "appstreamcli (appstream) is not installed";
    }
    const fs::path metainfo = root_ / ("usr/share/metainfo/" + kAppId + ".metainfo.xml");
    for (const std::string& command :
         {"appstreamcli validate --no-net " + Quote(metainfo.string()),
          // The installed tree as a software centre reads it: metadata, desktop entry, icons.
          "appstreamcli validate-tree --no-net " + Quote((root_ / "usr").string())}) {
        const Outcome run = Shell(command, staging_->path());
        EXPECT_EQ(run.status, 0) << command << "\n" << run.out << run.err;
    }
}

// The licence is the MIT licence wherever the installation names one: the copyright file
// (Debian's machine-readable form) carries LICENSE word for word, and the metadata says so in
// SPDX terms.
TEST_F(InstallTest, TheLicenceIsMitWhereverTheInstallationNamesOne) {
    const std::string copyright = ReadAll(root_ / "usr/share/doc/zonecontrol/copyright");
    EXPECT_EQ(
        copyright.rfind(
            "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n", 0),
        0u);
    EXPECT_NE(copyright.find("\nFiles: *\nCopyright: 2026 the Zone Control developers\n"
                             "License: MIT\n"),
              std::string::npos)
        << copyright;
    // The stand-alone paragraph: one space before each line, " ." for an empty one.
    const std::size_t start = copyright.find("\n\nLicense: MIT\n");
    ASSERT_NE(start, std::string::npos) << copyright;
    std::string text;
    std::istringstream lines(copyright.substr(start + std::string("\n\nLicense: MIT\n").size()));
    for (std::string line; std::getline(lines, line) && !line.empty();) {
        text += (line == " ." ? "" : line.substr(1)) + "\n";
    }
    const std::string license = ReadAll(fs::path(ZC_INSTALL_SOURCE_DIR) / "LICENSE");
    EXPECT_EQ("MIT License\n\n" + text, license);

    const std::string metainfo =
        ReadAll(root_ / ("usr/share/metainfo/" + kAppId + ".metainfo.xml"));
    EXPECT_NE(metainfo.find("<project_license>MIT</project_license>"), std::string::npos);
    EXPECT_NE(metainfo.find("<metadata_license>CC0-1.0</metadata_license>"), std::string::npos);
}

// The installed completion, sourced by bash as bash-completion would: an option from its
// start, a value from the option's words, an item of a list, a folder.
TEST_F(InstallTest, TheBashCompletionCompletesOptionsAndTheirValues) {
    const fs::path completion = root_ / "usr/share/bash-completion/completions/zonecontrol";
    fs::create_directories(staging_->path() / "tables-here");
    struct Case {
        std::string line;  // the words typed, the last one being completed
        std::string offered;
    };
    for (const Case& c : {Case{"--simul", "--simulate\n"}, Case{"--renderer sof", "software\n"},
                          Case{"--rules checkOther,clear", "checkOther,clearOther\n"},
                          Case{"--check-tables tables-h", "tables-here\n"}}) {
        SCOPED_TRACE(c.line);
        const std::string script = "source " + Quote(completion.string()) +
                                   "; COMP_WORDS=(zonecontrol " + c.line +
                                   "); COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); _zonecontrol; "
                                   "printf '%s\\n' \"${COMPREPLY[@]}\"";
        const Outcome run = Shell("bash --norc --noprofile -c " + Quote(script), staging_->path());
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, c.offered);
    }
}

// The manual page names the paths the package installs and says how to turn colours off.
TEST_F(InstallTest, TheManualPageNamesThePackagesPathsWithExamples) {
    if (!ZC_WITH_MANPAGE) {
        GTEST_SKIP() << "help2man is not installed";
    }
    const std::string page = ReadAll(root_ / "usr/share/man/man6/zonecontrol.6");
    for (const char* part : {".SH FILES", "/usr/games/zonecontrol", "/usr/share/zonecontrol/",
                             ".SH EXAMPLES", "SEE ALSO", ".B NO_COLOR", ".SH COPYRIGHT"}) {
        EXPECT_NE(page.find(part), std::string::npos) << part;
    }
}

// Docks group a window under the desktop entry whose StartupWMClass is the window's class:
// the installed program's window under Xvfb has that class.
TEST_F(InstallTest, TheWindowHasTheClassItsDesktopEntryNames) {
    if (!HaveTool("xvfb-run") || !HaveTool("xwininfo") || !HaveTool("xprop")) {
        GTEST_SKIP() << "xvfb-run, xwininfo or xprop (x11-utils) is not installed";
    }
    const std::string entry = ReadAll(root_ / ("usr/share/applications/" + kAppId + ".desktop"));
    const std::size_t at = entry.find("\nStartupWMClass=");
    ASSERT_NE(at, std::string::npos);
    const std::string wmClass = entry.substr(at + 16, entry.find('\n', at + 1) - at - 16);
    // The game keeps its window open until the class is read (up to a minute of waiting).
    const fs::path probe = staging_->path() / "window-class.sh";
    std::ofstream(probe) << "\"$1\" --window 270x480 --frames 100000000 --data-dir \"$2\" "
                            ">/dev/null 2>&1 &\n"
                            "game=$!\n"
                            "for try in $(seq 600); do\n"
                            "  for id in $(xwininfo -root -children | awk '/^ +0x/ {print $1}');"
                            " do\n"
                            "    xprop -id \"$id\" WM_CLASS 2>/dev/null | grep '\"' && break 2\n"
                            "  done\n"
                            "  sleep 0.1\n"
                            "done\n"
                            "kill $game\n";
    const Outcome run = Shell("SDL_AUDIODRIVER=dummy xvfb-run -a sh " + Quote(probe.string()) +
                                  " " + Quote((root_ / "usr/bin/zonecontrol").string()) + " " +
                                  Quote((staging_->path() / "window-data").string()),
                              staging_->path());
    EXPECT_EQ(run.out, "WM_CLASS(STRING) = \"" + wmClass + "\", \"" + wmClass + "\"\n") << run.err;
}

// Installs into two staging folders (one of them under two prefixes) are undone one at a
// time: the uninstall given a DESTDIR (and a prefix) removes that install's files alone and
// says how many; the game's own folders go too, folders shared with other programs stay.
TEST_F(InstallTest, UninstallRemovesTheFilesOfTheInstallItIsGiven) {
    const fs::path first = staging_->path() / "first";
    const fs::path second = staging_->path() / "second";
    for (const auto& [destdir, prefix] : std::vector<std::pair<fs::path, std::string>>{
             {first, "/usr"}, {second, "/usr"}, {second, "/opt/zc"}}) {
        const Outcome install = Install(destdir, prefix);
        ASSERT_EQ(install.status, 0) << install.err;
    }
    const std::size_t files = FilesUnder(first).size();
    const auto said = [files](const fs::path& destdir, const std::string& prefix) {
        return "-- Uninstalled " + std::to_string(files) + " files that the install into '" +
               destdir.string() + "' (prefix " + prefix + ") put in place\n";
    };

    Outcome run = Uninstall(first);
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(run.out, said(first, "/usr"));
    EXPECT_EQ(FilesUnder(first), std::set<std::string>{});
    EXPECT_FALSE(fs::exists(first / "usr/share/zonecontrol"));
    EXPECT_FALSE(fs::exists(first / "usr/share/doc/zonecontrol"));
    EXPECT_TRUE(fs::is_directory(first / "usr/share/applications"));
    EXPECT_EQ(FilesUnder(second).size(), 2 * files);

    // Done once, it is done: nothing is left to uninstall there.
    run = Uninstall(first);
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.err.find("Nothing to uninstall"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("'" + first.string() + "'"), std::string::npos) << run.err;

    run = Uninstall(second, "/opt/zc");
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(run.out, said(second, "/opt/zc"));
    EXPECT_FALSE(fs::exists(second / "opt/zc/share/zonecontrol"));
    EXPECT_EQ(FilesUnder(second).size(), files);
    run = Uninstall(second);
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(run.out, said(second, "/usr"));
    EXPECT_EQ(FilesUnder(second), std::set<std::string>{});
}

}  // namespace
