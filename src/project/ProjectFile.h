// The project file (.TLV): the whole design of a tower as UTF-8 text, one `key = value` a line.
//
//   Corvex 工程文件 1
//   m_BottomDiameter = 28.7
//   ...
//   sprayArea = 500
//   ...
//
//   [设计依据]
//   load_code = 2012
//   crack_limit = 0.25
//   seismic_intensity = 8
//
// The first line names the format and its version. Every member of the record follows by its
// name, its number in the shortest form that reads back to the same bits, then every list's
// selection by its entry text. A project that sets design-basis values of its own ends with the
// section "[设计依据]", one `key = value` a line by the design basis's keys: the load code it
// follows (none: GB 55001-2021) and the values the engineer set one by one; the header then
// says version 2 (a project without them is written as version 1, as before). An empty file (a
// project just created) stands for the defaults.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Result.h"
#include "record/DesignRecord.h"
#include "record/ListSelections.h"

namespace corvex {

inline constexpr const char* kProjectHeader = "Corvex 工程文件 1";
// The header of a project with design-basis values, and the line that starts them.
inline constexpr const char* kProjectHeaderWithBasis = "Corvex 工程文件 2";
inline constexpr const char* kBasisSection = "[设计依据]";

// A design-basis value by its key, as the file spells it (a number, or the name of a choice such
// as "8(0.30g)"); whether the key and the value are the design's to use is the design basis's to
// say (the project file only keeps them).
using BasisValues = std::vector<std::pair<std::string, std::string>>;

struct Project {
    DesignRecord record;
    ListSelections selections;
    BasisValues basis;  // the design-basis values the project sets, in the file's order

    bool operator==(const Project&) const;
};

// The text of a project file.
std::string ProjectText(const Project& project);

// Reads a project text; nothing but a complete, valid text gives a project. Empty text gives the
// defaults. A refusal says the line (1 = the first; one past the last for a missing key) and what
// is wrong there, in Chinese: "第 7 行：未知的名称“m_Nothing”".
Result<Project> ReadProjectText(std::string_view text);

// Reads the file at path; a refusal names the file (and the line, when the text is at fault).
Result<Project> LoadProjectFile(const std::filesystem::path& path);

// Writes the project under a temporary name beside the file, then renames it into place: a
// failure (a file error naming the file) leaves the previous file as it was.
Status SaveProjectFile(const std::filesystem::path& path, const Project& project);

}  // namespace corvex
