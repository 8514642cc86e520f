// SPDX-License-Identifier: ISC
// Input far larger than any person types: menucalc must still read it through
// and answer, with memory in proportion to the longest number at most, and
// read each number to the nearest double however many digits it has.

#include "run_menucalc.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kTenMegabytes = 10000000;
constexpr std::size_t kMegabyte = 1000000;

std::string repeated(std::size_t length, char c)
{
    return std::string(length, c);
}

// The exact decimal of (2^n - 1/2) x 2^-1074, which lies half-way between the
// subnormal doubles (2^n - 1) x 2^-1074 and 2^n x 2^-1074. Read to the even
// one, it is 2^n x 2^-1074. It is (2^(n+1) - 1) x 5^1075 / 10^1075.
std::string subnormal_tie(int n)
{
    std::vector<unsigned long long> digits{1}; // the least significant first
    const auto multiply = [&digits](unsigned long long factor) {
        unsigned long long carry = 0;
        for (unsigned long long &digit : digits) {
            carry += digit * factor;
            digit = carry % 10;
            carry /= 10;
        }
        for (; carry > 0; carry /= 10)
            digits.push_back(carry % 10);
    };
    for (int i = 0; i < 1075; ++i)
        multiply(5);
    multiply((1ULL << (n + 1)) - 1);
    std::string text = "0." + repeated(1075 - digits.size(), '0');
    for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit)
        text += static_cast<char>('0' + *digit);
    return text;
}

// The input is the text before, a run of one byte, then the text after; the
// run is made only when its row runs.
struct Case {
    const char *name;
    std::string before;
    std::size_t length;
    char filler;
    std::string after;
    std::string ending; // what follows the dialogue
    int status;
};

void PrintTo(const Case &row, std::ostream *os)
{
    *os << row.name << ", input " << visible(row.before) << ", " << row.length << " times "
        << visible(std::string(1, row.filler)) << ", then " << visible(row.after);
}

class LargeInputTest : public testing::TestWithParam<Case> {};

TEST_P(LargeInputTest, IsReadThrough)
{
    const Case &row = GetParam();
    const Outcome run = run_menucalc(row.before + repeated(row.length, row.filler) + row.after);
    EXPECT_EQ(run.out, kDialogue + row.ending);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, row.status);
}

// ---- Ten megabytes of one byte, where a number or white space is read ----

const Case kLongRuns[] = {
    {"LongNumber", "3.5", kTenMegabytes, '0', " 2 4\n", "ANS: 1.750000\n", 0},
    {"WhiteSpaceBeforeNumber", "", kTenMegabytes, ' ', "7 2 4\n", "ANS: 3.500000\n", 0},
    {"WhiteSpaceBeforeOperation", "7 2", kTenMegabytes, '\n', "4\n", "ANS: 3.500000\n", 0},
    {"LongOperationNumber", "7 2 ", kTenMegabytes, '4', "\n", "Undefined Operation\n", 1},
    {"LeadingZerosOfOperation", "7 2 ", kTenMegabytes, '0', "4\n", "ANS: 3.500000\n", 0},
};

INSTANTIATE_TEST_SUITE_P(Menucalc, LargeInputTest, testing::ValuesIn(kLongRuns), case_name<Case>);

// ---- Numbers of many digits, each rounded once to the nearest double ----

const Case kLongNumbers[] = {
    // An exponent far past the range of a double, with as many digits to
    // bring the number back into it.
    {"TwentyThousandZerosCancelledByExponent", "1", 20000, '0', "e-20000 2 3\n", "ANS: 2.000000\n",
     0},
    {"ThirtyThousandZerosCancelledByExponent", "1", 30000, '0', "e-30000 2 3\n", "ANS: 2.000000\n",
     0},
    {"ThirtyThousandLeadingZerosCancelledByExponent", "0.", 30000, '0', "5e30001 2 3\n",
     "ANS: 10.000000\n", 0},
    {"LongMantissaAfterLeadingZeros", "0." + repeated(25000, '0') + "1", 25000, '2',
     "e+25001 0 1\n", "ANS: 1.222222\n", 0},
    // Read in time that grows with the square of its length, a megabyte of
    // digits would take minutes.
    {"MegabyteOfDigits", "0.", kMegabyte, '3', " 3 3\n", "ANS: 1.000000\n", 0},
    // Divided by the smallest subnormal, the tie read to the even one gives 2^n.
    {"SubnormalTieRoundsToEvenOfTwo", subnormal_tie(1), 0, ' ', " 0x1p-1074 4\n", "ANS: 2.000000\n",
     0},
    {"SubnormalTieRoundsToEvenOfFour", subnormal_tie(2), 0, ' ', " 0x1p-1074 4\n",
     "ANS: 4.000000\n", 0},
    {"SubnormalTieRoundsToEvenOfTwoToTheFiftieth", subnormal_tie(50), 0, ' ', " 0x1p-1074 4\n",
     "ANS: " + std::to_string(1ULL << 50) + ".000000\n", 0},
};

INSTANTIATE_TEST_SUITE_P(LongNumbers, LargeInputTest, testing::ValuesIn(kLongNumbers),
                         case_name<Case>);

// ---- Numbers out of range, with long runs of zeros ----

// A number too large or too small for a double is infinity or zero as its
// first significant digit stands, once its exponent has moved it: every zero
// before and after the point counts, and a hexadecimal digit is four bits.
// Each pair of rows is one step apart on either side of the range's end.
const Case kOutOfRange[] = {
    {"Overflow", "1e400", 0, ' ', " 1 3\n", "ANS: inf\n", 0},
    {"NegativeOverflow", "-1e400", 0, ' ', " 1 3\n", "ANS: -inf\n", 0},
    {"Underflow", "1e-400", 0, ' ', " 1 1\n", "ANS: 1.000000\n", 0},
    {"ZerosAfterPointThenUnderflow", "0.", 330, '0', "1e1 1 3\n", "ANS: 0.000000\n", 0},
    {"ZerosBeforeExponentThenOverflow", "1", 400, '0', "e-90 1 3\n", "ANS: inf\n", 0},
    {"ZerosAfterPointThenOverflow", "0.", 1599, '0', "1e2000 1 3\n", "ANS: inf\n", 0},
    {"HexadecimalZerosThenOverflow", "0x1", 349, '0', "p-360 1 3\n", "ANS: inf\n", 0},
    {"HexadecimalZerosAfterPointThenUnderflow", "0x0.", 300, '0', "1p100 1 3\n", "ANS: 0.000000\n",
     0},
    {"LeadingZerosThenUnderflow", "", 400, '0', "1e-330 1 1\n", "ANS: 1.000000\n", 0},
    {"HexadecimalLeadingZerosThenUnderflow", "0x", 300, '0', "1p-1100 1 1\n", "ANS: 1.000000\n", 0},
    {"DigitsAfterPointThenOverflow", "1.", 500, '0', "e309 1 3\n", "ANS: inf\n", 0},
    // An exponent past the largest 64-bit integer, and past any integer.
    {"ExponentOfNineteenNines", "1e", 19, '9', " 1 3\n", "ANS: inf\n", 0},
    {"NegativeExponentOfNineteenNines", "1e-", 19, '9', " 1 1\n", "ANS: 1.000000\n", 0},
    {"ExponentOfThirtyDigits", "1e", 30, '9', " 1 3\n", "ANS: inf\n", 0},
    // Every digit of an exponent counts, up to far past what a double needs.
    {"ZerosAfterPointThenSixDigitExponent", "0.", 200000, '0', "1e200400 1 3\n", "ANS: inf\n", 0},
    {"ZerosAfterPointThenFourDigitExponent", "0.", 2000, '0', "1e1650 1 3\n", "ANS: 0.000000\n", 0},
    // 1e308 and 1e309, 1e-323 (two of the smallest subnormal) and 1e-324.
    {"ZerosAfterPointUpToLargest", "0.", 1000, '0', "1e1309 1e308 4\n", "ANS: 1.000000\n", 0},
    {"ZerosAfterPointPastLargest", "0.", 1000, '0', "1e1310 1e308 4\n", "ANS: inf\n", 0},
    {"ZerosBeforeExponentDownToSmallest", "1", 1000, '0', "e-1323 0x1p-1074 4\n", "ANS: 2.000000\n",
     0},
    {"ZerosBeforeExponentPastSmallest", "1", 1000, '0', "e-1324 0x1p-1074 4\n", "ANS: 0.000000\n",
     0},
    // 2^1023 and 2^1024, 2^-1074 and 2^-1075.
    {"HexadecimalZerosUpToLargest", "0x1", 300, '0', "p-177 0x1p1023 4\n", "ANS: 1.000000\n", 0},
    {"HexadecimalZerosPastLargest", "0x1", 300, '0', "p-176 0x1p1023 4\n", "ANS: inf\n", 0},
    {"HexadecimalZerosAfterPointDownToSmallest", "0x0.", 300, '0', "1p130 0x1p-1074 4\n",
     "ANS: 1.000000\n", 0},
    {"HexadecimalZerosAfterPointPastSmallest", "0x0.", 300, '0', "1p129 0x1p-1074 4\n",
     "ANS: 0.000000\n", 0},
};

INSTANTIATE_TEST_SUITE_P(OutOfRange, LargeInputTest, testing::ValuesIn(kOutOfRange),
                         case_name<Case>);

} // namespace
