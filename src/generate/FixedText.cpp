// Fixed three-decimal and integer text for the data files.
#include "generate/FixedText.h"

#include <charconv>

#include "base/Text.h"

namespace corvex {

// The data files' "%.3lf" keeps the sign of a negative value that rounds to zero ("-0.000"). A
// value that is not finite never reaches a data file (the design check refuses it first); it is
// spelled out here rather than left to chance.
void AppendFixed3(std::string& out, double value) {
    if (!text::AppendFixed(out, value, 3, text::NegativeZero::Keep)) out += text::General(value, 1);
}

std::string FormatFixed3(double value) {
    std::string text;
    AppendFixed3(text, value);
    return text;
}

double WrittenFixed3(double value) {
    const std::optional<std::string> written = text::Fixed(value, 3, text::NegativeZero::Keep);
    if (!written) return value;  // not finite: reads back as itself
    double read = value;
    std::from_chars(written->data(), written->data() + written->size(), read);
    return read;
}

void AppendInteger(std::string& out, int value) { text::AppendInteger(out, value); }

}  // namespace corvex
