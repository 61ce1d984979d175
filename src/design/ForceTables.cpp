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
    return {std::move(t), ""};
}

}  // namespace corvex::design
