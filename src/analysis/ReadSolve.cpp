// The solver's output of every deck of a run, read once and checked.
#include "analysis/ReadSolve.h"

#include <cmath>
#include <optional>

#include "base/Text.h"
#include "formats/DeckFiles.h"
#include "formats/LoadCases.h"

namespace corvex {

const FrdBlock* FindBlock(const std::vector<FrdBlock>& blocks, int step, const std::string& name) {
    for (const FrdBlock& block : blocks)
        if (block.analysisType == kFrdStatic && block.step == step && block.name == name) return &block;
    return nullptr;
}

bool Has(const FrdBlock& block, int node) {
    return node > 0 && static_cast<std::size_t>(node) < block.present.size() && block.present[static_cast<std::size_t>(node)];
}

std::vector<CaseSource> StaticSources(const SolveOutput& out) {
    std::vector<CaseSource> sources;
    for (std::size_t k = 0; k < out.statics.size(); ++k)
        sources.push_back({out.statics[k].name, &out.dat.statics[k].shellStresses, &out.Block(out.statics[k], "STRESS"),
                           &out.Block(out.statics[k], "FORC"), out.dat.shellLocalAxes, out.frdName, out.datName});
    return sources;
}

std::vector<const FrdBlock*> ModeBlocks(const std::vector<FrdBlock>& frd, const std::string& name) {
    std::vector<const FrdBlock*> blocks;
    for (const FrdBlock& block : frd)
        if (block.analysisType == kFrdNaturalMode && block.name == name) blocks.push_back(&block);
    return blocks;
}

Result<SolveOutput> ReadSolveOutput(const std::filesystem::path& folder, const std::vector<std::string>& jobs,
                                    const std::function<void(const std::string&)>& report, bool modeShapes) {
    report("读取结果：模型与工况");
    Result<DeckModel> model = ReadDeckModel(folder / kGeomPart);
    if (!model) return model.failure();
    SolveOutput out;
    out.model = std::move(*model);
    // Each deck's steps: the static ones of the deck that has them, the modal steps with the modes
    // they ask for and the deck that asks, and which decks' result files hold static or buckling
    // results.
    std::string staticJob;
    std::optional<DeckStep> buckle, frequency;
    std::string buckleJob, frequencyJob;
    std::vector<std::array<bool, 3>> holds;  // per deck: static steps, a buckling step, a frequency step
    std::vector<std::size_t> printIndex;     // of each static step of out.statics, among its deck's
    for (const std::string& job : jobs) {
        bool statics = false, buckles = false, vibrates = false;
        std::size_t staticCount = 0;
        for (const DeckStep& step : ReadDeckSteps(folder / (job + ".inp"))) {
            vibrates = vibrates || step.kind == StepKind::Frequency;
            buckles = buckles || step.kind == StepKind::Buckle;
            if (step.kind == StepKind::Static && IsAccelerationStep(step.name)) {
                SolveOutput::Acceleration a;
                a.step = step;
                a.job = job;
                a.printIndex = staticCount++;
                out.accelerations.push_back(std::move(a));
                continue;
            }
            statics = statics || step.kind == StepKind::Static;
            if (step.kind == StepKind::Static) ++staticCount;
            if (step.kind == StepKind::Static && (staticJob.empty() || staticJob == job)) {
                staticJob = job;
                out.statics.push_back(step);
                printIndex.push_back(staticCount - 1);
            }
            if (step.kind == StepKind::Buckle) {
                buckle = step;
                buckleJob = job;
            }
            if (step.kind == StepKind::Frequency) {
                frequency = step;
                frequencyJob = job;
            }
        }
        holds.push_back({statics, buckles, vibrates});
    }
    if (out.statics.empty()) return Fail(std::string("命令流文件 ") + kDeckFile + " 中没有静力工况");
    const std::string datName = staticJob + ".dat", frdName = staticJob + ".frd";
    // "第 7 步（线性屈曲分析）": the step's Chinese name, or its key for a step of no known kind.
    auto stepName = [](const DeckStep& step) {
        const char* title = StepTitle(step.name);
        return "第 " + std::to_string(step.number) + " 步（" + (title ? std::string(title) : step.name) + "）";
    };
    // A modal step's results, as many as the deck asked for: fewer are those of a file cut short.
    auto modesMissing = [&](const std::string& file, const DeckStep& step, const char* what, std::size_t found) {
        return Fail("结果文件 " + file + " 中" + stepName(step) + "的" + what + "只有 " + std::to_string(found) +
                    " 个，命令流文件要求 " + std::to_string(step.modes) + " 个");
    };

    // Each deck's printed output once: the static steps' prints, the buckling factors and the
    // frequencies, wherever they are.
    for (const std::string& job : jobs) {
        report("读取结果：" + job + ".dat");
        Result<DatResults> dat = ReadDatFile(folder / (job + ".dat"));
        if (!dat) return dat.failure();
        for (SolveOutput::Acceleration& a : out.accelerations) {
            if (a.job != job) continue;
            if (dat->statics.size() <= a.printIndex)
                return Fail("结果文件 " + job + ".dat 中没有" + stepName(a.step) + "的输出");
            a.print = dat->statics[a.printIndex];
            a.localAxes = dat->shellLocalAxes;
        }
        if (job == staticJob) {
            // Each load case's prints by its place among the deck's static steps; the first one
            // missing ends them (a file cut short).
            for (std::size_t index : printIndex) {
                if (index >= dat->statics.size()) break;
                out.dat.statics.push_back(std::move(dat->statics[index]));
            }
            out.dat.shellLocalAxes = dat->shellLocalAxes;
        }
        out.dat.bucklingFactors.insert(out.dat.bucklingFactors.end(), dat->bucklingFactors.begin(), dat->bucklingFactors.end());
        out.dat.frequencies.insert(out.dat.frequencies.end(), dat->frequencies.begin(), dat->frequencies.end());
        if (!dat->frequencies.empty()) {
            out.dat.modeShellStresses = std::move(dat->modeShellStresses);
            out.modalLocalAxes = dat->shellLocalAxes;
        }
    }
    out.shell = ShellElementTable(out.model);
    if (out.shell.empty()) return Fail("模型中没有壳单元（RINGBEAM、SHELL）");
    for (std::size_t k = 0; k < out.statics.size(); ++k) {
        const std::string name = stepName(out.statics[k]);
        if (out.dat.statics.size() <= k) return Fail("结果文件 " + datName + " 中没有" + name + "的输出");
        for (const ShellElementInfo& info : out.shell)
            if (!out.dat.statics[k].shellStresses.count(info.element))
                return Fail("结果文件 " + datName + " 中缺少" + name + "壳单元 " + std::to_string(info.element) + " 的积分点应力");
    }
    if (modeShapes)
        for (const SolveOutput::Acceleration& a : out.accelerations)
            for (const ShellElementInfo& info : out.shell)
                if (!a.print.shellStresses.count(info.element))
                    return Fail("结果文件 " + a.job + ".dat 中缺少" + stepName(a.step) + "壳单元 " +
                                std::to_string(info.element) + " 的积分点应力");
    if (buckle && out.dat.bucklingFactors.size() != static_cast<std::size_t>(buckle->modes))
        return modesMissing(buckleJob + ".dat", *buckle, "屈曲系数", out.dat.bucklingFactors.size());
    if (frequency && out.dat.frequencies.size() != static_cast<std::size_t>(frequency->modes))
        return modesMissing(frequencyJob + ".dat", *frequency, "自振频率", out.dat.frequencies.size());
    // The result files of the decks with static or buckling steps, each once.
    std::vector<int> staticNumbers;
    for (const DeckStep& step : out.statics) staticNumbers.push_back(step.number);
    for (std::size_t k = 0; k < jobs.size(); ++k) {
        const bool buckles = holds[k][1], vibrates = holds[k][2];
        // The steps whose section forces and reactions are read: the load cases of the static
        // deck and, for the earthquake, this deck's unit accelerations.
        std::vector<int> numbers;
        if (jobs[k] == staticJob) numbers = staticNumbers;
        std::map<int, SolveOutput::Acceleration*> accelerationOf;
        for (SolveOutput::Acceleration& a : out.accelerations)
            if (modeShapes && a.job == jobs[k]) {
                numbers.push_back(a.step.number);
                accelerationOf[a.step.number] = &a;
            }
        // The frequency deck's result file is read for its mode shapes, or only looked through for
        // them (the report draws them): a file cut to fewer modes is refused either way.
        if (numbers.empty() && !buckles && !vibrates) continue;
        report("读取结果：" + jobs[k] + ".frd");
        int naturalModes = 0;
        Result<std::vector<FrdBlock>> frd =
            ReadFrdFile(folder / (jobs[k] + ".frd"),
                        numbers.empty() ? std::vector<std::string>{} : std::vector<std::string>{"STRESS", "FORC"}, numbers,
                        buckles ? std::vector<std::string>{"DISP"} : std::vector<std::string>{}, vibrates && modeShapes,
                        &naturalModes);
        if (!frd) return frd.failure();
        if (vibrates && frequency && naturalModes != frequency->modes)
            return modesMissing(jobs[k] + ".frd", *frequency, "振型", static_cast<std::size_t>(naturalModes));
        for (FrdBlock& block : *frd) {
            const auto a = accelerationOf.find(block.step);
            if (block.analysisType == kFrdStatic && a != accelerationOf.end())
                a->second->blocks.push_back(std::move(block));
            else
                out.frd.push_back(std::move(block));
        }
        for (const auto& [number, a] : accelerationOf)
            for (const char* name : {"STRESS", "FORC"})
                if (!FindBlock(a->blocks, number, name))
                    return Fail("结果文件 " + jobs[k] + ".frd 中缺少" + stepName(a->step) + "的 " + name);
    }
    for (const DeckStep& step : out.statics)
        for (const char* name : {"STRESS", "FORC"})
            if (!FindBlock(out.frd, step.number, name))
                return Fail("结果文件 " + frdName + " 中缺少" + stepName(step) + "的 " + name);
    if (buckle) {
        // Each mode shape, in order, with the factor the printed output gave for it: the part a
        // mode moves most is told from these, so a mode missing would give its part to another.
        std::vector<double> factors;
        for (const FrdBlock& block : out.frd)
            if (block.analysisType == kFrdBuckling && block.value > 0) factors.push_back(block.value);
        if (factors.size() != out.dat.bucklingFactors.size())
            return modesMissing(buckleJob + ".frd", *buckle, "屈曲模态", factors.size());
        for (std::size_t i = 0; i < factors.size(); ++i) {
            const double printed = out.dat.bucklingFactors[i];
            if (!(std::abs(factors[i] - printed) <= 1e-5 * std::abs(printed)))
                return Fail("结果文件 " + buckleJob + ".frd 中第 " + std::to_string(i + 1) + " 个屈曲模态的屈曲系数 " +
                            text::General(factors[i], 7) + " 与 " + buckleJob + ".dat 的 " + text::General(printed, 7) +
                            " 不一致");
        }
    }
    out.datName = datName;
    out.frdName = frdName;
    if (frequency) {
        out.modalDatName = frequencyJob + ".dat";
        out.modalFrdName = frequencyJob + ".frd";
    }
    return out;
}

}  // namespace corvex
