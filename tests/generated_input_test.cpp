// SPDX-License-Identifier: ISC
// Thousands of inputs drawn at random, but from a fixed seed, out of every
// notation menucalc reads and every way input can be broken. Whatever arrives,
// menucalc writes the whole dialogue and then one answer or one message. Where
// the input is made of well-formed numbers, the answer is checked against one
// computed here with libstdc++'s own conversions, which share no code with the
// C library's scanf and printf that menucalc uses: std::from_chars, the
// operation, and std::to_chars.

#include "run_menucalc.hpp"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <regex>
#include <string>
#include <string_view>
#include <system_error>

namespace {

constexpr std::uint32_t kSeed = 20261220;
constexpr int kShards = 30;
constexpr int kInputsPerShard = 100;

using Random = std::mt19937;

// A number from 0 to n - 1. Drawing one changes the generator, whatever
// cppcheck, which cannot see the generator's type, makes of it.
// cppcheck-suppress constParameter
// cppcheck-suppress constParameterReference
std::size_t below(Random &random, std::size_t n)
{
    return random() % n;
}

bool chance(Random &random, std::size_t percent)
{
    return below(random, 100) < percent;
}

template <std::size_t N> std::string one_of(Random &random, const char *const (&choices)[N])
{
    return choices[below(random, N)];
}

std::string digits(Random &random, std::size_t least, std::size_t most,
                   const char *alphabet = "0123456789")
{
    const std::string symbols(alphabet);
    std::string text;
    for (std::size_t n = least + below(random, most - least + 1); n > 0; --n)
        text += symbols[below(random, symbols.size())];
    return text;
}

std::string sign(Random &random)
{
    return one_of(random, {"", "", "-", "+"});
}

std::string mixed_case(Random &random, std::string word)
{
    for (char &c : word)
        if (chance(random, 50))
            c = static_cast<char>(c - 'a' + 'A');
    return word;
}

// Each piece is drawn in its own statement, so that every compiler draws
// them in the same order and the same seed gives the same inputs.

// An exponent: one of the letters, an optional sign and decimal digits.
std::string exponent(Random &random, const char *letters, std::size_t most_digits = 3)
{
    std::string text(1, letters[below(random, 2)]);
    text += sign(random);
    text += digits(random, 1, most_digits);
    return text;
}

// A number written as menucalc's reader and from_chars both accept it, whole.
std::string number(Random &random)
{
    switch (below(random, 10)) {
    case 0:
    case 1:
    case 2: { // decimal, with or without a point and an exponent
        std::string whole = digits(random, 0, 12);
        std::string fraction =
            chance(random, 60) ? "." + digits(random, whole.empty() ? 1 : 0, 12) : "";
        if (whole.empty() && fraction.empty())
            whole = "0";
        std::string text = sign(random) + whole + fraction;
        if (chance(random, 40))
            text += exponent(random, "eE");
        return text;
    }
    case 3: { // near and past the ends of the range: overflow, subnormals, underflow
        std::string text = sign(random);
        text += digits(random, 1, 3);
        text += one_of(random, {"e", "E"});
        text += one_of(random, {"", "+", "-", "-"});
        text += std::to_string(290 + below(random, 140));
        return text;
    }
    case 4: { // hexadecimal, with a binary exponent
        const char *const hex = "0123456789abcdefABCDEF";
        std::string text = sign(random);
        text += one_of(random, {"0x", "0X"});
        text += digits(random, 1, 14, hex);
        if (chance(random, 50))
            text += "." + digits(random, 0, 8, hex);
        if (chance(random, 60))
            text += exponent(random, "pP");
        return text;
    }
    case 5: { // the words for infinity and not-a-number
        std::string text = sign(random);
        return text + mixed_case(random, one_of(random, {"inf", "infinity", "nan"}));
    }
    case 6: { // a mantissa of hundreds of digits, half of them with a run of zeros
        std::string text = sign(random);
        std::string mantissa = digits(random, 100, 600);
        // As long as thousands, with an exponent as large, which may cancel
        // it or carry the number out of range.
        const bool zeros = chance(random, 50);
        if (zeros)
            mantissa.insert(below(random, mantissa.size() + 1),
                            std::string(below(random, 2000), '0'));
        mantissa.insert(below(random, mantissa.size() + 1), ".");
        text += mantissa;
        if (zeros || chance(random, 50))
            text += exponent(random, "eE", zeros ? 4 : 3);
        return text;
    }
    case 7: { // zero, as a divisor must recognise it in any form
        std::string text = sign(random);
        return text + one_of(random, {"0", "0.0", "0e5", "0x0", "0x0p9", ".0", "0E-400"});
    }
    default: { // small integers, which make the common calculations
        std::string text = sign(random);
        return text + std::to_string(below(random, 100));
    }
    }
}

// An operation number: signs, leading zeros, limits of an int, text after it.
std::string operation_number(Random &random)
{
    std::string value;
    switch (below(random, 8)) {
    default:
        value = std::to_string(1 + below(random, 4));
        break;
    case 5:
        value = std::to_string(below(random, 10));
        break;
    case 6:
        value =
            one_of(random, {"214748364", "429496729", "922337203685477580", "184467440737095516"});
        value += digits(random, 1, 1);
        break;
    case 7:
        value = digits(random, 10, 40);
        break;
    }
    std::string text = sign(random);
    text += std::string(below(random, 4), '0');
    text += value;
    if (chance(random, 30))
        text += one_of(random, {".5", "abc", "x4", "e2", " 3", "\n"});
    return text;
}

std::string separator(Random &random)
{
    std::string text;
    for (std::size_t n = 1 + below(random, 3); n > 0; --n)
        text += one_of(random, {" ", "\t", "\n", "\r\n", "\v", "\f"});
    return text;
}

// What an operation number chooses: the value of its sign and digits,
// however large.
long chosen(const std::string &text)
{
    return std::strtol(text.c_str(), nullptr, 10);
}

// Whether a number that from_chars finds out of range is too large for a
// double rather than too small: where its first significant digit stands
// against the point, plus its exponent, as a power of its base, is above 0.
// Out of range, it is hundreds of powers away from 0, so this is no guess.
bool too_large(std::string_view text, std::chars_format format)
{
    const bool hex = format == std::chars_format::hex;
    const std::size_t letter = text.find_first_of(hex ? "pP" : "eE");
    const std::string_view mantissa = text.substr(0, letter);
    long power = 0;
    if (letter != std::string_view::npos) {
        std::string_view written = text.substr(letter + 1);
        if (!written.empty() && written[0] == '+')
            written.remove_prefix(1);
        std::from_chars(written.data(), written.data() + written.size(), power);
    }
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    const std::size_t first = mantissa.find_first_not_of("0.");
    const long place =
        first < point ? static_cast<long>(point - first) : -static_cast<long>(first - point);
    return place * (hex ? 4 : 1) + power > 0;
}

// A number as menucalc reads it: an optional sign, then a decimal, a
// hexadecimal after 0x, or a word for infinity or not-a-number.
double value_of(std::string_view text)
{
    const bool negative = !text.empty() && text[0] == '-';
    if (!text.empty() && (text[0] == '-' || text[0] == '+'))
        text.remove_prefix(1);
    auto format = std::chars_format::general;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        format = std::chars_format::hex;
        text.remove_prefix(2);
    }
    double value = 0.0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, format);
    EXPECT_EQ(end, text.data() + text.size()) << text;
    if (error == std::errc::result_out_of_range)
        value = too_large(text, format) ? std::numeric_limits<double>::infinity() : 0.0;
    else
        EXPECT_EQ(error, std::errc()) << text;
    return negative ? -value : value;
}

std::string expected_ending(double first, double second, long operation)
{
    double result = 0.0;
    switch (operation) {
    case 1:
        result = first + second;
        break;
    case 2:
        result = first - second;
        break;
    case 3:
        result = first * second;
        break;
    case 4:
        if (second == 0.0)
            return "Zero Division\n";
        result = first / second;
        break;
    default:
        return "Undefined Operation\n";
    }
    char answer[512];
    const auto written =
        std::to_chars(answer, answer + sizeof answer, result, std::chars_format::fixed, 6);
    return "ANS: " + std::string(answer, written.ptr) + "\n";
}

struct Generated {
    std::string input;
    bool well_formed = true;
    std::string ending; // what follows the dialogue, when well formed
};

// Three values, or the first one or two of them with nothing after.
Generated well_formed(Random &random)
{
    const std::string first = number(random);
    const std::string second = number(random);
    const std::string operation = operation_number(random);
    Generated g;
    g.input = (chance(random, 30) ? separator(random) : "") + first;
    const std::size_t values = chance(random, 90) ? 3 : 1 + below(random, 2);
    if (values == 1)
        g.ending = expected_ending(value_of(first), 0.0, 0);
    if (values >= 2)
        g.input += separator(random) + second;
    if (values == 2)
        g.ending = expected_ending(value_of(first), value_of(second), 0);
    if (values == 3) {
        g.input += separator(random) + operation;
        g.ending = expected_ending(value_of(first), value_of(second), chosen(operation));
    }
    if (chance(random, 50))
        g.input += one_of(random, {"\n", "\r\n", " "});
    return g;
}

const char *const kPieces[] = {"-",    "+",   ".",    "1e",  "0x",  "e5", "in",    "na", "nan(",
                               "0x1p", "--1", "1..2", "1e+", "inf", "?",  "seven", "+-"};

// Pieces of numbers, text, control bytes and NUL bytes, in any order.
Generated broken(Random &random)
{
    Generated g;
    g.well_formed = false;
    // A piece of a number where the first one belongs, then well-formed values.
    if (chance(random, 25)) {
        g.input = one_of(random, kPieces);
        g.input += separator(random);
        g.input += number(random);
        g.input += separator(random);
        g.input += operation_number(random);
        return g;
    }
    for (std::size_t n = chance(random, 5) ? 0 : 1 + below(random, 5); n > 0; --n) {
        switch (below(random, 4)) {
        case 0:
            g.input += one_of(random, kPieces);
            break;
        case 1:
            g.input += std::string(1 + below(random, 3), '\0');
            break;
        case 2:
            for (std::size_t bytes = 1 + below(random, 8); bytes > 0; --bytes)
                g.input += static_cast<char>(random() & 0xff);
            break;
        default:
            g.input += chance(random, 50) ? number(random) : operation_number(random);
            break;
        }
        if (chance(random, 60))
            g.input += separator(random);
    }
    return g;
}

// The one line after the dialogue, whatever the input was.
const std::regex
    kLastLine(R"((ANS: -?([0-9]+\.[0-9]{6}|inf|nan)|Zero Division|Undefined Operation)\n)");

class GeneratedInputTest : public testing::TestWithParam<int> {};

TEST_P(GeneratedInputTest, EndsWithOneAnswerOrMessage)
{
    // Under valgrind, where each run takes about half a second, the first few
    // serve: the same inputs, fewer of them.
    static const long inputs =
        whole_number_setting("MENUCALC_TEST_GENERATED", kInputsPerShard, kInputsPerShard,
                             "a whole number from 1 to " + std::to_string(kInputsPerShard) +
                                 ": how many of each row's inputs to run");
    Random random(kSeed + static_cast<std::uint32_t>(GetParam()));
    for (long i = 0; i < inputs && !HasFailure(); ++i) {
        const Generated g = i % 3 == 2 ? broken(random) : well_formed(random);
        SCOPED_TRACE("input: " + visible(g.input));
        const Outcome run = run_menucalc(g.input);

        ASSERT_EQ(run.out.compare(0, kDialogue.size(), kDialogue), 0) << run.out;
        const std::string ending = run.out.substr(kDialogue.size());
        EXPECT_TRUE(std::regex_match(ending, kLastLine)) << ending;
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.status, ending.rfind("ANS: ", 0) == 0 ? 0 : 1);
        if (g.well_formed) {
            EXPECT_EQ(ending, with_nan_sign_of(ending, g.ending));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Menucalc, GeneratedInputTest, testing::Range(0, kShards),
                         [](const testing::TestParamInfo<int> &row) {
                             return "Shard" + std::to_string(row.param);
                         });

} // namespace
