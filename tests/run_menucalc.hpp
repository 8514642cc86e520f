// SPDX-License-Identifier: ISC
// Runs the built menucalc as a script would: bytes on standard input, standard
// output and standard error captured apart, and the exit status.
#pragma once

#include <string>
#include <string_view>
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

// Where menucalc's standard output goes.
enum class Output { Pipe, DevNull, DevFull, Closed };

struct Options {
    std::string program = MENUCALC_PATH;
    std::vector<std::string> args; // after the program's name
    std::vector<std::string> env;  // NAME=value, replacing or adding to the test's own
    Output output = Output::Pipe;
};

struct Outcome {
    std::string out;
    std::string err;
    int status = -1; // the exit status, or 128 plus the signal that ended it
};

// The environment for menucalc: the test's own with LC_ALL pinned to C, then the overrides.
std::vector<std::string> menucalc_environment(const std::vector<std::string> &overrides);

// The command that runs menucalc with these arguments. When MENUCALC_TEST_WRAPPER is
// set, its words come first: a memory checker such as valgrind, say.
std::vector<std::string> menucalc_command(const std::vector<std::string> &args = {},
                                      const std::string &program = MENUCALC_PATH);

// The strings as execve wants them: pointers, then a null pointer.
std::vector<char *> pointers(std::vector<std::string> &strings);

Outcome run_menucalc(std::string_view input, const Options &options = {});

// Runs a shell command as a test runs its tools: standard output and standard
// error together in out, and the exit status.
Outcome run_shell(const std::string &command);

// A new empty directory under /tmp, whose name starts with the prefix.
std::string temporary_directory(const std::string &prefix);
