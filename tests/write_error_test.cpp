// SPDX-License-Identifier: ISC
// An answer or a message that cannot be written is a failure, reported on
// standard error, never a success.

#include "run_menucalc.hpp"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char *name;
    std::string_view input;
    Output output;
    std::string_view err;
    int status;
};

const Case kCases[] = {
    {"AnswerToDevNullSucceeds", "7\n2\n4\n", Output::DevNull, "", 0},
    {"MessageToDevNullIsStillOne", "7\n2\n5\n", Output::DevNull, "", 1},
    {"AnswerToFullDevice", "7\n2\n4\n", Output::DevFull,
     "menucalc: write error: No space left on device\n", 1},
    {"MessageToFullDevice", "7\n0\n4\n", Output::DevFull,
     "menucalc: write error: No space left on device\n", 1},
    {"AnswerToClosedOutput", "7\n2\n4\n", Output::Closed,
     "menucalc: write error: Bad file descriptor\n", 1},
};

class WriteErrorTest : public testing::TestWithParam<Case> {};

TEST_P(WriteErrorTest, ReportsLostOutput)
{
    Options options;
    options.output = GetParam().output;
    const Outcome run = run_menucalc(GetParam().input, options);
    EXPECT_EQ(run.err, GetParam().err);
    EXPECT_EQ(run.status, GetParam().status);
}

INSTANTIATE_TEST_SUITE_P(Menucalc, WriteErrorTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case> &row) { return row.param.name; });

} // namespace
