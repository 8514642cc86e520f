// SPDX-License-Identifier: ISC
// A standard input that cannot be read ends the run with a read error, never
// with an answer made of what happened to come through, nor with a message
// that blames the user's choice.

#include "run_menucalc.hpp"

#include <gtest/gtest.h>
#include <string>

namespace {

constexpr unsigned long kMegabyte = 1UL << 20;

// What menucalc has written when it stops after the first or second read.
const std::string kFirstPrompt = "Input first number: ";
const std::string kBothPrompts = "Input first number: Input second number: ";

bool sanitized()
{
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
    return __has_feature(address_sanitizer);
#else
    return false;
#endif
}

void expect_read_error(const Outcome &run, const std::string &out, std::string_view err)
{
    EXPECT_EQ(run.out, out);
    EXPECT_EQ(error_lines_as_tested(run.err), error_lines_as_tested(err))
        << how_error_lines_compare();
    EXPECT_EQ(run.status, 1);
}

// ---- A standard input that is no input at all ----

struct Unreadable {
    const char *name;
    Source source;
    std::string_view err;
};

void PrintTo(const Unreadable &row, std::ostream *os)
{
    *os << row.name;
}

const Unreadable kUnreadable[] = {
    {"StandardInputClosed", Source::Closed, "menucalc: read error: Bad file descriptor\n"},
    {"StandardInputIsDirectory", Source::Directory, "menucalc: read error: Is a directory\n"},
    {"NonBlockingInputWithNoData", Source::NonBlockingEmpty,
     "menucalc: read error: Resource temporarily unavailable\n"},
};

class UnreadableTest : public testing::TestWithParam<Unreadable> {};

TEST_P(UnreadableTest, EndsWithReadError)
{
    Options options;
    options.source = GetParam().source;
    if (options.source == Source::NonBlockingEmpty && tested_program_is_windows())
        GTEST_SKIP() << "wine reads a non-blocking pipe as if it blocked, so a Windows "
                        "program waits for data that never comes";
    expect_read_error(run_menucalc("", options), kFirstPrompt, GetParam().err);
}

INSTANTIATE_TEST_SUITE_P(Menucalc, UnreadableTest, testing::ValuesIn(kUnreadable),
                         case_name<Unreadable>);

// ---- A read that the kernel fails, part way through the input ----

struct Fault {
    const char *name;
    std::string_view input;
    const char *fault;      // the read that strace makes fail
    const std::string &out; // the dialogue, up to where it stopped
    std::string_view err;
};

void PrintTo(const Fault &row, std::ostream *os)
{
    print_row(row, os);
    *os << ", with strace's fault " << row.fault;
}

const Fault kFaults[] = {
    // The digits that came before the fault are not a number to go on with.
    {"FailsWithEioInsideFirstNumber", "12", "read:error=EIO:when=2", kFirstPrompt,
     "menucalc: read error: Input/output error\n"},
    {"FailsWithEioInsideSecondNumber", "7 2", "read:error=EIO:when=2", kBothPrompts,
     "menucalc: read error: Input/output error\n"},
    {"FailsWithEagainBeforeOperation", "7 2 ", "read:error=EAGAIN:when=2", kDialogue,
     "menucalc: read error: Resource temporarily unavailable\n"},
    // Converting the digits sets ERANGE, which is not the reason the read failed.
    {"FailsAfterNumberTooLarge", "1e400", "read:error=EIO:when=2", kFirstPrompt,
     "menucalc: read error\n"},
};

class FaultTest : public testing::TestWithParam<Fault> {};

TEST_P(FaultTest, EndsWithReadError)
{
    if (const std::string why = why_no_fault_injection(); !why.empty())
        GTEST_SKIP() << why;
    Options options;
    options.wrapper = injecting(GetParam().fault);
    expect_read_error(run_menucalc(GetParam().input, options), GetParam().out, GetParam().err);
}

INSTANTIATE_TEST_SUITE_P(Menucalc, FaultTest, testing::ValuesIn(kFaults), case_name<Fault>);

// ---- A number too long for the memory that menucalc may have ----

struct MemoryLimit {
    const char *name;
    std::size_t length; // how many times the digit stands at the start
    char digit;
    std::string_view rest; // what follows them
    unsigned long megabytes;
};

void PrintTo(const MemoryLimit &row, std::ostream *os)
{
    *os << row.name << ", input of " << row.length << " times "
        << visible(std::string(1, row.digit)) << ", then " << visible(row.rest) << ", in "
        << row.megabytes << " MB";
}

const MemoryLimit kMemoryLimits[] = {
    // Out of memory, scanf stops inside the number; what follows is not the
    // second number, nor the operation.
    {"OutOfMemoryInsideLongNumber", 100 * kMegabyte, '9', " 2 3\n", 64},
    {"OutOfMemoryInsideLeadingZeros", 100 * kMegabyte, '0', "7 2 4\n", 64},
    // The number fills scanf's buffer exactly as the input ends, and the
    // buffer cannot grow for the byte that would close it.
    {"OutOfMemoryAtEndOfInput", 16 * kMegabyte, '9', "", 20},
};

class MemoryLimitTest : public testing::TestWithParam<MemoryLimit> {};

TEST_P(MemoryLimitTest, EndsWithReadError)
{
    const MemoryLimit &row = GetParam();
    Options options;
    if (sanitized())
        GTEST_SKIP() << "a sanitizer reserves terabytes of address space at start-up, "
                        "so menucalc cannot start under a limit of "
                     << row.megabytes << " MB";
    if (!options.wrapper.empty())
        GTEST_SKIP() << "the wrapper (" << options.wrapper[0]
                     << ") needs more address space than a limit of " << row.megabytes
                     << " MB leaves";
    options.address_space = row.megabytes * kMegabyte;
    const Outcome run =
        run_menucalc(std::string(row.length, row.digit) + std::string(row.rest), options);
    expect_read_error(run, kFirstPrompt, "menucalc: read error: Cannot allocate memory\n");
}

INSTANTIATE_TEST_SUITE_P(Menucalc, MemoryLimitTest, testing::ValuesIn(kMemoryLimits),
                         case_name<MemoryLimit>);

// wine needs more than a gigabyte of address space to start a program, so the
// number must be longer than that for the memory to run out inside it.
TEST(WindowsMemoryLimit, NumberLongerThanMemoryIsReadError)
{
    if (!tested_program_is_windows())
        GTEST_SKIP() << "the memory limit rows above test this menucalc with less memory";
    Options options;
    options.address_space = 2048 * kMegabyte;
    const Outcome run = run_menucalc(std::string(1100 * kMegabyte, '9') + " 2 3\n", options);
    // This line is menucalc's own, with its reason, not mingw-w64's scanf's.
    EXPECT_EQ(run.out, kFirstPrompt);
    EXPECT_EQ(run.err, "menucalc: read error: Cannot allocate memory\n");
    EXPECT_EQ(run.status, 1);
}

} // namespace
