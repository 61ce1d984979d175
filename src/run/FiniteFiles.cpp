// Looking through the text files a run wrote for numbers that are not finite.
#include "run/FiniteFiles.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace corvex {

namespace {

// The characters a number or a word written by printf, a stream or to_chars is made of.
bool WordChar(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' ||
           c == '.' || c == '+' || c == '-' || c == '#';
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameLetters(std::string_view word, std::string_view lower) {
    if (word.size() != lower.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (Lower(word[i]) != lower[i]) return false;
    return true;
}

// Without an allocation: a deck has millions of words.
bool NonFinite(std::string_view word) {
    // "1.#INF", "-1.#IND", "1.#QNAN" of some runtimes.
    if (const std::size_t hash = word.find(".#"); hash != std::string_view::npos) {
        const std::string_view rest = word.substr(hash + 2);
        for (std::string_view kind : {"inf", "ind", "qnan", "snan"})
            if (rest.size() >= kind.size() && SameLetters(rest.substr(0, kind.size()), kind))
                return true;
    }
    std::size_t start = 0;
    while (start < word.size() && (word[start] == '+' || word[start] == '-')) ++start;
    const std::string_view bare = word.substr(start);
    return SameLetters(bare, "nan") || SameLetters(bare, "inf") || SameLetters(bare, "infinity");
}

}  // namespace

std::optional<NonFiniteNumber> FindNonFiniteNumber(std::string_view text) {
    int line = 1;
    std::size_t i = 0;
    while (i < text.size()) {
        if (!WordChar(text[i])) {
            if (text[i] == '\n') ++line;
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && WordChar(text[end])) ++end;
        const std::string_view word = text.substr(i, end - i);
        if (NonFinite(word)) return NonFiniteNumber{std::string(word), line};
        i = end;
    }
    return std::nullopt;
}

Status CheckFilesFinite(const std::filesystem::path& dir,
                                            std::span<const char* const> files) {
    for (const char* name : files) {
        const std::filesystem::path path = dir / name;
        std::error_code error;
        if (!std::filesystem::exists(path, error)) continue;
        std::ifstream in(path, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (!in && !in.eof())
            return Fail(std::string("无法读取文件“") + name + "”，无法确认其中的数值都是有限数");
        if (const auto found = FindNonFiniteNumber(text))
            return Fail(std::string("文件“") + name + "”第 " + std::to_string(found->line) +
                   " 行含有非有限数“" + found->token + "”，该文件不可用");
    }
    return {};
}

}  // namespace corvex
