// Writing one whole file: the text under a new temporary name beside it (never through a link),
// flushed to disk and renamed over the file when complete, so the file is the previous one or
// the new one, never a part of either.
#pragma once

#include <filesystem>
#include <string>

#include "base/Result.h"

namespace corvex::platform {

// Writes `text` to dir/name through ReplaceFile; on failure the temporary file is removed, the
// previous file stays, and the message (Chinese) names the file and the reason.
Status WriteTextFile(const std::filesystem::path& dir, const std::string& name, const std::string& text);

}  // namespace corvex::platform
