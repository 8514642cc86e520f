// SPDX-License-Identifier: ISC
// menucalc as a user installs it: each file where a Unix system looks for it,
// with modes that every user can read whatever the installer's umask, a
// menucalc that answers from there, and a manual page that renders.

#include "run_menucalc.hpp"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace fs = std::filesystem;

namespace {

// The permission bits of a file, as chmod writes them.
unsigned mode_of(const fs::path &path)
{
    // The mask also keeps the set-user-ID, set-group-ID and sticky bits, so a file of mode 04755
    // does not compare equal to 0755.
    return static_cast<unsigned>(fs::status(path).permissions() & fs::perms::mask);
}

// One installation serves all the tests of this class: it is made once before the first, kept in
// the static members, and removed after the last, so a test must leave the tree as it found it.
class Install : public testing::Test {
  protected:
    // Installed under umask 077, the strictest a packager may have.
    static void SetUpTestSuite()
    {
        root = temporary_directory("menucalc-install");
        // DESTDIR is put in front of the prefix, so the files land in root/usr/local and the
        // system's own /usr/local is untouched.
        const Outcome install =
            run_shell("umask 077 && DESTDIR=" + shell_quoted(root) + " " +
                      shell_quoted(MENUCALC_CMAKE_COMMAND) + " --install " +
                      shell_quoted(MENUCALC_BUILD_DIR) + " --prefix /usr/local");
        // The result is only stored here; SetUp then fails each test with the installer's output,
        // before its body can look at missing files.
        installed = install.status == 0;
        output = install.out;
    }
    static void TearDownTestSuite()
    {
        fs::remove_all(root);
    }
    void SetUp() override
    {
        ASSERT_TRUE(installed) << output;
    }
    static fs::path prefix()
    {
        // The right-hand path must stay relative: appending "/usr/local" would discard root and
        // give the real system directory.
        return fs::path(root) / "usr/local";
    }

    static inline std::string root;
    static inline bool installed = false;
    static inline std::string output;
};

TEST_F(Install, PutsEachFileInPlace)
{
    for (const char *file : {"bin/menucalc", "share/man/man1/menucalc.1.gz",
                             "share/doc/menucalc/README.md", "share/doc/menucalc/LICENSE"})
        EXPECT_TRUE(fs::is_regular_file(prefix() / file)) << file;
}

TEST_F(Install, OwnDirectoryAndFilesAreReadableByAll)
{
    EXPECT_EQ(mode_of(prefix() / "share/doc/menucalc"), 0755U);
    for (const auto &entry : fs::recursive_directory_iterator(prefix())) {
        if (!entry.is_regular_file())
            continue;
        const unsigned mode = mode_of(entry.path());
        // A file left at 0600 by the umask fails here.
        EXPECT_TRUE(mode == 0644U || mode == 0755U)
            << entry.path() << " has mode " << std::oct << mode;
    }
    // The loop would also accept 0644, with which the program could not be run.
    EXPECT_EQ(mode_of(prefix() / "bin/menucalc"), 0755U);
}

TEST_F(Install, InstalledMenucalcAnswers)
{
    Options options;
    options.program = (prefix() / "bin/menucalc").string();
    const Outcome run = run_menucalc("7\n2\n4\n", options);
    // Operation 4 divides: 7 / 2, written with six decimals.
    EXPECT_EQ(run.out, kDialogue + "ANS: 3.500000\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
}

TEST_F(Install, ManualPageRendersWithItsVersion)
{
    // A fixed width keeps the line breaks, and so the phrases searched for, independent of the
    // terminal.
    const Outcome page = run_shell(
        "MANWIDTH=80 man -l " + shell_quoted((prefix() / "share/man/man1/menucalc.1.gz").string()));
    ASSERT_EQ(page.status, 0) << page.out;
    EXPECT_NE(page.out.find("EXIT STATUS"), std::string::npos) << page.out;
    EXPECT_NE(page.out.find("menucalc " MENUCALC_VERSION), std::string::npos) << page.out;
}

// Outside the fixture, since it reads the page in the source tree and needs no installation.
TEST(ManualPage, PassesMandocLint)
{
    if (run_shell("command -v mandoc").status != 0)
        GTEST_SKIP() << "mandoc is not installed, so the manual page went unchecked "
                        "(Debian's package mandoc has it)";
    const Outcome lint = run_shell("mandoc -Tlint -W warning " +
                                   shell_quoted(MENUCALC_SOURCE_DIR "/doc/menucalc.1"));
    EXPECT_EQ(lint.out, "");
    EXPECT_EQ(lint.status, 0);
}

} // namespace

// PACKAGING.md's removal of an install from source takes away every file and
// folder that the install made, under any prefix, one with a space too.
TEST(Uninstall, PackagingsRemovalLeavesAPrefixWithASpaceAsItWas)
{
    const std::string packaging = file_text(MENUCALC_SOURCE_DIR "/PACKAGING.md");
    const std::size_t section = packaging.find("## From the source");
    ASSERT_NE(section, std::string::npos) << "PACKAGING.md has no section From the source";
    const std::size_t block = packaging.find("```sh remove\n", section);
    ASSERT_NE(block, std::string::npos) << "its section has no sh remove block";
    const std::size_t begins = block + std::string("```sh remove\n").size();
    std::string removal = packaging.substr(begins, packaging.find("```", begins) - begins);
    // It names its prefix first, which the reader sets as for the install.
    const std::string named = "prefix=/usr/local\n";
    ASSERT_EQ(removal.rfind(named, 0), 0U)
        << "the removal does not begin with " << named << removal;

    const TemporaryDirectory top("menucalc-uninstall");
    const std::string prefix = top.path() + "/my apps";
    // Folders that a system has already, as /usr/local has them.
    for (const char *folder : {"bin", "share/man"})
        fs::create_directories(prefix + "/" + folder);
    fs::create_directory(top.path() + "/build");
    const std::string listing = "cd " + shell_quoted(prefix) + " && find . | sort";
    const Outcome before = run_shell(listing);
    ASSERT_EQ(before.status, 0) << before.out;

    const Outcome install =
        run_shell(shell_quoted(MENUCALC_CMAKE_COMMAND) + " --install " +
                  shell_quoted(MENUCALC_BUILD_DIR) + " --prefix " + shell_quoted(prefix));
    ASSERT_EQ(install.status, 0) << install.out;
    // The manifest as the install writes it, a file a line, which the build
    // folder's own would be, but for the other installs of the suite beside it.
    const Outcome manifest = run_shell("find " + shell_quoted(prefix) + " -type f > " +
                                       shell_quoted(top.path() + "/build/install_manifest.txt"));
    ASSERT_EQ(manifest.status, 0) << manifest.out;
    removal.replace(0, named.size(), "prefix=" + shell_quoted(prefix) + "\n");
    const Outcome removed = run_shell("cd " + shell_quoted(top.path()) +
                                      " && sudo() { \"$@\"; } && set -e\n" + removal);
    EXPECT_EQ(removed.status, 0) << removal << removed.out;
    EXPECT_EQ(run_shell(listing).out, before.out) << removal;
}
