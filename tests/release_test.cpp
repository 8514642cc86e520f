// SPDX-License-Identifier: ISC
// What a release is made of: the static tarball's time, SOURCE_DATE_EPOCH
// when it is a whole number of seconds that every archive can hold, and a
// clear stop when it is anything else, since a tarball of nonsense times
// unpacks with a warning for every file; and one version for the source and
// the Debian package.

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
    const std::string output_dir = temporary_directory("menucalc-epoch");
    const std::string value = GetParam().value;
    const Outcome made = make_tarball("SOURCE_DATE_EPOCH=" + shell_quoted(value), output_dir);
    EXPECT_NE(made.status, 0);
    EXPECT_NE(made.out.find("SOURCE_DATE_EPOCH is \"" + value + "\""), std::string::npos)
        << made.out;
    EXPECT_FALSE(fs::exists(output_dir + "/menucalc-test.tar.gz"));
    fs::remove_all(output_dir);
}

INSTANTIATE_TEST_SUITE_P(Tarball, MalformedSourceDateEpoch, testing::ValuesIn(kMalformedEpochs),
                         case_name<Epoch>);

TEST(SourceDateEpoch, DatesEveryEntryOfTheTarball)
{
    if (!MENUCALC_LINKS_STATIC)
        GTEST_SKIP() << "a tarball carries a static menucalc, and this build links it dynamically";
    const std::string output_dir = temporary_directory("menucalc-epoch");
    const Outcome made = make_tarball("SOURCE_DATE_EPOCH=1700000000", output_dir);
    ASSERT_EQ(made.status, 0) << made.out;
    // With --full-time, GNU tar lists each entry's date and time in its fourth and fifth columns.
    const Outcome times = run_shell("TZ=UTC tar --list --verbose --full-time --gzip --file " +
                                    shell_quoted(output_dir + "/menucalc-test.tar.gz") +
                                    " | awk '{ print $4, $5 }' | sort -u");
    EXPECT_EQ(times.out, "2023-11-14 22:13:20\n");
    EXPECT_EQ(times.status, 0);
    fs::remove_all(output_dir);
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
