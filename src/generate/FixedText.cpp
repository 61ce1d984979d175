// Fixed three-decimal and integer text for the data files.
#include "generate/FixedText.h"

#include <charconv>

namespace corvex {

void AppendFixed3(std::string& out, double value) {
    char buffer[400];  // the largest double has 309 digits before the point
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 3);
    out.append(buffer, result.ptr);
}

std::string FormatFixed3(double value) {
    std::string text;
    AppendFixed3(text, value);
    return text;
}

double WrittenFixed3(double value) {
    char buffer[400];
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 3);
    double read = value;  // "nan" and "inf" read back as themselves
    std::from_chars(buffer, written.ptr, read);
    return read;
}

void AppendInteger(std::string& out, int value) {
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

}  // namespace corvex
