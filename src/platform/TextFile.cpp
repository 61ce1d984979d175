// One whole file through a temporary name.
#include "platform/TextFile.h"

#include <fstream>
#include <system_error>

namespace corvex::platform {

Status WriteTextFile(const std::filesystem::path& dir, const std::string& name, const std::string& text) {
    const std::filesystem::path target = dir / name;
    const std::filesystem::path temporary = dir / (name + ".tmp");
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        out.close();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return Fail("无法写入文件“" + target.string() + "”");
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, target, error);
    if (error) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return Fail("无法替换文件“" + target.string() + "”：" + error.message());
    }
    return {};
}

}  // namespace corvex::platform
