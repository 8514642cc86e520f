// SPDX-License-Identifier: ISC
// What configuring menucalc's source does, each time in a build folder of its
// own: the same decisions in every locale, a static switch that can be turned
// back, a clear stop in a path that CMake cannot take, a build without the
// Debian package's folder, and no release work.

#include "run_menucalc.hpp"

#include <filesystem>
#include <gtest/gtest.h>
#include <regex>
#include <string>

namespace fs = std::filesystem;

namespace {

// The text with each run of white space made one space, as it reads before
// CMake wraps its lines.
std::string unwrapped(const std::string &text)
{
    std::string result;
    for (const char c : text) {
        const bool space = c == ' ' || c == '\n';
        if (!space)
            result += c;
        else if (!result.empty() && result.back() != ' ')
            result += ' ';
    }
    return result;
}

// Copies the source, less git's folder, builds and what tar's options
// exclude, to the folder source.
Outcome copy_source(const std::string &source, const std::string &excluded = "")
{
    return run_shell("mkdir -p " + shell_quoted(source) + " && tar -C " +
                     shell_quoted(MENUCALC_SOURCE_DIR) +
                     " --exclude=./.git --exclude=./build --exclude='./obj-*' " + excluded +
                     " -c . | tar -C " + shell_quoted(source) + " -x");
}

// A fresh build folder, removed with the test.
class Configure : public testing::Test {
  protected:
    void SetUp() override
    {
        folder = temporary_directory("menucalc-configure");
    }
    void TearDown() override
    {
        fs::remove_all(folder);
    }

    // Configures the source, or the copy of it at source, in the folder
    // build under the test's own, with the words before cmake and its options.
    Outcome configure(const std::string &before, const std::string &build,
                      const std::string &options, const std::string &source = MENUCALC_SOURCE_DIR)
    {
        return run_shell(before + " " + shell_quoted(MENUCALC_CMAKE_COMMAND) + " -S " +
                         shell_quoted(source) + " -B " + shell_quoted(folder + "/" + build) +
                         " -G Ninja " + options);
    }
    Outcome build(const std::string &build)
    {
        return run_shell(shell_quoted(MENUCALC_CMAKE_COMMAND) + " --build " +
                         shell_quoted(folder + "/" + build));
    }
    // An entry of the build folder's CMakeCache.txt.
    std::string cached(const std::string &build, const std::string &name)
    {
        return run_shell("sed -n 's/^" + name + ":[A-Z]*=//p' " +
                         shell_quoted(folder + "/" + build + "/CMakeCache.txt"))
            .out;
    }

    std::string folder;
};

// binutils translates readelf's labels into Turkish, among other languages,
// and the static probe reads them.
TEST_F(Configure, ProbesTheSameInATranslatedLocale)
{
    const Outcome made =
        run_shell("localedef -i tr_TR -f UTF-8 " + shell_quoted(folder) + "/tr_TR.UTF-8");
    if (made.status != 0)
        GTEST_SKIP() << "cannot build a tr_TR locale (localedef or the locale sources are "
                        "missing; Debian's package locales has them): "
                     << made.out;
    const std::string turkish =
        "env -u LC_ALL LOCPATH=" + shell_quoted(folder) + " LANG=tr_TR.UTF-8";
    if (run_shell(turkish + " readelf --file-header " + shell_quoted(MENUCALC_CMAKE_COMMAND))
            .out.find("Type:") != std::string::npos)
        GTEST_SKIP() << "readelf speaks no Turkish here (binutils-common has its translations), "
                        "so a translated label cannot be met";

    const Outcome in_c = configure("LC_ALL=C", "c", "-DMENUCALC_STATIC=ON");
    ASSERT_EQ(in_c.status, 0) << in_c.out;
    const Outcome translated = configure(turkish, "tr", "-DMENUCALC_STATIC=ON");
    ASSERT_EQ(translated.status, 0) << translated.out;
    EXPECT_EQ(cached("tr", "MENUCALC_CAN_LINK_STATIC_PIE"),
              cached("c", "MENUCALC_CAN_LINK_STATIC_PIE"));
}

TEST_F(Configure, StaticSwitchTurnsBack)
{
    if (!MENUCALC_LINKS_STATIC)
        GTEST_SKIP() << "this toolchain, as configured here, links no static menucalc";
    for (const char *state : {"ON", "OFF", "ON"}) {
        const Outcome configured =
            configure("", "build", std::string("-DMENUCALC_STATIC=") + state);
        ASSERT_EQ(configured.status, 0) << configured.out;
        const Outcome built = build("build");
        ASSERT_EQ(built.status, 0) << built.out;
    }
    const Outcome elf =
        run_shell("readelf --program-headers " + shell_quoted(folder + "/build/menucalc"));
    ASSERT_EQ(elf.status, 0) << elf.out;
    EXPECT_EQ(elf.out.find("INTERP"), std::string::npos) << "a dynamic menucalc:\n" << elf.out;
}

// A probe link that a file-size limit stops says so, rather than turning to
// a dynamic menucalc as if the toolchain could link no static one.
TEST_F(Configure, StaticProbeStoppedForWantOfAResourceSaysSo)
{
    if (!MENUCALC_LINKS_STATIC)
        GTEST_SKIP() << "this toolchain, as configured here, links no static menucalc";
    const Outcome configured = configure("ulimit -f 300 &&", "build", "-DMENUCALC_STATIC=ON");
    EXPECT_NE(configured.status, 0) << configured.out;
    EXPECT_NE(unwrapped(configured.out)
                  .find("failed for want of a resource (File size limit exceeded), not for "
                        "want of the toolchain"),
              std::string::npos)
        << configured.out;
}

// The upstream build needs nothing of the Debian package's folder.
TEST_F(Configure, BuildsWithoutTheDebianFolder)
{
    const std::string source = folder + "/source";
    const Outcome copied = copy_source(source, "--exclude=./debian");
    ASSERT_EQ(copied.status, 0) << copied.out;
    const Outcome configured = configure("", "build", "", source);
    ASSERT_EQ(configured.status, 0) << configured.out;
    const Outcome built = build("build");
    EXPECT_EQ(built.status, 0) << built.out;
}

// debhelper passes four settings to every CMake build, which menucalc has no
// use for: they draw no warning of unused variables, which a reader of the
// package's build log takes for a fault, while one passed by mistake does.
TEST_F(Configure, WarnsOfNoVariableThatDebhelperPasses)
{
    const Outcome configured = configure(
        "", "build",
        "-DCMAKE_EXPORT_NO_PACKAGE_REGISTRY=ON -DCMAKE_FIND_PACKAGE_NO_PACKAGE_REGISTRY=ON "
        "-DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF -DFETCHCONTENT_FULLY_DISCONNECTED=ON "
        "-DBUILD_TESTING=OFF -DMENUCALC_MISTAKEN=1");
    ASSERT_EQ(configured.status, 0) << configured.out;
    const std::size_t warning =
        configured.out.find("Manually-specified variables were not used by the project:");
    ASSERT_NE(warning, std::string::npos) << configured.out;
    const std::string unused = configured.out.substr(warning);
    EXPECT_NE(unused.find("MENUCALC_MISTAKEN"), std::string::npos) << unused;
    for (const char *name : {"PACKAGE_REGISTRY", "FETCHCONTENT"})
        EXPECT_EQ(unused.find(name), std::string::npos) << unused;
}

// Commas, equals signs, spaces and apostrophes are no syntax to CMake, but a
// linker option splits at a comma and a list of name=value at an equals sign.
TEST_F(Configure, BuildsInAPathOfPunctuation)
{
    const std::string odd = "a,b=c d'e";
    const std::string source = folder + "/" + odd + "/source";
    const Outcome copied = copy_source(source);
    ASSERT_EQ(copied.status, 0) << copied.out;
    const Outcome configured = configure("", odd + "/build", "", source);
    ASSERT_EQ(configured.status, 0) << configured.out;
    const std::string target = MENUCALC_LINKS_STATIC ? " --target menucalc tarball" : "";
    const Outcome built =
        run_shell("SOURCE_DATE_EPOCH=1700000000 " + shell_quoted(MENUCALC_CMAKE_COMMAND) +
                  " --build " + shell_quoted(folder + "/" + odd + "/build") + target);
    ASSERT_EQ(built.status, 0) << built.out;
    const Outcome answered =
        run_shell("printf '7 2 4' | " + shell_quoted(folder + "/" + odd + "/build/menucalc"));
    EXPECT_EQ(answered.status, 0) << answered.out;
    EXPECT_NE(answered.out.find("> ANS: 3.500000\n"), std::string::npos) << answered.out;
}

// Without a triplet there is no compiler to find, and one error says so.
TEST_F(Configure, CrossToolchainWithoutTripletStopsNamingIt)
{
    const Outcome configured =
        configure("env -u MENUCALC_CROSS", "build",
                  "-DCMAKE_TOOLCHAIN_FILE=" +
                      shell_quoted(MENUCALC_SOURCE_DIR "/cmake/toolchains/cross-linux-gnu.cmake"));
    EXPECT_NE(configured.status, 0);
    EXPECT_NE(unwrapped(configured.out).find("Set MENUCALC_CROSS to the GNU triplet"),
              std::string::npos)
        << configured.out;
    std::size_t errors = 0;
    for (std::size_t at = 0; (at = configured.out.find("CMake Error", at)) != std::string::npos;
         ++at)
        ++errors;
    EXPECT_EQ(errors, 1U) << configured.out;
}

// Copyright files, compressed release notes and archives are made when a
// release is, never when a build is configured.
TEST_F(Configure, RunsNoReleaseTool)
{
    if (run_shell("command -v strace").status != 0)
        GTEST_SKIP() << "strace is not installed, so the programs that configure runs cannot "
                        "be seen (Debian's package strace has it)";
    const Outcome configured = configure("strace -f -qq -e trace=execve -e signal=none -o " +
                                             shell_quoted(folder + "/execve.log"),
                                         "build", "");
    ASSERT_EQ(configured.status, 0) << configured.out;
    // The programs of release/tools that make the manual page and the
    // archives; configuring runs cmake, the compilers and the generator.
    std::string programs;
    for (const auto &tool : table_rows(MENUCALC_SOURCE_DIR "/release/tools")) {
        ASSERT_EQ(tool.size(), 3U);
        if (std::regex_search(" " + tool[2] + " ",
                              std::regex(" (manual-page|tarball|zip|checkout) ")))
            programs += (programs.empty() ? "" : "|") +
                        std::regex_replace(tool[0], std::regex("[+.]"), "\\$&");
    }
    ASSERT_NE(programs, "");
    const Outcome release_tools = run_shell("grep -E 'execve\\(\"[^\"]*/(" + programs + ")\"' " +
                                            shell_quoted(folder + "/execve.log"));
    EXPECT_EQ(release_tools.out, "") << programs;
}

// A checkout's tarball is dated by its commit, which git gives: without git
// it stops before anything is built, naming git and its package.
TEST_F(Configure, TarballOfACheckoutWithoutGitNamesIt)
{
    const std::string source = folder + "/source";
    const Outcome copied = copy_source(source);
    ASSERT_EQ(copied.status, 0) << copied.out;
    fs::create_directory(source + "/.git");
    const std::string not_git = folder + "/not-git";
    ASSERT_EQ(run_shell(": > " + shell_quoted(not_git)).status, 0);
    const std::string build = folder + "/build";
    const std::string command =
        in_mount_namespace("{ [ ! -e /usr/bin/git ] || mount --bind " + shell_quoted(not_git) +
                           " /usr/bin/git; } && " + shell_quoted(MENUCALC_CMAKE_COMMAND) + " -S " +
                           shell_quoted(source) + " -B " + shell_quoted(build) + " -G Ninja && " +
                           shell_quoted(MENUCALC_CMAKE_COMMAND) + " --build " +
                           shell_quoted(build) + " --target tarball");
    if (command.empty())
        GTEST_SKIP() << "no mount namespace can be made here (unshare --mount) to hide git in";
    const Outcome built = run_shell(command);
    EXPECT_NE(built.status, 0) << built.out;
    EXPECT_NE(
        unwrapped(built.out).find("since these are not installed: git (Debian's package git)"),
        std::string::npos)
        << built.out;
    EXPECT_FALSE(fs::exists(build + "/menucalc")) << built.out;
}

struct Character {
    const char *name;
    const char *character;
};

void PrintTo(const Character &row, std::ostream *os)
{
    *os << row.name << ", " << visible(row.character);
}

// CMake itself takes a backslash for a separator of folders, before menucalc
// can look at the path.
const Character kSyntaxCharacters[] = {
    {"OpeningBracket", "["}, {"ClosingBracket", "]"}, {"Dollar", "$"},
    {"Semicolon", ";"},      {"Hash", "#"},           {"DoubleQuote", "\""},
};

class SyntaxInPath : public Configure, public testing::WithParamInterface<Character> {};

TEST_P(SyntaxInPath, StopsNamingTheCharacter)
{
    const std::string build = std::string("build") + GetParam().character + "here";
    const Outcome configured = configure("", build, "");
    EXPECT_NE(configured.status, 0);
    EXPECT_NE(unwrapped(configured.out)
                  .find(std::string("holds the character ") + GetParam().character + ","),
              std::string::npos)
        << configured.out;
}

INSTANTIATE_TEST_SUITE_P(Configure, SyntaxInPath, testing::ValuesIn(kSyntaxCharacters),
                         case_name<Character>);

} // namespace
