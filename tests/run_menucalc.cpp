// SPDX-License-Identifier: ISC
#include "run_menucalc.hpp"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <limits>
#include <numeric>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// glibc 2.36's header declares its functions without extern "C".
extern "C" {
#include <sys/pidfd.h>
}

namespace {

// The tests ignore SIGPIPE so that menucalc may stop reading early; menucalc
// itself starts with the default action, as it would from a shell. It starts
// with SIGXFSZ ignored, as the tests do, so that a write past a file size
// limit fails with a reason for menucalc to report, rather than ending it.
// Every tool
// that a test runs and reads speaks the C locale, whose words are English,
// unless the test names another.
class TestProcess : public testing::Environment {
  public:
    void SetUp() override
    {
        std::signal(SIGPIPE, SIG_IGN);
        std::signal(SIGXFSZ, SIG_IGN);
        setenv("LC_ALL", "C", 1);
    }
};
testing::Environment *const kTestProcess = testing::AddGlobalTestEnvironment(new TestProcess);

// The status with which tests/run-under-wine says that wine failed to start
// the program, before it had run at all.
constexpr int kWineDidNotStart = 125;

[[noreturn]] void fail(const char *what)
{
    throw std::runtime_error(std::string(what) + ": " + std::strerror(errno));
}

std::string name_of(const std::string &entry)
{
    return entry.substr(0, entry.find('='));
}

// The exit status, or 128 plus the signal that ended the process, as a shell
// reports it.
int exit_status(int wait_status)
{
    return WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : 128 + WTERMSIG(wait_status);
}

int milliseconds_until(std::chrono::steady_clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    return static_cast<int>(std::max<long long>(0, left.count()));
}

// The variable's value, or "" when it is not set.
std::string environment_value(const char *name)
{
    const char *value = std::getenv(name);
    return value != nullptr ? value : "";
}

// Stops the whole suite: a knob that makes no sense fails every test alike.
[[noreturn]] void misconfigured(const std::string &why)
{
    std::fprintf(stderr, "%s\n", why.c_str());
    std::exit(2);
}

// An entry of the CMakeCache.txt of MENUCALC_TEST_BUILD, "" when it has none.
std::string other_build_entry(const std::string &name)
{
    std::ifstream cache(environment_value("MENUCALC_TEST_BUILD") + "/CMakeCache.txt");
    if (!cache)
        misconfigured("MENUCALC_TEST_BUILD names no build folder of menucalc: " +
                      environment_value("MENUCALC_TEST_BUILD"));
    for (std::string line; std::getline(cache, line);)
        if (line.rfind(name + ":", 0) == 0)
            return line.substr(line.find('=') + 1);
    return "";
}

} // namespace

long whole_number_setting(const char *name, long unset, long most, const std::string &meaning)
{
    // A value that is not a whole number in range would be a guess at what was meant.
    const char *value = std::getenv(name);
    if (value == nullptr)
        return unset;
    char *end = nullptr;
    errno = 0;
    const long parsed = std::strtol(value, &end, 10);
    if (std::isdigit(static_cast<unsigned char>(*value)) == 0 || *end != '\0' || errno != 0 ||
        parsed <= 0 || parsed > most) {
        misconfigured(std::string(name) + " is \"" + value + "\", but must be " + meaning);
    }
    return parsed;
}

std::chrono::steady_clock::time_point deadline_from_now()
{
    static const long limit =
        whole_number_setting("MENUCALC_TEST_SECONDS", 10, std::numeric_limits<int>::max(),
                             "a whole number of seconds, 1 or more, such as 60");
    return std::chrono::steady_clock::now() + std::chrono::seconds(limit);
}

namespace {

// Waits for the process to end, or kills it at the deadline and says so.
int wait_or_kill(pid_t pid, std::chrono::steady_clock::time_point deadline, bool &killed)
{
    // A process's descriptor becomes readable when it ends.
    const int process = pidfd_open(pid, 0);
    if (process < 0)
        fail("pidfd_open");
    pollfd ended{process, POLLIN, 0};
    int ready = 0;
    while ((ready = poll(&ended, 1, milliseconds_until(deadline))) < 0)
        if (errno != EINTR)
            fail("poll");
    close(process);
    killed = ready == 0;
    if (killed)
        kill(pid, SIGKILL);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR)
            fail("waitpid");
    return exit_status(status);
}

} // namespace

int wait_for(pid_t pid, std::chrono::steady_clock::time_point deadline)
{
    bool killed = false;
    const int status = wait_or_kill(pid, deadline, killed);
    if (killed)
        ADD_FAILURE() << "menucalc hung: it had not ended by the deadline, and was killed";
    return status;
}

namespace {

std::vector<char *> pointers(std::vector<std::string> &strings)
{
    std::vector<char *> result(strings.size() + 1, nullptr);
    // The words must be writable, as execv takes them: a const string's data() is not.
    // cppcheck-suppress constParameterReference
    const auto writable = [](std::string &s) { return s.data(); };
    std::transform(strings.begin(), strings.end(), result.begin(), writable);
    return result;
}

} // namespace

Invocation::Invocation(const Options &options)
    : words(menucalc_command(options)), environment(menucalc_environment(options.env)),
      argv(pointers(words)), envp(pointers(environment))
{
}

std::vector<std::string> test_wrapper()
{
    std::vector<std::string> words;
    std::string wrapper = environment_value("MENUCALC_TEST_WRAPPER");
    // A build for another processor names the emulator that runs it.
    if (wrapper.empty() && !environment_value("MENUCALC_TEST_BUILD").empty()) {
        wrapper = other_build_entry("CMAKE_CROSSCOMPILING_EMULATOR");
        std::replace(wrapper.begin(), wrapper.end(), ';', ' ');
    }
    std::istringstream split(wrapper);
    for (std::string word; split >> word;)
        words.push_back(word);
    // valgrind reports errors of its own in a static C library's start-up, so
    // every run would fail for a reason that is not menucalc's.
    if (!words.empty() && words[0].find("valgrind") != std::string::npos &&
        tested_program_is_static())
        misconfigured("valgrind cannot check a static menucalc: use the memcheck preset, "
                      "which links it dynamically");
    return words;
}

std::string why_no_fault_injection()
{
    if (run_shell("command -v strace").status != 0)
        return "strace is not installed, so no system call can be made to fail "
               "(Debian's package strace has it)";
    if (!tested_program_is_static() || !test_wrapper().empty())
        return "strace counts every call of the process, and the dynamic loader's, a "
               "sanitizer's or a wrapper's own would take the fault meant for menucalc's; "
               "this row runs against a static menucalc alone";
    return "";
}

std::vector<std::string> injecting(const std::string &faults)
{
    std::vector<std::string> words{"strace", "-f", "-qq", "-o", "/dev/null"};
    std::istringstream split(faults);
    for (std::string fault; split >> fault;)
        words.insert(words.end(), {"-e", "inject=" + fault});
    return words;
}

namespace {

// The menucalc that a build folder built, with its symbols.
std::string built_program(const std::string &build)
{
    // A build for Windows makes menucalc.exe.
    return std::ifstream(build + "/menucalc.exe") ? build + "/menucalc.exe" : build + "/menucalc";
}

} // namespace

std::string tested_program()
{
    static const std::string tested = [] {
        std::string program = environment_value("MENUCALC_TEST_PROGRAM");
        const std::string build = environment_value("MENUCALC_TEST_BUILD");
        if (program.empty())
            return build.empty() ? std::string(MENUCALC_PATH) : built_program(build);
        if (!std::ifstream(program))
            misconfigured("MENUCALC_TEST_PROGRAM names " + program +
                          ", which is not there: build it first");
        return program;
    }();
    return tested;
}

std::string tested_program_with_symbols()
{
    const std::string build = environment_value("MENUCALC_TEST_BUILD");
    return build.empty() ? tested_program() : built_program(build);
}

std::string toolchain_program(const std::string &tool)
{
    // CMake caches the path of each tool of the build's toolchain, such as
    // CMAKE_OBJDUMP for objdump.
    std::string entry = "CMAKE_" + tool;
    std::transform(entry.begin(), entry.end(), entry.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (!environment_value("MENUCALC_TEST_BUILD").empty())
        return other_build_entry(entry);
    if (environment_value("MENUCALC_TEST_PROGRAM").empty())
        return tool == "objdump" ? MENUCALC_OBJDUMP : MENUCALC_OBJCOPY;
    return tool;
}

std::string disassembly_of_main()
{
    static const std::string code = [] {
        // LLVM's objdump, which clang's toolchain has, names the option otherwise.
        const std::string objdump_program = toolchain_program("objdump");
        const bool llvm = objdump_program.find("llvm-objdump") != std::string::npos;
        const Outcome objdump =
            run_shell(shell_quoted(objdump_program) +
                      (llvm ? " --disassemble-symbols=main" : " --disassemble=main") +
                      " --no-show-raw-insn " + shell_quoted(tested_program_with_symbols()));
        return objdump.status == 0 && objdump.out.find("<main>:") != std::string::npos
                   ? objdump.out
                   : std::string();
    }();
    return code;
}

bool tested_program_is_optimised()
{
    if (!environment_value("MENUCALC_TEST_BUILD").empty())
        return other_build_entry("CMAKE_BUILD_TYPE") != "Debug";
    if (environment_value("MENUCALC_TEST_PROGRAM").empty())
        return std::string_view(MENUCALC_BUILD_TYPE) != "Debug";
    return true;
}

bool tested_program_is_static()
{
    if (!environment_value("MENUCALC_TEST_BUILD").empty())
        return other_build_entry("MENUCALC_LINKS_STATIC") == "ON";
    if (environment_value("MENUCALC_TEST_PROGRAM").empty())
        return MENUCALC_LINKS_STATIC;
    // A guess would skip rows, or fail them, for a reason that is not theirs.
    const std::string said = environment_value("MENUCALC_TEST_PROGRAM_STATIC");
    if (said != "ON" && said != "OFF")
        misconfigured("MENUCALC_TEST_PROGRAM_STATIC must be ON or OFF, saying whether " +
                      environment_value("MENUCALC_TEST_PROGRAM") + " is a static executable");
    return said == "ON";
}

bool tested_program_is_windows()
{
    const std::string program = tested_program();
    return program.size() > 4 && program.compare(program.size() - 4, 4, ".exe") == 0;
}

std::string error_lines_as_tested(std::string_view err)
{
    if (!tested_program_is_windows())
        return std::string(err);
    std::string kept;
    std::istringstream lines{std::string(err)};
    const std::string read_error = "menucalc: read error";
    for (std::string line; std::getline(lines, line);)
        kept += (line.rfind(read_error, 0) == 0 ? read_error : line) + "\n";
    return kept;
}

std::string how_error_lines_compare()
{
    return tested_program_is_windows()
               ? "a read error's reason is left out, since mingw-w64's scanf keeps none; "
                 "every other line is compared whole"
               : "each line is compared whole";
}

std::string why_no_unix_terminal()
{
    if (!tested_program_is_windows())
        return "";
    return "wine stands between a Windows program and the pseudo-terminal, with a console "
           "of its own";
}

std::vector<std::string> menucalc_command(const Options &options)
{
    std::vector<std::string> command = options.wrapper;
    command.push_back(options.program);
    command.insert(command.end(), options.args.begin(), options.args.end());
    return command;
}

std::vector<std::string> menucalc_environment(const std::vector<std::string> &overrides)
{
    std::vector<std::string> env;
    for (char **e = environ; *e != nullptr; ++e)
        env.emplace_back(*e);
    std::vector<std::string> changes{"LC_ALL=C"};
    changes.insert(changes.end(), overrides.begin(), overrides.end());
    for (const auto &change : changes) {
        const auto same = [&](const std::string &e) { return name_of(e) == name_of(change); };
        env.erase(std::remove_if(env.begin(), env.end(), same), env.end());
        env.push_back(change);
    }
    return env;
}

namespace {

// Limits one of the process's resources, unless most is 0. The resource's
// type is the C library's own.
template <class Resource> void limit(pid_t pid, Resource resource, unsigned long most)
{
    const rlimit limit{most, most};
    if (most != 0 && prlimit(pid, resource, &limit, nullptr) != 0)
        fail("prlimit");
}

// Whether all that menucalc has written so far begins with the awaited text.
bool arrived(const std::string &out, const std::string &awaited)
{
    return out.compare(0, awaited.size(), awaited) == 0;
}

// One run of menucalc; hung says whether it was killed at the deadline, and
// unmet is the awaited text of the turn that it ended or hung in, if that
// text had not arrived.
Outcome run_once(const std::vector<Turn> &turns, const Options &options, bool &hung,
                 std::string &unmet)
{
    int in[2];
    int out[2];
    int err[2];
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0)
        fail("pipe2");

    // A file with no name, which goes when the run's last descriptor of it does.
    const int file =
        options.output == Output::File ? open("/tmp", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600) : -1;
    if (options.output == Output::File && file < 0)
        fail("open /tmp with O_TMPFILE");

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    switch (options.source) {
    case Source::Pipe:
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        break;
    case Source::Closed:
        posix_spawn_file_actions_addclose(&actions, 0);
        break;
    case Source::Directory:
        posix_spawn_file_actions_addopen(&actions, 0, "/", O_RDONLY | O_DIRECTORY, 0);
        break;
    case Source::NonBlockingEmpty:
        // The flag belongs to the pipe, which only this run shares.
        fcntl(in[0], F_SETFL, O_NONBLOCK);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        break;
    }
    switch (options.output) {
    case Output::Pipe:
    case Output::ReaderGone:
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        break;
    case Output::File:
        posix_spawn_file_actions_adddup2(&actions, file, 1);
        break;
    case Output::DevNull:
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        break;
    case Output::DevFull:
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/full", O_WRONLY, 0);
        break;
    case Output::Closed:
        posix_spawn_file_actions_addclose(&actions, 1);
        break;
    }
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);

    if (options.output == Output::ReaderGone) {
        close(out[0]);
        out[0] = -1; // which poll passes over
    }

    Invocation invocation(options);
    const auto deadline = deadline_from_now();
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, invocation.argv[0], &actions, &attributes,
                                     invocation.argv.data(), invocation.envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    close(in[0]);
    close(out[1]);
    close(err[1]);
    if (spawned != 0) {
        errno = spawned;
        fail(("posix_spawn " + invocation.words[0]).c_str());
    }
    // menucalc is waiting for its input, which has not been written yet, so
    // the limit is in force before it can take any memory for a number.
    // So is the limit on a file's size, before it can write the answer.
    limit(pid, RLIMIT_AS, options.address_space);
    limit(pid, RLIMIT_FSIZE, options.file_size);

    // Feed the input and drain both outputs together, so that neither side
    // can block the other however large the input or the output.
    Outcome run;
    fcntl(in[1], F_SETFL, O_NONBLOCK);
    pollfd fds[3] = {{in[1], POLLOUT, 0}, {out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    std::string *sinks[3] = {nullptr, &run.out, &run.err};
    // A non-blocking input is never written to, but stays open until the end.
    if (options.source != Source::Pipe) {
        if (options.source != Source::NonBlockingEmpty)
            close(in[1]);
        fds[0].fd = -1;
    }
    // A turn's keys are typed once all that it and the turns before it await
    // has arrived; after the last turn's keys, the input ends.
    std::size_t turn = 0;
    std::size_t typed = 0; // of the turn's keys
    std::string awaited(turns.at(0).awaited);
    hung = false;
    while (fds[1].fd >= 0 || fds[2].fd >= 0) {
        while (fds[0].fd >= 0 && arrived(run.out, awaited) && typed == turns[turn].typed.size()) {
            typed = 0;
            if (++turn < turns.size()) {
                awaited += turns[turn].awaited;
            } else {
                close(in[1]);
                fds[0].fd = -1;
            }
        }
        fds[0].events = arrived(run.out, awaited) ? POLLOUT : 0;
        const int ready = poll(fds, 3, milliseconds_until(deadline));
        if (ready < 0) {
            if (errno == EINTR)
                continue;
            fail("poll");
        }
        if (ready == 0) {
            hung = true;
            break;
        }
        // An error or a hang-up alone says that menucalc reads no more.
        if (fds[0].fd >= 0 && fds[0].revents != 0) {
            const std::string_view keys = turns[turn].typed.substr(typed);
            const ssize_t n =
                (fds[0].revents & POLLOUT) != 0 ? write(in[1], keys.data(), keys.size()) : -1;
            if (n > 0) {
                typed += static_cast<std::size_t>(n);
            } else if (n == 0 || (fds[0].revents & POLLOUT) == 0 || errno != EAGAIN) {
                close(in[1]);
                fds[0].fd = -1;
            }
        }
        for (int i = 1; i < 3; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0)
                continue;
            char buffer[65536];
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                sinks[i]->append(buffer, static_cast<std::size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                close(fds[i].fd);
                fds[i].fd = -1;
            }
        }
    }
    unmet = turn < turns.size() && !arrived(run.out, awaited) ? std::string(turns[turn].awaited)
                                                              : std::string();
    bool killed = false;
    run.status = wait_or_kill(pid, hung ? std::chrono::steady_clock::now() : deadline, killed);
    hung = hung || killed;
    for (const pollfd &fd : fds)
        if (fd.fd >= 0)
            close(fd.fd);
    if (options.source == Source::NonBlockingEmpty)
        close(in[1]);
    if (file >= 0) {
        char buffer[65536];
        for (ssize_t n = 0;
             (n = pread(file, buffer, sizeof buffer, static_cast<off_t>(run.out.size()))) > 0;)
            run.out.append(buffer, static_cast<std::size_t>(n));
        close(file);
    }
    return run;
}

// Writes the input into the folder that MENUCALC_TEST_SAVE_INPUTS names, if
// it names one, in a file named after its bytes' FNV-1a hash: the fuzzer's
// first corpus is every input that the rows give menucalc. One longer than
// 64 KiB is left out: AFL++ mutates short inputs, and each long one would
// slow every run of the fuzzer down.
void save_input(std::string_view input)
{
    static const std::string folder = environment_value("MENUCALC_TEST_SAVE_INPUTS");
    if (folder.empty() || input.size() > (64U << 10))
        return;
    const std::uint64_t hash =
        std::accumulate(input.begin(), input.end(), std::uint64_t{14695981039346656037ULL},
                        [](std::uint64_t h, char c) {
                            return (h ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
                        });
    char name[17];
    std::snprintf(name, sizeof name, "%016llx", static_cast<unsigned long long>(hash));
    std::ofstream(folder + "/" + name, std::ios::binary)
        .write(input.data(), static_cast<std::streamsize>(input.size()));
}

// What went wrong when wine ran menucalc, or nullptr: now and then wine fails
// to start a program, which tests/run-under-wine reports with its own status,
// or hangs before the program has done anything, or starts nothing at all,
// so that not even the first prompt reaches a pipe.
const char *wine_failure(const Outcome &run, const Options &options, bool hung)
{
    if (!tested_program_is_windows())
        return nullptr;
    if (hung)
        return "hung under wine";
    if (run.status == kWineDidNotStart)
        return "was not started by wine";
    if (options.output == Output::Pipe && run.out.empty())
        return "wrote nothing under wine";
    return nullptr;
}

// How many runs of one row wine may fail before the row fails: a fault of
// menucalc's own happens again, each time.
constexpr int kWineRerunLimit = 2;

Outcome run_turns(const std::vector<Turn> &turns, const Options &options)
{
    bool hung = false;
    std::string unmet;
    Outcome run = run_once(turns, options, hung, unmet);
    // The same input then runs again, and each run again is written in the
    // row's own output and in wine-reruns.log in the build of the program
    // under test, or of the suite when no build is named.
    const testing::TestInfo &info = *testing::UnitTest::GetInstance()->current_test_info();
    const std::string row = std::string(info.test_suite_name()) + "." + info.name();
    static std::string counted_row;
    static int reruns = 0; // of counted_row
    if (row != counted_row) {
        counted_row = row;
        reruns = 0;
    }
    for (const char *what = nullptr; (what = wine_failure(run, options, hung)) != nullptr;) {
        if (reruns == kWineRerunLimit) {
            ADD_FAILURE() << "menucalc " << what << " after wine had run this row's menucalc "
                          << reruns << " times again, the most it may";
            break;
        }
        ++reruns;
        const std::string build = environment_value("MENUCALC_TEST_BUILD");
        const std::string log_path =
            (build.empty() ? std::string(MENUCALC_BUILD_DIR) : build) + "/wine-reruns.log";
        if (std::FILE *log = std::fopen(log_path.c_str(), "a"); log != nullptr) {
            std::fprintf(log, "%s: %s, run again\n", info.name(), what);
            std::fclose(log);
        }
        std::printf("menucalc %s, and is run again (%d of at most %d in this row)\n", what, reruns,
                    kWineRerunLimit);
        testing::Test::RecordProperty("wine_reruns", reruns);
        run = run_once(turns, options, hung, unmet);
    }
    if (hung && !unmet.empty())
        ADD_FAILURE() << "menucalc had not written " << visible(unmet)
                      << " by the deadline, when it was killed: it waited before it wrote that";
    else if (hung)
        ADD_FAILURE() << "menucalc hung: it had not ended by the deadline, and was killed";
    else if (!unmet.empty())
        ADD_FAILURE() << "menucalc ended without writing " << visible(unmet);
    return run;
}

} // namespace

Outcome run_menucalc(std::string_view input, const Options &options)
{
    if (options.source == Source::Pipe)
        save_input(input);
    return run_turns({{"", input}}, options);
}

Outcome converse(const std::vector<Turn> &turns, const Options &options)
{
    std::string input;
    for (const Turn &turn : turns)
        input += turn.typed;
    save_input(input);
    return run_turns(turns, options);
}

std::string with_nan_sign_of(const std::string &actual, const std::string &expected)
{
    const auto unsigned_nan = [](std::string text) {
        for (std::size_t at = 0; (at = text.find("ANS: -nan\n", at)) != std::string::npos;)
            text.erase(at + 5, 1);
        return text;
    };
    return unsigned_nan(actual) == unsigned_nan(expected) ? actual : expected;
}

std::string visible(std::string_view bytes)
{
    constexpr std::size_t shown = 200;
    std::string text = "\"";
    for (const char c : bytes.substr(0, shown)) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n') {
            text += "\\n";
        } else if (byte >= 0x20 && byte < 0x7f && c != '\\' && c != '"') {
            text += c;
        } else {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02x", byte);
            text += escape;
        }
    }
    text += "\"";
    if (bytes.size() > shown)
        text += " and " + std::to_string(bytes.size() - shown) + " bytes more";
    return text;
}

std::string shell_quoted(const std::string &text)
{
    std::string quoted = "'";
    for (const char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

Outcome run_shell(const std::string &command)
{
    Outcome run;
    std::FILE *pipe = popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr)
        fail("popen");
    char buffer[4096];
    for (std::size_t n = 0; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        run.out.append(buffer, n);
    const int status = pclose(pipe);
    run.status = exit_status(status);
    return run;
}

std::string in_mount_namespace(const std::string &commands)
{
    const std::string unshare =
        geteuid() == 0 ? "unshare --mount" : "unshare --map-root-user --mount";
    if (run_shell(unshare + " true").status != 0)
        return "";
    return unshare + " sh -c " + shell_quoted(commands);
}

std::string temporary_directory(const std::string &prefix)
{
    std::string name = "/tmp/" + prefix + "-XXXXXX";
    if (mkdtemp(name.data()) == nullptr)
        fail("mkdtemp");
    return name;
}

std::string file_text(const std::string &path)
{
    std::ostringstream text;
    if (std::ifstream file(path, std::ios::binary); file)
        text << file.rdbuf();
    return text.str();
}

std::vector<std::vector<std::string>> table_rows(const std::string &path)
{
    std::vector<std::vector<std::string>> rows;
    std::istringstream text(file_text(path));
    for (std::string line; std::getline(text, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        std::vector<std::string> fields;
        std::istringstream split(line);
        for (std::string field; std::getline(split, field, '\t');)
            fields.push_back(field);
        rows.push_back(fields);
    }
    return rows;
}

TemporaryDirectory::~TemporaryDirectory()
{
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}
