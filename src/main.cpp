// SPDX-License-Identifier: ISC
// menucalc: a console calculator for one calculation per run. It asks for two
// numbers and an operation, then prints the answer or says why it cannot.

#include <cctype>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cstdio>
#include <cstring>
#ifdef _WIN32
#include <fcntl.h>
#include <initializer_list>
#include <io.h>
#endif

// Each answer is one binary64 operation, rounded once. A target that would
// compute in a wider format and round again must be built to compute each
// double in binary64 itself: on 32-bit x86, with SSE2 in place of the x87.
#if FLT_EVAL_METHOD != 0
#error "doubles must be computed in binary64, rounded once (on 32-bit x86: -msse2 -mfpmath=sse)"
#endif

// Microsoft's own printf writes an infinity as 1.#INF00, and its scanf reads
// neither hexadecimal nor inf; mingw-w64's stdio does both as glibc does.
#if defined(_WIN32) && !__USE_MINGW_ANSI_STDIO
#error "menucalc reads and writes through mingw-w64's own stdio (__USE_MINGW_ANSI_STDIO)"
#endif

int main()
{
#ifdef _WIN32
    // In text mode, Windows writes each "\n" as "\r\n" and loses what is left
    // unread of a file with bare "\n"s; a console shows "\n" as a new line
    // all the same. A stream of a program started with no console has no
    // descriptor.
    for (FILE *stream : {stdin, stdout, stderr})
        if (_fileno(stream) >= 0)
            _setmode(_fileno(stream), _O_BINARY);
#endif

    // A number that cannot be read, or that the input ends before, counts as
    // zero. A read that fails is another matter: it ends the run.
    const char *const prompts[] = {"Input first number: ", "Input second number: ",
                                   "Select Operation:\n"
                                   "[1]: Addition\n"
                                   "[2]: Subtraction\n"
                                   "[3]: Multiplication\n"
                                   "[4]: Division\n"
                                   "> "};
    double operands[] = {0.0, 0.0};
    long long operation = 0;
    bool read_failed = false;
    int read_errno = 0;
    // The reason of the first write that fails, which errno would lose by
    // the next read.
    int write_errno = 0;

    for (int i = 0; i < 3 && !read_failed; ++i) {
        // Each prompt is written before menucalc waits for its answer,
        // wherever the output goes. Left to scanf, whose flush keeps no
        // reason, a prompt lost at a terminal would leave none behind.
        std::fputs(prompts[i], stdout);
        std::fflush(stdout);
        if (write_errno == 0 && std::ferror(stdout) != 0)
            write_errno = errno;

        // errno is cleared before each read so that what is left is the
        // failed read's own reason. A scanf that runs out of memory for a
        // long number converts nothing and sets ENOMEM, but not ferror.
        errno = 0;
        if (i < 2) {
            const int got = std::scanf("%lf", &operands[i]);
            read_failed = std::ferror(stdin) != 0 || (got != 1 && errno == ENOMEM);
            // Converting digits already read sets ERANGE, which no read sets.
            read_errno = errno == ERANGE ? 0 : errno;
            continue;
        }

        // The operation number is read the way "%d" reads it, but digit by
        // digit: once it is past the range of an int it stops growing, so a
        // number too large for an int stays off the menu instead of wrapping
        // round onto it. At most INT_MAX * 10 + 9, it fits a long long on
        // every ABI.
        int c = std::getchar();
        while (std::isspace(c) != 0)
            c = std::getchar();
        const bool negative = c == '-';
        if (c == '-' || c == '+')
            c = std::getchar();
        for (; std::isdigit(c) != 0; c = std::getchar())
            if (operation <= INT_MAX)
                operation = operation * 10 + (c - '0');
        read_failed = std::ferror(stdin) != 0;
        read_errno = errno;
        // What follows the number is left unread, for whatever reads standard
        // input next: the C library puts a file's offset back there at exit.
        std::ungetc(c, stdin);
#ifdef _WIN32
        // Windows' C library leaves a file's offset where it read ahead to,
        // unless a seek puts it where the reading stands.
        std::fseek(stdin, 0, SEEK_CUR);
#endif
        if (negative)
            operation = -operation;
    }
    const double first = operands[0];
    const double second = operands[1];

    const char *message = nullptr;
    double result = 0.0;
    if (!read_failed) {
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
                message = "Zero Division";
            else
                result = first / second;
            break;
        default:
            message = "Undefined Operation";
            break;
        }
    }

    int status = 1;
    if (message != nullptr) {
        std::puts(message);
    } else if (!read_failed) {
        std::printf("ANS: %lf\n", result);
        status = 0;
    }

    // An answer that never reached its reader is not a success. Some file
    // systems report a lost write only when the file is closed. An error line
    // comes after all that was written before it, as on a terminal.
    if (write_errno == 0 && std::ferror(stdout) != 0)
        write_errno = errno;
    errno = 0;
    std::fflush(stdout);
    const bool unwritten = std::ferror(stdout) != 0;
    if (write_errno == 0)
        write_errno = errno;
    // A reason that is not known leaves the line at "read error" or "write
    // error".
    if (read_failed && read_errno != 0)
        std::fprintf(stderr, "menucalc: read error: %s\n", std::strerror(read_errno));
    else if (read_failed)
        std::fputs("menucalc: read error\n", stderr);
    const bool unclosed = std::fclose(stdout) != 0;
    const bool lost = unwritten || unclosed;
    const int write_reason = unwritten ? write_errno : errno;
    if (lost && write_reason != 0)
        std::fprintf(stderr, "menucalc: write error: %s\n", std::strerror(write_reason));
    else if (lost)
        std::fputs("menucalc: write error\n", stderr);
    return lost ? 1 : status;
}
