// calc as a user installs it: each file where a Unix system looks for it, a
// calc that answers from there, and a manual page that mandoc finds no fault in.

#include "run_calc.hpp"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace {

std::string quoted(const std::string &text)
{
    return "'" + text + "'";
}

TEST(Install, PutsEachFileInPlaceAndTheInstalledCalcAnswers)
{
    const std::string root = temporary_directory("calc-install");
    const Outcome install =
        run_shell("DESTDIR=" + quoted(root) + " " + quoted(CMAKE_COMMAND) + " --install " +
                  quoted(CALC_BUILD_DIR) + " --prefix /usr/local");
    ASSERT_EQ(install.status, 0) << install.out;

    for (const char *file : {"bin/calc", "share/man/man1/calc.1", "share/doc/calc/README.md"})
        EXPECT_TRUE(std::filesystem::is_regular_file(root + "/usr/local/" + file)) << file;

    Options options;
    options.program = root + "/usr/local/bin/calc";
    const Outcome run = run_calc("7\n2\n4\n", options);
    std::filesystem::remove_all(root);
    EXPECT_EQ(run.out, kDialogue + "ANS: 3.500000\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
}

TEST(ManualPage, PassesMandocLint)
{
    if (run_shell("command -v mandoc").status != 0)
        GTEST_SKIP() << "mandoc is not installed, so the manual page went unchecked "
                        "(Debian's package mandoc has it)";
    const Outcome lint =
        run_shell("mandoc -Tlint -W warning " + quoted(CALC_SOURCE_DIR "/doc/calc.1"));
    EXPECT_EQ(lint.out, "");
    EXPECT_EQ(lint.status, 0);
}

} // namespace
