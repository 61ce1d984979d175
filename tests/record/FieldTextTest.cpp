// The form's number text: general format out, scanf-like reading in, whatever the process locale.
#include <gtest/gtest.h>

#include "TestSupport.h"

#include <clocale>
#include <cmath>
#include <limits>

#include "record/FieldText.h"

namespace corvex {
namespace {

struct FormatCase {
    double value;
    const char* text;
};

void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.text; }

class FormatFieldNumberTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatFieldNumberTest, WritesGeneralFormatWith15Digits) {
    EXPECT_EQ(FormatFieldNumber(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Values, FormatFieldNumberTest,
    ::testing::Values(FormatCase{28.7, "28.7"}, FormatCase{24, "24"},
                      FormatCase{50000000, "50000000"}, FormatCase{-2, "-2"},
                      FormatCase{0.12, "0.12"}, FormatCase{30000000000.0, "30000000000"},
                      FormatCase{1e15, "1e+15"}, FormatCase{0.0001, "0.0001"},
                      FormatCase{0.00001, "1e-05"}, FormatCase{0.1 + 0.2, "0.3"},
                      FormatCase{1.0 / 3.0, "0.333333333333333"},
                      FormatCase{123456789012345678.0, "1.23456789012346e+17"},
                      FormatCase{-0.0, "-0"}));

struct ReadCase {
    const char* text;
    std::optional<double> value;
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class ReadFieldNumberTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadFieldNumberTest, ReadsLikeScanfWithoutNonFiniteValues) {
    const std::optional<double> read = ReadFieldNumber(GetParam().text);
    ASSERT_EQ(read.has_value(), GetParam().value.has_value()) << GetParam().text;
    if (read) {
        EXPECT_EQ(*read, *GetParam().value) << GetParam().text;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ReadFieldNumberTest,
    ::testing::Values(
        ReadCase{"28.7", 28.7}, ReadCase{"  \t12.5abc", 12.5}, ReadCase{"3e1", 30.0},
        ReadCase{"3E+1x", 30.0}, ReadCase{"-2", -2.0}, ReadCase{"+.5", 0.5},
        ReadCase{"1.", 1.0}, ReadCase{"24.5", 24.5}, ReadCase{"1e", 1.0},
        ReadCase{"1e+", 1.0}, ReadCase{"2,5", 2.0}, ReadCase{"0x10", 0.0},
        ReadCase{"1e-400", 0.0}, ReadCase{"0.000e999", 0.0},
        ReadCase{"0.1", 0.1}, ReadCase{"123456789012345678901234567890", 1.2345678901234568e29},
        ReadCase{"", std::nullopt}, ReadCase{"   ", std::nullopt}, ReadCase{"abc", std::nullopt},
        ReadCase{"-", std::nullopt}, ReadCase{".", std::nullopt}, ReadCase{"-.e1", std::nullopt},
        ReadCase{"nan", std::nullopt}, ReadCase{"inf", std::nullopt},
        ReadCase{"-Infinity", std::nullopt}, ReadCase{"1e400", std::nullopt},
        ReadCase{"-1e999999999999", std::nullopt}));

TEST(ReadFieldNumber, KeepsTheSignOfZero) {
    EXPECT_TRUE(std::signbit(*ReadFieldNumber("-0")));
    EXPECT_FALSE(std::signbit(*ReadFieldNumber("0")));
}

TEST(ReadFieldNumber, RoundTripsEveryFifteenDigitText) {
    for (double value : {28.7, 0.12, 17.744, 153.414, -10.0, 0.55, 1.0 / 7.0, 6.02e23}) {
        const std::string text = FormatFieldNumber(value);
        EXPECT_EQ(FormatFieldNumber(*ReadFieldNumber(text)), text);
    }
}

struct IntegerCase {
    const char* text;
    std::optional<int> value;
};

void PrintTo(const IntegerCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class ReadFieldIntegerTest : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(ReadFieldIntegerTest, ReadsLikeScanf) {
    EXPECT_EQ(ReadFieldInteger(GetParam().text), GetParam().value) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ReadFieldIntegerTest,
    ::testing::Values(IntegerCase{"25", 25}, IntegerCase{" -35mm", -35}, IntegerCase{"+7", 7},
                      IntegerCase{"12.9", 12}, IntegerCase{"2147483647", 2147483647},
                      IntegerCase{"-2147483648", std::numeric_limits<int>::min()},
                      IntegerCase{"2147483648", std::nullopt},
                      IntegerCase{"99999999999999999999", std::nullopt},
                      IntegerCase{"", std::nullopt}, IntegerCase{"x1", std::nullopt},
                      IntegerCase{"-", std::nullopt}));

TEST(FieldText, IntegersAreWrittenInDecimal) {
    EXPECT_EQ(FormatFieldInteger(25), "25");
    EXPECT_EQ(FormatFieldInteger(-35), "-35");
    EXPECT_EQ(FormatFieldInteger(std::numeric_limits<int>::min()), "-2147483648");
}

// A comma-decimal process locale must change neither direction.
TEST(FieldText, IgnoresTheProcessLocale) {
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) CORVEX_CANNOT_RUN_HERE("de_DE.UTF-8 missing");
    EXPECT_EQ(FormatFieldNumber(28.7), "28.7");
    EXPECT_EQ(ReadFieldNumber("0.25"), 0.25);
    EXPECT_EQ(ReadFieldNumber("0,25"), 0.0);
    std::setlocale(LC_ALL, previous.c_str());
}

}  // namespace
}  // namespace corvex
