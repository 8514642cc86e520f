// SPDX-License-Identifier: ISC
// An answer or a message that cannot be written is a failure, reported on
// standard error, never a success.

#include "run_menucalc.hpp"

#include <csignal>
#include <gtest/gtest.h>

namespace {

struct Case {
    const char *name;
    std::string_view input;
    Source source;
    Output output;
    const char *fault; // the calls that strace makes fail, if any
    std::string_view err;
    int status;
};

void PrintTo(const Case &row, std::ostream *os)
{
    print_row(row, os);
    if (row.fault != nullptr)
        *os << ", with strace's fault " << row.fault;
}

const Case kCases[] = {
    {"AnswerToDevNullSucceeds", "7\n2\n4\n", Source::Pipe, Output::DevNull, nullptr, "", 0},
    {"MessageToDevNullIsStillOne", "7\n2\n5\n", Source::Pipe, Output::DevNull, nullptr, "", 1},
    {"AnswerToFullDevice", "7\n2\n4\n", Source::Pipe, Output::DevFull, nullptr,
     "menucalc: write error: No space left on device\n", 1},
    {"MessageToFullDevice", "7\n0\n4\n", Source::Pipe, Output::DevFull, nullptr,
     "menucalc: write error: No space left on device\n", 1},
    {"AnswerToClosedOutput", "7\n2\n4\n", Source::Pipe, Output::Closed, nullptr,
     "menucalc: write error: Bad file descriptor\n", 1},
    // Some file systems report a lost write only when the file is closed.
    {"CloseFails", "7\n2\n4\n", Source::Pipe, Output::Pipe, "close:error=EIO",
     "menucalc: write error: Input/output error\n", 1},
    // The reason of the lost answer is kept, whatever the close says after it.
    {"AnswerAndCloseFail", "7\n2\n4\n", Source::Pipe, Output::Pipe,
     "write:error=ENOSPC:when=4 close:error=EIO",
     "menucalc: write error: No space left on device\n", 1},
    // Both lines, the read error's first.
    {"ReadErrorThenFullDevice", "", Source::Directory, Output::DevFull, nullptr,
     "menucalc: read error: Is a directory\n"
     "menucalc: write error: No space left on device\n",
     1},
};

class WriteErrorTest : public testing::TestWithParam<Case> {};

TEST_P(WriteErrorTest, ReportsLostOutput)
{
    const Case &row = GetParam();
    Options options;
    options.source = row.source;
    options.output = row.output;
    if (row.fault != nullptr) {
        if (const std::string why = why_no_fault_injection(); !why.empty())
            GTEST_SKIP() << why;
        options.wrapper = injecting(row.fault);
    }
    const Outcome run = run_menucalc(row.input, options);
    EXPECT_EQ(error_lines_as_tested(run.err), error_lines_as_tested(row.err))
        << how_error_lines_compare();
    EXPECT_EQ(run.status, row.status);
}

INSTANTIATE_TEST_SUITE_P(Menucalc, WriteErrorTest, testing::ValuesIn(kCases), case_name<Case>);

// ---- An output that fails only at the last line, after a number out of range ----

// The reason is the write's own, not that of the range error before it.
struct Late {
    const char *name;
    std::string_view input;
};

void PrintTo(const Late &row, std::ostream *os)
{
    print_row(row, os);
}

const Late kLate[] = {
    {"AnswerAfterSecondNumberOutOfRange", "7\n1e400\n1\n"},
    {"MessageAfterFirstNumberOutOfRange", "1e400\n0\n4\n"},
};

class FileSizeLimitTest : public testing::TestWithParam<Late> {};

// A file that the prompts and the menu fill up to its size limit.
TEST_P(FileSizeLimitTest, LastLineIsWriteError)
{
    Options options;
    options.output = Output::File;
    options.file_size = kDialogue.size();
    const Outcome run = run_menucalc(GetParam().input, options);
    EXPECT_EQ(run.out, kDialogue);
    // wine gives Windows programs EINVAL for a write past the limit, as for
    // one to a pipe without a reader.
    EXPECT_EQ(run.err, tested_program_is_windows() ? "menucalc: write error: Invalid argument\n"
                                                   : "menucalc: write error: File too large\n");
    EXPECT_EQ(run.status, 1);
}

// Linux ends menucalc with SIGPIPE, as it ends any program that writes to a
// pipe that no one reads; Windows has no such signal.
TEST(PipeWithoutReader, EndsMenucalc)
{
    Options options;
    options.output = Output::ReaderGone;
    const Outcome run = run_menucalc("7\n2\n4\n", options);
    if (tested_program_is_windows()) {
        EXPECT_EQ(run.err, "menucalc: write error: Invalid argument\n");
        EXPECT_EQ(run.status, 1);
    } else {
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.status, 128 + SIGPIPE);
    }
}

INSTANTIATE_TEST_SUITE_P(Menucalc, FileSizeLimitTest, testing::ValuesIn(kLate), case_name<Late>);

} // namespace
