// SPDX-License-Identifier: ISC
// What a release is made of: the static tarball's time, SOURCE_DATE_EPOCH
// when it is a whole number of seconds that every archive can hold, and a
// clear stop when it is anything else, since a tarball of nonsense times
// unpacks with a warning for every file; release/packages' refusals, each
// before it builds anything, of what would make a release other than its
// commit's; and one version for the source and the Debian package.

#include "run_menucalc.hpp"

#include <filesystem>
#include <gtest/gtest.h>
#include <regex>
#include <string>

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

// A clone of this source's last commit, in which release/packages runs as a
// developer would run it; each refusal must come before anything is built.
class ReleasePackages : public testing::Test {
  protected:
    static void SetUpTestSuite()
    {
        if (run_shell("git -C " + shell_quoted(MENUCALC_SOURCE_DIR) + " rev-parse --show-prefix")
                .out != "\n")
            return;
        folder = temporary_directory("menucalc-release");
        const Outcome cloned = run_shell("git clone --quiet " + shell_quoted(MENUCALC_SOURCE_DIR) +
                                         " " + shell_quoted(folder + "/menucalc"));
        if (cloned.status != 0)
            folder.clear();
    }
    static void TearDownTestSuite()
    {
        if (!folder.empty())
            fs::remove_all(folder);
    }
    void SetUp() override
    {
        if (folder.empty())
            GTEST_SKIP() << "this source is no git checkout whose last commit a clone could hold";
    }

    // Runs release/packages in the clone, into the output folder, with the
    // environment's assignments given: no SOURCE_DATE_EPOCH but theirs, as
    // dpkg-buildpackage exports one for the suite.
    static Outcome release(const std::string &assignments, const std::string &output)
    {
        return run_shell("cd " + shell_quoted(folder + "/menucalc") +
                         " && env -u SOURCE_DATE_EPOCH " + assignments + " release/packages " +
                         shell_quoted(output));
    }
    static void expect_nothing_built(const Outcome &run, const std::string &output,
                                     const std::string &reason)
    {
        EXPECT_EQ(run.status, 1) << run.out;
        EXPECT_NE(run.out.find("release/packages: nothing was built: " + reason), std::string::npos)
            << run.out;
        EXPECT_FALSE(fs::exists(folder + "/menucalc/build/release")) << run.out;
        EXPECT_TRUE(!fs::exists(output) || fs::is_empty(output)) << run.out;
    }

    static inline std::string folder;
};

class ReleaseEpoch : public ReleasePackages, public testing::WithParamInterface<Epoch> {};

TEST_P(ReleaseEpoch, IsRefusedBeforeAnythingIsBuilt)
{
    const std::string output = folder + "/out";
    const Outcome run = release("SOURCE_DATE_EPOCH=" + shell_quoted(GetParam().value), output);
    expect_nothing_built(run, output, "SOURCE_DATE_EPOCH is ");
}

INSTANTIATE_TEST_SUITE_P(Release, ReleaseEpoch, testing::ValuesIn(kMalformedEpochs),
                         case_name<Epoch>);

TEST_F(ReleasePackages, RefusesATimeOtherThanTheCommits)
{
    const std::string output = folder + "/out";
    expect_nothing_built(release("SOURCE_DATE_EPOCH=1700000000", output), output,
                         "SOURCE_DATE_EPOCH is 1700000000, but the release is dated by its commit");
}

struct OutputFolder {
    const char *name;
    const char *path; // in the clone
    const char *reason;
};

void PrintTo(const OutputFolder &row, std::ostream *os)
{
    *os << row.name << ", " << row.path;
}

const OutputFolder kOutputFolders[] = {
    {"HoldingTheWorkFolder", "build", "holds"},
    {"TheWorkFolder", "build/release", "is, or lies in,"},
    {"InTheWorkFolder", "build/release/out", "is, or lies in,"},
    {"TheSourceItself", ".", "holds"},
};

class ReleaseOutputFolder : public ReleasePackages,
                            public testing::WithParamInterface<OutputFolder> {};

TEST_P(ReleaseOutputFolder, IsRefusedBeforeAnythingIsBuilt)
{
    const std::string output = folder + "/menucalc/" + GetParam().path;
    const Outcome run = release("", output);
    EXPECT_EQ(run.status, 1) << run.out;
    EXPECT_NE(run.out.find("release/packages: nothing was built: "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(GetParam().reason), std::string::npos) << run.out;
    EXPECT_FALSE(fs::exists(folder + "/menucalc/build/release")) << run.out;
}

INSTANTIATE_TEST_SUITE_P(Release, ReleaseOutputFolder, testing::ValuesIn(kOutputFolders),
                         case_name<OutputFolder>);

// A tool hidden from PATH, as on a machine that lacks its package.
TEST_F(ReleasePackages, NamesAMissingToolAndItsPackage)
{
    const std::string bin = folder + "/bin";
    const Outcome linked = run_shell("mkdir -p " + shell_quoted(bin) +
                                     " && for f in /usr/bin/*; do [ \"${f##*/}\" = zip ] || " +
                                     "ln -sf \"$f\" " + shell_quoted(bin) + "/; done");
    ASSERT_EQ(linked.status, 0) << linked.out;
    const std::string output = folder + "/out";
    const Outcome run = release("PATH=" + shell_quoted(bin), output);
    expect_nothing_built(run, output, "these are not installed: ");
    EXPECT_NE(run.out.find("zip (Debian's package zip)"), std::string::npos) << run.out;
    fs::remove_all(bin);
}

// A tree without git releases the tarball beside it, and only when the tree
// holds what that tarball holds.
TEST_F(ReleasePackages, RefusesATreeUnlikeItsTarball)
{
    const std::string name = "menucalc-" MENUCALC_VERSION;
    const std::string plain = folder + "/plain";
    const Outcome unpacked =
        run_shell("mkdir " + shell_quoted(plain) + " && cd " + shell_quoted(folder + "/menucalc") +
                  " && git archive --prefix=" + name + "/ HEAD | gzip -n > " +
                  shell_quoted(plain + "/" + name + ".tar.gz") + " && tar -xzf " +
                  shell_quoted(plain + "/" + name + ".tar.gz") + " -C " + shell_quoted(plain) +
                  " && cp -R debian " + shell_quoted(plain + "/" + name) +
                  "/ && echo '// edited' >> " + shell_quoted(plain + "/" + name + "/src/main.cpp"));
    ASSERT_EQ(unpacked.status, 0) << unpacked.out;
    const std::string output = folder + "/out";
    const Outcome run =
        run_shell("cd " + shell_quoted(plain + "/" + name) +
                  " && env -u SOURCE_DATE_EPOCH GIT_CEILING_DIRECTORIES=" + shell_quoted(folder) +
                  " release/packages " + shell_quoted(output));
    EXPECT_EQ(run.status, 1) << run.out;
    EXPECT_NE(run.out.find("is not the " + plain + "/" + name + ".tar.gz"), std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("src/main.cpp"), std::string::npos) << run.out;
    EXPECT_FALSE(fs::exists(plain + "/" + name + "/build/release")) << run.out;
    fs::remove_all(plain);
}

// What the tree holds beyond the commit is named, since it is not released.
TEST_F(ReleasePackages, NamesWhatTheCommitDoesNotHold)
{
    const std::string clone = folder + "/menucalc";
    const Outcome changed =
        run_shell("cd " + shell_quoted(clone) + " && echo '// edited' >> src/main.cpp && " +
                  "echo notes > notes.txt");
    ASSERT_EQ(changed.status, 0) << changed.out;
    const std::string output = folder + "/out";
    const Outcome run = release("SOURCE_DATE_EPOCH=1", output);
    run_shell("cd " + shell_quoted(clone) +
              " && git checkout --quiet src/main.cpp && rm notes.txt");
    EXPECT_NE(run.out.find("are not in the release:\n M src/main.cpp\n?? notes.txt\n"),
              std::string::npos)
        << run.out;
    expect_nothing_built(run, output, "SOURCE_DATE_EPOCH is 1,");
}

} // namespace

namespace {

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

} // namespace
