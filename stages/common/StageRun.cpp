// The stages' shared plumbing: number text, the log, writing files all-or-nothing and never
// through a link.
#include "StageRun.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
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

namespace {

// Writes a file new under `temporary`: a leftover of an interrupted run, or a link planted there,
// is removed first (the link itself, never what it points to), and the file is opened with the
// C library's exclusive mode ("x": created new or not at all, so never through a link). The
// stages make no system calls of their own; the run flushes what they renamed into place to disk.
Status WriteNewFile(const std::string& temporary, const std::string& text) {
    std::remove(temporary.c_str());
    std::FILE* out = std::fopen(temporary.c_str(), "wbx");
    if (!out) return FileFail("无法创建 " + temporary + ": " + std::error_code(errno, std::generic_category()).message());
    const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size() && std::fflush(out) == 0;
    const int writeError = errno;
    if (std::fclose(out) != 0 || !written) {
        const std::string why = std::error_code(written ? errno : writeError, std::generic_category()).message();
        std::remove(temporary.c_str());
        return FileFail("无法写入 " + temporary + ": " + why);
    }
    return {};
}

}  // namespace

Status CommitFiles(const std::vector<const OutputFile*>& files) {
    namespace fs = std::filesystem;
    std::vector<std::string> written;
    auto cleanUp = [&] {
        std::error_code ec;
        for (const std::string& p : written) fs::remove(p, ec);
    };
    for (const OutputFile* f : files) {
        const std::string tmp = f->name() + ".part";
        if (Status done = WriteNewFile(tmp, f->contents()); !done) {
            cleanUp();
            return done;
        }
        written.push_back(tmp);
    }
    for (const OutputFile* f : files) {
        std::error_code ec;
        fs::rename(f->name() + ".part", f->name(), ec);
        if (ec) {
            const std::string why = "无法把 " + f->name() + ".part 改名为 " + f->name() + ": " + ec.message();
            cleanUp();
            for (const OutputFile* g : files) fs::remove(g->name(), ec);
            return FileFail(why);
        }
    }
    return {};
}

StageLog::StageLog(const char* stage, bool fresh) : stage_(stage) {
    // A later stage adds to the log of the earlier ones; a link in its place is no log of ours.
    std::error_code ec;
    if (!fresh && std::filesystem::symlink_status(kLogFile, ec).type() == std::filesystem::file_type::regular)
        if (std::optional<std::string> earlier = ReadWholeFile(kLogFile)) text_ = std::move(*earlier);
    if (fresh) Replace();
}

// The whole log, replaced at every line like the stage's other files: written new beside it and
// renamed over it, so a link planted in its place is replaced, never written through.
void StageLog::Replace() {
    const std::string temporary = std::string(kLogFile) + ".part";
    if (!WriteNewFile(temporary, text_)) return;  // the log has nowhere to say so
    std::error_code ec;
    std::filesystem::rename(temporary, kLogFile, ec);
    if (ec) std::filesystem::remove(temporary, ec);
}

void StageLog::Write(const std::string& line) {
    text_ += stage_ + ": " + line + '\n';
    Replace();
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
