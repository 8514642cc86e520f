// SPDX-License-Identifier: ISC
// A menucalc that a package ships is its build's own, stripped of its symbols:
// the code that the rows about main checked in the build is the code that
// ships. The texts beside the zip's menucalc.exe are for a Windows user.

#include "run_menucalc.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace {

TEST(Shipped, HoldsTheCodeOfItsBuild)
{
    const std::string shipped = tested_program();
    const std::string built = tested_program_with_symbols();
    if (shipped == built)
        GTEST_SKIP() << "this menucalc is the one its build made, with its symbols";
    const TemporaryDirectory scratch("menucalc-code");
    const std::string &folder = scratch.path();
    const std::string objcopy = shell_quoted(toolchain_program("objcopy"));
    const Outcome compared = run_shell(
        objcopy + " -O binary --only-section=.text " + shell_quoted(shipped) + " " +
        shell_quoted(folder + "/shipped") + " && " + objcopy + " -O binary --only-section=.text " +
        shell_quoted(built) + " " + shell_quoted(folder + "/built") + " && cmp " +
        shell_quoted(folder + "/shipped") + " " + shell_quoted(folder + "/built"));
    EXPECT_EQ(compared.status, 0) << shipped << " and " << built << " differ in their code:\n"
                                  << compared.out;
}

// The text of a file beside the menucalc under test, "" when there is none.
std::string beside_program(const std::string &name)
{
    return file_text(std::filesystem::path(tested_program()).parent_path() / name);
}

class WindowsTexts : public testing::Test {
  protected:
    void SetUp() override
    {
        if (!tested_program_is_windows() || beside_program("README.txt").empty())
            GTEST_SKIP() << "this menucalc is not the one that the zip for Windows holds";
    }
};

// Notepad shows Markdown's marks as they stand.
TEST_F(WindowsTexts, ReleaseNotesHaveNoMarkdownHeading)
{
    const std::string notes = beside_program("CHANGELOG.txt");
    EXPECT_NE(notes.find(MENUCALC_VERSION), std::string::npos) << notes;
    EXPECT_EQ(notes.find('#'), std::string::npos) << notes;
}

// Debian's mingw-w64 compiler builds GCC's runtime from another source
// package, which its Built-Using field names with its version.
TEST_F(WindowsTexts, CopyrightNamesTheSourceOfGccsRuntime)
{
    const Outcome built_using =
        run_shell("dpkg-query --show --showformat='${Built-Using}' g++-mingw-w64-x86-64-win32 | "
                  "sed -n 's/^\\([^ ,]*\\) (= \\([^)]*\\)).*/\\1 \\2/p'");
    if (built_using.status != 0 || built_using.out.empty())
        GTEST_SKIP() << "g++-mingw-w64-x86-64-win32 is not installed here to say what it built "
                        "from: "
                     << built_using.out;
    const std::string source = built_using.out.substr(0, built_using.out.find('\n'));
    const std::string copyright = beside_program("COPYRIGHT.txt");
    EXPECT_NE(copyright.find(", from " + source + ";"), std::string::npos)
        << "no \"from " << source << "\" in\n"
        << copyright;
}

// The manual page's examples are Linux's, and it says so first.
TEST_F(WindowsTexts, ManualSaysWhoseItsExamplesAre)
{
    const std::string manual = beside_program("MANUAL.txt");
    EXPECT_EQ(manual.rfind("This is menucalc's manual page as Linux shows it.", 0), 0) << manual;
}

} // namespace
