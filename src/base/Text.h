// The few text operations every part of the program needs, written once: blanks off the ends,
// numbers with a fixed count of decimals that never print what they did not format, and foreign
// text made safe to quote in a message.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace corvex::text {

// The text without the blanks (space, tab, CR, LF, FF, VT) at either end.
std::string_view Trim(std::string_view text);
// The same, as a string of its own.
inline std::string Trimmed(std::string_view text) { return std::string(Trim(text)); }

// The text with the ASCII letters a-z in upper case (a keyword of the deck, whatever its case);
// every other byte as it is.
std::string Upper(std::string_view text);

// What a fixed-point number whose digits are all zero prints as its sign: "-0.000" (the data
// files' "%.3lf"), or "0.000" (the result files and messages).
enum class NegativeZero { Keep, Drop };

// `value` in fixed point with `decimals` decimals (0 to 30), correctly rounded, '.' as the point,
// '-' when negative, no grouping and no exponent, whatever the process locale; nullopt for a value
// that is not finite (every finite double fits).
std::optional<std::string> Fixed(double value, int decimals, NegativeZero zero = NegativeZero::Drop);

// Appends Fixed(value, decimals, zero) to `out`; false, with `out` unchanged, when it is nullopt.
[[nodiscard]] bool AppendFixed(std::string& out, double value, int decimals,
                               NegativeZero zero = NegativeZero::Drop);

// The shortest text that reads back to the same double: in fixed point (no exponent) for
// ShortestFixed, the shorter of fixed and exponent form for Shortest; nullopt when not finite.
std::optional<std::string> ShortestFixed(double value);
std::optional<std::string> Shortest(double value);

// A decimal integer with a '-' when negative.
void AppendInteger(std::string& out, long long value);

// Up to `digits` significant digits (1 to 17), the shortest of fixed and exponent form like
// printf "%g"; "nan", "inf" or "-inf" for a value that is not finite. For messages.
std::string General(double value, int digits);

// Text from outside (a file's line, a solver's message) made safe to quote in a message: control
// characters (bytes below 0x20 but tab, 0x7f, and U+0080 to U+009F) as "\xNN" per byte, a byte
// sequence that is not UTF-8 as "\xNN" per byte; everything else, Chinese included, as it is.
std::string EscapeControls(std::string_view text);

// How many characters of a text from outside a message shows (a key, a value, a line).
inline constexpr std::size_t kShownCharacters = 80;
// A path is shown whole up to this length.
inline constexpr std::size_t kShownPathCharacters = 1024;

// Every text from outside that a message quotes goes through here: EscapeControls, cut after
// `limit` characters (a character or an escaped byte each) with "…" when there is more, so that
// neither a terminal's control sequence nor a megabyte of one line reaches the user as it is.
std::string Shown(std::string_view text, std::size_t limit = kShownCharacters);

}  // namespace corvex::text
