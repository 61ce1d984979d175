// The shared text operations against literal text: what a file or a message will hold.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "base/Result.h"
#include "base/Text.h"

namespace corvex::text {
namespace {

TEST(Trim, TakesBlanksOffBothEndsOnly) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {{"", ""}, {" \t\r\n", ""}, {"  a b \r\n", "a b"}, {"\f x\v", "x"}, {"x", "x"}, {"混凝土 ", "混凝土"}};
    for (const auto& c : cases) EXPECT_EQ(Trim(c.in), c.out) << '"' << c.in << '"';
}

TEST(Upper, OnlyTheAsciiLetters) {
    EXPECT_EQ(Upper("*Step, nlgeom"), "*STEP, NLGEOM");
    EXPECT_EQ(Upper("** case 自重 z9"), "** CASE 自重 Z9");
}

TEST(Fixed, RoundsCorrectlyAndChoosesTheSignOfZero) {
    const struct {
        double value;
        int decimals;
        NegativeZero zero;
        const char* text;
    } cases[] = {
        {0.0005, 3, NegativeZero::Drop, "0.001"},    // 0.0005 is just above the half in binary
        {2.0625, 3, NegativeZero::Drop, "2.062"},    // an exact half rounds to even
        {-1.5, 0, NegativeZero::Drop, "-2"},
        {-0.0001, 3, NegativeZero::Keep, "-0.000"},  // the data files' "%.3lf"
        {-0.0001, 3, NegativeZero::Drop, "0.000"},   // the result files
        {-0.0, 2, NegativeZero::Drop, "0.00"},
        {123456789.125, 2, NegativeZero::Drop, "123456789.12"},
        {1e22, 1, NegativeZero::Drop, "10000000000000000000000.0"},
    };
    for (const auto& c : cases) {
        const auto text = Fixed(c.value, c.decimals, c.zero);
        ASSERT_TRUE(text) << c.value;
        EXPECT_EQ(*text, c.text) << c.value;
    }
}

TEST(Fixed, RefusesWhatItCannotFormatAndLeavesTheTextAlone) {
    for (const double value : {std::nan(""), std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()}) {
        EXPECT_FALSE(Fixed(value, 3)) << value;
        std::string out = "x=";
        EXPECT_FALSE(AppendFixed(out, value, 3));
        EXPECT_EQ(out, "x=");
    }
    std::string out;
    EXPECT_FALSE(AppendFixed(out, 1.0, -1));
    EXPECT_FALSE(AppendFixed(out, 1.0, 31));
    EXPECT_EQ(out, "");
}

TEST(Fixed, TheLargestValuesAreWrittenWhole) {
    // 1e300 and the largest double: every digit before the point, nothing from an unused buffer.
    const auto big = Fixed(1e300, 3);
    ASSERT_TRUE(big);
    EXPECT_EQ(big->size(), 301u + 4u);
    EXPECT_EQ(big->substr(0, 2), "10");
    EXPECT_EQ(big->substr(big->size() - 4), ".000");
    const auto largest = Fixed(-std::numeric_limits<double>::max(), 30);
    ASSERT_TRUE(largest);
    EXPECT_EQ(largest->size(), 1u + 309u + 1u + 30u);
    EXPECT_EQ(largest->find_first_not_of("-0123456789."), std::string::npos);
    const auto tiny = Fixed(1e-300, 3, NegativeZero::Keep);
    ASSERT_TRUE(tiny);
    EXPECT_EQ(*tiny, "0.000");
}

TEST(Shortest, ReadsBackToTheSameDouble) {
    EXPECT_EQ(*Shortest(0.1), "0.1");
    EXPECT_EQ(*Shortest(1e300), "1e+300");
    EXPECT_EQ(*ShortestFixed(2.5e-5), "0.000025");
    EXPECT_EQ(ShortestFixed(5e-324)->size(), 2u + 323u + 1u);  // the smallest denormal, whole
    EXPECT_EQ(ShortestFixed(1e300)->size(), 301u);
    EXPECT_FALSE(Shortest(std::nan("")));
    EXPECT_FALSE(ShortestFixed(std::numeric_limits<double>::infinity()));
}

TEST(General, SignificantDigitsAndNonFiniteValuesSpelledOut) {
    EXPECT_EQ(General(1234567.0, 6), "1.23457e+06");
    EXPECT_EQ(General(0.5, 6), "0.5");
    EXPECT_EQ(General(std::nan(""), 6), "nan");
    EXPECT_EQ(General(-std::numeric_limits<double>::infinity(), 6), "-inf");
    std::string out;
    AppendInteger(out, -42);
    EXPECT_EQ(out, "-42");
}

TEST(EscapeControls, ControlBytesAndBrokenUtf8BecomeHexAndChineseStays) {
    const struct {
        std::string in;
        const char* out;
    } cases[] = {
        {"*ERROR in ccx: 壳体", "*ERROR in ccx: 壳体"},
        {"a\tb", "a\tb"},
        {std::string("a\0b", 3), "a\\x00b"},
        {"\x1b[31mred\r\n", "\\x1b[31mred\\x0d\\x0a"},
        {"\x7f", "\\x7f"},
        {"\xff\xfe", "\\xff\\xfe"},
        {"\xe5\xa3", "\\xe5\\xa3"},          // a Chinese character cut short
        {"\xc0\xaf", "\\xc0\\xaf"},          // an overlong '/'
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},  // a surrogate
        {"\xc2\x9b" "31m", "\\xc2\\x9b31m"},  // U+009B, a control sequence's start on some terminals
        {"\xc2\xa0\xc2\x85", "\xc2\xa0\\xc2\\x85"},  // a no-break space stays, U+0085 does not
    };
    for (const auto& c : cases) EXPECT_EQ(EscapeControls(c.in), c.out);
}

// What a message shows of a text from outside: escaped as above, at most the limit's characters
// (a Chinese character or an escaped byte counting one), "…" when something was left out.
TEST(Shown, EscapesAndCutsAfterTheLimit) {
    const struct {
        std::string in;
        std::size_t limit;
        const char* out;
    } cases[] = {
        {"m_TopAngle", 80, "m_TopAngle"},
        {"abcdef", 6, "abcdef"},
        {"abcdefg", 6, "abcdef…"},
        {"\x1b[2J\x1b[2J", 3, "\\x1b[2…"},
        {"壳体壳体", 2, "壳体…"},
        {"\xff\xfe\xfd", 2, "\\xff\\xfe…"},
        {"", 0, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Shown(c.in, c.limit), c.out) << c.in;
    const std::string shown = Shown(std::string(3 << 20, 'k'));
    EXPECT_EQ(shown, std::string(kShownCharacters, 'k') + "…");
}

TEST(Result, HoldsAValueOrTheReason) {
    const Result<int> good = 7;
    ASSERT_TRUE(good);
    EXPECT_EQ(*good, 7);
    EXPECT_EQ(good.error(), "");
    const Result<int> bad = Fail("无法读取文件");
    EXPECT_FALSE(bad);
    EXPECT_EQ(bad.error(), "无法读取文件");
    const Status done;
    EXPECT_TRUE(done);
    const Status failed = bad.failure();
    EXPECT_FALSE(failed);
    EXPECT_EQ(failed.error(), "无法读取文件");
}

}  // namespace
}  // namespace corvex::text
