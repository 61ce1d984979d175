// Writing one whole file: the text under a new temporary name beside it (never through a link),
// flushed to disk and renamed over the file when complete, so the file is the previous one or
// the new one, never a part of either.
// Reading one whole file that a user names: a plain file of bounded size, or a reason.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <system_error>
#include <string>

#include "base/Result.h"

namespace corvex::platform {

// Writes `text` to dir/name through ReplaceFile; on failure the temporary file is removed, the
// previous file stays, and the message (Chinese) names the file and the reason.
Status WriteTextFile(const std::filesystem::path& dir, const std::string& name, const std::string& text);

// Why a file could not be read whole.
enum class ReadProblem {
    Open,        // it could not be opened (error holds why: missing, no permission, …)
    Folder,      // it is a folder
    NotRegular,  // a FIFO, a device, a socket: something that may block or never end
    TooLarge,    // more than the bytes allowed
    Read,        // a read failed part way (error holds why)
};

struct ReadFailure {
    ReadProblem problem = ReadProblem::Open;
    std::error_code error;
};

// The whole content of the plain file at `path`, at most `maxBytes` of it, or nullopt with
// *failure set. Opened without waiting (a FIFO with no writer does not block) and looked at before
// a byte is read, so neither a FIFO nor /dev/zero is read; a read error is a failure, never a
// shorter text.
std::optional<std::string> ReadRegularFile(const std::filesystem::path& path, std::uintmax_t maxBytes,
                                           ReadFailure* failure);

}  // namespace corvex::platform
