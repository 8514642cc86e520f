// SPDX-License-Identifier: ISC
// The built executable itself, as readelf sees it: hardened the way Debian
// hardens its packages, and needing nothing of the C++ runtime to start.

#include "run_menucalc.hpp"

#include <gtest/gtest.h>
#include <regex>
#include <string>
#include <vector>

namespace {

struct Property {
    const char *name;
    const char *pattern; // searched for in the ELF header, segments and dynamic section
    bool present;
};

std::vector<Property> properties()
{
    std::vector<Property> list = {
        {"IsPositionIndependent", R"(Type:\s+DYN \(Position-Independent)", true},
        {"HasReadOnlyRelocations", R"(\bGNU_RELRO\b)", true},
        {"BindsNow", R"(\(FLAGS\)\s+BIND_NOW|\(FLAGS_1\).*\bNOW\b)", true},
        {"HasNonExecutableStack", R"(GNU_STACK( +0x[0-9a-f]+){5} +RW )", true},
        // libgcc_s, the C compiler's own runtime, is allowed: on arm the ABI needs it.
        {"NeedsNoCxxRuntime", R"(NEEDED.*libstdc\+\+)", false},
    };
    if (tested_program_is_static()) {
        list.push_back({"IsStatic", R"(\bINTERP\b)", false});
        list.push_back({"NeedsNoSharedLibrary", R"(\(NEEDED\))", false});
    }
    return list;
}

class ExecutableTest : public testing::TestWithParam<Property> {};

TEST_P(ExecutableTest, Holds)
{
    static const Outcome readelf = run_shell(
        "readelf --file-header --program-headers --dynamic --wide '" + tested_program() + "'");
    const std::string &elf = readelf.out;
    ASSERT_EQ(readelf.status, 0) << elf;
    EXPECT_EQ(std::regex_search(elf, std::regex(GetParam().pattern)), GetParam().present)
        << GetParam().pattern << "\n"
        << elf;
}

INSTANTIATE_TEST_SUITE_P(Menucalc, ExecutableTest, testing::ValuesIn(properties()),
                         [](const testing::TestParamInfo<Property> &row) {
                             return row.param.name;
                         });

} // namespace
