// SPDX-License-Identifier: ISC
// mingw-w64's scanf collects the characters of a "%lf" number, less its sign,
// and converts them with __mingw_strtold, gdtoa's conversion to long double,
// which scanf then rounds to double. That conversion rounds a decimal near
// the half-way point between two doubles twice, and a tie between two
// subnormals onto the smallest normal double; it caps a written exponent at
// 19999 before it counts the digits, so that 1 with 20,000 zeros and the
// exponent -20000 is not 1; and its time grows with the square of the
// number's length. Linked with -Wl,--wrap=__mingw_strtold, the characters go
// to libstdc++'s std::from_chars instead, which rounds once, straight to the
// nearest double, at any length and in linear time. What from_chars leaves
// to its caller is done here as strtod does it: the sign, the 0x of a
// hexadecimal, and a number out of range, which becomes infinity or zero
// with ERANGE.

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <system_error>

namespace {

// Far past any exponent that a double can take, a written exponent stops
// growing, so that no number of digits can overflow it.
constexpr long long kExponentLimit = 1000000000;

// Whether a number out of range is too large rather than too small: whether
// its first significant digit, moved by its exponent, stands before the point.
bool too_large(const char *number, const char *end, bool hexadecimal)
{
    const char exponent_letter = hexadecimal ? 'p' : 'e';
    long long digits_before_point =
        0; // from the first significant digit; less zeros after the point before it
    bool significant = false;
    bool after_point = false;
    const char *at = number;
    for (; at < end && std::tolower(static_cast<unsigned char>(*at)) != exponent_letter; ++at) {
        if (*at == '.') {
            after_point = true;
            continue;
        }
        significant = significant || *at != '0';
        if (significant && !after_point)
            ++digits_before_point;
        else if (!significant && after_point)
            --digits_before_point;
    }
    long long exponent = 0;
    bool negative_exponent = false;
    if (at < end) {
        ++at;
        negative_exponent = *at == '-';
        if (*at == '-' || *at == '+')
            ++at;
        for (; at < end && exponent < kExponentLimit; ++at)
            exponent = exponent * 10 + (*at - '0');
    }
    return digits_before_point * (hexadecimal ? 4 : 1) +
               (negative_exponent ? -exponent : exponent) >
           0;
}

} // namespace

extern "C" long double __wrap___mingw_strtold(const char *text, char **end)
{
    const char *number = text;
    const bool negative = *number == '-';
    if (*number == '-' || *number == '+')
        ++number;
    const char *const stop = number + std::strlen(number);
    const bool hexadecimal = number[0] == '0' && (number[1] == 'x' || number[1] == 'X');

    double value = 0.0;
    std::from_chars_result read{};
    if (hexadecimal) {
        read = std::from_chars(number + 2, stop, value, std::chars_format::hex);
        // A 0x with no digit after it leaves the number 0.
        if (read.ec == std::errc::invalid_argument)
            read = {number + 1, std::errc()};
    } else {
        read = std::from_chars(number, stop, value);
    }
    if (read.ec == std::errc::invalid_argument) {
        *end = const_cast<char *>(text);
        return 0.0L;
    }
    if (read.ec == std::errc::result_out_of_range) {
        value =
            too_large(hexadecimal ? number + 2 : number, read.ptr, hexadecimal) ? HUGE_VAL : 0.0;
        errno = ERANGE;
    }
    *end = const_cast<char *>(read.ptr);
    return negative ? -value : value;
}
