// Writing a set of files as one: all of the new set in place, or the previous set as it was.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

namespace corvex::platform {

struct FileToWrite {
    std::filesystem::path path;
    std::string_view text;
};

// The step of the set at which a file failed.
enum class FileSetStep { Create, Write, Flush, Close, Replace };

struct FileSetFailure {
    std::size_t file = 0;  // index into the set
    FileSetStep step = FileSetStep::Create;
    std::error_code error;
};

// Writes each text under a temporary name beside its file and flushes it to disk; then moves
// the files of the previous set aside and renames the new ones into place. Only when all of them
// are in place is the previous set removed; a failure on the way removes the new files, puts the
// previous set back and removes every temporary name. A folder in the place of a file is refused
// before anything is renamed.
std::optional<FileSetFailure> WriteFileSet(const std::vector<FileToWrite>& files);

// Replaces one file whole: the text under a temporary name beside it, flushed to disk and given
// the previous file's permissions, is renamed over the file in one step, and the folder is synced.
// A crash leaves the previous file or the new one, never an empty or partial one; a failure
// leaves the previous file as it was and removes the temporary name.
std::optional<FileSetFailure> ReplaceFile(const std::filesystem::path& path, std::string_view text);

// For tests: called before each new file is renamed into place; an error it returns stands for a
// failed rename of that file. An empty function (the default) lets every rename run.
void SetRenameFault(std::function<std::error_code(const std::filesystem::path& target)> fault);

}  // namespace corvex::platform
