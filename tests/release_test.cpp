// SPDX-License-Identifier: ISC
// What a release is made of: the static tarball's time, SOURCE_DATE_EPOCH
// when it is a whole number of seconds that every archive can hold, and a
// clear stop when it is anything else, since a tarball of nonsense times
// unpacks with a warning for every file; release/packages' refusals, each
// before it builds anything, of what would make a release other than its
// commit's; and one version for the source and the Debian package.

#include "run_menucalc.hpp"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <regex>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Epoch {
    const char *name;
    const char *value;
};

void PrintTo(const Epoch &row, std::ostream *os)
{
    *os << row.name << ", SOURCE_DATE_EPOCH=" << visible(row.value);
}

// A zip holds the years from 1980 to 2107, and the other archives those too.
const Epoch kMalformedEpochs[] = {
    {"Empty", ""},
    {"Word", "abc"},
    {"Exponent", "1e9"},
    {"Fraction", "1.5"},
    {"Negative", "-1"},
    {"LeadingSpace", " 1700000000"},
    {"BeforeTheYear1980", "315532799"},
    {"AfterTheYear2107", "4354819200"},
    {"YearFiveThousand", "99999999999"},
};

// Packs what the build here installs, with the environment's assignment first.
Outcome make_tarball(const std::string &assignment, const std::string &output_dir)
{
    return run_shell(assignment + " " + shell_quoted(MENUCALC_CMAKE_COMMAND) +
                     " -D SOURCE_DIR=" + shell_quoted(MENUCALC_SOURCE_DIR) +
                     " -D BINARY_DIR=" + shell_quoted(MENUCALC_BUILD_DIR) +
                     " -D OUTPUT_DIR=" + shell_quoted(output_dir) +
                     " -D NAME=menucalc-test -D DOCDIR=share/doc/menucalc -D STATIC=ON -P " +
                     shell_quoted(MENUCALC_SOURCE_DIR "/release/static-tarball.cmake"));
}

class MalformedSourceDateEpoch : public testing::TestWithParam<Epoch> {};

TEST_P(MalformedSourceDateEpoch, StopsTheTarballNamingIt)
{
    const TemporaryDirectory scratch("menucalc-epoch");
    const std::string &output_dir = scratch.path();
    const std::string value = GetParam().value;
    const Outcome made = make_tarball("SOURCE_DATE_EPOCH=" + shell_quoted(value), output_dir);
    EXPECT_NE(made.status, 0);
    EXPECT_NE(made.out.find("SOURCE_DATE_EPOCH is \"" + value + "\""), std::string::npos)
        << made.out;
    EXPECT_FALSE(fs::exists(output_dir + "/menucalc-test.tar.gz"));
}

INSTANTIATE_TEST_SUITE_P(Tarball, MalformedSourceDateEpoch, testing::ValuesIn(kMalformedEpochs),
                         case_name<Epoch>);

TEST(SourceDateEpoch, DatesEveryEntryOfTheTarball)
{
    if (!MENUCALC_LINKS_STATIC)
        GTEST_SKIP() << "a tarball carries a static menucalc, and this build links it dynamically";
    const TemporaryDirectory scratch("menucalc-epoch");
    const std::string &output_dir = scratch.path();
    const Outcome made = make_tarball("SOURCE_DATE_EPOCH=1700000000", output_dir);
    ASSERT_EQ(made.status, 0) << made.out;
    // With --full-time, GNU tar lists each entry's date and time in its fourth and fifth columns.
    const Outcome times = run_shell("TZ=UTC tar --list --verbose --full-time --gzip --file " +
                                    shell_quoted(output_dir + "/menucalc-test.tar.gz") +
                                    " | awk '{ print $4, $5 }' | sort -u");
    EXPECT_EQ(times.out, "2023-11-14 22:13:20\n");
    EXPECT_EQ(times.status, 0);
}

// A clone of this source's last commit for each test, in which
// release/packages runs as a developer would run it, with OUT naming its
// output folder; each refusal must come before anything is built.
class ReleasePackages : public testing::Test {
  protected:
    static void SetUpTestSuite()
    {
        if (!fs::exists(MENUCALC_SOURCE_DIR "/.git"))
            why_not = "this source is no git checkout whose last commit a clone could hold";
    }
    void SetUp() override
    {
        if (!why_not.empty())
            GTEST_SKIP() << why_not;
        // Copied, not linked: git's check of an object that it linked
        // failed once with clones running side by side ("hardlink
        // different from source").
        const Outcome cloned =
            run_shell("git clone --quiet --no-hardlinks " + shell_quoted(MENUCALC_SOURCE_DIR) +
                      " " + shell_quoted(clone()));
        ASSERT_EQ(cloned.status, 0) << "the clone of this checkout failed: " << cloned.out;
    }

    std::string clone() const
    {
        return scratch_.path() + "/menucalc";
    }
    std::string output() const
    {
        return scratch_.path() + "/out";
    }
    // A TMPDIR of the test's own, made when asked for, which root of the
    // Debian's user namespace, a subordinate id, can enter as /tmp's.
    std::string tmpdir() const
    {
        fs::create_directories(scratch_.path() + "/tmp");
        for (const std::string &path : {scratch_.path(), scratch_.path() + "/tmp"})
            fs::permissions(path,
                            fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
        return scratch_.path() + "/tmp";
    }

    // Runs the shell's commands in the clone, with OUT exported, and
    // without the SOURCE_DATE_EPOCH that dpkg-buildpackage exports for the
    // suite; the .deb is built without its suite.
    Outcome in_clone(const std::string &commands) const
    {
        return run_shell(
            "cd " + shell_quoted(clone()) + " || exit; export OUT=" + shell_quoted(output()) +
            " DEB_BUILD_OPTIONS=nocheck; unset " + "SOURCE_DATE_EPOCH; {\n" + commands + "\n}");
    }
    Outcome release(const std::string &assignments) const
    {
        return in_clone(assignments + " release/packages \"$OUT\"");
    }

    void expect_nothing_built(const Outcome &run, const std::string &reason) const
    {
        EXPECT_EQ(run.status, 1) << run.out;
        EXPECT_NE(run.out.find("release/packages: nothing was built: " + reason), std::string::npos)
            << run.out;
        EXPECT_TRUE(!fs::exists(output()) || fs::is_empty(output())) << run.out;
    }
    void expect_nothing_released(const Outcome &run, int status) const
    {
        EXPECT_EQ(run.status, status) << run.out;
        EXPECT_NE(run.out.find("failed, with status " + std::to_string(status) +
                               ": nothing was released"),
                  std::string::npos)
            << run.out;
        EXPECT_TRUE(!fs::exists(output()) || fs::is_empty(output())) << run.out;
    }

    // The SHA256SUMS of this commit's release, made once for the build
    // tree from a clone of its own by the first test process that asks, and
    // kept in it for every other; empty, with why_no_release saying why, when
    // the release cannot be made here.
    static const std::string &clean_release()
    {
        static const std::string sums = [] {
            const char *setting = std::getenv("MENUCALC_TEST_RELEASES");
            const std::string releases = setting != nullptr ? setting : "";
            if (releases == "OFF") {
                why_no_release = "release/packages cannot release here: MENUCALC_TEST_RELEASES "
                                 "is OFF, as in a package's build, which reaches no network";
                return std::string();
            }
            if (!releases.empty() && releases != "ON") {
                why_no_release =
                    "MENUCALC_TEST_RELEASES is \"" + releases + "\", but must be ON or OFF";
                return std::string();
            }
            const Outcome made = run_shell(
                "set -e; kept=" + shell_quoted(MENUCALC_BUILD_DIR "/release-rows") +
                "; mkdir -p \"$kept\"; exec 9>\"$kept/lock\"; flock 9; commit=$(git -C " +
                shell_quoted(MENUCALC_SOURCE_DIR) +
                " rev-parse HEAD); if ! [ -e \"$kept/$commit\" ]; then scratch=$(mktemp -d); "
                "trap 'rm -rf \"$scratch\"' EXIT; cd \"$scratch\"; git clone --quiet "
                "--no-hardlinks " +
                shell_quoted(MENUCALC_SOURCE_DIR) +
                " menucalc; cd menucalc; env -u SOURCE_DATE_EPOCH DEB_BUILD_OPTIONS=nocheck "
                "release/packages ../out >../log 2>&1 || { cat ../log; exit 1; }; "
                "cp ../out/SHA256SUMS \"$kept/$commit\"; fi; cat \"$kept/$commit\"");
            if (made.status != 0) {
                const std::size_t refusal = made.out.find("nothing was built: these are not");
                why_no_release =
                    refusal != std::string::npos
                        ? "release/packages cannot release here: " + made.out.substr(refusal)
                        : "the clean release failed:\n" + made.out;
                return std::string();
            }
            return made.out;
        }();
        return sums;
    }
    // Skips a test that needs the release made, when no release can be made
    // here for want of a tool; fails it when a release failed otherwise.
    static bool release_can_be_made()
    {
        if (!clean_release().empty())
            return true;
        if (why_no_release.rfind("release/packages cannot release here", 0) != 0)
            ADD_FAILURE() << why_no_release;
        return false;
    }

    // Why a row that only root can run, making a release, skips here; ""
    // when it runs.
    static std::string why_root_cannot_release(const std::string &what)
    {
        if (geteuid() != 0)
            return "only root " + what +
                   ", outside a user namespace of one id, in which no "
                   "Debian can be made";
        return release_can_be_made() ? "" : why_no_release;
    }

    static inline std::string why_not;
    static inline std::string why_no_release;

  private:
    TemporaryDirectory scratch_{"menucalc-release"};
};

// The command, where /usr/bin lacks the programs named, as on a system
// without their packages; "" when no mount namespace can be made here.
std::string without_programs(const std::string &programs, const std::string &commands)
{
    // An overlay whose upper folder removes them: every other program keeps
    // its own path, by which some find their files. The overlay leaves a
    // folder that no one may read in its work folder, which a user must
    // open again to remove.
    const std::string command = in_mount_namespace(
        "set -e; mkdir -p \"$OUT.bin/upper\" \"$OUT.bin/work\"; "
        "mount -t overlay overlay -o "
        "\"lowerdir=/usr/bin,upperdir=$OUT.bin/upper,workdir=$OUT.bin/work\" /usr/bin; "
        "for p in " +
        programs + "; do rm -f \"/usr/bin/$p\"; done; " + commands);
    return command.empty() ? command
                           : command + "; status=$?; chmod -R u+rwx \"$OUT.bin\"; exit $status";
}

const char *const kNoNamespace = "no mount namespace can be made here (unshare --mount)";

// The programs that release/packages runs on the machine and does not find
// there, each with its package, as release/tools names them; "" when all are.
std::string missing_host_tools()
{
    std::string missing;
    for (const auto &tool : table_rows(MENUCALC_SOURCE_DIR "/release/tools"))
        if (tool.size() == 3 && (" " + tool[2] + " ").find(" host ") != std::string::npos &&
            run_shell("PATH=/usr/sbin:/usr/bin:/sbin:/bin command -v " + tool[0]).status != 0)
            missing +=
                (missing.empty() ? "" : ", ") + tool[0] + " (Debian's package " + tool[1] + ")";
    return missing;
}

class ReleaseEpoch : public ReleasePackages, public testing::WithParamInterface<Epoch> {};

TEST_P(ReleaseEpoch, IsRefusedBeforeAnythingIsBuilt)
{
    expect_nothing_built(release("SOURCE_DATE_EPOCH=" + shell_quoted(GetParam().value)),
                         "SOURCE_DATE_EPOCH is \"" + std::string(GetParam().value) + "\"");
}

INSTANTIATE_TEST_SUITE_P(Release, ReleaseEpoch, testing::ValuesIn(kMalformedEpochs),
                         case_name<Epoch>);

TEST_F(ReleasePackages, RefusesATimeOtherThanTheCommits)
{
    expect_nothing_built(release("SOURCE_DATE_EPOCH=1700000000"),
                         "SOURCE_DATE_EPOCH is 1700000000, but the release is dated by its commit");
}

// What release/packages is given, or finds around it, that it must refuse.
struct Refusal {
    const char *name;
    const char *commands; // in the clone, with OUT the output folder
    const char *reason;
};

void PrintTo(const Refusal &row, std::ostream *os)
{
    *os << row.name << ": " << row.commands;
}

const Refusal kRefusals[] = {
    {"TheSourceItself", "release/packages .", "holds files already"},
    {"RelativeCache",
     "env -u MENUCALC_RELEASE_CACHE XDG_CACHE_HOME=cache release/packages \"$OUT\"",
     "kept in \"cache/menucalc\", which is no absolute path"},
    {"CacheThatCannotBeWritten",
     "MENUCALC_RELEASE_CACHE=/dev/null/menucalc release/packages \"$OUT\"",
     "/dev/null cannot be written, so the release's Debian cannot be kept in /dev/null/menucalc"},
    {"GraftsThatRewriteTheHistory",
     "git rev-parse HEAD >.git/info/grafts && release/packages \"$OUT\"",
     "/.git/info/grafts rewrites the history of"},
    {"MissingTmpdir", "TMPDIR=/nonexistent release/packages \"$OUT\"",
     "TMPDIR is /nonexistent, which is no folder that can be written"},
    {"RelativeTmpdir", "TMPDIR=tmp release/packages \"$OUT\"",
     "TMPDIR is \"tmp\", but must name a folder by its absolute path"},
    {"OutputHoldingFiles", "mkdir \"$OUT\" && touch \"$OUT/old\" && release/packages \"$OUT\"",
     "holds files already"},
    {"OutputIsAFile", "touch \"$OUT\" && release/packages \"$OUT\"", "is no folder"},
    {"NewlineInTheOutputsPath", "release/packages \"$OUT/a\nb\"", "holds a newline"},
    {"FileSizeLimit", "bash -c 'ulimit -f 300 && exec release/packages \"$OUT\"'",
     "the file-size limit (ulimit -f) is 300 KiB, and the release's Debian is a file of 1.5 GB"},
    {"NewlineInTheCachesPath", "MENUCALC_RELEASE_CACHE=\"$OUT/a\nb\" release/packages \"$OUT\"",
     "holds a newline"},
    {"CommitAheadOfTheClock",
     "GIT_COMMITTER_DATE=\"@$(($(date +%s) + 86400)) +0000\" git -c user.name=a -c "
     "user.email=a@a.invalid commit --quiet --amend --no-edit --allow-empty && release/packages "
     "\"$OUT\"",
     "before the commit's time"},
    {"PartialCloneLackingObjects",
     "git config uploadpack.allowFilter true && git clone --quiet --filter=blob:none --sparse "
     "\"file://$PWD\" ../partial && cd ../partial && git sparse-checkout set release debian && "
     "git remote remove origin && release/packages \"$OUT\"",
     "lacks objects of its last commit"},
};

class ReleaseRefusal : public ReleasePackages, public testing::WithParamInterface<Refusal> {};

TEST_P(ReleaseRefusal, ComesBeforeAnythingIsBuilt)
{
    const Outcome run = in_clone(GetParam().commands);
    EXPECT_EQ(run.status, 1) << run.out;
    EXPECT_NE(run.out.find("release/packages: nothing was built: "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(GetParam().reason), std::string::npos) << run.out;
    EXPECT_FALSE(fs::exists(output() + "/SHA256SUMS")) << run.out;
}

INSTANTIATE_TEST_SUITE_P(Release, ReleaseRefusal, testing::ValuesIn(kRefusals), case_name<Refusal>);

TEST_F(ReleasePackages, NamesAMissingToolAndItsPackage)
{
    const std::string command = without_programs("mmdebstrap", "release/packages \"$OUT\"");
    if (command.empty())
        GTEST_SKIP() << kNoNamespace;
    const Outcome run = in_clone(command);
    expect_nothing_built(run, "these are not installed in /usr/sbin:/usr/bin:/sbin:/bin: ");
    EXPECT_NE(run.out.find("mmdebstrap (Debian's package mmdebstrap)"), std::string::npos)
        << run.out;
}

TEST_F(ReleasePackages, NamesGitWhenACheckoutLacksIt)
{
    const std::string command = without_programs("git", "release/packages \"$OUT\"");
    if (command.empty())
        GTEST_SKIP() << kNoNamespace;
    expect_nothing_built(in_clone(command),
                         clone() +
                             " is a git checkout, and git is not installed (Debian's package git)");
}

// Root of a user namespace that maps root alone, where no Debian's files
// could keep their owners.
TEST_F(ReleasePackages, RefusesRootOfAUserNamespaceAlone)
{
    if (run_shell("unshare --map-root-user true").status != 0)
        GTEST_SKIP() << "no user namespace can be made here (unshare --map-root-user)";
    if (const std::string missing = missing_host_tools(); !missing.empty())
        GTEST_SKIP() << "release/packages names its missing tools first: " << missing;
    expect_nothing_built(in_clone("unshare --map-root-user release/packages \"$OUT\""),
                         "this is root of a user namespace that maps too few ids (1)");
}

// A user whom /etc/subuid gives no ids is told to add a range that no one
// has yet, and nothing is built.
TEST_F(ReleasePackages, GivesAUserWithoutSubordinateIdsARangeOfItsOwn)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "only root can run it as another user, one without subordinate ids";
    if (const std::string missing = missing_host_tools(); !missing.empty())
        GTEST_SKIP() << "release/packages names its missing tools first: " << missing;
    const Outcome run = in_clone(
        "grep -qs '^nobody:' /etc/subuid /etc/subgid && { echo 'nobody has subordinate ids'; "
        "exit 1; }; chmod 0711 ..; mkdir \"$OUT\" \"$OUT.cache\" && chown -R nobody: . \"$OUT\" "
        "\"$OUT.cache\" && MENUCALC_RELEASE_CACHE=\"$OUT.cache\" setpriv --reuid=nobody "
        "--regid=nogroup --clear-groups release/packages \"$OUT\"");
    expect_nothing_built(run,
                         "nobody has no subordinate ids in /etc/subuid, which mmdebstrap needs");
    std::smatch range;
    ASSERT_TRUE(std::regex_search(run.out, range,
                                  std::regex("sudo usermod --add-subuids ([0-9]+)-([0-9]+) "
                                             "--add-subgids ([0-9]+)-([0-9]+) nobody\\)")))
        << run.out;
    const long first = std::stol(range[1]);
    EXPECT_EQ(std::stol(range[2]), first + 65535) << run.out;
    EXPECT_EQ(range[3], range[1]) << run.out;
    for (const char *file : {"/etc/subuid", "/etc/subgid"})
        for (const auto &entry : table_rows(file)) {
            if (entry.empty())
                continue;
            const std::string line = entry[0];
            const long start = std::stol(line.substr(line.find(':') + 1));
            const long count = std::stol(line.substr(line.rfind(':') + 1));
            EXPECT_TRUE(first >= start + count || first + 65536 <= start)
                << first << " overlaps " << file << "'s " << line;
        }
}

// What a file system mounted for the release, in a mount namespace of its
// own, makes it refuse, naming OUT or the folder beside it: an output folder
// mounted read-only, and a TMPDIR mounted noexec, where the release's Debian
// could not run.
const Refusal kMountedRefusals[] = {
    {"ReadOnlyOutput",
     "mkdir -p \"$OUT\" && mount --bind \"$OUT\" \"$OUT\" && mount -o remount,bind,ro \"$OUT\" && "
     "release/packages \"$OUT\"",
     " cannot be written, so"},
    {"NoexecTmpdir",
     "mkdir \"$OUT.tmp\" && mount -t tmpfs -o noexec tmpfs \"$OUT.tmp\" && "
     "TMPDIR=\"$OUT.tmp\" release/packages \"$OUT\"",
     ".tmp is on a file system mounted noexec"},
};

class ReleaseMountedRefusal : public ReleasePackages,
                              public testing::WithParamInterface<Refusal> {};

TEST_P(ReleaseMountedRefusal, ComesBeforeAnythingIsBuilt)
{
    const std::string command = in_mount_namespace(GetParam().commands);
    if (command.empty())
        GTEST_SKIP() << kNoNamespace;
    expect_nothing_built(in_clone(command), output() + GetParam().reason);
}

INSTANTIATE_TEST_SUITE_P(Release, ReleaseMountedRefusal, testing::ValuesIn(kMountedRefusals),
                         case_name<Refusal>);

TEST_F(ReleasePackages, GivesGitsReasonForACheckoutItRefuses)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "only root can give the checkout to another user";
    expect_nothing_built(in_clone("chown -R nobody: . && release/packages \"$OUT\""),
                         "git cannot read the checkout " + clone() +
                             ": fatal: detected dubious ownership");
}

TEST_F(ReleasePackages, RefusesAnEnvironmentThatClaimsToBeSet)
{
    const Outcome run = in_clone("CXXFLAGS=-O0 release/packages --in-release-environment \"$OUT\"");
    expect_nothing_built(run, "the release's environment could not be set");
}

// A tree without git releases the tarball beside it, and only when the tree
// holds what that tarball holds, with the debian/ folder that the Debian
// source package is made of: the shell's words, in the unpacked tree, make
// it otherwise.
const Refusal kPlainTrees[] = {
    {"EditedSource", "cp -R \"$CLONE/debian\" . && echo '// edited' >>src/main.cpp",
     "/src/main.cpp differ"},
    {"WithoutDebianFolder", "true", "has no git, and no debian/ folder"},
};

class ReleasePlainTree : public ReleasePackages, public testing::WithParamInterface<Refusal> {};

TEST_P(ReleasePlainTree, IsRefusedUnlikeItsTarball)
{
    const std::string name = "menucalc-" MENUCALC_VERSION;
    const std::string plain = output() + "-plain";
    const Outcome unpacked =
        run_shell("mkdir " + shell_quoted(plain) + " && cd " + shell_quoted(clone()) +
                  " && git archive --prefix=" + name + "/ HEAD | gzip -n > " +
                  shell_quoted(plain + "/" + name + ".tar.gz") + " && tar -xzf " +
                  shell_quoted(plain + "/" + name + ".tar.gz") + " -C " + shell_quoted(plain) +
                  " && cd " + shell_quoted(plain + "/" + name) +
                  " && CLONE=" + shell_quoted(clone()) + " && " + GetParam().commands);
    ASSERT_EQ(unpacked.status, 0) << unpacked.out;
    const Outcome run =
        run_shell("cd " + shell_quoted(plain + "/" + name) +
                  " && env -u SOURCE_DATE_EPOCH DEB_BUILD_OPTIONS=nocheck release/packages " +
                  shell_quoted(output()));
    EXPECT_EQ(run.status, 1) << run.out;
    EXPECT_NE(run.out.find("release/packages: nothing was built: " + plain + "/" + name),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find(GetParam().reason), std::string::npos) << run.out;
    EXPECT_TRUE(!fs::exists(output()) || fs::is_empty(output())) << run.out;
}

INSTANTIATE_TEST_SUITE_P(Release, ReleasePlainTree, testing::ValuesIn(kPlainTrees),
                         case_name<Refusal>);

// What the tree holds beyond the commit is named, since it is not released.
TEST_F(ReleasePackages, NamesWhatTheCommitDoesNotHold)
{
    const Outcome run = in_clone("echo '// edited' >> src/main.cpp && echo notes > notes.txt && "
                                 "SOURCE_DATE_EPOCH=1 release/packages \"$OUT\"");
    EXPECT_NE(run.out.find("are not in the release:\n M src/main.cpp\n?? notes.txt\n"),
              std::string::npos)
        << run.out;
    expect_nothing_built(run, "SOURCE_DATE_EPOCH is \"1\",");
}

// What a developer's checkout, shell or way of calling may hold that must
// change no byte of the release: each gives the clean clone's SHA256SUMS.
// Each whole release costs a minute, so each row puts together what can
// stand at once; a row that fails shows its commands, to try one by one.
struct Setting {
    const char *name;
    const char *commands; // in the clone, with OUT the output folder
};

void PrintTo(const Setting &row, std::ostream *os)
{
    *os << row.name << ": " << row.commands;
}

const Setting kSettings[] = {
    // Wrappers of the compilers, gzip and xz on PATH; an old claim that the
    // release's environment is set, with flags that would change the code;
    // CDPATH; a call through a symlinked folder; a umask that gives no one
    // access.
    {"TheCallersShell",
     "mkdir ../wrappers && for tool in c++ g++ gzip xz; do "
     "printf '#!/bin/sh\\nexec /usr/bin/%s -O0 -1 \"$@\"\\n' $tool >../wrappers/$tool; done && "
     "chmod +x ../wrappers/* && ln -s \"$PWD/release\" ../release && umask 0777 && "
     "PATH=\"$PWD/../wrappers:$PATH\" MENUCALC_RELEASE_ENVIRONMENT=made CXXFLAGS=-O0 "
     "CDPATH=/:/tmp ../release/packages \"$OUT\""},
    // The checkout's own attributes (CRLF line ends, a filter, a file left
    // out of archives) and a replaced object; a call through a symlink; a
    // umask without execute bits.
    {"TheCheckoutsGitState",
     "printf '*.md text eol=crlf\\nLICENSE filter=upper export-ignore\\n' >.git/info/attributes && "
     "git config filter.upper.clean 'tr a-z A-Z' && git config filter.upper.smudge 'tr a-z A-Z' && "
     "git replace \"$(git rev-parse HEAD:README.md)\" \"$(echo other | git hash-object -w "
     "--stdin)\" && ln -s \"$PWD/release/packages\" ../packages && umask 0111 && "
     "../packages \"$OUT\""},
};

class ReleaseSetting : public ReleasePackages, public testing::WithParamInterface<Setting> {};

TEST_P(ReleaseSetting, ChangesNoByte)
{
    if (!release_can_be_made())
        GTEST_SKIP() << why_no_release;
    const Outcome run = in_clone(GetParam().commands);
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(file_text(output() + "/SHA256SUMS"), clean_release());
}

INSTANTIATE_TEST_SUITE_P(Release, ReleaseSetting, testing::ValuesIn(kSettings), case_name<Setting>);

const char *const kLibfaketime = "/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1";

// The command, under the machine's /etc with an overlay in which the
// shell's words WRITES, run there, change files, in a mount namespace with a
// /dev/shm of its own; "" when no mount namespace can be made here.
std::string with_etc(const std::string &writes, const std::string &command)
{
    return in_mount_namespace(
        "set -e; mkdir \"$OUT.etc\" \"$OUT.etc-work\"; mount -t overlay overlay -o "
        "lowerdir=/etc,upperdir=\"$OUT.etc\",workdir=\"$OUT.etc-work\" /etc; (cd /etc && " +
        writes + "); mount -t tmpfs tmpfs /dev/shm; set +e; " + command);
}

// Why a row that changes the files of the system for a release, and sets
// its clock by libfaketime, skips here; "" when it runs.
std::string why_the_clock_cannot_be_set()
{
    if (geteuid() != 0)
        return "only root changes the files of the system for a release, outside a user "
               "namespace of one id, in which no Debian can be made";
    if (!fs::exists(kLibfaketime))
        return std::string(kLibfaketime) + " is not installed (Debian's package libfaketime)";
    return "";
}

// Files of the machine's /etc that a tool of the builds would read, were
// they made on the machine: git's attributes of the system, dpkg's build
// flags, and a clock a year ahead, which Debian's keys still hold at.
TEST_F(ReleasePackages, ChangesNoByteForFilesOfTheSystem)
{
    if (const std::string why = why_the_clock_cannot_be_set(); !why.empty())
        GTEST_SKIP() << why;
    if (!release_can_be_made())
        GTEST_SKIP() << why_no_release;
    const std::string command =
        with_etc("echo 'bench/** export-ignore' >gitattributes && "
                 "echo 'APPEND CXXFLAGS -fno-omit-frame-pointer' >>dpkg/buildflags.conf && "
                 "echo " +
                     std::string(kLibfaketime) + " >ld.so.preload && echo +400d >faketimerc",
                 "release/packages \"$OUT\"");
    if (command.empty())
        GTEST_SKIP() << kNoNamespace;
    const Outcome run = in_clone(command);
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(file_text(output() + "/SHA256SUMS"), clean_release());
}

// A clock ten years ahead, with no Debian kept: Debian's signing keys no
// longer hold then, and the refusal says so, not only that apt failed.
TEST_F(ReleasePackages, NamesAClockPastDebiansSigningKeys)
{
    if (const std::string why = why_the_clock_cannot_be_set(); !why.empty())
        GTEST_SKIP() << why;
    if (!release_can_be_made())
        GTEST_SKIP() << why_no_release;
    const std::string command =
        with_etc("echo " + std::string(kLibfaketime) + " >ld.so.preload && echo +10y >faketimerc",
                 "MENUCALC_RELEASE_CACHE=\"$OUT.cache\" release/packages \"$OUT\"");
    if (command.empty())
        GTEST_SKIP() << kNoNamespace;
    const Outcome run = in_clone(command);
    EXPECT_NE(run.out.find("release/packages: Debian's signing keys do not hold on the clock's "
                           "date"),
              std::string::npos)
        << run.out;
    expect_nothing_released(run, 1);
}

// A checkout that cannot be written is read, never written: as root, on a
// file system mounted read-only; as a user, whom that would put in a user
// namespace of one id, with no write permission.
TEST_F(ReleasePackages, ReleasesAReadOnlyCheckout)
{
    if (!release_can_be_made())
        GTEST_SKIP() << why_no_release;
    const std::string command =
        geteuid() != 0
            ? "chmod -R a-w . && release/packages \"$OUT\"; status=$?; chmod -R u+w .; exit $status"
            : in_mount_namespace("mount --bind \"$PWD\" \"$PWD\" && mount -o remount,bind,ro "
                                 "\"$PWD\" && release/packages \"$OUT\"");
    if (command.empty())
        GTEST_SKIP() << kNoNamespace;
    const Outcome run = in_clone(command);
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(file_text(output() + "/SHA256SUMS"), clean_release());
}

// A disk too small for the release: what was made is taken back.
TEST_F(ReleasePackages, LeavesNothingOnAFullDisk)
{
    if (const std::string why = why_root_cannot_release("mounts a small file system for a release");
        !why.empty())
        GTEST_SKIP() << why;
    const std::string command =
        in_mount_namespace("mkdir \"$OUT\" && mount -t tmpfs -o size=64k tmpfs \"$OUT\" && "
                           "{ release/packages \"$OUT\"; status=$?; echo \"left: $(ls -A "
                           "\"$OUT\")\"; exit $status; }");
    if (command.empty())
        GTEST_SKIP() << kNoNamespace;
    const Outcome run = in_clone(command);
    expect_nothing_released(run, 1);
    EXPECT_NE(run.out.find("No space left on device"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("left: \n"), std::string::npos) << run.out;
}

// The shell's words that start release/packages into OUT, after the words
// given, in a session of its own, wait until its staging folder holds an
// artifact, then send the whole session the signal and wait for its end.
std::string signalled_halfway(const std::string &before, const std::string &signal)
{
    return before +
           " setsid release/packages \"$OUT\" & for i in $(seq 600); do [ -z \"$(ls "
           "\"$OUT\"/.partial-*/ 2>/dev/null)\" ] || break; sleep 0.1; done; kill -" +
           signal + " -$! && wait $!";
}

// Interrupted once its first artifacts are made, as Ctrl-C interrupts the
// whole process group; a shell starts a command in the background with
// SIGINT ignored, which env gives back its default.
TEST_F(ReleasePackages, LeavesNothingWhenInterrupted)
{
    if (!release_can_be_made())
        GTEST_SKIP() << why_no_release;
    const Outcome run = in_clone(signalled_halfway("env --default-signal=INT", "INT"));
    expect_nothing_released(run, 130);
    EXPECT_NE(run.out.find("release/packages: interrupted by SIGINT\n"), std::string::npos)
        << run.out;
    EXPECT_FALSE(fs::exists(output())) << run.out;
}

// With no network, the kept Debian serves as it is, saying so, and the
// bytes are the same; with none kept, the refusal names the network.
TEST_F(ReleasePackages, SaysSoWithNoNetwork)
{
    if (const std::string why = why_root_cannot_release("takes the network from a release");
        !why.empty())
        GTEST_SKIP() << why;
    const Outcome served = in_clone("unshare --net release/packages \"$OUT\"");
    ASSERT_EQ(served.status, 0) << served.out;
    EXPECT_NE(served.out.find("release/packages: Debian's mirror did not answer; the kept Debian "
                              "served as it is\n"),
              std::string::npos)
        << served.out;
    EXPECT_EQ(file_text(output() + "/SHA256SUMS"), clean_release());
    const Outcome none = in_clone("MENUCALC_RELEASE_CACHE=\"$OUT.cache\" unshare --net "
                                  "release/packages \"$OUT.new\"; status=$?; ls -A \"$OUT.cache\"; "
                                  "exit $status");
    EXPECT_EQ(none.status, 1) << none.out;
    EXPECT_NE(none.out.find("release/packages: Debian's mirror did not answer, and no Debian made "
                            "as this commit asks is kept in " +
                            output() + ".cache"),
              std::string::npos)
        << none.out;
    EXPECT_EQ(none.out.find(".new."), std::string::npos) << none.out;
}

// A cache on a disk too small for the release's Debian: the release
// refuses, the process group of its caller lives on, and the cache holds
// nothing half made.
TEST_F(ReleasePackages, LeavesTheCallerAndTheCacheWholeOnAFullCache)
{
    if (const std::string why = why_root_cannot_release("mounts a small file system for a release");
        !why.empty())
        GTEST_SKIP() << why;
    const std::string command = in_mount_namespace(
        "mkdir \"$OUT.cache\" && mount -t tmpfs -o size=200m tmpfs \"$OUT.cache\" && "
        "trap 'echo the caller was hung up' HUP && "
        "MENUCALC_RELEASE_CACHE=\"$OUT.cache\" release/packages \"$OUT\"; "
        "echo \"status $?; left: $(ls -A \"$OUT.cache\" | grep -v '[.]lock$')\"");
    if (command.empty())
        GTEST_SKIP() << kNoNamespace;
    const Outcome run = in_clone(command);
    EXPECT_NE(run.out.find("status 1; left: \n"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("the caller was hung up"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("making the release's Debian in " + output() + ".cache failed"),
              std::string::npos)
        << run.out;
}

// A kept Debian that is not as it was made: the shell's words spoil the
// copy of each kept tarball in $OUT.cache (NAME, with its checksum beside
// it), and the release, given that cache, makes its Debian anew, saying why,
// for the same bytes.
struct Spoiling {
    const char *name;
    const char *commands;
    const char *reason;
};

void PrintTo(const Spoiling &row, std::ostream *os)
{
    *os << row.name << ": " << row.commands;
}

const Spoiling kSpoilings[] = {
    {"TarballNotItsChecksums", "printf x >>\"$OUT.cache/$name\"",
     "the kept Debian is damaged: its checksum is not the one it was made with"},
    // A header changed inside, and the checksum made again to match: dpkg's
    // own record names the file.
    {"HeaderChangedInside",
     "mkdir -p \"$OUT.header/usr/include/c++/12\" && "
     "echo '#define printf puts' >\"$OUT.header/usr/include/c++/12/cstdio\" && "
     "tar --append --file=\"$OUT.cache/$name\" --owner=0 --group=0 -C \"$OUT.header\" "
     "./usr/include/c++/12/cstdio && "
     "{ (cd \"$OUT.cache\" && sha256sum \"$name\") && tail -n 1 \"$tarball.sums\"; } "
     ">\"$OUT.cache/$name.sums\"",
     "the kept Debian's files are not as dpkg installed them: ??5?????? "
     "/usr/include/c++/12/cstdio"},
};

class ReleaseSpoiledDebian : public ReleasePackages,
                             public testing::WithParamInterface<Spoiling> {};

TEST_P(ReleaseSpoiledDebian, IsMadeAnew)
{
    if (!release_can_be_made())
        GTEST_SKIP() << why_no_release;
    const Outcome run =
        in_clone("kept=${MENUCALC_RELEASE_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/menucalc} && "
                 "mkdir \"$OUT.cache\" && for tarball in \"$kept\"/bookworm-*.tar; do "
                 "name=${tarball##*/} && cp \"$tarball\" \"$tarball.sums\" \"$OUT.cache/\" && " +
                 std::string(GetParam().commands) +
                 "; done && MENUCALC_RELEASE_CACHE=\"$OUT.cache\" release/packages \"$OUT\"");
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_NE(
        run.out.find("+ " + std::string(GetParam().reason) + ": making the release's Debian anew"),
        std::string::npos)
        << run.out;
    EXPECT_EQ(file_text(output() + "/SHA256SUMS"), clean_release());
}

INSTANTIATE_TEST_SUITE_P(Release, ReleaseSpoiledDebian, testing::ValuesIn(kSpoilings),
                         case_name<Spoiling>);

// Two commits that ask for two Debians, released at once with one cache:
// each is built in the Debian that it asks for, and neither waits for the
// other's. The Debian that the second made is removed again.
TEST_F(ReleasePackages, BuildsTwoCommitsInTheirOwnDebians)
{
    if (!release_can_be_made())
        GTEST_SKIP() << why_no_release;
    const Outcome run = in_clone(
        "kept=${MENUCALC_RELEASE_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/menucalc} && "
        "ls \"$kept\" >../before && git clone --quiet --no-hardlinks . ../other && "
        "(cd ../other && sed -i 's/^               strace <!nocheck>$/&,\\n               bc/' "
        "debian/control && git -c user.name=a -c user.email=a@a.invalid commit --quiet -am bc && "
        "release/packages \"$OUT.other\" >../other.log 2>&1; echo \"other: $?\" >>../other.log) & "
        "release/packages \"$OUT\" 2>&1; echo \"this: $?\"; wait; cat ../other.log; "
        "ls \"$kept\" | grep -vxFf ../before | sed \"s|^|$kept/|\" | xargs -r rm -f");
    EXPECT_NE(run.out.find("this: 0\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("other: 0\n"), std::string::npos) << run.out;
    EXPECT_EQ(file_text(output() + "/SHA256SUMS"), clean_release());
    EXPECT_EQ(file_text(output() + "/environment.txt").find("\nbc "), std::string::npos);
    EXPECT_NE(file_text(output() + ".other/environment.txt").find("\nbc "), std::string::npos)
        << file_text(output() + ".other/environment.txt");
}

// Two clones release into one folder: the one that comes second refuses at
// once, naming the first, even while the first is stopped; the first then
// ends whole.
TEST_F(ReleasePackages, TakesOneReleaseIntoAFolderAtOnce)
{
    if (!release_can_be_made())
        GTEST_SKIP() << why_no_release;
    const Outcome run = in_clone(
        "git clone --quiet --no-hardlinks . ../other && "
        "release/packages \"$OUT\" >first.log 2>&1 & "
        "for i in $(seq 600); do [ ! -e \"$(echo \"$OUT\"/.partial-*/.made-by)\" ] || break; "
        "sleep 0.1; done; kill -STOP $! && (cd ../other && release/packages \"$OUT\"); "
        "echo \"second: $?\"; kill -CONT $! && wait $!; echo \"first: $?\"; cd \"$OUT\" && "
        "sha256sum --quiet -c SHA256SUMS && LC_ALL=C ls -A | grep -vx SHA256SUMS >../listed && "
        "cut -c 67- SHA256SUMS | diff ../listed - && echo whole");
    EXPECT_NE(run.out.find("release/packages: nothing was built: another release/packages "
                           "(process "),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("releasing " + clone() + ", since"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("second: 1\nfirst: 0\nwhole\n"), std::string::npos)
        << run.out << file_text(clone() + "/first.log");
    EXPECT_EQ(file_text(output() + "/SHA256SUMS"), clean_release());
}

// A run killed halfway leaves its staging folder and the Debian that its
// mmdebstrap was unpacking, which the next run names, with how to remove
// them, rather than calling them somebody else's files. The Debian's mounts
// ended with the killed mmdebstrap.
TEST_F(ReleasePackages, NamesTheStagingFolderOfAKilledRun)
{
    if (!release_can_be_made())
        GTEST_SKIP() << why_no_release;
    // Killed while some process, mmdebstrap's or another's, sees the
    // Debian's mounts, with a TMPDIR of its own, in which nothing must be
    // left once the folders named are removed.
    const std::string tmpdir = this->tmpdir();
    const Outcome run = in_clone(
        "export TMPDIR=" + shell_quoted(tmpdir) +
        "; setsid release/packages \"$OUT\" & for i in $(seq 600); do "
        "debians=$(sed -n 2p \"$OUT\"/.partial-*/.made-by 2>/dev/null) && [ -n \"$debians\" ] && "
        "grep -qs \" $debians/\" /proc/[0-9]*/mounts && break; sleep 0.1; done; "
        "kill -KILL -$! && wait $!; release/packages \"$OUT\"");
    EXPECT_EQ(run.status, 1) << run.out;
    std::smatch named;
    ASSERT_TRUE(std::regex_search(
        run.out, named,
        std::regex("nothing was built: " + output() +
                   " holds [^ ]*/.partial-[^ ]*, left by a release/packages \\(process [0-9]+ "
                   ".*\\) that was killed before its release was whole: remove it, and the "
                   "Debian it was unpacking, \\(((?:unshare [^ ]+ [^ ]+ )?rm -r -- '([^']+)' "
                   "'([^']+)')\\) and run again")))
        << run.out;
    const std::string removal = named[1];
    const std::string staging = named[2];
    const std::string debians = named[3];
    std::istringstream mounts(file_text("/proc/mounts"));
    for (std::string mount; std::getline(mounts, mount);)
        ASSERT_EQ(mount.find(" " + debians + "/"), std::string::npos) << mount;
    const Outcome removed = run_shell(removal);
    EXPECT_EQ(removed.status, 0) << removed.out;
    EXPECT_FALSE(fs::exists(staging));
    EXPECT_FALSE(fs::exists(debians));
    for (const auto &entry : fs::directory_iterator(tmpdir))
        ADD_FAILURE() << "the killed run left " << entry.path() << ", which nothing named";
}

} // namespace

namespace {

// The rows of a table of release/.
std::vector<std::vector<std::string>> table(const std::string &name)
{
    return table_rows(MENUCALC_SOURCE_DIR "/release/" + name);
}

// The first line of the document that holds each of the words, "" when none does.
std::string line_with(const std::string &document, const std::vector<std::string> &words)
{
    std::istringstream text(file_text(MENUCALC_SOURCE_DIR "/" + document));
    for (std::string line; std::getline(text, line);)
        if (std::all_of(words.begin(), words.end(), [&line](const std::string &word) {
                return line.find(word) != std::string::npos;
            }))
            return line;
    return "";
}

// HACKING.md's table of platforms shows release/processors: a row for each
// processor, with its triplet, how it is linked and what runs it.
TEST(Processors, HackingsTableShowsEachOfThem)
{
    std::istringstream hacking(file_text(MENUCALC_SOURCE_DIR "/HACKING.md"));
    std::vector<std::string> rows;
    bool in_table = false;
    for (std::string line; std::getline(hacking, line);) {
        if (line.rfind("| Debian architecture |", 0) == 0)
            in_table = true;
        else if (in_table && line.rfind("| ---", 0) != 0 && line.rfind("| ", 0) == 0)
            rows.push_back(line);
        else if (in_table && line.empty())
            break;
    }
    std::size_t count = 0;
    for (const auto &fields : table("processors")) {
        const std::string line = fields.empty() ? "" : fields[0];
        ASSERT_EQ(fields.size(), 6U) << line;
        ++count;
        const std::string runner = fields[2] == "-" ? "itself" : "`" + fields[2] + "`";
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const std::string &text) {
            return text.rfind("| " + fields[1], 0) == 0 &&
                   text.find("`" + fields[0] + "`") != std::string::npos &&
                   text.find(fields[4] + " PIE") != std::string::npos &&
                   text.find(runner) != std::string::npos;
        });
        EXPECT_NE(row, rows.end()) << "HACKING.md has no row for " << line;
    }
    EXPECT_GT(count, 0U);
    EXPECT_EQ(rows.size(), count) << "HACKING.md's table has other rows than release/processors";
}

// PACKAGING.md's install commands read the tables, with release/packages
// --needs, which prints every package that release/tools and
// release/processors say those builds need; the release's own Debian holds
// every tool but those that release/packages runs on the machine.
TEST(Tools, TheDocumentsInstallWhatTheBuildsNeed)
{
    const auto needs = [](const std::string &words, bool documented) {
        const std::string command = "sudo apt-get install $(release/packages --needs" +
                                    (words.empty() ? "" : " " + words) + ")";
        if (documented) {
            EXPECT_NE(line_with("PACKAGING.md", {command}), "")
                << "PACKAGING.md has no line " << command;
        }
        const Outcome printed =
            run_shell(shell_quoted(MENUCALC_SOURCE_DIR "/release/packages") + " --needs " + words);
        EXPECT_EQ(printed.status, 0) << printed.out;
        return " " + printed.out.substr(0, printed.out.find('\n')) + " ";
    };
    const std::string host = needs("", true);
    const std::string zip = needs("zip checkout", true);
    const std::string tarball = needs("tarball checkout", true);
    const std::string release = needs("release", false);
    std::size_t tools = 0;
    for (const auto &tool : table("tools")) {
        ASSERT_EQ(tool.size(), 3U);
        ++tools;
        const std::string package = " " + tool[1] + " ";
        const std::string need = " " + tool[2] + " ";
        for (const auto &[name, printed] :
             {std::pair{"zip", zip}, std::pair{"tarball", tarball}, std::pair{"host", host}}) {
            if (need.find(std::string(" ") + name + " ") != std::string::npos ||
                need.find(" checkout ") != std::string::npos) {
                EXPECT_NE(printed.find(package), std::string::npos)
                    << package << "is not among" << printed;
            }
        }
        EXPECT_EQ(release.find(package) != std::string::npos, need != " host ")
            << package << "and the release's Debian:" << release;
    }
    EXPECT_GT(tools, 0U);
    for (const auto &processor : table("processors")) {
        ASSERT_EQ(processor.size(), 6U);
        if (processor[5] == "yes" && processor[2] != "-") {
            EXPECT_NE(release.find(" g++-" + processor[0] + " "), std::string::npos) << release;
        }
    }
}

// The Debian package carries the version that project() names, with a
// Debian revision after it.
TEST(Version, DebianChangelogCarriesProjectVersion)
{
    const std::string changelog = MENUCALC_SOURCE_DIR "/debian/changelog";
    if (!fs::exists(changelog))
        GTEST_SKIP() << "this source has no debian/ folder, whose version could differ";
    if (run_shell("command -v dpkg-parsechangelog").status != 0)
        GTEST_SKIP() << "dpkg-parsechangelog is not installed (Debian's package dpkg-dev has it)";
    const Outcome version =
        run_shell("dpkg-parsechangelog -l " + shell_quoted(changelog) + " -S Version");
    ASSERT_EQ(version.status, 0) << version.out;
    EXPECT_TRUE(std::regex_match(version.out, std::regex(MENUCALC_VERSION "-[0-9]+\n")))
        << "debian/changelog is at " << version.out << "project() at " MENUCALC_VERSION;
}

// CHANGELOG.md's newest release, its first heading, is the one being built.
TEST(Version, ChangelogsNewestHeadingIsProjectVersion)
{
    std::istringstream changelog(file_text(MENUCALC_SOURCE_DIR "/CHANGELOG.md"));
    std::string heading;
    while (std::getline(changelog, heading) && heading.rfind("## ", 0) != 0) {
    }
    EXPECT_TRUE(std::regex_match(heading, std::regex("## " MENUCALC_VERSION ", [0-9-]+")))
        << "CHANGELOG.md's newest heading is \"" << heading << "\", and project() is at "
        << MENUCALC_VERSION;
}

} // namespace

namespace {

// menucalc's copyright holder is LICENSE's, in the Debian package's
// copyright file and in the table that names the parts of a static build.
TEST(Copyright, EveryFileNamesLicensesHolder)
{
    const std::string licence = line_with("LICENSE", {"Copyright (c) "});
    ASSERT_NE(licence, "") << "LICENSE names no holder";
    const std::string holder = licence.substr(licence.find("(c) ") + 4);
    EXPECT_EQ(line_with("debian/copyright", {"Copyright: "}), "Copyright: " + holder);
    const auto parts = table("copyright/parts");
    EXPECT_TRUE(std::any_of(parts.begin(), parts.end(),
                            [&holder](const auto &part) {
                                return part.size() == 4 && part[1] == "menucalc's own code" &&
                                       part[2] == holder;
                            }))
        << "release/copyright/parts names another holder of menucalc's own code than " << holder;
}

} // namespace
