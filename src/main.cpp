// SPDX-License-Identifier: ISC
// menucalc: a console calculator for one calculation per run. It asks for two
// numbers and an operation, then prints the answer or says why it cannot.

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

int main()
{
    double first;
    double second;
    long selector = 0;

    // A number that cannot be read counts as zero.
    std::fputs("Input first number: ", stdout);
    if (std::scanf("%lf", &first) != 1)
        first = 0.0;
    std::fputs("Input second number: ", stdout);
    if (std::scanf("%lf", &second) != 1)
        second = 0.0;
    std::fputs("Select Operation:\n"
               "[1]: Addition\n"
               "[2]: Subtraction\n"
               "[3]: Multiplication\n"
               "[4]: Division\n"
               "> ",
               stdout);

    // The operation number is read the way "%d" reads it, but digit by digit:
    // once it is past the range of an int it stops growing, so a number too
    // large for an int stays off the menu instead of wrapping round onto it.
    int c = std::getchar();
    while (std::isspace(c) != 0)
        c = std::getchar();
    const bool negative = c == '-';
    if (c == '-' || c == '+')
        c = std::getchar();
    for (; std::isdigit(c) != 0; c = std::getchar())
        if (selector <= INT_MAX)
            selector = selector * 10 + (c - '0');
    std::ungetc(c, stdin);
    if (negative)
        selector = -selector;

    const char *message = nullptr;
    double result = 0.0;
    switch (selector) {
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
            message = "Zero Division";
        else
            result = first / second;
        break;
    default:
        message = "Undefined Operation";
        break;
    }

    if (message != nullptr)
        std::puts(message);
    else
        std::printf("ANS: %lf\n", result);

    // An answer that never reached its reader is not a success.
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        std::fprintf(stderr, "menucalc: write error: %s\n", std::strerror(errno));
        return 1;
    }
    return message != nullptr ? 1 : 0;
}
