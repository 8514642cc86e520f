// SPDX-License-Identifier: ISC
// Input far larger than any person types: menucalc must still read it through
// and answer, with memory in proportion to the longest number at most.

#include "run_menucalc.hpp"

#include <gtest/gtest.h>
#include <string>

namespace {

constexpr std::size_t kTenMegabytes = 10000000;

struct Case {
    const char *name;
    std::string input;
    std::string_view ending;
    int status;
};

const Case kCases[] = {
    {"LongNumber", "3.5" + std::string(kTenMegabytes, '0') + " 2 4\n", "ANS: 1.750000\n", 0},
    {"WhiteSpaceBeforeNumber", std::string(kTenMegabytes, ' ') + "7 2 4\n", "ANS: 3.500000\n", 0},
    {"WhiteSpaceBeforeOperation", "7 2" + std::string(kTenMegabytes, '\n') + "4\n",
     "ANS: 3.500000\n", 0},
    {"LongOperationNumber", "7 2 " + std::string(kTenMegabytes, '4') + "\n",
     "Undefined Operation\n", 1},
    {"LeadingZerosOfOperation", "7 2 " + std::string(kTenMegabytes, '0') + "4\n", "ANS: 3.500000\n",
     0},
};

class LargeInputTest : public testing::TestWithParam<Case> {};

TEST_P(LargeInputTest, IsReadThrough)
{
    const Outcome run = run_menucalc(GetParam().input);
    EXPECT_EQ(run.out, kDialogue + std::string(GetParam().ending));
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, GetParam().status);
}

INSTANTIATE_TEST_SUITE_P(Menucalc, LargeInputTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case> &row) { return row.param.name; });

} // namespace
