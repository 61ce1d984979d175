// A stand-in stage library. Its entry point notes its name in stage-calls.txt in the working
// folder, so a test sees which stages ran, in which order and where; then it writes the files of
// its stage (one comment line each), as the real stage does with data it accepts. When the folder
// holds "refuse-<ENTRY>" it writes none and logs an error line instead, as a real stage does with
// data it refuses. When the folder holds "nan-<ENTRY>", its files carry a number that is not
// finite, as a stage would write one that took a value it should have refused.
#include <cstdio>
#include <string>

#include "formats/DeckFiles.h"

#define CORVEX_STAGE_STRING2(x) #x
#define CORVEX_STAGE_STRING(x) CORVEX_STAGE_STRING2(x)

namespace {

void Append(const char* file, const std::string& line) {
    if (std::FILE* out = std::fopen(file, "a")) {
        std::fputs(line.c_str(), out);
        std::fclose(out);
    }
}

}  // namespace

extern "C" __attribute__((visibility("default"))) void CORVEX_STAGE_ENTRY() {
    const std::string entry = CORVEX_STAGE_STRING(CORVEX_STAGE_ENTRY);
    Append("stage-calls.txt", entry + "\n");
    for (const char* file : corvex::CORVEX_STAGE_OUTPUTS) std::remove(file);
    if (std::FILE* refuse = std::fopen(("refuse-" + entry).c_str(), "r")) {
        std::fclose(refuse);
        Append(corvex::kStageLogFile, CORVEX_STAGE_STRING(CORVEX_STAGE_NAME) ": 错误: 测试要求拒绝数据文件\n");
        return;
    }
    bool nan = false;
    if (std::FILE* marker = std::fopen(("nan-" + entry).c_str(), "r")) {
        std::fclose(marker);
        nan = true;
    }
    for (const char* file : corvex::CORVEX_STAGE_OUTPUTS) Append(file, nan ? "** stand-in\n1, 2, -nan\n" : "** stand-in\n");
}
