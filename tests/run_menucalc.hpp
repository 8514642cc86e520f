// SPDX-License-Identifier: ISC
// Runs the built menucalc as a script would: bytes on standard input, standard
// output and standard error captured apart, and the exit status.
#pragma once

#include <chrono>
#include <cstdint>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

// Everything menucalc writes before the answer or the message.
inline const std::string kDialogue = "Input first number: "
                                     "Input second number: "
                                     "Select Operation:\n"
                                     "[1]: Addition\n"
                                     "[2]: Subtraction\n"
                                     "[3]: Multiplication\n"
                                     "[4]: Division\n"
                                     "> ";

// Names each row of a table of cases by its name member.
template <class Row> std::string case_name(const testing::TestParamInfo<Row> &info)
{
    return info.param.name;
}

// Where menucalc's standard input comes from.
enum class Source : std::uint8_t {
    Pipe,             // the input's bytes, then the end
    Closed,           // no standard input at all
    Directory,        // a directory, which cannot be read
    NonBlockingEmpty, // a non-blocking pipe whose writer never writes
};

// Where menucalc's standard output goes: a file is a new regular file,
// whose bytes the outcome holds as a pipe's.
enum class Output : std::uint8_t {
    Pipe,
    File,
    ReaderGone, // a pipe whose reader closed it before menucalc started
    DevNull,
    DevFull,
    Closed,
};

// The menucalc under test: the one MENUCALC_TEST_PROGRAM names, such as
// what a package ships; else the one built in the folder MENUCALC_TEST_BUILD
// names; else the one built here.
std::string tested_program();

// The menucalc under test as its build made it, with its symbols: where the
// program under test is a stripped copy that its build folder ships, the
// build folder's own.
std::string tested_program_with_symbols();

// Whether the menucalc under test is a static executable: the build folder
// says, or for a program without one, MENUCALC_TEST_PROGRAM_STATIC (ON or OFF).
bool tested_program_is_static();

// Whether the menucalc under test was built with optimisation, which the C
// library's checks of buffer sizes need: every build but a Debug one.
bool tested_program_is_optimised();

// The program of the toolchain that built the menucalc under test for a
// binutils tool, such as "objdump" or "objcopy".
std::string toolchain_program(const std::string &tool);

// The machine code of main in the menucalc under test, as its toolchain's
// objdump shows it, or "" when that menucalc has no symbols to find it by.
std::string disassembly_of_main();

// Whether the menucalc under test is a Windows program, which wine runs.
bool tested_program_is_windows();

// The error lines as the menucalc under test writes them. mingw-w64's scanf
// restores errno when a read fails, so on Windows a read error has no reason:
// of "menucalc: read error: ...", "menucalc: read error" is kept.
std::string error_lines_as_tested(std::string_view err);

// What a failing row that compares error lines says of how it compared them.
std::string how_error_lines_compare();

// Why the row cannot run against a Windows program, which sees no Unix
// terminal, or "" when the menucalc under test is not one.
std::string why_no_unix_terminal();

// The words of MENUCALC_TEST_WRAPPER, a memory checker such as valgrind or an
// emulator; else the emulator that a MENUCALC_TEST_BUILD for another
// processor names.
std::vector<std::string> test_wrapper();

struct Options {
    std::string program = tested_program();
    // The words before the program, which run it: the test wrapper's, or
    // strace's for a test that makes one of menucalc's calls fail.
    std::vector<std::string> wrapper = test_wrapper();
    std::vector<std::string> args; // after the program's name
    std::vector<std::string> env;  // NAME=value, replacing or adding to the test's own
    Source source = Source::Pipe;
    Output output = Output::Pipe;
    unsigned long address_space = 0; // a limit on menucalc's address space in bytes, if not 0
    unsigned long file_size = 0;     // a limit on the size of a file it writes in bytes, if not 0
};

// The command that runs menucalc: the wrapper, the program, the arguments.
std::vector<std::string> menucalc_command(const Options &options = {});

struct Outcome {
    std::string out;
    std::string err;
    int status = -1; // the exit status, or 128 plus the signal that ended it
};

// The whole number that the variable NAME holds, from 1 to MOST, or UNSET
// when it is not set; with any other value the suite stops, saying what
// the variable must be: MEANING.
long whole_number_setting(const char *name, long unset, long most, const std::string &meaning);

// When a run of menucalc that started now must have ended: after the seconds
// that MENUCALC_TEST_SECONDS names, 10 unless it is set.
std::chrono::steady_clock::time_point deadline_from_now();

// Waits for the process to end and returns its status. One still running at
// the deadline is killed, and the test fails saying that it hung.
int wait_for(pid_t pid, std::chrono::steady_clock::time_point deadline);

// The environment for menucalc: the test's own with LC_ALL pinned to C, then the overrides.
std::vector<std::string> menucalc_environment(const std::vector<std::string> &overrides);

// Why strace cannot make one of menucalc's system calls fail here, or "" if it
// can: it must be installed, and menucalc must run alone and static, since
// strace counts every call of the process and the dynamic loader's, a
// sanitizer's or a wrapper's own calls would take the fault.
std::string why_no_fault_injection();

// The wrapper that makes calls fail as strace's -e inject= describes them,
// one fault to each word.
std::vector<std::string> injecting(const std::string &faults);

// What execve takes to run menucalc as the options say: the command's words
// and the environment, each as strings and as pointers to them, which end in
// a null pointer.
class Invocation {
  public:
    explicit Invocation(const Options &options);
    Invocation(const Invocation &) = delete;
    Invocation &operator=(const Invocation &) = delete;

    std::vector<std::string> words;
    std::vector<std::string> environment;
    std::vector<char *> argv;
    std::vector<char *> envp;
};

Outcome run_menucalc(std::string_view input, const Options &options = {});

// One turn of a conversation with menucalc: the text that it must have
// written since the turn before, then the keys typed in answer.
struct Turn {
    std::string_view awaited;
    std::string_view typed;
};

// Runs menucalc as a person at the other end of a pipe would: each turn's
// keys are typed only once its text has arrived, and the input ends after
// the last turn's. A run that ends, or waits for input, before an awaited
// text has arrived fails the test, naming that text.
Outcome converse(const std::vector<Turn> &turns, const Options &options = {});

// The expected text, or the actual one where the two differ only in the sign
// of a NaN answer: IEEE 754 leaves the sign of every NaN result open, and
// processors differ in it, even for a NaN operand. Compared with the actual
// text, it shows a failure in the actual bytes.
std::string with_nan_sign_of(const std::string &actual, const std::string &expected);

// The bytes in double quotes, each one that is not printable written as an
// escape, and those past the first 200 counted rather than shown.
std::string visible(std::string_view bytes);

// How a failing row of a table shows: its name and its input, never raw bytes.
template <class Row> void print_row(const Row &row, std::ostream *os)
{
    *os << row.name << ", input " << visible(row.input);
}

// The text as one word for the shell, whatever it holds.
std::string shell_quoted(const std::string &text);

// Runs a shell command as a test runs its tools: standard output and standard
// error together in out, and the exit status.
Outcome run_shell(const std::string &command);

// The commands, in a shell of their own in a mount namespace where they may
// mount as root; "" when no such namespace can be made here.
std::string in_mount_namespace(const std::string &commands);

// The bytes of a file, "" when it cannot be read.
std::string file_text(const std::string &path);

// The fields of each line of a file whose fields are separated by tabs,
// such as the tables of release/, less the comments, which start with #.
std::vector<std::vector<std::string>> table_rows(const std::string &path);

// A new empty directory under /tmp, whose name starts with the prefix.
std::string temporary_directory(const std::string &prefix);

// A new empty directory, as temporary_directory makes it, removed with all
// it holds when the test that made it ends, whether it passed or failed.
class TemporaryDirectory {
  public:
    explicit TemporaryDirectory(const std::string &prefix) : path_(temporary_directory(prefix)) {}
    ~TemporaryDirectory();
    TemporaryDirectory(const TemporaryDirectory &) = delete;
    TemporaryDirectory &operator=(const TemporaryDirectory &) = delete;

    const std::string &path() const
    {
        return path_;
    }

  private:
    std::string path_;
};
