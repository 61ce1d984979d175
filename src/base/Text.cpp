// Text operations shared by the whole program.
#include "base/Text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace corvex::text {

namespace {

constexpr std::string_view kBlanks = " \t\r\n\f\v";

// The longest fixed-point text of a finite double: 309 digits before the point, the sign, the
// point and up to 30 decimals.
constexpr int kMaxDecimals = 30;
constexpr std::size_t kFixedBuffer = 400;

void AppendHex(std::string& out, unsigned char byte) {
    constexpr char kDigits[] = "0123456789abcdef";
    out += "\\x";
    out += kDigits[byte >> 4];
    out += kDigits[byte & 0xf];
}

// The length of the UTF-8 sequence starting at text[i], or 0 when it is not one.
std::size_t Utf8Length(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    if (lead >= 0xc2 && lead <= 0xdf) length = 2;
    else if (lead >= 0xe0 && lead <= 0xef) length = 3;
    else if (lead >= 0xf0 && lead <= 0xf4) length = 4;
    else return 0;
    if (i + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k)
        if ((byte(i + k) & 0xc0) != 0x80) return 0;
    // No overlong three- or four-byte forms, no surrogates, nothing beyond U+10FFFF.
    if (lead == 0xe0 && byte(i + 1) < 0xa0) return 0;
    if (lead == 0xed && byte(i + 1) > 0x9f) return 0;
    if (lead == 0xf0 && byte(i + 1) < 0x90) return 0;
    if (lead == 0xf4 && byte(i + 1) > 0x8f) return 0;
    return length;
}

}  // namespace

std::string_view Trim(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

std::string Upper(std::string_view text) {
    std::string upper(text);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

std::optional<std::string> Fixed(double value, int decimals, NegativeZero zero) {
    std::string text;
    if (!AppendFixed(text, value, decimals, zero)) return std::nullopt;
    return text;
}

bool AppendFixed(std::string& out, double value, int decimals, NegativeZero zero) {
    if (!std::isfinite(value) || decimals < 0 || decimals > kMaxDecimals) return false;
    char buffer[kFixedBuffer];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (error != std::errc()) return false;
    std::string_view digits(buffer, static_cast<std::size_t>(end - buffer));
    if (zero == NegativeZero::Drop && digits.front() == '-' &&
        digits.find_first_not_of("-0.") == std::string_view::npos)
        digits.remove_prefix(1);
    out += digits;
    return true;
}

std::optional<std::string> ShortestFixed(double value) {
    if (!std::isfinite(value)) return std::nullopt;
    char buffer[kFixedBuffer];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (error != std::errc()) return std::nullopt;
    return std::string(buffer, end);
}

std::optional<std::string> Shortest(double value) {
    if (!std::isfinite(value)) return std::nullopt;
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (error != std::errc()) return std::nullopt;
    return std::string(buffer, end);
}

void AppendInteger(std::string& out, long long value) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

std::string General(double value, int digits) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    if (digits < 1) digits = 1;
    if (digits > 17) digits = 17;
    char buffer[64];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, digits);
    if (error != std::errc()) return "?";
    return std::string(buffer, end);
}

namespace {

// EscapeControls, stopping after `limit` characters (a character or an escaped byte each) with
// "…" when there is more.
std::string Escape(std::string_view text, std::size_t limit) {
    std::string out;
    out.reserve(std::min(text.size(), limit * 4));
    std::size_t shown = 0;
    for (std::size_t i = 0; i < text.size(); ++shown) {
        if (shown == limit) {
            out += "…";
            break;
        }
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80) {
            if ((byte < 0x20 && byte != '\t') || byte == 0x7f) AppendHex(out, byte);
            else out += static_cast<char>(byte);
            ++i;
            continue;
        }
        const std::size_t length = Utf8Length(text, i);
        // U+0080 to U+009F are control characters too (U+009B starts a sequence on some terminals).
        const bool control = length == 2 && byte == 0xc2 && static_cast<unsigned char>(text[i + 1]) < 0xa0;
        if (length == 0 || control) {
            const std::size_t bytes = control ? 2 : 1;
            for (std::size_t k = 0; k < bytes; ++k) AppendHex(out, static_cast<unsigned char>(text[i + k]));
            i += bytes;
            continue;
        }
        out += text.substr(i, length);
        i += length;
    }
    return out;
}

}  // namespace

std::string EscapeControls(std::string_view text) { return Escape(text, text.size()); }

std::string Shown(std::string_view text, std::size_t limit) { return Escape(text, limit); }

}  // namespace corvex::text
