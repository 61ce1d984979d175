// Result files cut short or lacking a step the deck asked for, made from the default tower solved
// once per run: each is refused, naming the file and what is missing, and no result file is
// written from it; through the batch tool the run ends with exit 7.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "formats/ResultFiles.h"
#include "analysis/Results.h"

namespace corvex {
namespace {

namespace fs = std::filesystem;

const fs::path kSolved = fs::path(CORVEX_SOLVED_DIR) / "Default";

// The decks the default tower was solved as, side by side; what WriteResultFiles reads of them
// (the frequency deck's .frd only looked through for its modes: the tower is solved without the
// earthquake), and Assess.txt, which it completes.
const std::vector<std::string> kJobs = {"Tower_Static", "Tower_Buckle", "Tower_Freq"};
constexpr const char* kInputs[] = {"Tower_Geom.inp",   "Tower.inp",        "Tower_Static.inp", "Tower_Buckle.inp",
                                   "Tower_Freq.inp",   "Tower_Static.dat", "Tower_Static.frd", "Tower_Buckle.dat",
                                   "Tower_Buckle.frd", "Tower_Freq.dat",   "Tower_Freq.frd",   "Assess.txt"};

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find('\n', at);
        lines.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end + 1 - at));
        at = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
}

std::string JoinLines(const std::vector<std::string>& lines, std::size_t from, std::size_t to) {
    std::string text;
    for (std::size_t i = from; i < to && i < lines.size(); ++i) text += lines[i];
    return text;
}

// The type of a result block's header line "  100CL …" (columns 57-58), or -1 for another line.
int HeaderType(const std::string& line) {
    if (line.size() < 58 || line.compare(2, 4, "100C") != 0) return -1;
    return std::stoi(line.substr(56, 2));
}

// The result file without the last buckling mode's blocks: from the step line before its first
// block to the step line before the first natural mode's, or to the end line where the file holds
// no natural modes. Its end line stays.
std::string WithoutLastBucklingMode(const std::string& frd) {
    const std::vector<std::string> lines = SplitLines(frd);
    std::size_t lastModeStart = 0, firstNatural = 0;
    std::string lastValue;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const int type = HeaderType(lines[i]);
        if (type == 4 && lines[i].substr(12, 12) != lastValue) {
            lastValue = lines[i].substr(12, 12);
            lastModeStart = i - 1;  // its "1PSTEP" line
        }
        if (type == 2 && firstNatural == 0) firstNatural = i - 1;
        if (firstNatural == 0 && lines[i].rfind(" 9999", 0) == 0) firstNatural = i;
    }
    EXPECT_GT(lastModeStart, 0u);
    EXPECT_GT(firstNatural, lastModeStart);
    return JoinLines(lines, 0, lastModeStart) + JoinLines(lines, firstNatural, lines.size());
}

// The result file with its first `kept` natural modes only (one displacement block each): from the
// step line before the next mode's block to the end line, which stays.
std::string WithNaturalModes(const std::string& frd, int kept) {
    const std::vector<std::string> lines = SplitLines(frd);
    int modes = 0;
    std::size_t cut = 0, end = 0;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (HeaderType(lines[i]) == 2 && modes++ == kept) cut = i - 1;  // its "1PSTEP" line
        if (lines[i].rfind(" 9999", 0) == 0) end = i;
    }
    EXPECT_GT(cut, 0u);
    EXPECT_GT(end, cut);
    return JoinLines(lines, 0, cut) + JoinLines(lines, end, lines.size());
}

// A printed output without the lines from the first one holding `from` on, or without that line only.
std::string CutAt(const std::string& text, const std::string& from, bool lineOnly) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    const std::size_t begin = text.rfind('\n', at) + 1;
    if (!lineOnly) return text.substr(0, begin);
    return text.substr(0, begin) + text.substr(text.find('\n', at) + 1);
}

struct CutCase {
    const char* name;
    const char* file;  // the file that is cut
    std::function<std::string(const std::string&)> cut;
    std::vector<const char*> reasons;  // each in the message
};

void PrintTo(const CutCase& c, std::ostream* os) { *os << c.name; }

std::vector<CutCase> CutCases() {
    return {
        {"FrdCutTo40Percent", "Tower_Static.frd", [](const std::string& t) { return t.substr(0, t.size() * 4 / 10); },
         {"Tower_Static.frd", "不完整", "没有结束"}},
        {"FrdWithoutItsEndLine", "Tower_Static.frd",
         [](const std::string& t) { return t.substr(0, t.rfind(" 9999")); }, {"Tower_Static.frd", "不完整", "9999"}},
        {"FrdWithoutTheLastBucklingMode", "Tower_Buckle.frd", WithoutLastBucklingMode,
         {"Tower_Buckle.frd", "第 1 步（线性屈曲分析）", "屈曲模态只有 4 个", "要求 5 个"}},
        {"DatWithoutTheLastBucklingFactor", "Tower_Buckle.dat",
         [](const std::string& t) { return CutAt(t, "      5   0.", true); },
         {"Tower_Buckle.dat", "第 1 步（线性屈曲分析）", "屈曲系数只有 4 个", "要求 5 个"}},
        {"DatCutInTheFrequencies", "Tower_Freq.dat",
         [](const std::string& t) { return CutAt(t, "      7   0.5", false); },
         {"Tower_Freq.dat", "第 1 步（自振频率分析）", "自振频率只有 6 个", "要求 10 个"}},
        // The modes' result file with its blocks closed and its end line kept: the report would
        // draw no mode and tabulate no participation from it.
        {"FrdWithFiveOfTheTenModes", "Tower_Freq.frd", [](const std::string& t) { return WithNaturalModes(t, 5); },
         {"Tower_Freq.frd", "第 1 步（自振频率分析）", "振型只有 5 个", "要求 10 个"}},
        {"FrdWithNoMode", "Tower_Freq.frd", [](const std::string& t) { return WithNaturalModes(t, 0); },
         {"Tower_Freq.frd", "振型只有 0 个", "要求 10 个"}},
        // The last mode's line cut after its frequency, before the imaginary part.
        {"DatCutInsideTheLastFrequency", "Tower_Freq.dat",
         [](const std::string& t) {
             // The mode number in seven columns, then three numbers of sixteen: the eigenvalue,
             // the circular frequency and the frequency in cycles per time; the cut takes the
             // first table's last line to its third number.
             const std::size_t last = t.find("\n     10   ");
             EXPECT_NE(last, std::string::npos);
             return t.substr(0, last + 1 + 7 + 3 * 16);
         },
         {"Tower_Freq.dat", "无法读取自振频率"}},
    };
}

class CutResults : public ::testing::TestWithParam<CutCase> {};

// The whole files are read (the cases below start from them), and Assess.txt names the part of
// every mode; a cut file is refused and writes no result file.
TEST(CutResults, WholeFilesAreRead) {
    test::ScratchDir dir;
    for (const char* name : kInputs) fs::copy_file(kSolved / name, dir / name);
    const Status written = WriteResultFiles(dir.path(), kJobs, {});
    ASSERT_TRUE(written) << written.error();
    const Result<AssessValues> assess = ReadAssess(dir / "Assess.txt");
    ASSERT_TRUE(assess) << assess.error();
    EXPECT_TRUE(assess->Number("buckling_factor_5"));
    EXPECT_TRUE(assess->values.count("buckling_mode_5_part"));
    EXPECT_TRUE(assess->Number("frequency_10"));
}

TEST_P(CutResults, AreRefusedNamingTheFileAndWhatIsMissing) {
    const CutCase& c = GetParam();
    test::ScratchDir dir;
    for (const char* name : kInputs) fs::copy_file(kSolved / name, dir / name);
    test::WriteFile(dir / c.file, c.cut(test::ReadFile(kSolved / c.file)));
    const std::string assessBefore = test::ReadFile(dir / "Assess.txt");

    const Status written = WriteResultFiles(dir.path(), kJobs, {});
    ASSERT_FALSE(written);
    for (const char* reason : c.reasons) EXPECT_NE(written.error().find(reason), std::string::npos) << written.error();
    for (const char* file : {kShellForcesFile, kShellElementsFile, kColumnForcesFile, kFoundationForcesFile})
        EXPECT_FALSE(fs::exists(dir / file)) << file;
    EXPECT_EQ(test::ReadFile(dir / "Assess.txt"), assessBefore);
}

INSTANTIATE_TEST_SUITE_P(Default, CutResults, ::testing::ValuesIn(CutCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// A solver that leaves the static deck's result file cut to 40% (the others whole): the batch
// tool's run ends with exit 7 and names the file, and no design or report is written from it.
TEST(CutResults, EndTheBatchRunWithExitSeven) {
    test::ScratchDir bin, results, out, logs;
    for (const std::string& job : kJobs)
        for (const char* extension : {".dat", ".frd"}) fs::copy_file(kSolved / (job + extension), results / (job + extension));
    test::WriteFile(results / "Tower_Static.frd",
                    test::ReadFile(kSolved / "Tower_Static.frd").substr(0, fs::file_size(kSolved / "Tower_Static.frd") * 4 / 10));
    // ccx -i <job>: the job's printed output and result file.
    test::WriteFile(bin / "ccx", "#!/bin/sh\ncp '" + results.path().string() + "/'\"$2\".dat '" + results.path().string() +
                                     "/'\"$2\".frd .\necho ' Job finished'\n");
    fs::permissions(bin / "ccx", fs::perms::owner_all);
    const std::string command = "PATH='" + bin.path().string() + ":/usr/bin:/bin' '" CORVEX_GENERATE_TOOL
                                "' --solve --solver-jobs 3 --out '" +
                                out.path().string() + "' > '" + (logs / "out").string() + "' 2> '" +
                                (logs / "err").string() + "'";
    const int raw = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    const std::string err = test::ReadFile(logs / "err");
    EXPECT_EQ(WEXITSTATUS(raw), 7) << err;
    EXPECT_NE(err.find("Tower_Static.frd"), std::string::npos) << err;
    EXPECT_NE(err.find("不完整"), std::string::npos) << err;
    for (const char* file : {kShellForcesFile, "Design.csv", "Checks.csv", "计算书.pdf"})
        EXPECT_FALSE(fs::exists(out / file)) << file;
}

// A disk that fills while the design is written (a file-size limit between the largest file the
// run writes before Design.csv and Design.csv itself, with the signal it raises ignored): a file
// error, exit 4 naming Design.csv, not the solver's 7; no Design.csv, no report.
TEST(CutResults, AFullDiskWhileWritingTheDesignIsAFileError) {
    test::ScratchDir bin, out, logs;
    // ccx -i <job>: links to the job's printed output and result file, so that only the run's own
    // files count against the limit.
    test::WriteFile(bin / "ccx", "#!/bin/sh\nln -s '" + kSolved.string() + "/'\"$2\".dat '" + kSolved.string() +
                                     "/'\"$2\".frd .\necho ' Job finished'\n");
    fs::permissions(bin / "ccx", fs::perms::owner_all);
    const std::uintmax_t limit = fs::file_size(kSolved / "Design.csv") - 1;
    for (const char* before : {"Tower_Geom.inp", "ShellForces.csv", "ShellElements.csv", "RingBeamForces.csv",
                               "FoundationForces.csv", "Assess.txt"})
        ASSERT_LT(fs::file_size(kSolved / before), limit) << before << ": the limit would stop the run before the design";
    const std::string command = "PATH='" + bin.path().string() + ":/usr/bin:/bin' '" CORVEX_GENERATE_TOOL
                                "' --solve --solver-jobs 3 --out '" +
                                out.path().string() + "' > '" + (logs / "out").string() + "' 2> '" +
                                (logs / "err").string() + "'";
    const pid_t child = ::fork();
    if (child == 0) {
        const rlimit size{limit, limit};
        ::setrlimit(RLIMIT_FSIZE, &size);
        ::signal(SIGXFSZ, SIG_IGN);
        ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int raw = 0;
    ASSERT_EQ(::waitpid(child, &raw, 0), child);
    ASSERT_TRUE(WIFEXITED(raw));
    const std::string err = test::ReadFile(logs / "err");
    EXPECT_EQ(WEXITSTATUS(raw), 4) << err;
    EXPECT_NE(err.find("Design.csv"), std::string::npos) << err;
    EXPECT_TRUE(fs::exists(out / kShellForcesFile));
    for (const char* file : {"Design.csv", "Checks.csv", "计算书.pdf"}) EXPECT_FALSE(fs::exists(out / file)) << file;
    for (const auto& entry : fs::directory_iterator(out.path()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
}

}  // namespace
}  // namespace corvex
