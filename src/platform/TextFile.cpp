// One whole file through the crash-safe replace of the file set.
#include "platform/TextFile.h"

#include "platform/FileSet.h"

namespace corvex::platform {

Status WriteTextFile(const std::filesystem::path& dir, const std::string& name, const std::string& text) {
    const std::filesystem::path target = dir / name;
    const auto failure = ReplaceFile(target, text);
    if (!failure) return {};
    if (failure->step == FileSetStep::Replace)
        return Fail("无法替换文件“" + target.string() + "”：" + failure->error.message());
    return Fail("无法写入文件“" + target.string() + "”：" + failure->error.message());
}

}  // namespace corvex::platform
