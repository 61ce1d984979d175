// The last look before a run says it is done: no file it wrote holds a number that is not finite.
// The checks before the run keep such numbers out of the data files; this catches whatever a
// stage, the result reading or the design would still write ("nan", "-nan", "inf", "1.#INF").
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/Result.h"

namespace corvex {

struct NonFiniteNumber {
    std::string token;  // as written, "-nan"
    int line = 0;       // 1-based
};

// The first word of the text that spells a number which is not finite: with its sign, "nan",
// "inf" or "infinity" in any case, "nan" followed by its payload, or the "1.#INF"/"-1.#IND" forms;
// a word that only contains those letters ("INFO", "NALL", "inf_limit") is not one.
std::optional<NonFiniteNumber> FindNonFiniteNumber(std::string_view text);

// Fails with the first of `files` in `dir` (those that are there) that holds such a number, told
// in Chinese with the file, the line and the word; done when there is none. A file that cannot be
// read is told too: the run cannot vouch for it.
Status CheckFilesFinite(const std::filesystem::path& dir, std::span<const char* const> files);

}  // namespace corvex
