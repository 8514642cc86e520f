// SPDX-License-Identifier: ISC
// The suite's own way of running a Windows program under wine: a run that
// wine failed is run again, but never so often that a fault of menucalc's
// own could pass for one of wine's.

#include "run_menucalc.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace {

// A "Windows program" that fails as wine does when it cannot start one,
// every time, in a build folder of its own; a row of the suite runs it, and
// is stopped after a minute should it run it again without end.
TEST(Harness, FailsARowThatWineNeverStarts)
{
    const TemporaryDirectory build("menucalc-harness");
    const std::string program = build.path() + "/menucalc.exe";
    std::ofstream(program) << "#!/bin/sh\nexit 125\n";
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    std::ofstream(build.path() + "/CMakeCache.txt")
        << "MENUCALC_LINKS_STATIC:BOOL=ON\nCMAKE_BUILD_TYPE:STRING=Release\n";

    const Outcome run =
        run_shell("MENUCALC_TEST_BUILD=" + shell_quoted(build.path()) + " MENUCALC_TEST_PROGRAM=" +
                  shell_quoted(program) + " MENUCALC_TEST_WRAPPER= timeout 60 " +
                  shell_quoted(MENUCALC_BUILD_DIR "/tests/menucalc_tests") +
                  " --gtest_filter=Answers/RunTest.WritesExactly/OverflowIsInfinity");
    EXPECT_NE(run.status, 0) << run.out;
    EXPECT_NE(run.out.find("menucalc was not started by wine, and is run again (2 of at most 2 "
                           "in this row)"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("menucalc was not started by wine after wine had run this row's "
                           "menucalc 2 times again, the most it may"),
              std::string::npos)
        << run.out;
    EXPECT_EQ(file_text(build.path() + "/wine-reruns.log"),
              "WritesExactly/OverflowIsInfinity: was not started by wine, run again\n"
              "WritesExactly/OverflowIsInfinity: was not started by wine, run again\n");
}

} // namespace
