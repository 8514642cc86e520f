// SPDX-License-Identifier: ISC
// menucalc on a real terminal, with a person answering each prompt only once it
// is on the screen.

#include "run_menucalc.hpp"

#include <cerrno>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Reads what the terminal has next; false once menucalc has closed it. The long
// timeout only keeps a menucalc that hangs from hanging the suite.
bool read_more(int terminal, std::string &screen)
{
    for (;;) {
        pollfd fd{terminal, POLLIN, 0};
        if (poll(&fd, 1, 30000) <= 0)
            return false;
        char buffer[4096];
        const ssize_t n = read(terminal, buffer, sizeof buffer);
        if (n > 0) {
            screen.append(buffer, static_cast<std::size_t>(n));
            return true;
        }
        if (n == 0 || errno != EINTR)
            return false;
    }
}

bool read_until(int terminal, std::string &screen, std::string_view wanted)
{
    while (screen.size() < wanted.size() ||
           screen.compare(screen.size() - wanted.size(), wanted.size(), wanted) != 0)
        if (!read_more(terminal, screen))
            return false;
    return true;
}

void type(int terminal, std::string_view keys)
{
    ASSERT_EQ(write(terminal, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
}

TEST(Terminal, ShowsEachPromptBeforeWaitingForItsAnswer)
{
    std::vector<std::string> argv_strings = menucalc_command();
    std::vector<std::string> env_strings = menucalc_environment({});
    std::vector<char *> argv = pointers(argv_strings);
    std::vector<char *> envp = pointers(env_strings);

    int terminal = -1;
    const pid_t pid = forkpty(&terminal, nullptr, nullptr, nullptr);
    ASSERT_GE(pid, 0) << "forkpty failed";
    if (pid == 0) {
        execvpe(argv[0], argv.data(), envp.data());
        _exit(127);
    }

    std::string screen;
    ASSERT_TRUE(read_until(terminal, screen, "Input first number: ")) << screen;
    EXPECT_EQ(screen, "Input first number: ");
    type(terminal, "7\n");
    ASSERT_TRUE(read_until(terminal, screen, "Input second number: ")) << screen;
    type(terminal, "2\n");
    ASSERT_TRUE(read_until(terminal, screen, "> ")) << screen;
    type(terminal, "4\n");
    while (read_more(terminal, screen)) {
    }
    close(terminal);

    // The terminal echoes what is typed and turns each newline into CR LF.
    EXPECT_EQ(screen, "Input first number: 7\r\n"
                      "Input second number: 2\r\n"
                      "Select Operation:\r\n"
                      "[1]: Addition\r\n"
                      "[2]: Subtraction\r\n"
                      "[3]: Multiplication\r\n"
                      "[4]: Division\r\n"
                      "> 4\r\n"
                      "ANS: 3.500000\r\n");
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

} // namespace
