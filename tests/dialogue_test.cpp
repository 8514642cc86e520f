// SPDX-License-Identifier: ISC
// Whole runs of menucalc with the input a script would pipe in: the exact bytes
// written, and the exit status.

#include "run_menucalc.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <tuple>
#include <vector>

namespace {

struct Case {
    const char *name;
    std::string_view input;
    std::string_view ending; // what follows the dialogue
    int status;
};

void PrintTo(const Case &row, std::ostream *os)
{
    print_row(row, os);
}

void expect_run(std::string_view input, std::string_view ending, int status,
                const Options &options = {})
{
    const Outcome run = run_menucalc(input, options);
    EXPECT_EQ(run.out, with_nan_sign_of(run.out, kDialogue + std::string(ending)));
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, status);
}

// Input alone, for tables whose rows all end the same way.
struct Input {
    const char *name;
    std::string_view input;
};

void PrintTo(const Input &row, std::ostream *os)
{
    print_row(row, os);
}

// Tables of whole runs, each row with its own ending and status.
class RunTest : public testing::TestWithParam<Case> {};

TEST_P(RunTest, WritesExactly)
{
    expect_run(GetParam().input, GetParam().ending, GetParam().status);
}

// ---- Each operation and each message, whatever separates the three values ----

struct Operation {
    const char *name;
    const char *first;
    const char *second;
    const char *operation;
    std::string_view ending;
    int status;
};

void PrintTo(const Operation &row, std::ostream *os)
{
    *os << row.name << ", numbers " << row.first << " and " << row.second << ", operation "
        << row.operation;
}

const Operation kOperations[] = {
    {"Addition", "1", "2", "1", "ANS: 3.000000\n", 0},
    {"Subtraction", "2.5", "4", "2", "ANS: -1.500000\n", 0},
    {"Multiplication", "6", "7", "3", "ANS: 42.000000\n", 0},
    {"Division", "7", "2", "4", "ANS: 3.500000\n", 0},
    {"ZeroDivision", "7", "0", "4", "Zero Division\n", 1},
    {"UndefinedOperation", "7", "2", "5", "Undefined Operation\n", 1},
};

struct Layout {
    const char *name;
    const char *before;
    const char *between;
    const char *after;
};

void PrintTo(const Layout &row, std::ostream *os)
{
    *os << row.name << ", " << visible(row.before) << " before the numbers, "
        << visible(row.between) << " between them, " << visible(row.after) << " after";
}

const Layout kLayouts[] = {
    {"OnePerLine", "", "\n", "\n"},
    {"OnOneLine", "", " ", "\n"},
    {"TabSeparated", "", "\t", "\n"},
    {"CrlfLineEnds", "", "\r\n", "\r\n"},
    {"PaddedAndBlankLines", "\n  \n", " \t\n\n  ", " \n\n"},
    {"NoFinalNewline", "", " ", ""},
    {"VerticalTabSeparated", "\v", "\v", "\v"},
    {"FormFeedSeparated", "\f", "\f", "\f"},
};

class OperationTest : public testing::TestWithParam<std::tuple<Operation, Layout>> {};

TEST_P(OperationTest, WritesDialogueThenAnswerOrMessage)
{
    const auto &[op, layout] = GetParam();
    const std::string input = std::string(layout.before) + op.first + layout.between + op.second +
                              layout.between + op.operation + layout.after;
    expect_run(input, op.ending, op.status);
}

INSTANTIATE_TEST_SUITE_P(Menucalc, OperationTest,
                         testing::Combine(testing::ValuesIn(kOperations),
                                          testing::ValuesIn(kLayouts)),
                         [](const testing::TestParamInfo<OperationTest::ParamType> &row) {
                             return std::string(std::get<0>(row.param).name) +
                                    std::get<1>(row.param).name;
                         });

// ---- Arithmetic and the answer's format at the edges ----

const Case kAnswers[] = {
    {"OneThirdRoundsDown", "1\n3\n4\n", "ANS: 0.333333\n", 0},
    {"TwoThirdsRoundUp", "2\n3\n4\n", "ANS: 0.666667\n", 0},
    {"PointOnePlusPointTwo", "0.1\n0.2\n1\n", "ANS: 0.300000\n", 0},
    {"NegativeZeroProductKeepsSign", "0\n-1\n3\n", "ANS: -0.000000\n", 0},
    {"TinyNegativeResultKeepsSign", "-1e-9\n1\n3\n", "ANS: -0.000000\n", 0},
    {"EqualOperandsDifferenceIsPositiveZero", "2\n2\n2\n", "ANS: 0.000000\n", 0},
    {"TenToTheTwentiethWrittenInFull", "1e20\n1\n3\n", "ANS: 100000000000000000000.000000\n", 0},
    {"LargestDoubleWrittenInFull", "1.7976931348623157e308\n1\n3\n",
     "ANS: 179769313486231570814527423731704356798070567525844996598917476803157260780028538760589"
     "558632766878171540458953514382464234321326889464182768467546703537516986049910576551282076"
     "245490090389328944075868508455133942304583236903222948165808559332123348274797826204144723"
     "168738177180919299881250404026184124858368.000000\n",
     0},
    {"OverflowIsInfinity", "1e308\n10\n3\n", "ANS: inf\n", 0},
    {"NegativeOverflowIsMinusInfinity", "-1e308\n10\n3\n", "ANS: -inf\n", 0},
    {"UnderflowIsZero", "1e-300\n1e-300\n3\n", "ANS: 0.000000\n", 0},
    {"NanDivisorIsDividedBy", "1\nnan\n4\n", "ANS: nan\n", 0},
    {"ZeroDividedByNonZeroIsZero", "0\n5\n4\n", "ANS: 0.000000\n", 0},
    {"InfiniteDivisorGivesZero", "1\ninf\n4\n", "ANS: 0.000000\n", 0},
    {"NegativeOverInfiniteDivisorGivesMinusZero", "-1\ninf\n4\n", "ANS: -0.000000\n", 0},
    {"SubnormalDivisorIsDividedBy", "1\n4.9e-324\n4\n", "ANS: inf\n", 0},
    {"HexadecimalOperands", "0x1.8p1\n0X10\n1\n", "ANS: 19.000000\n", 0},
    {"HexadecimalNegativeBinaryExponent", "0x1P-2\n1\n1\n", "ANS: 1.250000\n", 0},
    {"ExponentOperands", "1.5E3\n2e-3\n1\n", "ANS: 1500.002000\n", 0},
    {"SignedOperands", "+6\n-7\n3\n", "ANS: -42.000000\n", 0},
    {"InfinityWordInCapitals", "INFINITY\n1\n2\n", "ANS: inf\n", 0},
    {"InfinityWordInMixedCase", "-iNf\n2\n3\n", "ANS: -inf\n", 0},
    {"NanWordInMixedCase", "NaN\n1\n1\n", "ANS: nan\n", 0},
    // One binary64 operation, rounded once: the x87 unit's 80-bit result,
    // rounded again to a double, would end in ...976, ...544 and ...400.
    {"SumRoundedOnce", "0x1p60\n0x1.0000000000001p7\n1\n", "ANS: 1152921504606847232.000000\n", 0},
    {"ProductRoundedOnce", "0x1.a1bbf46aef6p+60\n0x1.ed54cc65d091ep+0\n3\n",
     "ANS: 3625421126408429056.000000\n", 0},
    {"QuotientRoundedOnce", "0x1.f15877b36ac47p+60\n0x1.1faf77b4a8673p+0\n4\n",
     "ANS: 1993150746849318144.000000\n", 0},
    // Each number is read straight to the nearest double, rounded once: a
    // decimal just past half-way between two doubles, read first into a wider
    // format and rounded again, would fall back onto the even one below.
    {"JustAboveHalfwayRoundsUp", "9007199254740993.00001\n0\n1\n", "ANS: 9007199254740994.000000\n",
     0},
    {"LongJustAboveHalfwayRoundsUp", "9007199254740993.000000000000000000000000000001\n0\n1\n",
     "ANS: 9007199254740994.000000\n", 0},
    {"HalfwayRoundsToEven", "9007199254740995\n0\n1\n", "ANS: 9007199254740996.000000\n", 0},
    {"JustBelowHalfwayRoundsDown", "9007199254740994.99999\n0\n1\n",
     "ANS: 9007199254740994.000000\n", 0},
};

INSTANTIATE_TEST_SUITE_P(Answers, RunTest, testing::ValuesIn(kAnswers), case_name<Case>);

// ---- A divisor equal to zero, however it is written ----

const Input kZeroDivisors[] = {
    {"Zero", "5\n0\n4\n"},
    {"NegativeZero", "5\n-0\n4\n"},
    {"ZeroWithPoint", "5\n0.0\n4\n"},
    {"ZeroWithLeadingPoint", "5\n.0\n4\n"},
    {"ZeroWithExponent", "5\n0e5\n4\n"},
    {"NegativeZeroWithExponent", "5\n-0.0E-10\n4\n"},
    {"LeadingZeros", "5\n000\n4\n"},
    {"HexadecimalZero", "5\n0x0\n4\n"},
    {"HexadecimalNegativeZeroWithExponent", "5\n-0x0p3\n4\n"},
    {"UnderflowsToZeroOnReading", "5\n1e-400\n4\n"},
    {"ZeroDividend", "0\n0\n4\n"},
    {"InfiniteDividend", "inf\n0\n4\n"},
    {"NanDividend", "nan\n-0\n4\n"},
};

class ZeroDivisorTest : public testing::TestWithParam<Input> {};

TEST_P(ZeroDivisorTest, IsZeroDivision)
{
    expect_run(GetParam().input, "Zero Division\n", 1);
}

INSTANTIATE_TEST_SUITE_P(Menucalc, ZeroDivisorTest, testing::ValuesIn(kZeroDivisors),
                         case_name<Input>);

// ---- How the operation number is read ----

const Case kOperationNumbers[] = {
    {"Zero", "6\n7\n0\n", "Undefined Operation\n", 1},
    {"Five", "6\n7\n5\n", "Undefined Operation\n", 1},
    {"MinusOne", "6\n7\n-1\n", "Undefined Operation\n", 1},
    {"MinusZero", "6\n7\n-0\n", "Undefined Operation\n", 1},
    {"PlusSign", "6\n7\n+3\n", "ANS: 42.000000\n", 0},
    {"FractionIsCut", "6\n7\n3.9\n", "ANS: 42.000000\n", 0},
    {"LeadingZerosAreDecimal", "6\n7\n004\n", "ANS: 0.857143\n", 0},
    {"LeadingZerosWiderThanAnInt", "6\n7\n0000000000000000000004\n", "ANS: 0.857143\n", 0},
    {"TrailingText", "6\n7\n4abc\n", "ANS: 0.857143\n", 0},
    {"HexadecimalReadsAsZero", "6\n7\n0x4\n", "Undefined Operation\n", 1},
    {"TwoSigns", "6\n7\n+-4\n", "Undefined Operation\n", 1},
    {"SignApartFromDigits", "6\n7\n- 4\n", "Undefined Operation\n", 1},
    // Unlike - 4, + 4 would be on the menu if the space were skipped.
    {"PlusSignApartFromDigits", "6\n7\n+ 4\n", "Undefined Operation\n", 1},
    {"Text", "6\n7\nx\n", "Undefined Operation\n", 1},
    {"LargestInt", "6\n7\n2147483647\n", "Undefined Operation\n", 1},
    {"JustPastLargestInt", "6\n7\n2147483648\n", "Undefined Operation\n", 1},
    {"JustPastSmallestInt", "6\n7\n-2147483649\n", "Undefined Operation\n", 1},
    {"WrapsToOneIn32Bits", "6\n7\n4294967297\n", "Undefined Operation\n", 1},
    {"NegativeWrapsToOneIn32Bits", "6\n7\n-4294967295\n", "Undefined Operation\n", 1},
    {"WrapsToFourIn64Bits", "6\n7\n18446744073709551620\n", "Undefined Operation\n", 1},
    {"FortyDigits", "6\n7\n1000000000000000000000000000000000000001\n", "Undefined Operation\n", 1},
};

INSTANTIATE_TEST_SUITE_P(OperationNumbers, RunTest, testing::ValuesIn(kOperationNumbers),
                         case_name<Case>);

// ---- Input that is not a number, or that ends early ----

// A read that converts nothing leaves its value at zero, so the operation
// number is zero and every such run ends as an undefined operation.
const Input kBrokenInputs[] = {
    {"Empty", ""},
    {"OnlyWhiteSpace", " \n\t\n"},
    {"TextAsFirstNumber", "?\n2\n4\n"},
    {"WordAsFirstNumber", "seven\n2\n4\n"},
    {"TextAsSecondNumber", "7\n?\n4\n"},
    {"EndsAfterFirstNumber", "7\n"},
    {"EndsAfterSecondNumber", "7\n2\n"},
    {"EndsAfterZeroDivisor", "7\n0"},
    {"CommaAsDecimalSeparator", "3,5\n2\n3\n"},
    // A text file as Windows' Notepad may save it.
    {"ByteOrderMarkOfUtf8", "\xef\xbb\xbf"
                            "7 2 4\r\n"},
    {"Utf16", std::string_view("\xff\xfe"
                               "7\0 \0"
                               "2\0 \0"
                               "4\0\r\0\n\0",
                               16)},
};

class BrokenInputTest : public testing::TestWithParam<Input> {};

TEST_P(BrokenInputTest, StillWritesDialogueThenUndefinedOperation)
{
    expect_run(GetParam().input, "Undefined Operation\n", 1);
}

INSTANTIATE_TEST_SUITE_P(Menucalc, BrokenInputTest, testing::ValuesIn(kBrokenInputs),
                         case_name<Input>);

// A point or a 0x with no digit after it is no number: glibc's scanf stops
// there, the second number is zero, and what is left cannot be an operation.
const Input kDigitlessNumbers[] = {
    {"PointWithoutDigitsBeforeExponent", "7\n.e5\n1\n"},
    {"HexPrefixWithoutDigitsBeforeExponent", "7\n0xp3\n1\n"},
};

class DigitlessNumberTest : public testing::TestWithParam<Input> {};

TEST_P(DigitlessNumberTest, StopsTheReadingThere)
{
    if (tested_program_is_windows())
        GTEST_SKIP() << "mingw-w64's scanf reads on through the exponent after a point or 0x "
                        "with no digit, where glibc's stops, and takes the number for zero";
    expect_run(GetParam().input, "Undefined Operation\n", 1);
}

INSTANTIATE_TEST_SUITE_P(Menucalc, DigitlessNumberTest, testing::ValuesIn(kDigitlessNumbers),
                         case_name<Input>);

// A read that fails leaves its value at zero, and the rest of the run uses it.
const Case kUnreadValues[] = {
    {"LoneSignAsFirstNumberIsZero", "+ 2 1\n", "ANS: 2.000000\n", 0},
    {"LoneSignAsSecondNumberIsZero", "7 - 1\n", "ANS: 7.000000\n", 0},
};

INSTANTIATE_TEST_SUITE_P(UnreadValues, RunTest, testing::ValuesIn(kUnreadValues), case_name<Case>);

// ---- What is left of the input ----

// Two calculations on one line of a file, each done by a menucalc of its own:
// the first leaves what follows its operation number for the second, down to
// the minus sign that comes straight after the digits.
TEST(Menucalc, LeavesRestOfSeekableInputForNextProgram)
{
    const TemporaryDirectory folder("menucalc-rest");
    const std::string file = folder.path() + "/input";
    ASSERT_TRUE(std::ofstream(file) << "7 2 4-6 7 3\n") << file;

    std::string command;
    for (const std::string &word : menucalc_command())
        command += shell_quoted(word) + " ";
    const Outcome run = run_shell("{ LC_ALL=C " + command + "; LC_ALL=C " + command + "; } < " +
                                  shell_quoted(file));
    EXPECT_EQ(run.out, kDialogue + "ANS: 3.500000\n" + kDialogue + "ANS: -42.000000\n");
    EXPECT_EQ(run.status, 0);
}

// ---- A program at the other end of the pipes, typing as a person would ----

const std::string kFirstPrompt = "Input first number: ";
const std::string kSecondPrompt = "Input second number: ";
const std::string kMenu = kDialogue.substr(kDialogue.find("Select Operation:"));

// Each answer is typed only once its prompt has arrived, so a prompt that
// menucalc keeps back while it waits fails the row, which names it.
struct Conversation {
    const char *name;
    std::vector<Turn> turns;
    std::string_view ending; // what follows the dialogue
    int status;
};

void PrintTo(const Conversation &row, std::ostream *os)
{
    *os << row.name << ", typing";
    for (const Turn &turn : row.turns)
        *os << " " << visible(turn.typed);
}

const Conversation kConversations[] = {
    {"Addition",
     {{kFirstPrompt, "1\n"}, {kSecondPrompt, "2\n"}, {kMenu, "1\n"}},
     "ANS: 3.000000\n",
     0},
    {"Subtraction",
     {{kFirstPrompt, "2.5\n"}, {kSecondPrompt, "4\n"}, {kMenu, "2\n"}},
     "ANS: -1.500000\n",
     0},
    {"Multiplication",
     {{kFirstPrompt, "6\n"}, {kSecondPrompt, "7\n"}, {kMenu, "3\n"}},
     "ANS: 42.000000\n",
     0},
    {"Division",
     {{kFirstPrompt, "7\n"}, {kSecondPrompt, "2\n"}, {kMenu, "4\n"}},
     "ANS: 3.500000\n",
     0},
    {"ZeroDivision",
     {{kFirstPrompt, "7\n"}, {kSecondPrompt, "0\n"}, {kMenu, "4\n"}},
     "Zero Division\n",
     1},
    {"UndefinedOperation",
     {{kFirstPrompt, "7\n"}, {kSecondPrompt, "2\n"}, {kMenu, "5\n"}},
     "Undefined Operation\n",
     1},
    // The rest of the dialogue needs nothing more typed.
    {"AllValuesAtFirstPrompt",
     {{kFirstPrompt, "7 2 4\n"}, {kSecondPrompt, ""}, {kMenu, ""}},
     "ANS: 3.500000\n",
     0},
    {"NumberThatCannotBeRead",
     {{kFirstPrompt, "seven\n"}, {kSecondPrompt, ""}, {kMenu, ""}},
     "Undefined Operation\n",
     1},
    {"InputEndsAtSecondPrompt",
     {{kFirstPrompt, "7\n"}, {kSecondPrompt, ""}},
     "Undefined Operation\n",
     1},
};

class ConversationTest : public testing::TestWithParam<Conversation> {};

TEST_P(ConversationTest, EachPromptArrivesBeforeItsAnswerIsTyped)
{
    const Conversation &row = GetParam();
    const Outcome run = converse(row.turns);
    EXPECT_EQ(run.out, kDialogue + std::string(row.ending));
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, row.status);
}

INSTANTIATE_TEST_SUITE_P(Menucalc, ConversationTest, testing::ValuesIn(kConversations),
                         case_name<Conversation>);

// ---- The command line ----

TEST(Menucalc, ArgumentsAreIgnored)
{
    Options options;
    options.args = {"--help", "--version", "-h", "1", "+", "2"};
    expect_run("7\n2\n4\n", "ANS: 3.500000\n", 0, options);
}

} // namespace
