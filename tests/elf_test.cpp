// SPDX-License-Identifier: ISC
// The built executable itself, as readelf sees it: hardened the way Debian
// hardens its packages, and needing nothing of the C++ runtime to start.

#include "run_menucalc.hpp"

#include <gtest/gtest.h>
#include <regex>
#include <string>

namespace {

// Whether a pattern must be found. The list of rows is the same for every
// menucalc, since ctest keeps it from one run to the next; what a row expects
// of a static menucalc is decided when it runs.
enum class Expect { Present, Absent, PresentUnlessStatic };

struct Property {
    const char *name;
    const char *pattern; // searched for in the ELF header, segments and dynamic section
    Expect expect;
};

void PrintTo(const Property &row, std::ostream *os)
{
    *os << row.name << ", pattern " << row.pattern;
}

const Property kProperties[] = {
    {"IsPositionIndependent", R"(Type:\s+DYN \(Position-Independent)", Expect::Present},
    {"HasReadOnlyRelocations", R"(\bGNU_RELRO\b)", Expect::Present},
    {"BindsNow", R"(\(FLAGS\)\s+BIND_NOW|\(FLAGS_1\).*\bNOW\b)", Expect::Present},
    {"HasNonExecutableStack", R"(GNU_STACK( +0x[0-9a-f]+){5} +RW )", Expect::Present},
    // libgcc_s, the C compiler's own runtime, is allowed: on arm the ABI needs it.
    {"NeedsNoCxxRuntime", R"(NEEDED.*libstdc\+\+)", Expect::Absent},
    {"HasInterpreterUnlessStatic", R"(\bINTERP\b)", Expect::PresentUnlessStatic},
    {"NeedsSharedLibrariesUnlessStatic", R"(\(NEEDED\))", Expect::PresentUnlessStatic},
};

class ElfTest : public testing::TestWithParam<Property> {};

TEST_P(ElfTest, Holds)
{
    if (tested_program_is_windows())
        GTEST_SKIP() << "a Windows program is a PE file, not an ELF one: the PE rows check it";
    static const Outcome readelf =
        run_shell("readelf --file-header --program-headers --dynamic --wide " +
                  shell_quoted(tested_program()));
    const std::string &elf = readelf.out;
    ASSERT_EQ(readelf.status, 0) << elf;
    const Expect expect = GetParam().expect;
    const bool present = expect == Expect::Present ||
                         (expect == Expect::PresentUnlessStatic && !tested_program_is_static());
    EXPECT_EQ(std::regex_search(elf, std::regex(GetParam().pattern)), present)
        << GetParam().pattern << "\n"
        << elf;
}

INSTANTIATE_TEST_SUITE_P(Menucalc, ElfTest, testing::ValuesIn(kProperties),
                         [](const testing::TestParamInfo<Property> &row) {
                             return row.param.name;
                         });

} // namespace
