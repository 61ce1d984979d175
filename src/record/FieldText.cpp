// The form's number text: general format with 15 digits out, a scanf-like reading in.
#include "record/FieldText.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <system_error>

#include "base/Text.h"

namespace corvex {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view SkipBlanks(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    return text.substr(i);
}

}  // namespace

std::string FormatFieldNumber(double value) { return text::General(value, 15); }

std::string FormatFieldInteger(int value) {
    std::string text;
    text::AppendInteger(text, value);
    return text;
}

std::optional<double> ReadFieldNumber(std::string_view text) {
    text = SkipBlanks(text);
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

    // The longest prefix of the form digits [. digits] [e [sign] digits], with one digit at least
    // in the mantissa. Where the decimal point of the value falls relative to its first
    // significant digit tells an overflow from an underflow.
    const std::size_t mantissaStart = i;
    std::size_t digits = 0;
    long long magnitude = 0;  // decimal position of the first significant digit, roughly
    bool significant = false;
    while (i < text.size() && IsDigit(text[i])) {
        if (text[i] != '0') significant = true;
        if (significant) ++magnitude;
        ++digits;
        ++i;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) {
            if (!significant) {
                if (text[i] != '0') significant = true;
                else --magnitude;
            }
            ++digits;
            ++i;
        }
    }
    if (digits == 0) return std::nullopt;
    std::size_t end = i;
    long long exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        bool negativeExponent = false;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) negativeExponent = text[j++] == '-';
        if (j < text.size() && IsDigit(text[j])) {
            while (j < text.size() && IsDigit(text[j])) {
                if (exponent < 100000000) exponent = exponent * 10 + (text[j] - '0');
                ++j;
            }
            if (negativeExponent) exponent = -exponent;
            end = j;
        }
    }

    double value = 0;
    const char* first = text.data() + mantissaStart;
    const char* last = text.data() + end;
    const auto result = std::from_chars(first, last, value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        if (!significant || magnitude + exponent <= 0) value = 0;  // underflow: zero
        else return std::nullopt;                                  // overflow: infinity
    } else if (result.ec != std::errc() || result.ptr != last) {
        return std::nullopt;
    }
    if (!std::isfinite(value)) return std::nullopt;
    return negative ? -value : value;
}

std::optional<int> ReadFieldInteger(std::string_view text) {
    text = SkipBlanks(text);
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    std::int64_t value = 0;
    std::size_t digits = 0;
    while (i < text.size() && IsDigit(text[i])) {
        value = value * 10 + (text[i] - '0');
        if (value > std::int64_t{INT_MAX} + 1) return std::nullopt;
        ++digits;
        ++i;
    }
    if (digits == 0) return std::nullopt;
    if (negative) value = -value;
    if (value > INT_MAX || value < INT_MIN) return std::nullopt;
    return static_cast<int>(value);
}

}  // namespace corvex
