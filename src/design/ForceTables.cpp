// The solver's result files as the design reads them: the cases it knows, forces by element.
#include "design/ForceTables.h"

#include <cmath>

#include "analysis/ResultFiles.h"

namespace corvex::design {

int CaseIndex(const std::string& name) {
    for (int i = 0; i < kCaseCount; ++i)
        if (name == kCaseNames[i]) return i;
    return -1;
}

ForceTablesRead ReadForceTables(const std::filesystem::path& dir) {
    SolveResultsRead read = ReadSolveResults(dir);
    if (!read.results) return {std::nullopt, read.error};
    const SolveResults& r = *read.results;
    ForceTables t;
    for (const ShellElementRow& e : r.shellElements)
        t.shell.push_back({e.element, e.row, e.z, e.theta, e.r, e.thickness, e.slopeDeg});
    for (const ShellForceRow& s : r.shellForces) {
        const int k = CaseIndex(s.loadCase);
        if (k < 0) continue;  // a case the design does not combine
        t.shellForces[s.element][k] = {s.nPhi, s.nTheta, s.nPhiTheta, s.mPhi, s.mTheta};
        t.hasCase[k] = true;
    }
    for (const ColumnRow& c : r.columns) t.columns.push_back({c.column, c.pair, c.length, c.diameter});
    for (const ColumnForceRow& c : r.columnForces)
        if (const int k = CaseIndex(c.loadCase); k >= 0)
            t.columnForces[c.column][k][c.end] = {c.n, c.v2, c.v3, c.m2, c.m3, c.t};
    for (const FoundationBeamForceRow& f : r.foundationBeamForces)
        if (const int k = CaseIndex(f.loadCase); k >= 0) {
            t.foundationTheta[f.element] = f.theta;
            t.foundationForces[f.element][k] = {f.n, f.v2, f.v3, f.m2, f.m3, f.t};
        }
    for (const FoundationForceRow& f : r.foundationForces)
        if (const int k = CaseIndex(f.loadCase); k >= 0) {
            t.soilNodeTheta[f.node] = f.theta;
            t.soilPressure[f.node][k] = f.p;
        }
    t.assess = r.assess;
    if (t.shell.empty()) return {std::nullopt, "文件“ShellElements.csv”中没有壳体单元"};
    if (!t.hasCase[0]) return {std::nullopt, "文件“ShellForces.csv”中没有自重工况 selfweight"};

    // Every element, column, foundation element and soil node has every case the shell has: a
    // table cut short at a line's end reads well line by line, yet would leave members undesigned.
    auto missing = [](const char* file, const char* what, int id, int k) {
        return "结果文件 " + std::string(file) + " 中缺少" + what + " " + std::to_string(id) + " 的工况 " +
               kCaseNames[k] + "（文件不完整）";
    };
    for (int k = 0; k < kCaseCount; ++k) {
        if (!t.hasCase[k]) continue;
        for (const ShellElement& e : t.shell) {
            const auto f = t.shellForces.find(e.element);
            if (f == t.shellForces.end() || !f->second.count(k))
                return {std::nullopt, missing("ShellForces.csv", "单元", e.element, k)};
        }
        for (const ColumnInfo& c : t.columns) {
            const auto f = t.columnForces.find(c.column);
            if (f == t.columnForces.end() || !f->second.count(k) || f->second.at(k).size() != 2)
                return {std::nullopt, missing("ColumnForces.csv", "斜支柱", c.column, k)};
        }
        for (const auto& [element, byCase] : t.foundationForces)
            if (!byCase.count(k)) return {std::nullopt, missing("FoundationBeamForces.csv", "环基单元", element, k)};
        for (const auto& [node, byCase] : t.soilPressure)
            if (!byCase.count(k)) return {std::nullopt, missing("FoundationForces.csv", "环基节点", node, k)};
    }
    return {std::move(t), ""};
}

}  // namespace corvex::design
