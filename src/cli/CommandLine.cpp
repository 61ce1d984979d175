// Options of corvex-generate, applied to the defaults (or a project file) in the order given.
#include "CommandLine.h"

#include <charconv>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <ostream>
#include <variant>

#include "CorvexVersion.h"
#include "cad/TowerDxf.h"
#include "base/Text.h"
#include "platform/FolderLock.h"
#include "platform/Library.h"
#include "run/DesignWarnings.h"
#include "run/Run.h"
#include "design/DesignBasis.h"
#include "generate/TowerOutline.h"
#include "run/StageRunner.h"
#include "platform/Terminal.h"
#include "project/ProjectFile.h"
#include "record/ChoiceTables.h"
#include "record/FieldText.h"
#include "record/RecordFields.h"
#include "sizes/StandardSizes.h"

namespace corvex {

namespace {

constexpr const char* kUsage = R"(用法: corvex-generate [选项]...

从设计参数的默认值（或 --project 给出的工程文件）出发，生成冷却塔的三个数据文件
Input1.Data、Input2.Data、Input3.Data，然后依次运行 Geom.dll、Force.dll、Assess.dll
生成命令流文件。
选项按给出的顺序作用于设计参数。

选项:
  --project FILE        从工程文件 FILE（.TLV）的设计出发，而不是从默认值出发；无论写在
                        何处，它都最先作用，其余选项再依次作用于它；工程文件中的设计依据
                        取值同样生效
  --save-project FILE   把各选项作用之后的设计（设计参数、各列表的选择和与默认值不同的
                        设计依据取值）保存为工程文件
                        FILE，在生成数据文件之前；被拒绝的设计也照样保存
  --dxf FILE            把塔体尺寸图（立面、平面、标高与直径）导出为 DXF 文件 FILE（单位 m），
                        在生成数据文件之前；设计被拒绝时不写（退出状态 3）。
                        这两个选项的 FILE 须为新文件名或普通文件：管道、设备、文件夹
                        与空文件名被拒绝（退出状态 2）；输出文件夹正由另一次运行使用时
                        两个文件都不写
  --out DIR             数据文件写入的文件夹，阶段库也在此文件夹中运行（默认：当前文件夹）；
                        文件夹不存在时自动创建
  --size AREA           套用淋水面积 AREA (m2) 的标准尺寸，AREA 为 500、750、1000、…、16000
  --set MEMBER=VALUE    按成员名设置一个设计参数，如 --set m_BottomDiameter=30；
                        数值的读法与窗体相同（可带指数，数字后的其余文字忽略）
  --shell-grade G       壳体砼强度等级：C30 C35 C40 C45 C50
  --column-grade G      斜支柱砼强度等级：C30 C35 C40 C45 C50
  --footing-grade G     环基基础砼强度等级：C25 C30 C35 C40 C45
  --terrain A|B|C       地面粗糙度类别
  --shell-steel S       壳体钢筋种类：HPB300 HRB400（默认 HRB400）
  --column-steel S      斜支柱钢筋种类：HPB300 HRB400（默认 HRB400）
  --footing-steel S     环基基础钢筋种类：HPB300 HRB400（默认 HRB400）
  --design-basis FILE   用文件中的“键 = 值”行覆盖设计依据的默认值（工程文件中的设计依据
                        取值此时不再使用）；未知的键、
                        无法读取的数值或超出该项范围的数值使整个文件被拒绝（退出状态 2），
                        不运行任何步骤
  --code-basis CODE     荷载组合所依规范：GB55001-2021（默认：γG 1.3、γQ 1.5）或
                        GB50009-2012（旧规范：γG 1.2、γQ 1.4，另有 1.35G 为主的组合）；
                        它取代工程文件和设计依据文件所选的规范及其系数，只有逐项指定的
                        系数（设计依据文件中写明的行、工程文件中与其规范取值不同的值）
                        仍然有效，并在计算书和 Checks.csv 中注明“用户指定，非 … 取值”
  --discard-previous    不保留上一次运行的文件：新的数据文件写入后将其删除，而不是移入
                        “上次结果”文件夹（该文件夹无法接收这些文件时，不加此选项运行会停止）
  --no-stages           只写数据文件，不运行阶段库
  --solve               阶段库之后在输出文件夹中运行求解器 ccx（Debian 软件包 calculix-ccx），
                        读取结果并写出截面内力文件 ShellForces.csv、ShellElements.csv、
                        ColumnForces.csv、Columns.csv、FoundationForces.csv、
                        FoundationBeamForces.csv、RingBeamForces.csv，并在 Assess.txt 中补充屈曲系数、自振频率和
                        各工况的支座反力；进度逐行写到标准错误输出；然后进行配筋设计，
                        写出 Design.csv、Checks.csv，最后生成计算书 计算书.pdf（无需显示器）
  --solve-timeout SECONDS
                        求解器的时间限制（秒，正整数，至多 604800 即 7 天；默认不限）；
                        超时即终止求解器
  --solver-jobs N       同时运行的求解器进程数（正整数，至多 1024）；默认按处理器数与可用内存决定，
                        静力工况、屈曲、自振频率三个命令流文件并行求解；1 表示像以前一样
                        只用一个进程求解整个 Tower.inp
  --version             显示版本号
  --help                显示本说明

阶段库只按完整路径载入：先在本程序所在的文件夹中查找，再在安装时放置它们的文件夹中查找，
从不在工作文件夹中查找，也不理会 LD_LIBRARY_PATH。求解器 ccx 只在 PATH 中的绝对路径文件夹里
查找（空的和相对的条目被跳过），找到的那个文件就是运行的文件；本程序被终止时求解器随之终止。
--project 与 --design-basis 只读取不超过 1 MB 的普通文件（管道、设备、文件夹被拒绝）。
新的数据文件写入后，上一次运行留下的文件（数据文件、命令流文件、求解结果、配筋结果与计算书）
整体移入输出文件夹中的“上次结果”文件夹，输出文件夹中不会留下另一个设计的文件。

退出状态:
  0  完成
  1  意外的故障（原因见标准错误输出）
  2  用法错误（未知的选项或成员、无法读取的数值、超过 7 天的时间限制、有错的设计依据文件、
     无法读取的工程文件、--dxf 或 --save-project 的文件名为空或不是普通文件）
  3  设计被拒绝（原因见标准错误输出）
  4  文件错误（原有的数据文件或工程文件保持不变；计算书未能生成时，其余结果文件保留；输出文件夹正由另一次运行使用时，不作任何改动）；
     “上次结果”文件夹无法接收上一次运行的文件时（不可写、属于其他用户、其中有同名的文件夹），
     在改动任何文件之前停止，也是 4（可加 --discard-previous 放弃上一次的文件）；
     结果文件、配筋结果或计算书无法写入（如磁盘已满）时也是 4
  5  阶段库缺失、无法载入或缺少入口点
  6  阶段库运行了，但没有生成命令流文件（原因见标准错误输出与 Stages.log）
  7  求解器缺失、报错、超时或被中断，或其结果无法读取（原因见标准错误输出；
     数据文件和命令流文件保持不变）；结果文件不完整（被截断，或缺少命令流文件要求的步骤）
     时也是 7，并指出文件和所缺的内容

示例:
  corvex-generate --out output --size 3000 --set m_TopAngle=7 --terrain C
)";

// The longest time limit of a solve: a week, far beyond the largest tower's few minutes.
constexpr long long kMaxSolveSeconds = 7 * 24 * 3600;
// More solver processes than any machine this runs on has processors are a typing error.
constexpr long long kMaxSolverJobs = 1024;

// The index of `text` in a list of entries.
template <std::size_t N>
std::optional<int> IndexOf(const std::array<const char*, N>& entries, const std::string& text) {
    for (std::size_t i = 0; i < N; ++i)
        if (text == entries[i]) return static_cast<int>(i);
    return std::nullopt;
}

// The option's value, from "--opt=value" or the next argument.
Result<std::string> Value(const std::vector<std::string>& args, std::size_t& i, const std::string& name) {
    const std::string& arg = args[i];
    if (arg.size() > name.size() && arg[name.size()] == '=') return arg.substr(name.size() + 1);
    if (i + 1 < args.size()) return args[++i];
    return Fail("选项 " + name + " 缺少取值");
}

// The value of an option that takes a whole number from 1 to `most`, written as digits alone;
// otherwise a refusal naming the option: `what` is what the value must be ("正整数"),
// `limitUnit` follows the limit in the message (" 秒（7 天）").
Result<long long> WholeNumberOption(const char* option, const std::string& v, long long most, const char* what,
                                    const char* limitUnit) {
    long long value = 0;
    const auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), value);
    const bool digitsOnly = end == v.data() + v.size();
    if ((error == std::errc::result_out_of_range && !v.empty() && v.front() != '-') ||
        (error == std::errc() && digitsOnly && value > most))
        return Fail(std::string(option) + " 的值 “" + text::Shown(v) + "” 超过上限 " + std::to_string(most) + limitUnit);
    if (error != std::errc() || !digitsOnly || value <= 0)
        return Fail(std::string(option) + " 的值 “" + text::Shown(v) + "” 不是" + what);
    return value;
}

bool Matches(const std::string& arg, const char* name) {
    const std::size_t n = std::strlen(name);
    return arg.compare(0, n, name) == 0 && (arg.size() == n || arg[n] == '=');
}

// A member with no field, set from the entry of its list as the form's choice handler does.
template <std::size_t N>
Status SetFromList(const std::array<const char*, N>& entries, std::optional<double> (*valueOf)(int), double& member,
                   const std::string& text, const char* unknown) {
    const std::optional<int> index = IndexOf(entries, text);
    if (!index) return Fail(std::string(unknown) + " “" + text::Shown(text) + "”");
    member = *valueOf(*index);
    return {};
}

// A steel list's entry, kept as its text for the reinforcement design.
Status SetSteel(std::string& selection, const std::string& text, const char* member) {
    if (!IndexOf(kSteelTypes, text))
        return Fail(std::string(member) + "没有钢筋种类 “" + text::Shown(text) + "”（HPB300 或 HRB400）");
    selection = text;
    return {};
}

Status ReadBasis(RunOptions& options, const std::string& path) {
    Result<design::DesignBasis> read = design::ReadDesignBasisFile(path);
    if (!read) return read.failure();
    options.basis = std::move(*read);
    return {};
}

// The year of a load code named on the command line.
std::optional<int> LoadCodeOf(const std::string& name) {
    for (const auto& [text, year] : {std::pair{"GB55001-2021", 2021}, std::pair{"2021", 2021},
                                     std::pair{"GB50009-2012", 2012}, std::pair{"2012", 2012}})
        if (name == text) return year;
    return std::nullopt;
}

// A file an option writes: a new name, or a regular file (a link to one is replaced, never
// written through); a FIFO, a device, a folder or an empty name is refused before anything runs.
Status WritableName(const char* option, const std::string& name) {
    if (name.empty()) return Fail(std::string(option) + " 的文件名为空");
    std::error_code error;
    std::filesystem::file_status status = std::filesystem::symlink_status(name, error);
    if (std::filesystem::is_symlink(status)) status = std::filesystem::status(name, error);
    if (!std::filesystem::exists(status) || std::filesystem::is_regular_file(status)) return {};
    return Fail(std::string(option) + " 的目标 “" + text::Shown(name, text::kShownPathCharacters) + "” 不是普通文件（" +
                (std::filesystem::is_directory(status) ? "是文件夹" : "是管道、设备或套接字") + "），不会写入或替换它");
}

Status SetMember(DesignRecord& record, const std::string& assignment) {
    const std::size_t equals = assignment.find('=');
    const std::string name = assignment.substr(0, equals);
    const RecordField* field = FindRecordField(name);
    if (field == nullptr) return Fail("未知的设计参数成员 “" + text::Shown(name) + "”");
    if (equals == std::string::npos) return Fail("--set " + name + " 缺少 =VALUE");
    const std::string text = assignment.substr(equals + 1);
    if (field->number) {
        const std::optional<double> value = ReadFieldNumber(text);
        if (!value) return Fail(name + " 的值 “" + text::Shown(text) + "” 不是一个数字");
        record.*field->number = *value;
    } else {
        const std::optional<int> value = ReadFieldInteger(text);
        if (!value) return Fail(name + " 的值 “" + text::Shown(text) + "” 不是一个整数");
        record.*field->integer = *value;
    }
    return {};
}

// The options that take a value and set the design or the run, each applied in its turn.
struct ValueOption {
    const char* name;
    Status (*apply)(DesignRecord&, RunOptions&, const std::string&);
};
const ValueOption kValueOptions[] = {
    {"--out",
     [](DesignRecord&, RunOptions& o, const std::string& v) -> Status {
         o.outputDir = v;
         return {};
     }},
    {"--size",
     [](DesignRecord& r, RunOptions& o, const std::string& v) -> Status {
         const auto index = IndexOf(kSprayAreas, v);
         if (!index || !ApplyStandardSize(r, *index)) return Fail("没有淋水面积为 “" + text::Shown(v) + "” 的标准尺寸");
         o.selections.sprayArea = v;
         return {};
     }},
    {"--set", [](DesignRecord& r, RunOptions&, const std::string& v) { return SetMember(r, v); }},
    {"--shell-grade",
     [](DesignRecord& r, RunOptions& o, const std::string& v) -> Status {
         if (Status set = SetFromList(kConcreteGrades, ConcreteGradeModulus, r.m_ShellConcreteE, v, "壳体没有砼强度等级");
             !set)
             return set;
         o.selections.shellGrade = v;
         return {};
     }},
    {"--column-grade",
     [](DesignRecord& r, RunOptions& o, const std::string& v) -> Status {
         if (Status set = SetFromList(kConcreteGrades, ConcreteGradeModulus, r.m_ColumnConcreteE, v, "斜支柱没有砼强度等级");
             !set)
             return set;
         o.selections.columnGrade = v;
         return {};
     }},
    {"--footing-grade",
     [](DesignRecord& r, RunOptions& o, const std::string& v) -> Status {
         if (Status set = SetFromList(kFootingGrades, FootingGradeModulus, r.m_FootingConcreteE, v, "环基基础没有砼强度等级");
             !set)
             return set;
         o.selections.footingGrade = v;
         return {};
     }},
    {"--shell-steel", [](DesignRecord&, RunOptions& o, const std::string& v) { return SetSteel(o.selections.shellSteel, v, "壳体"); }},
    {"--column-steel",
     [](DesignRecord&, RunOptions& o, const std::string& v) { return SetSteel(o.selections.columnSteel, v, "斜支柱"); }},
    {"--footing-steel",
     [](DesignRecord&, RunOptions& o, const std::string& v) { return SetSteel(o.selections.footingSteel, v, "环基基础"); }},
    {"--design-basis", [](DesignRecord&, RunOptions& o, const std::string& v) { return ReadBasis(o, v); }},
    {"--solve-timeout",
     [](DesignRecord&, RunOptions& o, const std::string& v) -> Status {
         const Result<long long> seconds =
             WholeNumberOption("--solve-timeout", v, kMaxSolveSeconds, "正整数秒数", " 秒（7 天）");
         if (!seconds) return seconds.failure();
         o.solveTimeout = std::chrono::seconds(*seconds);
         return {};
     }},
    {"--solver-jobs",
     [](DesignRecord&, RunOptions& o, const std::string& v) -> Status {
         const Result<long long> jobs = WholeNumberOption("--solver-jobs", v, kMaxSolverJobs, "正整数", "");
         if (!jobs) return jobs.failure();
         o.solverJobs = static_cast<int>(*jobs);
         return {};
     }},
    {"--terrain",
     [](DesignRecord& r, RunOptions& o, const std::string& v) -> Status {
         if (Status set = SetFromList(kTerrainClasses, TerrainFactorOf, r.m_TerrainFactor, v,
                                      "地面粗糙度类别只能是 A、B 或 C，而不是");
             !set)
             return set;
         o.selections.terrain = v;
         return {};
     }},
};

// The project's design, list choices and design-basis values, applied before every other option.
Status ApplyProject(CommandLineOptions& o, const std::string& path) {
    const Result<Project> project = LoadProjectFile(path);
    if (!project) return project.failure();
    o.record = project->record;
    o.run.selections = project->selections;
    o.run.projectName = std::filesystem::path(path).stem().string();
    // The project's own design-basis values (a design-basis file given as well starts again
    // from the built-in table).
    Result<design::DesignBasis> basis = design::BasisWithValues(project->basis);
    if (!basis)
        return Fail("工程文件 “" + text::Shown(path, text::kShownPathCharacters) + "” 中的" + basis.error());
    o.run.basis = std::move(*basis);
    return {};
}

}  // namespace

Result<CommandLineOptions> ParseCommandLine(const std::vector<std::string>& args) {
    CommandLineOptions o;

    // The project comes first, wherever it is given; the other options then apply to it.
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--help" || args[i] == "-h") break;
        if (!Matches(args[i], "--project")) continue;
        const Result<std::string> value = Value(args, i, "--project");
        if (!value) return value.failure();
        if (Status applied = ApplyProject(o, *value); !applied) return applied.failure();
    }
    std::optional<int> loadCode;

    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            o.action = CommandLineAction::Help;
            return o;
        }
        if (arg == "--version") {
            o.action = CommandLineAction::Version;
            return o;
        }
        if (arg == "--no-stages") {
            o.run.runStages = false;
            continue;
        }
        if (arg == "--solve") {
            o.run.solve = true;
            continue;
        }
        if (arg == "--discard-previous") {
            o.run.discardPrevious = true;
            continue;
        }
        if (Matches(arg, "--project") || Matches(arg, "--save-project")) {
            const bool save = Matches(arg, "--save-project");
            const Result<std::string> value = Value(args, i, save ? "--save-project" : "--project");
            if (!value) return value.failure();
            if (save) {
                if (Status writable = WritableName("--save-project", *value); !writable) return writable.failure();
                o.saveProject = *value;
                o.run.projectName = std::filesystem::path(*value).stem().string();
            }
            continue;  // a project to read has been applied already
        }
        if (Matches(arg, "--dxf")) {
            const Result<std::string> value = Value(args, i, "--dxf");
            if (!value) return value.failure();
            if (Status writable = WritableName("--dxf", *value); !writable) return writable.failure();
            o.dxfFile = *value;
            continue;
        }
        if (Matches(arg, "--code-basis")) {
            const Result<std::string> value = Value(args, i, "--code-basis");
            if (!value) return value.failure();
            loadCode = LoadCodeOf(*value);
            if (!loadCode)
                return Fail("--code-basis 的值 “" + text::Shown(*value) + "” 应为 GB55001-2021 或 GB50009-2012");
            continue;
        }
        const ValueOption* option = nullptr;
        for (const ValueOption& known : kValueOptions)
            if (option == nullptr && Matches(arg, known.name)) option = &known;
        if (option == nullptr) return Fail("未知的选项 “" + text::Shown(arg) + "”（--help 显示用法）");
        const Result<std::string> value = Value(args, i, option->name);
        if (!value) return value.failure();
        if (Status applied = option->apply(o.record, o.run, *value); !applied) return applied.failure();
    }

    // The code chosen on the command line, over the design-basis file's, whatever their order.
    if (loadCode) {
        design::ApplyLoadCode(o.run.basis, *loadCode);
        for (design::BasisRow& row : o.run.basis.rows)
            if (row.key == "load_code") row.source = "命令行 --code-basis";
    }
    if (o.run.solve && !o.run.runStages) return Fail("--solve 需要阶段库生成的命令流文件，不能与 --no-stages 同用");
    return o;
}

int RunCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                   const ReportStep& report) {
    Result<CommandLineOptions> parsed = ParseCommandLine(args);
    if (!parsed) {
        err << "corvex-generate: " << parsed.error() << "\n";
        return kExitUsage;
    }
    if (parsed->action == CommandLineAction::Help) {
        out << kUsage;
        return kExitDone;
    }
    if (parsed->action == CommandLineAction::Version) {
        out << "corvex-generate " << kVersion << "\n";
        return kExitDone;
    }
    DesignRecord& record = parsed->record;
    RunOptions& options = parsed->run;
    options.libraryDir = platform::ExecutableDir();
    options.createOutputDir = true;

    // The output folder is held before any file is written: a run refused because another run
    // holds it writes nothing, neither the project file nor the drawing.
    Result<platform::FolderLock> lock = platform::FolderLock::Acquire(options.outputDir);
    if (!lock) {
        err << "corvex-generate: " << lock.error() << "\n";
        return kExitFileError;
    }
    options.heldLock = &*lock;
    if (!parsed->saveProject.empty()) {
        if (const Status saved = SaveProjectFile(parsed->saveProject,
                                                 Project{record, options.selections, design::ChangedValues(options.basis)});
            !saved) {
            err << "corvex-generate: " << saved.error() << "\n";
            return kExitFileError;
        }
    }
    if (!parsed->dxfFile.empty()) {
        const Result<TowerOutline> outline = ComputeTowerOutline(record);
        if (!outline) {
            err << "corvex-generate: 设计被拒绝：" << outline.error() << "\n";
            return kExitRefused;
        }
        if (const Status written = cad::WriteTowerDxf(*outline, parsed->dxfFile); !written) {
            err << "corvex-generate: " << written.error() << "\n";
            return kExitFileError;
        }
    }
    // A design the code recommends against is told before the solve, and then solved.
    if (options.solve)
        for (const std::string& warning : DesignWarnings(record, options.basis))
            err << "corvex-generate: 警告：" << warning << "\n";
    // Progress of a solving run on standard error; a terminal shows it in one line, rewritten.
    const bool inPlace = options.solve && &err == &std::cerr && StandardErrorIsTerminal();
    bool lineOpen = false;
    if (options.solve) {
        options.report = report;
        options.cancel = CancelOnInterrupt();
        options.progress = [&](const std::string& line) {
            if (inPlace) {
                err << "\r\x1b[K" << line << std::flush;
                lineOpen = true;
            } else {
                err << line << "\n";
            }
        };
    }

    const RunOutcome outcome = RunTower(record, options);
    if (lineOpen) err << "\n";
    return EndOfRun(outcome, options, out, err);
}

int EndOfRun(const RunOutcome& outcome, const RunOptions& options, std::ostream& out, std::ostream& err) {
    switch (outcome.status) {
        case RunStatus::Done:
        case RunStatus::ReportFailed:
            out << "数据文件已写入 " << text::Shown(options.outputDir.string(), text::kShownPathCharacters) << "\n";
            if (options.runStages) out << kSuccessText << "\n";
            if (!options.solve) return kExitDone;
            out << "求解完成，截面内力已写入 " << text::Shown(options.outputDir.string(), text::kShownPathCharacters)
                << "\n";
            if (outcome.status == RunStatus::ReportFailed) {
                err << "corvex-generate: 计算书未能生成：" << outcome.message << "（其余结果文件已保留）\n";
                return kExitFileError;
            }
            if (!outcome.reportFile.empty())
                out << "计算书已写入 " << text::Shown(outcome.reportFile.string(), text::kShownPathCharacters) << "\n";
            return kExitDone;
        case RunStatus::Refused:
            err << "corvex-generate: 设计被拒绝：" << outcome.message << "\n";
            return kExitRefused;
        case RunStatus::FileError:
            err << "corvex-generate: " << outcome.message << "\n";
            return kExitFileError;
        case RunStatus::StageMissing:
            err << "corvex-generate: " << kStageErrorCaption << "：" << outcome.message << "\n";
            return kExitStageMissing;
        case RunStatus::StageFailed:
            err << "corvex-generate: " << kStageFailedCaption << "：" << outcome.message << "\n";
            return kExitStageFailed;
        case RunStatus::SolverFailed:
            err << "corvex-generate: 求解失败：" << outcome.message
                << "（数据文件和命令流文件保持不变）\n";
            return kExitSolverFailed;
    }
    return kExitFileError;
}

}  // namespace corvex
