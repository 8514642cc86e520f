// calc reads and writes numbers with a point whatever locale the user's
// environment names, even one whose decimal separator is a comma.

#include "run_calc.hpp"

#include <array>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <string>

namespace {

std::string output_of(const std::string &command)
{
    std::string out;
    FILE *pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return out;
    std::array<char, 256> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr)
        out += buffer.data();
    pclose(pipe);
    return out;
}

TEST(Locale, CommaDecimalLocaleStillUsesPoint)
{
    char dir_template[] = "/tmp/calc-locale-XXXXXX";
    const char *dir = mkdtemp(dir_template);
    ASSERT_NE(dir, nullptr);
    const std::string locpath = dir;
    const std::string build = "localedef -i de_DE -f UTF-8 " + locpath + "/de_DE.UTF-8 2>&1";
    const std::string built = output_of(build + "; echo status=$?");
    if (built.find("status=0") == std::string::npos) {
        std::filesystem::remove_all(locpath);
        GTEST_SKIP() << "cannot build a de_DE locale (localedef or the locale sources "
                        "are missing; Debian's package locales has them): "
                     << built;
    }

    // The locale is really there and really uses a comma, or this test proves nothing.
    ASSERT_EQ(output_of("LOCPATH=" + locpath + " LC_ALL=de_DE.UTF-8 locale decimal_point"), ",\n");

    Options options;
    options.env = {"LOCPATH=" + locpath, "LC_ALL=de_DE.UTF-8"};
    const Outcome run = run_calc("3.5\n0.5\n3\n", options);
    std::filesystem::remove_all(locpath);
    EXPECT_EQ(run.out, kDialogue + "ANS: 1.750000\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
}

} // namespace
