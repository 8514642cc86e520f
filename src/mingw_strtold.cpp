// SPDX-License-Identifier: ISC
// mingw-w64's scanf converts "%lf" through long double, __mingw_strtold, and
// then rounds that to double: a decimal near the half-way point between two
// doubles is rounded twice, and can land on the wrong one. Linked with
// -Wl,--wrap=__mingw_strtold, its conversions go through mingw's own
// __mingw_strtod instead, which rounds once, straight to double. menucalc
// reads no long double.

#include <cstdlib>

extern "C" long double __wrap___mingw_strtold(const char *text, char **end)
{
    return __mingw_strtod(text, end);
}
