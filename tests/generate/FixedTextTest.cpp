// "%.3lf" text of the data files, against literal text and the C library's own under "C".
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>

#include "TestSupport.h"
#include "generate/FixedText.h"

namespace corvex {
namespace {

TEST(FixedText, LiteralTexts) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0, "0.000"},
        {-0.0, "-0.000"},
        {-0.0004, "-0.000"},
        {-0.0005, "-0.001"},  // the double just above 0.0005 in size
        {0.0005, "0.001"},
        {1.0005, "1.000"},   // the double just below 1.0005
        {2.0625, "2.062"},   // an exact tie rounds to even
        {0.1875, "0.188"},   // an exact tie rounds to even
        {0.1 + 0.2, "0.300"},
        {550, "550.000"},
        {30000000000.0, "30000000000.000"},
        {28000000000.0, "28000000000.000"},
        {1e21, "1000000000000000000000.000"},
        {-10, "-10.000"},
        {13.390038768250122, "13.390"},
        {999.9995, "1000.000"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatFixed3(c.value), c.text) << c.value;
}

TEST(FixedText, AgreesWithTheCLibraryUnderTheCLocale) {
    std::mt19937_64 random(20261215);
    std::uniform_real_distribution<double> magnitude(-6, 12);
    for (int i = 0; i < 20000; ++i) {
        double value = std::pow(10.0, magnitude(random));
        if (i % 2) value = -value;
        if (i % 7 == 0) value = std::round(value * 2000) / 2000;  // ties at the fourth decimal
        char expected[512];
        std::snprintf(expected, sizeof expected, "%.3f", value);
        ASSERT_EQ(FormatFixed3(value), expected) << value;
    }
}

TEST(FixedText, IgnoresACommaDecimalLocale) {
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) CORVEX_CANNOT_RUN_HERE("de_DE.UTF-8 missing");
    char c[32];
    std::snprintf(c, sizeof c, "%.3f", 2.5);
    EXPECT_STREQ(c, "2,500");  // the locale is in force for the C library
    EXPECT_EQ(FormatFixed3(2.5), "2.500");
    EXPECT_EQ(FormatFixed3(30000000000.0), "30000000000.000");
    std::string integer;
    AppendInteger(integer, -1234567);
    EXPECT_EQ(integer, "-1234567");
    std::setlocale(LC_ALL, previous.c_str());
}

}  // namespace
}  // namespace corvex
