// SPDX-License-Identifier: ISC
// A menucalc that a package ships is its build's own, stripped of its symbols:
// the code that the rows about main checked in the build is the code that
// ships.

#include "run_menucalc.hpp"

#include <filesystem>
#include <gtest/gtest.h>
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

} // namespace
