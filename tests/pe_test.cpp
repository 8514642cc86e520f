// SPDX-License-Identifier: ISC
// The Windows executable itself, as objdump sees it: hardened as Windows
// hardens its programs, needing only the DLLs that every Windows has, and
// stamped with no link time, so that each build of a commit is the same.

#include "run_menucalc.hpp"

#include <gtest/gtest.h>
#include <regex>
#include <string>

namespace {

struct Property {
    const char *name;
    const char *pattern; // searched for in the headers, the imports and the symbols
    bool present;
};

void PrintTo(const Property &row, std::ostream *os)
{
    *os << row.name << ", pattern " << row.pattern;
}

const Property kProperties[] = {
    {"HasHighEntropyAddressSpaceLayout", R"(\n\s+HIGH_ENTROPY_VA\n)", true},
    {"IsRelocatable", R"(\n\s+DYNAMIC_BASE\n)", true},
    {"HasNonExecutableData", R"(\n\s+NX_COMPAT\n)", true},
    {"RecordsNoLinkTime", R"(Time/Date\s+Thu Jan  1 00:00:00 1970\n)", true},
    {"ImportsOnlyWindowsOwnDlls", R"(DLL Name: (?!(KERNEL32|msvcrt|ADVAPI32)\.dll\n))", false},
};

class PeTest : public testing::TestWithParam<Property> {};

TEST_P(PeTest, Holds)
{
    if (!tested_program_is_windows())
        GTEST_SKIP() << "this menucalc is no Windows program: the ELF rows check it";
    static const Outcome objdump =
        run_shell("TZ=UTC " + shell_quoted(toolchain_program("objdump")) + " -p " +
                  shell_quoted(tested_program()));
    const std::string &pe = objdump.out;
    ASSERT_EQ(objdump.status, 0) << pe;
    EXPECT_EQ(std::regex_search(pe, std::regex(GetParam().pattern)), GetParam().present)
        << GetParam().pattern << "\n"
        << pe.substr(0, 4000);
}

INSTANTIATE_TEST_SUITE_P(Menucalc, PeTest, testing::ValuesIn(kProperties), case_name<Property>);

// A stack cookie is checked before main returns, and a changed one ends the
// program through __stack_chk_fail.
TEST(Pe, MainHasStackCookie)
{
    if (!tested_program_is_windows())
        GTEST_SKIP() << "this menucalc is no Windows program: the ELF rows check it";
    const std::string code = disassembly_of_main();
    ASSERT_NE(code, "") << "no symbol main in " << tested_program_with_symbols();
    EXPECT_TRUE(std::regex_search(code, std::regex(R"(<__stack_chk_fail>)"))) << code;
}

} // namespace
