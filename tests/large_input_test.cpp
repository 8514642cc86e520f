// SPDX-License-Identifier: ISC
// Input far larger than any person types: menucalc must still read it through
// and answer, with memory in proportion to the longest number at most.

#include "run_menucalc.hpp"

#include <gtest/gtest.h>
#include <string>

namespace {

constexpr std::size_t kTenMegabytes = 10000000;

// The input is the text before, ten megabytes of one byte, then the text after.
struct Case {
    const char *name;
    std::string_view before;
    char filler;
    std::string_view after;
    std::string_view ending;
    int status;
};

void PrintTo(const Case &row, std::ostream *os)
{
    *os << row.name << ", input " << visible(row.before) << ", ten megabytes of "
        << visible(std::string(1, row.filler)) << ", then " << visible(row.after);
}

const Case kCases[] = {
    {"LongNumber", "3.5", '0', " 2 4\n", "ANS: 1.750000\n", 0},
    {"WhiteSpaceBeforeNumber", "", ' ', "7 2 4\n", "ANS: 3.500000\n", 0},
    {"WhiteSpaceBeforeOperation", "7 2", '\n', "4\n", "ANS: 3.500000\n", 0},
    {"LongOperationNumber", "7 2 ", '4', "\n", "Undefined Operation\n", 1},
    {"LeadingZerosOfOperation", "7 2 ", '0', "4\n", "ANS: 3.500000\n", 0},
};

class LargeInputTest : public testing::TestWithParam<Case> {};

TEST_P(LargeInputTest, IsReadThrough)
{
    const Case &row = GetParam();
    const Outcome run = run_menucalc(
        std::string(row.before) + std::string(kTenMegabytes, row.filler) + std::string(row.after));
    EXPECT_EQ(run.out, kDialogue + std::string(row.ending));
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, row.status);
}

INSTANTIATE_TEST_SUITE_P(Menucalc, LargeInputTest, testing::ValuesIn(kCases), case_name<Case>);

} // namespace
