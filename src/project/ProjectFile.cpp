// Writing and reading the project file: one table of keys, one writer, one strict reader.
#include "project/ProjectFile.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <span>
#include <system_error>
#include <vector>

#include "base/Text.h"
#include "platform/FileSet.h"
#include "platform/TextFile.h"
#include "record/ChoiceTables.h"
#include "record/RecordFields.h"
#include "sizes/StandardSizes.h"

namespace corvex {

namespace {

// A file larger than this is not a project file of ours (one is about 1.5 kB).
constexpr std::uintmax_t kMaxProjectBytes = 1 << 20;

// A list's selection: its key, where it is held, the entries it may name.
struct SelectionKey {
    const char* name;
    std::string ListSelections::*member;
    std::span<const char* const> entries;
};

const std::array<SelectionKey, 8> kSelectionKeys = {{
    {"sprayArea", &ListSelections::sprayArea, kSprayAreas},
    {"shellGrade", &ListSelections::shellGrade, kConcreteGrades},
    {"columnGrade", &ListSelections::columnGrade, kConcreteGrades},
    {"footingGrade", &ListSelections::footingGrade, kFootingGrades},
    {"terrain", &ListSelections::terrain, kTerrainClasses},
    {"shellSteel", &ListSelections::shellSteel, kSteelTypes},
    {"columnSteel", &ListSelections::columnSteel, kSteelTypes},
    {"footingSteel", &ListSelections::footingSteel, kSteelTypes},
}};

// The shortest text that reads back to the same double, "-0" and "1e-07" included.
std::string NumberText(double value) { return text::Shortest(value).value_or(text::General(value, 1)); }

std::string IntegerText(int value) {
    std::string text;
    text::AppendInteger(text, value);
    return text;
}

using text::Trim;

// The whole text as a finite number, or nullopt.
std::optional<double> ReadNumber(std::string_view text) {
    double value = 0;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    if (text.empty() || result.ec != std::errc() || result.ptr != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<int> ReadInteger(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    if (text.empty() || result.ec != std::errc() || result.ptr != end) return std::nullopt;
    return value;
}

// Text of the file (a line, a key, a value) in a message: its control characters escaped, a long
// one cut (text::Shown).
std::string Quoted(std::string_view text) { return "“" + text::Shown(text) + "”"; }

std::string QuotedPath(const std::filesystem::path& path) {
    return "“" + text::Shown(path.string(), text::kShownPathCharacters) + "”";
}

}  // namespace

bool Project::operator==(const Project& other) const {
    // Bit for bit, so that -0 and 0 are told apart.
    for (const RecordField& field : RecordFields()) {
        if (field.number) {
            const double a = record.*field.number;
            const double b = other.record.*field.number;
            if (std::memcmp(&a, &b, sizeof a) != 0) return false;
        } else if (record.*field.integer != other.record.*field.integer) {
            return false;
        }
    }
    return basis == other.basis && selections == other.selections;
}

std::string ProjectText(const Project& project) {
    std::string text = std::string(project.basis.empty() ? kProjectHeader : kProjectHeaderWithBasis) + "\n";
    for (const RecordField& field : RecordFields()) {
        text += field.name;
        text += " = ";
        text += field.number ? NumberText(project.record.*field.number)
                             : IntegerText(project.record.*field.integer);
        text += "\n";
    }
    for (const SelectionKey& key : kSelectionKeys) {
        text += key.name;
        text += " = ";
        text += project.selections.*key.member;
        text += "\n";
    }
    if (project.basis.empty()) return text;
    text += kBasisSection;
    text += "\n";
    for (const auto& [key, value] : project.basis) text += key + " = " + value + "\n";
    return text;
}

Result<Project> ReadProjectText(std::string_view text) {
    auto fail = [](int line, const std::string& why) { return Fail("第 " + std::to_string(line) + " 行：" + why); };
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // a byte-order mark
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos)
        return Project{};  // a project just created: the defaults

    const std::span<const RecordField> fields = RecordFields();
    std::vector<bool> seenField(fields.size(), false);
    std::array<bool, kSelectionKeys.size()> seenSelection{};
    Project project;
    bool inBasis = false;  // past the line "[设计依据]"
    int line = 0;
    std::size_t begin = 0;
    while (begin < text.size()) {
        ++line;
        const std::size_t end = text.find('\n', begin);
        if (end == std::string_view::npos)
            return fail(line, "此行没有结束，文件不完整（可能被截断）");
        const std::string_view content = Trim(text.substr(begin, end - begin));
        begin = end + 1;

        if (line == 1) {
            if (content == kProjectHeader || content == kProjectHeaderWithBasis) continue;
            const std::string_view prefix = "Corvex 工程文件 ";
            if (content.substr(0, prefix.size()) == prefix)
                return fail(line, "工程文件的版本" + Quoted(content.substr(prefix.size())) +
                                      "无法读取，本程序读取版本 1 和 2");
            return fail(line, std::string("这不是 Corvex 工程文件（第一行应为") +
                                  Quoted(kProjectHeader) + "）");
        }
        if (content.empty() || content.front() == '#') continue;
        if (content == kBasisSection) {
            if (inBasis) return fail(line, Quoted(content) + "重复出现");
            inBasis = true;
            continue;
        }
        const std::size_t equals = content.find('=');
        if (equals == std::string_view::npos)
            return fail(line, "应为“名称 = 值”，而不是" + Quoted(content));
        const std::string_view key = Trim(content.substr(0, equals));
        const std::string_view value = Trim(content.substr(equals + 1));
        if (inBasis) {
            if (key.empty() || key.find_first_of(" \t") != std::string_view::npos)
                return fail(line, "设计依据的名称" + Quoted(key) + "无法读取");
            for (const auto& given : project.basis)
                if (given.first == key) return fail(line, "设计依据" + Quoted(key) + "重复出现");
            // The value is the design basis's to read (a number or a choice's name); here only
            // that there is one.
            if (value.empty()) return fail(line, "设计依据" + Quoted(key) + "没有值");
            project.basis.emplace_back(std::string(key), std::string(value));
            continue;
        }

        bool known = false;
        for (std::size_t i = 0; i < fields.size() && !known; ++i) {
            const RecordField& field = fields[i];
            if (key != field.name) continue;
            known = true;
            if (seenField[i]) return fail(line, Quoted(key) + "重复出现");
            seenField[i] = true;
            if (field.number) {
                const auto number = ReadNumber(value);
                if (!number) return fail(line, Quoted(key) + "的值" + Quoted(value) + "不是一个数");
                project.record.*field.number = *number;
            } else {
                const auto integer = ReadInteger(value);
                if (!integer) return fail(line, Quoted(key) + "的值" + Quoted(value) + "不是一个整数");
                project.record.*field.integer = *integer;
            }
        }
        for (std::size_t i = 0; i < kSelectionKeys.size() && !known; ++i) {
            const SelectionKey& selection = kSelectionKeys[i];
            if (key != selection.name) continue;
            known = true;
            if (seenSelection[i]) return fail(line, Quoted(key) + "重复出现");
            seenSelection[i] = true;
            bool listed = false;
            for (const char* entry : selection.entries) listed = listed || value == entry;
            if (!listed) return fail(line, Quoted(key) + "的值" + Quoted(value) + "不是该列表中的选项");
            project.selections.*selection.member = std::string(value);
        }
        if (!known) return fail(line, "未知的名称" + Quoted(key));
    }
    if (line == 0) return fail(1, "这不是 Corvex 工程文件（缺少第一行）");
    // A file cut off at a line end lacks its last keys.
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (!seenField[i])
            return fail(line + 1, std::string("文件不完整（可能被截断），缺少") + Quoted(fields[i].name));
    for (std::size_t i = 0; i < kSelectionKeys.size(); ++i)
        if (!seenSelection[i])
            return fail(line + 1,
                        std::string("文件不完整（可能被截断），缺少") + Quoted(kSelectionKeys[i].name));
    return project;
}

Result<Project> LoadProjectFile(const std::filesystem::path& path) {
    const std::string name = QuotedPath(path);
    platform::ReadFailure failure;
    const std::optional<std::string> text = platform::ReadRegularFile(path, kMaxProjectBytes, &failure);
    if (!text) {
        switch (failure.problem) {
            case platform::ReadProblem::Folder:
                return Fail("无法读取工程文件" + name + "：这是一个文件夹");
            case platform::ReadProblem::NotRegular:
                return Fail("无法读取工程文件" + name + "：这不是普通文件（可能是管道或设备）");
            case platform::ReadProblem::TooLarge:
                return Fail("工程文件" + name + "第 1 行：这不是 Corvex 工程文件（文件过大）");
            case platform::ReadProblem::Read:
                return Fail("读取工程文件" + name + "时出错：" + failure.error.message());
            case platform::ReadProblem::Open:
                break;
        }
        return Fail("无法读取工程文件" + name + "：" + failure.error.message());
    }
    Result<Project> project = ReadProjectText(*text);
    if (!project) return Fail("工程文件" + name + project.error());
    return project;
}

Status SaveProjectFile(const std::filesystem::path& path, const Project& project) {
    const std::string name = QuotedPath(path);
    auto fail = [&](const std::string& why) { return FileFail("无法保存工程文件" + name + "：" + why); };
    std::error_code code;
    if (std::filesystem::is_directory(path, code)) return fail("该位置是一个文件夹");

    if (const auto failure = platform::ReplaceFile(path, ProjectText(project)))
        return fail(failure->error.message());
    return {};
}

}  // namespace corvex
