// The game as a player installs it: `cmake --install` into a staging folder (DESTDIR, prefix
// /usr), then the installed program run from there. The staging folder lies outside the build
// folder, where an installed program is, so the program may not fall back on the source tree's
// resources (only programs inside the build folder may); a case hides the installed resources
// to show it does not.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/MediaHeaders.h"

namespace fs = std::filesystem;

namespace {

const std::string kAppId = ZC_APP_ID;

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

std::string Quote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool HaveTool(const std::string& name) {
    return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

// An empty folder under the system's temporary folder (never under the build folder: see
// above), removed with everything in it at the end.
class StagingFolder {
public:
    StagingFolder() {
        std::string pattern = (fs::temp_directory_path() / "zonecontrol-install-XXXXXX").string();
        if (mkdtemp(pattern.data())) {
            path_ = pattern;
        }
    }
    ~StagingFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    StagingFolder(const StagingFolder&) = delete;
    StagingFolder& operator=(const StagingFolder&) = delete;

    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

class InstallTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        staging_ = new StagingFolder;
        root_ = staging_->path() / "root";
        installLog_ = Install(root_);
    }
    static void TearDownTestSuite() {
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
        const fs::path out = staging_->path() / ("out-" + std::to_string(++count));
        const fs::path err = staging_->path() / ("err-" + std::to_string(count));
        const std::string line =
            "cd " + Quote(folder.string()) +
            " && env -u ZC_RESOURCES HOME=" + Quote(staging_->path().string()) +
            " XDG_DATA_HOME=" + Quote((staging_->path() / "data").string()) + " " + command + " >" +
            Quote(out.string()) + " 2>" + Quote(err.string());
        const int raw = std::system(line.c_str());
        Outcome run;
        run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        run.out = ReadAll(out);
        run.err = ReadAll(err);
        return run;
    }

    // Installs the build folder's default component (all of the game) under `destdir`.
    static Outcome Install(const fs::path& destdir) {
        return Shell("DESTDIR=" + Quote(destdir.string()) + " " + Quote(ZC_CMAKE) + " --install " +
                         Quote(ZC_INSTALL_BUILD_DIR) +
                         " --prefix /usr --component Unspecified --strip",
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
             "Categories=Game;BoardGame;", "Icon=" + kAppId}) {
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

TEST_F(InstallTest, TheDebianPackageDeclaresItsDependenciesAndLintianFindsNoError) {
    if (!HaveTool("dpkg-deb") || !HaveTool("lintian")) {
        GTEST_SKIP() << "dpkg-deb or lintian is not installed";
    }
    // The package of the tree installed above, with the package's own settings and layout.
    // (`make package` has CPack install the build folder itself, which first brings the whole
    // build up to date: too slow and too disruptive while other tests run.)
    const fs::path packages = staging_->path() / "package";
    const Outcome pack =
        Shell(Quote(ZC_CPACK) + " -G DEB --config " +
                  Quote(std::string(ZC_INSTALL_BUILD_DIR) + "/CPackConfig.cmake") + " -B " +
                  Quote(packages.string()) + " -D CPACK_INSTALL_CMAKE_PROJECTS= -D " +
                  Quote("CPACK_INSTALLED_DIRECTORIES=" + root_.string() + ";."),
              staging_->path());
    ASSERT_EQ(pack.status, 0) << pack.out << pack.err;
    fs::path deb;
    for (const auto& entry : fs::directory_iterator(packages)) {
        if (entry.path().extension() == ".deb") {
            deb = entry.path();
        }
    }
    ASSERT_FALSE(deb.empty()) << pack.out;

    const Outcome fields =
        Shell("dpkg-deb -f " + Quote(deb.string()) + " Section Depends", staging_->path());
    ASSERT_EQ(fields.status, 0) << fields.err;
    EXPECT_NE(fields.out.find("Section: games"), std::string::npos) << fields.out;
    for (const char* dependency : {"libsdl2-2.0-0", "libsdl2-image-2.0-0", "libsdl2-mixer-2.0-0",
                                   "libsdl2-ttf-2.0-0", "libsqlite3-0", "fonts-dejavu-core"}) {
        EXPECT_NE(fields.out.find(dependency), std::string::npos) << fields.out;
    }
    // Debian keeps games' programs in /usr/games.
    const Outcome contents = Shell("dpkg-deb -c " + Quote(deb.string()), staging_->path());
    EXPECT_NE(contents.out.find("./usr/games/zonecontrol\n"), std::string::npos) << contents.out;

    const Outcome lint = Shell("lintian --fail-on error " + Quote(deb.string()), staging_->path());
    EXPECT_EQ(lint.status, 0) << lint.out << lint.err;
    EXPECT_EQ(lint.out.find("E: "), std::string::npos) << lint.out;
}

TEST_F(InstallTest, UninstallRemovesWhatTheInstallPutInPlace) {
    const fs::path destdir = staging_->path() / "again";
    const Outcome install = Install(destdir);
    ASSERT_EQ(install.status, 0) << install.err;
    const Outcome uninstall =
        Shell("DESTDIR=" + Quote(destdir.string()) + " " + Quote(ZC_CMAKE) + " -DZC_MANIFEST=" +
                  Quote(std::string(ZC_INSTALL_BUILD_DIR) + "/install_manifest_Unspecified.txt") +
                  " -P " + Quote(std::string(ZC_INSTALL_SOURCE_DIR) + "/cmake/Uninstall.cmake"),
              staging_->path());
    ASSERT_EQ(uninstall.status, 0) << uninstall.out << uninstall.err;
    EXPECT_EQ(FilesUnder(destdir), std::set<std::string>{});
    // The game's own folders go too; folders shared with other programs stay.
    EXPECT_FALSE(fs::exists(destdir / "usr/share/zonecontrol"));
    EXPECT_FALSE(fs::exists(destdir / "usr/share/doc/zonecontrol"));
    EXPECT_TRUE(fs::is_directory(destdir / "usr/share/applications"));
}

}  // namespace
