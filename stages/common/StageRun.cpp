// The stages' shared plumbing: number text, the log, writing files all-or-nothing.
#include "StageRun.h"

#include <cmath>
#include <exception>
#include <filesystem>
#include <fstream>
#include <new>
#include <system_error>

#include "base/Text.h"
#include "common/Formats.h"

namespace corvex::stages {

std::string DeckNumber(double v) {
    if (v == 0) return "0.";
    const std::string s = text::General(v, 12);
    const std::size_t e = s.find('e');
    std::string mantissa = s.substr(0, e), exponent = e == std::string::npos ? "" : s.substr(e);
    if (mantissa.find('.') == std::string::npos) mantissa += '.';
    return mantissa + exponent;
}

std::string Fixed(double v, int decimals) {
    // "nan", "inf" or "-inf" for a value that is not finite, as the log has always shown it.
    return text::Fixed(v, decimals, text::NegativeZero::Drop).value_or(text::General(v, 1));
}

bool CommitFiles(const std::vector<const OutputFile*>& files, std::string* error) {
    namespace fs = std::filesystem;
    std::vector<std::string> written;
    auto cleanUp = [&] {
        std::error_code ec;
        for (const std::string& p : written) fs::remove(p, ec);
    };
    for (const OutputFile* f : files) {
        const std::string tmp = f->name() + ".part";
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (out) written.push_back(tmp);
        if (out) out.write(f->contents().data(), std::streamsize(f->contents().size()));
        if (out) out.close();
        if (!out) {
            *error = "无法写入 " + tmp + ": " + std::error_code(errno, std::generic_category()).message();
            cleanUp();
            return false;
        }
    }
    for (const OutputFile* f : files) {
        std::error_code ec;
        fs::rename(f->name() + ".part", f->name(), ec);
        if (ec) {
            *error = "无法把 " + f->name() + ".part 改名为 " + f->name() + ": " + ec.message();
            cleanUp();
            for (const OutputFile* g : files) fs::remove(g->name(), ec);
            return false;
        }
    }
    return true;
}

StageLog::StageLog(const char* stage, bool fresh) : stage_(stage) {
    if (fresh) std::ofstream(kLogFile, std::ios::binary | std::ios::trunc);
}

void StageLog::Write(const std::string& line) {
    std::ofstream out(kLogFile, std::ios::binary | std::ios::app);
    out << stage_ << ": " << line << '\n';
}

void StageLog::Info(const std::string& line) { Write(line); }

void StageLog::Error(const std::string& line) {
    failed_ = true;
    Write("错误: " + line);
}

void RunStage(const char* stage, bool freshLog, std::span<const char* const> outputs,
              const std::function<bool(StageLog&)>& body) noexcept {
    try {
        StageLog log(stage, freshLog);
        std::error_code ec;
        for (const char* f : outputs) std::filesystem::remove(f, ec);
        bool ok = false;
        try {
            ok = body(log);
        } catch (const std::bad_alloc&) {
            log.Error("内存不足，模型无法建立");
        } catch (const std::exception& e) {
            log.Error(std::string("意外的故障，阶段中止：") + e.what());
        } catch (...) {
            log.Error("意外的故障，阶段中止（未知的异常）");
        }
        if (!ok) {
            for (const char* f : outputs) std::filesystem::remove(f, ec);
            log.Info("未生成任何文件");
        }
    } catch (...) {
        // The log itself failed (no memory, no room): the entry point has no other way to report,
        // and the missing parts tell the caller that the stage failed.
    }
}

std::string StampLine(const std::vector<const char*>& dataFiles) {
    std::string line = "** made from";
    for (const char* f : dataFiles) line += std::string(" ") + f + " " + Fingerprint(f);
    return line + "\n";
}

}  // namespace corvex::stages
