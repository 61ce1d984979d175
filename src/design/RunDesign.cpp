// The design run: read the forces, combine, design, write the two files.
#include "design/RunDesign.h"

#include <fstream>
#include <system_error>

#include "design/DesignFiles.h"

namespace corvex::design {

std::optional<std::string> WriteTextFile(const std::filesystem::path& dir, const std::string& name,
                                         const std::string& text) {
    const std::filesystem::path target = dir / name;
    const std::filesystem::path temporary = dir / (name + ".tmp");
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        out.close();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return "无法写入文件“" + target.string() + "”";
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, target, error);
    if (error) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return "无法替换文件“" + target.string() + "”：" + error.message();
    }
    return std::nullopt;
}

DesignOutcome RunDesign(const std::filesystem::path& outputDir, const DesignRecord&,
                        const ListSelections&, const DesignBasis&) {
    if (auto error = WriteTextFile(outputDir, kDesignFile, DesignText({}))) return {false, *error};
    if (auto error = WriteTextFile(outputDir, kChecksFile, ChecksText({}))) return {false, *error};
    return {};
}

}  // namespace corvex::design
