// SPDX-License-Identifier: ISC
// menucalc on a real terminal, with a person answering each prompt only once
// it is on the screen.

#include "run_menucalc.hpp"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <string>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// The text as the terminal shows it, which turns each newline into CR LF.
std::string on_screen(std::string text)
{
    for (std::size_t at = 0; (at = text.find('\n', at)) != std::string::npos; at += 2)
        text.insert(at, 1, '\r');
    return text;
}

// The menu, which follows the two prompts in the dialogue.
const std::string kMenu = on_screen(kDialogue.substr(kDialogue.find("Select Operation:")));

// menucalc on the other side of a new terminal.
class Terminal : public testing::Test {
  protected:
    void SetUp() override
    {
        if (const std::string why = why_no_unix_terminal(); !why.empty())
            GTEST_SKIP() << why;
    }

    // Starts menucalc as the options say, with the terminal as its standard
    // input unless that is closed, and always as its standard output. Its
    // standard error is the terminal too, or the descriptor errors names;
    // with hang_up_ignored, it runs as nohup would run it.
    void start(const Options &options = {}, int errors = -1, bool hang_up_ignored = false)
    {
        Invocation invocation(options);
        deadline = deadline_from_now();
        pid = forkpty(&terminal, nullptr, nullptr, nullptr);
        ASSERT_GE(pid, 0) << "forkpty failed";
        if (pid == 0) {
            if (options.source == Source::Closed)
                close(0);
            if (errors >= 0)
                dup2(errors, 2);
            if (hang_up_ignored)
                signal(SIGHUP, SIG_IGN);
            execvpe(invocation.argv[0], invocation.argv.data(), invocation.envp.data());
            _exit(127);
        }
    }

    // Whether menucalc is waiting in a write to its standard output, as
    // /proc says of the system call it is in; false at the deadline.
    bool writing_to_standard_output() const
    {
        const std::string waiting = std::to_string(SYS_write) + " 0x1 ";
        for (; Clock::now() < deadline; usleep(1000)) {
            std::ifstream file("/proc/" + std::to_string(pid) + "/syscall");
            std::string call;
            if (std::getline(file, call) && call.rfind(waiting, 0) == 0)
                return true;
        }
        return false;
    }

    void TearDown() override
    {
        if (terminal >= 0)
            close(terminal);
    }

    // Reads what the terminal shows next; false once menucalc has closed it,
    // or at the deadline.
    bool read_more()
    {
        for (;;) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            pollfd fd{terminal, POLLIN, 0};
            if (left.count() <= 0 || poll(&fd, 1, static_cast<int>(left.count())) <= 0)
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

    bool read_until(std::string_view wanted)
    {
        while (screen.size() < wanted.size() ||
               screen.compare(screen.size() - wanted.size(), wanted.size(), wanted) != 0)
            if (!read_more())
                return false;
        return true;
    }

    void type(std::string_view keys) const
    {
        ASSERT_EQ(write(terminal, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
    }

    // Everything menucalc shows until it ends, and its exit status.
    int finish()
    {
        while (read_more()) {
        }
        return wait_for(pid, deadline);
    }

    Clock::time_point deadline;
    pid_t pid = -1;
    int terminal = -1;
    std::string screen;
};

TEST_F(Terminal, ShowsEachPromptBeforeWaitingForItsAnswer)
{
    start();
    ASSERT_TRUE(read_until("Input first number: ")) << screen;
    EXPECT_EQ(screen, "Input first number: ");
    type("7\n");
    ASSERT_TRUE(read_until("Input second number: ")) << screen;
    type("2\n");
    ASSERT_TRUE(read_until("> ")) << screen;
    type("4\n");
    const int status = finish();

    // The terminal echoes what is typed.
    EXPECT_EQ(screen, "Input first number: 7\r\n"
                      "Input second number: 2\r\n" +
                          kMenu + "4\r\nANS: 3.500000\r\n");
    EXPECT_EQ(status, 0);
}

// The README opens with a session at a terminal: `$ menucalc`, then the
// screen, on which each answer follows its prompt. Typed at a real terminal,
// each answer once its prompt is there, menucalc shows that screen.
TEST_F(Terminal, ShowsTheReadmesOpeningSession)
{
    const std::string readme = file_text(MENUCALC_SOURCE_DIR "/README.md");
    const std::size_t begins = readme.find("```text\n$ menucalc\n");
    ASSERT_NE(begins, std::string::npos) << "README.md opens with no session of `$ menucalc`";
    const std::size_t first = readme.find('\n', readme.find('\n', begins) + 1) + 1;
    const std::string session = readme.substr(first, readme.find("```", first) - first);
    ASSERT_NE(session, "");

    start();
    std::size_t answers = 0;
    for (std::size_t at = 0; at < session.size();) {
        const std::size_t end = session.find('\n', at);
        const std::string line = session.substr(at, end - at);
        at = end + 1;
        for (const std::string prompt : {"Input first number: ", "Input second number: ", "> "}) {
            if (line.rfind(prompt, 0) == 0 && line.size() > prompt.size()) {
                ASSERT_TRUE(read_until(prompt)) << screen;
                type(line.substr(prompt.size()) + "\n");
                ++answers;
            }
        }
    }
    const int status = finish();
    EXPECT_EQ(answers, 3U) << session;
    EXPECT_EQ(screen, on_screen(session));
    EXPECT_EQ(status, 0);
}

// Ctrl-D is the end of the input, not a read error: the dialogue goes on.
TEST_F(Terminal, CtrlDEndsInputLikeAnyEnd)
{
    start();
    ASSERT_TRUE(read_until("Input first number: ")) << screen;
    type("7\n");
    ASSERT_TRUE(read_until("Input second number: ")) << screen;
    type("\x04");
    const int status = finish();

    EXPECT_EQ(screen, "Input first number: 7\r\n"
                      "Input second number: " +
                          kMenu + "Undefined Operation\r\n");
    EXPECT_EQ(status, 1);
}

// The error line comes after the prompt that was on the screen before it.
TEST_F(Terminal, ReadErrorFollowsPrompt)
{
    Options options;
    options.source = Source::Closed;
    start(options);
    const int status = finish();

    EXPECT_EQ(screen, "Input first number: menucalc: read error: Bad file descriptor\r\n");
    EXPECT_EQ(status, 1);
}

// A terminal writes each prompt as it is shown, so the last flush may have
// nothing left to write after an earlier write was lost.
TEST_F(Terminal, LostPromptIsWriteError)
{
    if (const std::string why = why_no_fault_injection(); !why.empty())
        GTEST_SKIP() << why;
    Options options;
    options.wrapper = injecting("write:error=EIO:when=1");
    start(options);
    type("7\n2\n4\n");
    const int status = finish();

    const std::string last_line = "menucalc: write error: Input/output error\r\n";
    EXPECT_GE(screen.size(), last_line.size()) << screen;
    EXPECT_EQ(screen.substr(screen.size() - std::min(screen.size(), last_line.size())), last_line)
        << screen;
    EXPECT_EQ(status, 1);
}

// The terminal goes away while menucalc writes the answer, which is the
// only write that fails: its reason is that write's, and not the range
// error's before it. Output stopped with Ctrl-S keeps menucalc in that write
// until the hang-up.
TEST_F(Terminal, HangUpAtAnswerIsWriteError)
{
    for (const std::string &word : test_wrapper())
        if (word.find("qemu") != std::string::npos)
            GTEST_SKIP() << "qemu-user lets the hang-up's signals, which menucalc ignores or "
                            "leaves to their default, interrupt the write, which then fails with "
                            "EINTR, as no kernel's write does";
    int errors[2];
    ASSERT_EQ(pipe2(errors, O_CLOEXEC), 0);
    start({}, errors[1], true);
    close(errors[1]);
    ASSERT_TRUE(read_until("Input first number: ")) << screen;
    type("7\n");
    ASSERT_TRUE(read_until("Input second number: ")) << screen;
    type("1e400\n");
    ASSERT_TRUE(read_until("> ")) << screen;
    type("\x13"
         "1\n");
    const bool writing = writing_to_standard_output();
    close(terminal);
    terminal = -1;
    const int status = wait_for(pid, deadline);
    std::string err;
    char buffer[4096];
    for (ssize_t n = 0; (n = read(errors[0], buffer, sizeof buffer)) > 0;)
        err.append(buffer, static_cast<std::size_t>(n));
    close(errors[0]);

    ASSERT_TRUE(writing) << "menucalc was never seen writing its answer, as /proc/" << pid
                         << "/syscall shows";
    EXPECT_EQ(err, "menucalc: write error: Input/output error\n");
    EXPECT_EQ(status, 1);
}

} // namespace
