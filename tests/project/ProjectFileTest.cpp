// The project file: every member and selection back exactly, strict refusals, atomic saves.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "platform/FileSet.h"
#include "project/ProjectFile.h"
#include "record/RecordFields.h"

namespace corvex {
namespace {

namespace fs = std::filesystem;

using Design = test::NamedProject;

std::vector<Design> Designs() {
    std::vector<Design> designs = test::DefaultsAndStandardSizes();
    // Values whose shortest text is not their usual spelling, or that a fixed format would lose.
    Project odd;
    odd.record.m_BottomDiameter = 1e-7;
    odd.record.m_ThroatDiameter = -0.0;
    odd.record.m_BottomAngle = 17.744;
    odd.record.m_TopAngle = 0.1 + 0.2;
    odd.record.m_SoilModulusV = std::numeric_limits<double>::max();
    odd.record.m_SoilModulusH = std::numeric_limits<double>::denorm_min();
    odd.record.m_MinTemperature = -1.0 / 3.0;
    odd.record.m_StationCount = -2147483647 - 1;
    odd.record.m_ShellCover = 2147483647;
    odd.selections = {"16000", "C50", "C45", "C45", "C", "HPB300", "HPB300", "HPB300"};
    designs.push_back({"odd values", odd});
    Project basis;
    basis.record.m_TopAngle = 7;
    basis.basis = {{"crack_limit", "0.25"}, {"load_code", "2012"}, {"gamma_0", "0.30000000000000004"}, {"seismic_intensity", "7(0.15g)"}};
    designs.push_back({"design-basis values", basis});
    return designs;
}

TEST(ProjectFile, EveryMemberAndSelectionRoundTripsExactly) {
    const test::ScratchDir dir;
    for (const Design& design : Designs()) {
        SCOPED_TRACE(design.name);
        const auto read = ReadProjectText(ProjectText(design.project));
        ASSERT_TRUE(read) << read.error();
        EXPECT_TRUE(*read == design.project);

        const fs::path file = dir / "计算参数备份.TLV";
        ASSERT_TRUE(SaveProjectFile(file, design.project));
        const auto loaded = LoadProjectFile(file);
        ASSERT_TRUE(loaded) << loaded.error();
        EXPECT_TRUE(*loaded == design.project);
    }
}

TEST(ProjectFile, TextIsTheHeaderThenOneKeyPerLine) {
    Project p;
    p.record.m_ThroatDiameter = -0.0;
    p.record.m_BottomDiameter = 1e-7;
    const std::string text = ProjectText(p);
    EXPECT_EQ(text.substr(0, text.find('\n')), "Corvex 工程文件 1");
    EXPECT_NE(text.find("\nm_BottomDiameter = 1e-07\n"), std::string::npos);
    EXPECT_NE(text.find("\nm_ThroatDiameter = -0\n"), std::string::npos);
    EXPECT_NE(text.find("\nm_BottomAngle = 17.744\n"), std::string::npos);
    EXPECT_NE(text.find("\nm_StationCount = 3\n"), std::string::npos);
    EXPECT_NE(text.find("\nsprayArea = 500\n"), std::string::npos);
    EXPECT_NE(text.find("\nfootingSteel = HRB400\n"), std::string::npos);
    // One line per member and selection, after the header.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'),
              static_cast<long>(1 + RecordFields().size() + 8));
}

// The design-basis values come after the lists under their own line, and only then is the
// header version 2: a project without them is the same text as before they existed.
TEST(ProjectFile, DesignBasisValuesFollowTheirSection) {
    Project p;
    const std::string plain = ProjectText(p);
    EXPECT_EQ(plain.find(kBasisSection), std::string::npos);
    p.basis = {{"crack_limit", "0.25"}, {"gamma_G", "1.2"}};
    const std::string text = ProjectText(p);
    EXPECT_EQ(text.substr(0, text.find('\n')), "Corvex 工程文件 2");
    EXPECT_EQ(text.substr(text.find('\n')), plain.substr(plain.find('\n')) + "[设计依据]\ncrack_limit = 0.25\ngamma_G = 1.2\n");
}

TEST(ProjectFile, EmptyFileIsTheDefaults) {
    for (const char* text : {"", "\n", "  \r\n\n"}) {
        const auto read = ReadProjectText(text);
        ASSERT_TRUE(read);
        EXPECT_TRUE(*read == Project{});
    }
}

TEST(ProjectFile, CommentsBlankLinesAndWindowsLineEndsAreRead) {
    std::string text = ProjectText(Project{});
    std::string crlf;
    for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    crlf.insert(crlf.find("\r\n") + 2, "# 备注\r\n\r\n");
    const auto read = ReadProjectText("\xEF\xBB\xBF" + crlf);
    ASSERT_TRUE(read);
    EXPECT_TRUE(*read == Project{});
}

struct Refusal {
    const char* name;
    std::string text;
    int line;
    const char* says;
};

std::string Replace(std::string text, const std::string& from, const std::string& to) {
    return text.replace(text.find(from), from.size(), to);
}

TEST(ProjectFile, RefusalsNameTheLine) {
    const std::string good = ProjectText(Project{});
    const int lines = static_cast<int>(std::count(good.begin(), good.end(), '\n'));
    const std::vector<Refusal> refusals = {
        {"wrong first line", "m_BottomDiameter = 28.7\n", 1, "不是 Corvex 工程文件"},
        {"a later version", Replace(good, "工程文件 1", "工程文件 3"), 1, "版本"},
        {"basis value missing", good + "[设计依据]\ncrack_limit =\n", lines + 2, "“crack_limit”没有值"},
        {"basis key twice", good + "[设计依据]\ncrack_limit = 0.2\ncrack_limit = 0.3\n", lines + 3, "重复出现"},
        {"basis key with a blank", good + "[设计依据]\ncrack limit = 0.2\n", lines + 2, "无法读取"},
        {"basis section twice", good + "[设计依据]\n[设计依据]\n", lines + 2, "重复出现"},
        {"unknown key", Replace(good, "m_TopAngle", "m_TopAngel"), 7, "未知的名称“m_TopAngel”"},
        {"unreadable number", Replace(good, "m_TopAngle = 6", "m_TopAngle = 6x"), 7, "“6x”不是一个数"},
        {"number that is not finite", Replace(good, "m_TopAngle = 6", "m_TopAngle = inf"), 7, "不是一个数"},
        {"empty value", Replace(good, "m_TopAngle = 6", "m_TopAngle ="), 7, "不是一个数"},
        {"fraction for an integer", Replace(good, "m_StationCount = 3", "m_StationCount = 3.5"), 29,
         "不是一个整数"},
        {"entry not in its list", Replace(good, "terrain = B", "terrain = D"), lines - 3,
         "不是该列表中的选项"},
        {"line without a value", Replace(good, "m_TopAngle = 6", "m_TopAngle 6"), 7, "名称 = 值"},
        {"key twice", good + "m_TopAngle = 7\n", lines + 1, "重复出现"},
        {"truncated inside a line", good.substr(0, good.find("m_TopAngle = 6") + 12), 7, "截断"},
        {"truncated at a line end", good.substr(0, good.find("m_TopAngle")), 7, "缺少“m_TopAngle”"},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.name);
        const auto read = ReadProjectText(r.text);
        EXPECT_FALSE(read);
        EXPECT_EQ(read.error().rfind("第 " + std::to_string(r.line) + " 行：", 0), 0u) << read.error();
        EXPECT_NE(read.error().find(r.says), std::string::npos) << read.error();
    }
}

TEST(ProjectFile, LoadMessageNamesTheFileAndTheLine) {
    const test::ScratchDir dir;
    const fs::path file = dir / "a.TLV";
    test::WriteFile(file, Replace(ProjectText(Project{}), "m_TopAngle", "m_Nothing"));
    const auto refused = LoadProjectFile(file);
    EXPECT_FALSE(refused);
    EXPECT_NE(refused.error().find(file.string()), std::string::npos) << refused.error();
    EXPECT_NE(refused.error().find("第 7 行"), std::string::npos) << refused.error();

    const auto missing = LoadProjectFile(dir / "missing.TLV");
    EXPECT_FALSE(missing);
    EXPECT_NE(missing.error().find("missing.TLV"), std::string::npos) << missing.error();
    const auto folder = LoadProjectFile(dir.path());
    EXPECT_FALSE(folder);
    EXPECT_NE(folder.error().find("文件夹"), std::string::npos) << folder.error();
}

// Neither a FIFO nor a device is waited on or read, a read that fails is not taken for an empty
// project (the defaults), and a file beyond the bound is refused before it is read.
TEST(ProjectFile, OnlyAPlainFileOfBoundedSizeIsRead) {
    const test::ScratchDir dir;
    for (const test::HostileFile& file : test::HostileFiles(dir.path())) {
        SCOPED_TRACE(file.name);
        const auto read = LoadProjectFile(file.path);
        EXPECT_FALSE(read);
        EXPECT_NE(read.error().find(file.path.string()), std::string::npos) << read.error();
        EXPECT_NE(read.error().find(file.says), std::string::npos) << read.error();
    }
}

// A line of the file reaches the message with its control characters escaped and cut to a
// length a terminal or a message box can show.
TEST(ProjectFile, TextOfTheFileIsShownEscapedAndCut) {
    const std::string good = ProjectText(Project{});
    const struct {
        const char* name;
        std::string text;
        const char* shows;
    } cases[] = {
        {"escape in a key", Replace(good, "m_TopAngle", "m_\x1b[2Jx"), "未知的名称“m_\\x1b[2Jx”"},
        {"escape in a value", Replace(good, "m_TopAngle = 6", "m_TopAngle = 6\x07"), "“6\\x07”不是一个数"},
        {"long line", Replace(good, "m_TopAngle = 6", std::string(100000, 'k')),
         "“kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk…”"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto read = ReadProjectText(c.text);
        EXPECT_FALSE(read);
        EXPECT_NE(read.error().find(c.shows), std::string::npos) << read.error();
        EXPECT_EQ(read.error().find('\x1b'), std::string::npos);
        EXPECT_LT(read.error().size(), 400u);
    }
}

TEST(ProjectFile, FailedSaveSaysWhyAndLeavesThePreviousFile) {
    const test::ScratchDir dir;
    Project changed;
    changed.record.m_TowerHeight = 55;

    // The target is a folder (a fault that holds for every user, root included).
    fs::create_directory(dir / "folder.TLV");
    Status failure = SaveProjectFile(dir / "folder.TLV", changed);
    ASSERT_FALSE(failure);
    EXPECT_TRUE(failure.fileError());
    EXPECT_NE(failure.error().find("folder.TLV"), std::string::npos) << failure.error();
    EXPECT_TRUE(fs::is_directory(dir / "folder.TLV"));
    EXPECT_TRUE(fs::is_empty(dir / "folder.TLV"));

    // The folder does not exist.
    failure = SaveProjectFile(dir / "none" / "p.TLV", changed);
    ASSERT_FALSE(failure);
    EXPECT_NE(failure.error().find("p.TLV"), std::string::npos) << failure.error();

    // A folder without write permission; root writes there all the same, so only for others.
    if (::geteuid() != 0) {
        const fs::path locked = dir / "locked";
        fs::create_directory(locked);
        ASSERT_TRUE(SaveProjectFile(locked / "p.TLV", Project{}));
        const std::string before = test::ReadFile(locked / "p.TLV");
        fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
        failure = SaveProjectFile(locked / "p.TLV", changed);
        fs::permissions(locked, fs::perms::owner_all);
        ASSERT_FALSE(failure);
        EXPECT_EQ(test::ReadFile(locked / "p.TLV"), before);
    }
    // Nothing but the folders is left behind: no temporary file.
    std::size_t entries = 0;
    for (const auto& entry : fs::directory_iterator(dir.path())) {
        (void)entry;
        ++entries;
    }
    EXPECT_EQ(entries, ::geteuid() != 0 ? 2u : 1u);
}

// The last step, the rename over the previous file, fails (as root cannot be refused by
// permissions, the failure is injected): the reason is told, the previous project is whole, and
// no temporary file is left beside it. A save that succeeds keeps the file's permissions.
TEST(ProjectFile, AFailedRenameKeepsThePreviousProjectWhole) {
    const test::ScratchDir dir;
    const fs::path file = dir / "p.TLV";
    Project before;
    before.record.m_TowerHeight = 41;
    ASSERT_TRUE(SaveProjectFile(file, before));
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    Project changed;
    changed.record.m_TowerHeight = 55;
    platform::SetRenameFault([](const fs::path&) { return std::make_error_code(std::errc::io_error); });
    const auto failure = SaveProjectFile(file, changed);
    platform::SetRenameFault(nullptr);
    ASSERT_FALSE(failure);
    EXPECT_NE(failure.error().find("p.TLV"), std::string::npos) << failure.error();
    EXPECT_EQ(test::ReadFile(file), ProjectText(before));
    EXPECT_EQ(test::Snapshot(dir.path()).size(), 1u);

    ASSERT_TRUE(SaveProjectFile(file, changed));
    EXPECT_EQ(test::ReadFile(file), ProjectText(changed));
    EXPECT_EQ(fs::status(file).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(test::Snapshot(dir.path()).size(), 1u);
}

TEST(ProjectFile, SaveReplacesTheWholeFile) {
    const test::ScratchDir dir;
    const fs::path file = dir / "p.TLV";
    test::WriteFile(file, std::string(5000, 'x'));
    Project p;
    p.record.m_TowerHeight = 55;
    ASSERT_TRUE(SaveProjectFile(file, p));
    EXPECT_EQ(test::ReadFile(file), ProjectText(p));
}

}  // namespace
}  // namespace corvex
