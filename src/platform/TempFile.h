// A new, empty file of a name no other file has, in the system's temporary folder: for a library
// that can only write to a named file.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace corvex::platform {

// Creates the file (its name `prefix`XXXXXX`suffix`) and returns its path; nullopt when the
// temporary folder cannot take it. The caller removes it.
std::optional<std::filesystem::path> MakeTemporaryFile(const std::string& prefix, const std::string& suffix);

}  // namespace corvex::platform
