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

struct Case {
    const char *name;
    Source source;
    std::string_view input;
    std::size_t leading; // how many leading_byte come before the input
    char leading_byte;
    const char *fault;       // the read that strace makes fail, if any
    unsigned long megabytes; // a limit on menucalc's address space, if not 0
    const std::string &out;  // the dialogue, up to where it stopped
    std::string_view err;
};

const Case kCases[] = {
    {"StandardInputClosed", Source::Closed, "", 0, 0, nullptr, 0, kFirstPrompt,
     "menucalc: read error: Bad file descriptor\n"},
    {"StandardInputIsDirectory", Source::Directory, "", 0, 0, nullptr, 0, kFirstPrompt,
     "menucalc: read error: Is a directory\n"},
    {"NonBlockingInputWithNoData", Source::NonBlockingEmpty, "", 0, 0, nullptr, 0, kFirstPrompt,
     "menucalc: read error: Resource temporarily unavailable\n"},
    // The digits that came before the fault are not a number to go on with.
    {"FailsWithEioInsideFirstNumber", Source::Pipe, "12", 0, 0, "read:error=EIO:when=2", 0,
     kFirstPrompt, "menucalc: read error: Input/output error\n"},
    {"FailsWithEioInsideSecondNumber", Source::Pipe, "7 2", 0, 0, "read:error=EIO:when=2", 0,
     kBothPrompts, "menucalc: read error: Input/output error\n"},
    {"FailsWithEagainBeforeOperation", Source::Pipe, "7 2 ", 0, 0, "read:error=EAGAIN:when=2", 0,
     kDialogue, "menucalc: read error: Resource temporarily unavailable\n"},
    // Converting the digits sets ERANGE, which is not the reason the read failed.
    {"FailsAfterNumberTooLarge", Source::Pipe, "1e400", 0, 0, "read:error=EIO:when=2", 0,
     kFirstPrompt, "menucalc: read error\n"},
    // Out of memory, scanf stops inside the number; what follows is not the
    // second number, nor the operation.
    {"OutOfMemoryInsideLongNumber", Source::Pipe, " 2 3\n", 100 * kMegabyte, '9', nullptr, 64,
     kFirstPrompt, "menucalc: read error: Cannot allocate memory\n"},
    {"OutOfMemoryInsideLeadingZeros", Source::Pipe, "7 2 4\n", 100 * kMegabyte, '0', nullptr, 64,
     kFirstPrompt, "menucalc: read error: Cannot allocate memory\n"},
    // The number fills scanf's buffer exactly as the input ends, and the
    // buffer cannot grow for the byte that would close it.
    {"OutOfMemoryAtEndOfInput", Source::Pipe, "", 16 * kMegabyte, '9', nullptr, 20, kFirstPrompt,
     "menucalc: read error: Cannot allocate memory\n"},
};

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

class ReadErrorTest : public testing::TestWithParam<Case> {};

TEST_P(ReadErrorTest, EndsWithReadError)
{
    const Case &row = GetParam();
    Options options;
    options.source = row.source;
    if (row.fault != nullptr) {
        if (const std::string why = why_no_fault_injection(); !why.empty())
            GTEST_SKIP() << why;
        options.wrapper = injecting(row.fault);
    }
    if (row.megabytes != 0) {
        if (sanitized())
            GTEST_SKIP() << "a sanitizer reserves terabytes of address space at start-up, "
                            "so menucalc cannot start under a limit of "
                         << row.megabytes << " MB";
        if (!options.wrapper.empty())
            GTEST_SKIP() << "the wrapper (" << options.wrapper[0]
                         << ") needs more address space than a limit of " << row.megabytes
                         << " MB leaves";
        options.address_space = row.megabytes * kMegabyte;
    }
    const Outcome run =
        run_menucalc(std::string(row.leading, row.leading_byte) + std::string(row.input), options);
    EXPECT_EQ(run.out, row.out);
    EXPECT_EQ(run.err, row.err);
    EXPECT_EQ(run.status, 1);
}

INSTANTIATE_TEST_SUITE_P(Menucalc, ReadErrorTest, testing::ValuesIn(kCases), case_name<Case>);

} // namespace
