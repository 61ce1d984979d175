// The solver's result files as the design reads them: the cases it knows, forces by element.
#include "design/ForceTables.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "base/Angles.h"
#include "formats/ResultFiles.h"

namespace corvex::design {

namespace {


const SeismicCaseInfo* FindSeismicCase(const std::string& key) {
    for (const SeismicCaseInfo& c : kSeismicCases)
        if (key == c.key) return &c;
    return nullptr;
}

// The earthquake's values are magnitudes: a negative one is no response spectrum's result.
bool NonNegative(std::initializer_list<double> values) {
    for (double v : values)
        if (v < 0) return false;
    return true;
}

}  // namespace

Result<ForceTables> ReadForceTables(const std::filesystem::path& dir) {
    Result<SolveResults> read = ReadSolveResults(dir);
    if (!read) return read.failure();
    const SolveResults& r = *read;
    ForceTables t;
    for (const ShellElementRow& e : r.shellElements)
        t.shell.push_back({e.element, e.row, e.z, e.theta, e.r, e.thickness, e.slopeDeg});
    auto negative = [](const char* file, const char* what, int id, const SeismicCaseInfo& k) {
        return Fail("结果文件 " + std::string(file) + " 中" + what + " " + std::to_string(id) + " 的工况 " + k.key +
                    " 有负值：地震作用应为非负的幅值");
    };
    for (const ShellForceRow& s : r.shellForces) {
        if (const SeismicCaseInfo* e = FindSeismicCase(s.loadCase)) {
            if (!NonNegative({s.nPhi, s.nTheta, s.nPhiTheta, s.mPhi, s.mTheta, s.mPhiTheta}))
                return negative(kShellForcesFile, "单元", s.element, *e);
            t.shellSeismic[s.element][e->id] = {s.nPhi, s.nTheta, s.nPhiTheta, s.mPhi, s.mTheta, s.mPhiTheta};
            t.hasSeismic[Index(e->id)] = true;
        }
        const LoadCaseInfo* k = FindLoadCase(s.loadCase);
        if (!k) continue;  // a case the design does not combine
        t.shellForces[s.element][k->id] = {s.nPhi, s.nTheta, s.nPhiTheta, s.mPhi, s.mTheta, s.mPhiTheta};
    }
    t.hasCase = SolvedCases(r.shellForces);
    for (const ColumnRow& c : r.columns)
        t.columns.push_back({c.column, c.pair, c.length, c.diameter, c.thetaTop, c.thetaFoot});
    for (const ColumnForceRow& c : r.columnForces) {
        if (const SeismicCaseInfo* e = FindSeismicCase(c.loadCase)) {
            if (!NonNegative({c.n, c.v2, c.v3, c.m2, c.m3, c.t})) return negative(kColumnForcesFile, "斜支柱", c.column, *e);
            t.columnSeismic[c.column][e->id][c.end] = {c.n, c.v2, c.v3, c.m2, c.m3, c.t};
        }
        if (const LoadCaseInfo* k = FindLoadCase(c.loadCase))
            t.columnForces[c.column][k->id][c.end] = {c.n, c.v2, c.v3, c.m2, c.m3, c.t};
    }
    for (const FoundationBeamForceRow& f : r.foundationBeamForces) {
        if (const SeismicCaseInfo* e = FindSeismicCase(f.loadCase)) {
            if (!NonNegative({f.n, f.v2, f.v3, f.m2, f.m3, f.t}))
                return negative(kFoundationBeamForcesFile, "环基单元", f.element, *e);
            t.foundationSeismic[f.element][e->id] = {f.n, f.v2, f.v3, f.m2, f.m3, f.t};
        }
        if (const LoadCaseInfo* k = FindLoadCase(f.loadCase)) {
            t.foundationTheta[f.element] = f.theta;
            t.foundationForces[f.element][k->id] = {f.n, f.v2, f.v3, f.m2, f.m3, f.t};
        }
    }
    for (const FoundationForceRow& f : r.foundationForces) {
        if (const SeismicCaseInfo* e = FindSeismicCase(f.loadCase)) {
            if (!NonNegative({f.p})) return negative(kFoundationForcesFile, "环基节点", f.node, *e);
            t.soilSeismic[f.node][e->id] = f.p;
            const double a = Radians(f.theta);
            t.soilRadialSeismic[f.node][e->id] = std::abs(f.fx * std::cos(a)) + std::abs(f.fy * std::sin(a));
        }
        if (const LoadCaseInfo* k = FindLoadCase(f.loadCase)) {
            t.soilNodeTheta[f.node] = f.theta;
            t.soilPressure[f.node][k->id] = f.p;
            const double a = Radians(f.theta);
            t.soilRadial[f.node][k->id] = f.fx * std::cos(a) + f.fy * std::sin(a);
            if (k->id == LoadCase::SelfWeight)
                t.soilArea[f.node] = f.p != 0 ? std::abs(f.fz / f.p) : std::numeric_limits<double>::quiet_NaN();
        }
    }
    std::map<std::pair<int, int>, std::size_t> ringSection;  // (section, side) -> index
    for (const RingBeamForceRow& f : r.ringBeamForces) {
        const LoadCaseInfo* k = FindLoadCase(f.loadCase);
        const SeismicCaseInfo* e = FindSeismicCase(f.loadCase);
        if (!k && !e) continue;
        if (e && !NonNegative({f.n, f.vy, f.vz, f.t, f.my, f.mz}))
            return negative(kRingBeamForcesFile, "下环梁截面", f.section, *e);
        const auto [it, fresh] = ringSection.try_emplace({f.section, f.side}, t.ringBeam.size());
        if (fresh) t.ringBeam.push_back({f.section, f.at, f.theta, f.side, {}, {}});
        const RingBeamCaseForces forces{f.n, f.vy, f.vz, f.t, f.my, f.mz};
        if (k) t.ringBeam[it->second].byCase[k->id] = forces;
        if (e) {
            t.ringBeam[it->second].seismic[e->id] = forces;
            t.ringBeamHasSeismic[Index(e->id)] = true;
        }
    }
    t.assess = r.assess;
    if (t.shell.empty()) return Fail("文件“ShellElements.csv”中没有壳体单元");
    if (!t.hasCase[Index(LoadCase::SelfWeight)]) return Fail("文件“ShellForces.csv”中没有自重工况 selfweight");

    // Every element, column, foundation element and soil node has every case the shell has: a
    // table cut short at a line's end reads well line by line, yet would leave members undesigned.
    auto missing = [](const char* file, const char* what, int id, const auto& k) {
        return Fail("结果文件 " + std::string(file) + " 中缺少" + what + " " + std::to_string(id) + " 的工况 " +
                    k.key + "（文件不完整）");
    };
    for (const LoadCaseInfo& info : kLoadCases) {
        const LoadCase k = info.id;
        if (!t.hasCase[Index(k)]) continue;
        for (const ShellElement& e : t.shell) {
            const auto f = t.shellForces.find(e.element);
            if (f == t.shellForces.end() || !f->second.count(k))
                return missing(kShellForcesFile, "单元", e.element, info);
        }
        for (const ColumnInfo& c : t.columns) {
            const auto f = t.columnForces.find(c.column);
            if (f == t.columnForces.end() || !f->second.count(k) || f->second.at(k).size() != 2)
                return missing(kColumnForcesFile, "斜支柱", c.column, info);
        }
        for (const auto& [element, byCase] : t.foundationForces)
            if (!byCase.count(k)) return missing(kFoundationBeamForcesFile, "环基单元", element, info);
        for (const auto& [node, byCase] : t.soilPressure)
            if (!byCase.count(k)) return missing(kFoundationForcesFile, "环基节点", node, info);
        for (const RingBeamSection& s : t.ringBeam)
            if (!s.byCase.count(k)) return missing(kRingBeamForcesFile, "下环梁截面", s.section, info);
    }
    // The earthquake's cases the same: every member has each one the shell has.
    for (const SeismicCaseInfo& info : kSeismicCases) {
        const SeismicCase k = info.id;
        if (!t.hasSeismic[Index(k)]) continue;
        for (const ShellElement& e : t.shell) {
            const auto f = t.shellSeismic.find(e.element);
            if (f == t.shellSeismic.end() || !f->second.count(k))
                return missing(kShellForcesFile, "单元", e.element, info);
        }
        for (const ColumnInfo& c : t.columns) {
            const auto f = t.columnSeismic.find(c.column);
            if (f == t.columnSeismic.end() || !f->second.count(k) || f->second.at(k).size() != 2)
                return missing(kColumnForcesFile, "斜支柱", c.column, info);
        }
        for (const auto& [element, byCase] : t.foundationForces) {
            const auto f = t.foundationSeismic.find(element);
            if (f == t.foundationSeismic.end() || !f->second.count(k))
                return missing(kFoundationBeamForcesFile, "环基单元", element, info);
        }
        for (const auto& [node, byCase] : t.soilPressure) {
            const auto f = t.soilSeismic.find(node);
            if (f == t.soilSeismic.end() || !f->second.count(k))
                return missing(kFoundationForcesFile, "环基节点", node, info);
        }    }
    // The ring beam's earthquake rows, where it has any, at every section and side it has.
    for (const SeismicCaseInfo& info : kSeismicCases) {
        if (!t.ringBeamHasSeismic[Index(info.id)]) continue;
        for (const RingBeamSection& s : t.ringBeam)
            if (!s.seismic.count(info.id)) return missing(kRingBeamForcesFile, "下环梁截面", s.section, info);
    }
    return t;
}

}  // namespace corvex::design
