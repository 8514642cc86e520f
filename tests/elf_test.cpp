// SPDX-License-Identifier: ISC
// The executable itself, as readelf and objdump see it: hardened the way
// Debian hardens its packages, and needing nothing of the C++ runtime to
// start.

#include "run_menucalc.hpp"

#include <cstdint>
#include <gtest/gtest.h>
#include <regex>
#include <string>

namespace {

// Whether a pattern must be found. The list of rows is the same for every
// menucalc, since ctest keeps it from one run to the next; what a row expects
// of a static menucalc is decided when it runs.
enum class Expect : std::uint8_t { Present, Absent, PresentUnlessStatic };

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
    // readelf reads the ELF files of every processor, and its labels are English only in the C
    // locale.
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

INSTANTIATE_TEST_SUITE_P(Menucalc, ElfTest, testing::ValuesIn(kProperties), case_name<Property>);

// ---- What the compiler added to main ----

struct Call {
    const char *name;
    const char *in_main;  // the call as main's machine code shows it
    const char *imported; // the function, as a dynamic executable imports it
    bool optimised_only;  // whether only an optimised build makes the call
};

void PrintTo(const Call &row, std::ostream *os)
{
    *os << row.name << ", call " << row.in_main;
}

const Call kCalls[] = {
    {"MainHasStackProtector", R"(<__stack_chk_fail(_local)?>)", R"( UND __stack_chk_fail\b)",
     false},
    // The answer is written by printf, which _FORTIFY_SOURCE turns into __printf_chk
    // (___printf_chk, as a static C library names it).
    {"MainCallsFortifiedPrintf", R"(<_?__printf_chk>)", R"( UND __printf_chk\b)", true},
};

class MainTest : public testing::TestWithParam<Call> {};

// In a static executable the C library's own functions call these too, so
// the calls are looked for in main's machine code. A dynamic one holds no
// code but main's and the start files', which call neither, so what it
// imports tells: the way to read a call from code differs by processor.
TEST_P(MainTest, Calls)
{
    if (tested_program_is_windows())
        GTEST_SKIP() << "a Windows program is a PE file, not an ELF one: the PE rows check it";
    if (GetParam().optimised_only && !tested_program_is_optimised())
        GTEST_SKIP() << "the C library checks buffer sizes only in optimised code, and this "
                        "menucalc is a Debug build";
    if (tested_program_is_static()) {
        const std::string code = disassembly_of_main();
        ASSERT_NE(code, "") << "no symbol main in " << tested_program_with_symbols();
        EXPECT_TRUE(std::regex_search(code, std::regex(GetParam().in_main))) << code;
        return;
    }
    const Outcome symbols =
        run_shell("readelf --dyn-syms --wide " + shell_quoted(tested_program()));
    ASSERT_EQ(symbols.status, 0) << symbols.out;
    EXPECT_TRUE(std::regex_search(symbols.out, std::regex(GetParam().imported))) << symbols.out;
}

INSTANTIATE_TEST_SUITE_P(Menucalc, MainTest, testing::ValuesIn(kCalls), case_name<Call>);

} // namespace
