// SPDX-License-Identifier: ISC
// menucalc reads and writes numbers with a point whatever locale the user's
// environment names, even one whose decimal separator is a comma.

#include "run_menucalc.hpp"

#include <gtest/gtest.h>
#include <string>

namespace {

TEST(Locale, CommaDecimalLocaleStillUsesPoint)
{
    const TemporaryDirectory folder("menucalc-locale");
    const std::string &locpath = folder.path();
    const Outcome built = run_shell("localedef -i de_DE -f UTF-8 " + locpath + "/de_DE.UTF-8");
    if (built.status != 0) {
        GTEST_SKIP() << "cannot build a de_DE locale (localedef or the locale sources "
                        "are missing; Debian's package locales has them): "
                     << built.out;
    }

    // The locale is really there and really uses a comma, or this test proves nothing.
    ASSERT_EQ(run_shell("LOCPATH=" + locpath + " LC_ALL=de_DE.UTF-8 locale decimal_point").out,
              ",\n");

    Options options;
    options.env = {"LOCPATH=" + locpath, "LC_ALL=de_DE.UTF-8"};
    const Outcome run = run_menucalc("3.5\n0.5\n3\n", options);
    EXPECT_EQ(run.out, kDialogue + "ANS: 1.750000\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
}

} // namespace
