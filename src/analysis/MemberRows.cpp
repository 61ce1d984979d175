// The members' rows of the force files, from the solver's output of each case.
#include "analysis/MemberRows.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>

#include "analysis/ShellSections.h"

namespace corvex {

namespace {

// Section forces in the solver's order (V1, V2, N, T, M1, M2, in N and N·m) into a row's N, V2,
// V3, M2, M3, T in kN and kN·m.
template <class Row>
void SetBeamForces(Row& row, const std::array<double, 6>& f) {
    row.n = f[2] / 1000;
    row.v2 = f[0] / 1000;
    row.v3 = f[1] / 1000;
    row.m2 = f[4] / 1000;
    row.m3 = f[5] / 1000;
    row.t = f[3] / 1000;
}

// Every shell element of each case holds its printed stresses: checked on reading.
std::vector<ShellForceRow> ShellForceRows(const SolveOutput& out, const std::vector<CaseSource>& sources) {
    std::vector<ShellForceRow> rows;
    for (const CaseSource& source : sources) {
        for (const ShellElementInfo& e : out.shell) {
            const ShellForces f =
                ReduceShell(out.model, *out.model.element(e.element), source.shell->at(e.element), source.localAxes);
            rows.push_back({source.name, e.element, e.z, e.theta, f.nPhi, f.nTheta, f.nPhiTheta, f.mPhi,
                            f.mTheta, f.mPhiTheta, f.qPhi, f.qTheta});
        }
    }
    return rows;
}

// A column's top is where it meets the ring beam, whose shell and the element next to it disturb
// the solver's nodal values there; the section forces at the top are taken along the column
// from the two nodes of its second element's far half, where they vary linearly (constant
// shear, linear moment, the weight's share of the axial force).
Result<std::vector<ColumnForceRow>> ColumnForceRows(const SolveOutput& out, const std::vector<ColumnChain>& chains,
                                                    const std::vector<CaseSource>& sources) {
    const DeckModel& model = out.model;
    std::vector<ColumnForceRow> rows;
    for (const CaseSource& source : sources) {
        const FrdBlock& forces = *source.stress;
        for (std::size_t c = 0; c < chains.size(); ++c) {
            const ColumnChain& chain = chains[c];
            const int near = chain.nodes[3], far = chain.nodes[4], foot = chain.nodes.back();
            for (int node : {near, far, foot})
                if (!Has(forces, node))
                    return Fail("结果文件 " + source.frdName + " 中缺少斜支柱节点 " + std::to_string(node) + " 的截面内力");
            const auto& a = forces.values[static_cast<std::size_t>(near)];
            const auto& b = forces.values[static_cast<std::size_t>(far)];
            const double ratio = Distance(model.node(chain.nodes.front()), model.node(near)) /
                                 Distance(model.node(near), model.node(far));
            std::array<double, 6> top{};
            for (std::size_t k = 0; k < 6; ++k) top[k] = a[k] + (a[k] - b[k]) * ratio;
            ColumnForceRow row;
            row.loadCase = source.name;
            row.column = static_cast<int>(c + 1);
            row.end = "top";
            SetBeamForces(row, top);
            rows.push_back(row);
            row.end = "foot";
            SetBeamForces(row, forces.values[static_cast<std::size_t>(foot)]);
            rows.push_back(row);
        }
    }
    return rows;
}

// The ring foundation's elements (quadratic beams) in the order of the deck.
std::vector<const DeckElement*> FoundationElements(const DeckModel& model) {
    std::vector<const DeckElement*> elements;
    for (int id : model.elementSet("FOUNDATION")) {
        const DeckElement* e = model.element(id);
        if (e && e->nodes.size() == 3) elements.push_back(e);
    }
    return elements;
}

// The soil under the ring foundation: each node's share of the ring (the quadratic element's
// weights 1/6, 2/3, 1/6 of its length, as its springs have) and the soil's force on it, which
// is the reaction of the fixed ground node at the far end of its springs.
Result<std::vector<FoundationForceRow>> FoundationForceRows(const SolveOutput& out, const std::vector<CaseSource>& sources) {
    const DeckModel& model = out.model;
    std::map<int, double> share, width;
    for (const DeckElement* e : FoundationElements(model)) {
        const double length = Distance(model.node(e->nodes[0]), model.node(e->nodes[1])) +
                              Distance(model.node(e->nodes[1]), model.node(e->nodes[2]));
        const auto section = model.beamSections.find(e->id);
        const double b = section == model.beamSections.end() || section->second.size.empty() ? 0 : section->second.size[0];
        share[e->nodes[0]] += length / 6;
        share[e->nodes[1]] += 2 * length / 3;
        share[e->nodes[2]] += length / 6;
        for (int node : e->nodes) width[node] = b;
    }
    std::map<int, std::set<int>> groundOf;
    const std::set<int> foundationNodes(model.nodeSet("FOUNDATIONNODES").begin(), model.nodeSet("FOUNDATIONNODES").end());
    for (const DeckElement& e : model.elements)
        if (e.type == "SPRING2" && e.nodes.size() == 2 && foundationNodes.count(e.nodes[0]))
            groundOf[e.nodes[0]].insert(e.nodes[1]);
    if (groundOf.empty()) return Fail("模型中没有地基弹簧（FOUNDATIONNODES 与 SPRING2）");
    std::vector<FoundationForceRow> rows;
    for (const CaseSource& source : sources) {
        const FrdBlock& reactions = *source.forc;
        for (const auto& [node, grounds] : groundOf) {
            std::array<double, 3> f{};
            for (int ground : grounds) {
                if (!Has(reactions, ground)) return Fail("结果文件 " + source.frdName + " 中缺少地面节点 " + std::to_string(ground) + " 的反力");
                for (std::size_t k = 0; k < 3; ++k) f[k] += reactions.values[static_cast<std::size_t>(ground)][k];
            }
            const double area = share[node] * width[node];
            rows.push_back({source.name, node, AngleFromX(model.node(node)), f[0] / 1000, f[1] / 1000, f[2] / 1000,
                            area > 0 ? f[2] / 1000 / area : 0.0});
        }
    }
    return rows;
}

// The ring foundation's section forces at each element's middle node.
Result<std::vector<FoundationBeamForceRow>> FoundationBeamForceRows(const SolveOutput& out,
                                                                   const std::vector<CaseSource>& sources) {
    std::vector<FoundationBeamForceRow> rows;
    const std::vector<const DeckElement*> elements = FoundationElements(out.model);
    for (const CaseSource& source : sources) {
        const FrdBlock& forces = *source.stress;
        for (const DeckElement* e : elements) {
            if (!Has(forces, e->nodes[1])) return Fail("结果文件 " + source.frdName + " 中缺少环基节点 " + std::to_string(e->nodes[1]) + " 的截面内力");
            FoundationBeamForceRow row;
            row.loadCase = source.name;
            row.element = e->id;
            row.theta = AngleFromX(out.model.node(e->nodes[1]));
            SetBeamForces(row, forces.values[static_cast<std::size_t>(e->nodes[1])]);
            rows.push_back(row);
        }
    }
    return rows;
}

// The lower ring beam's sections: every column's top and the middle of every span between two
// tops, around the ring; the values at a section interpolated along the ring between the two
// hoop stations of each element that reaches it (extrapolated up to the element's edges).
Result<std::vector<RingBeamForceRow>> RingBeamForceRows(const SolveOutput& out, const std::vector<ColumnChain>& chains,
                                                        const std::vector<CaseSource>& sources) {
    const DeckModel& model = out.model;
    constexpr double kSame = 1e-6;  // degrees: one column top, or a section on an element's edge
    auto wrap = [](double d) {
        while (d > 180) d -= 360;
        while (d <= -180) d += 360;
        return d;
    };
    std::vector<double> tops;
    for (const ColumnChain& chain : chains) tops.push_back(AngleFromX(model.node(chain.nodes.front())));
    std::sort(tops.begin(), tops.end());
    tops.erase(std::unique(tops.begin(), tops.end(), [&](double a, double b) { return b - a <= kSame; }), tops.end());
    if (tops.size() > 1 && 360 - (tops.back() - tops.front()) <= kSame) tops.pop_back();
    struct Section {
        double theta;
        const char* at;
    };
    std::vector<Section> sections;
    for (std::size_t i = 0; i < tops.size(); ++i) {
        const double next = i + 1 < tops.size() ? tops[i + 1] : tops.front() + 360;
        sections.push_back({tops[i], "support"});
        sections.push_back({wrap(tops[i] + (next - tops[i]) / 2), "midspan"});
    }
    std::stable_sort(sections.begin(), sections.end(), [](const Section& a, const Section& b) { return a.theta < b.theta; });
    // Each element's reach along the ring, from its middle: the least and largest of its corners.
    struct Reach {
        const DeckElement* element;
        double middle = 0, from = 0, to = 0;
    };
    std::vector<Reach> reaches;
    for (int id : model.elementSet("RINGBEAM")) {
        const DeckElement* e = model.element(id);
        if (!e || e->nodes.size() != 8) continue;
        Point centre{};
        for (std::size_t i = 0; i < 4; ++i)
            for (std::size_t k = 0; k < 3; ++k) centre[k] += model.node(e->nodes[i])[k] / 4;
        Reach r{e, AngleFromX(centre), 0, 0};
        for (std::size_t i = 0; i < 4; ++i) {
            const double d = wrap(AngleFromX(model.node(e->nodes[i])) - r.middle);
            r.from = std::min(r.from, d);
            r.to = std::max(r.to, d);
        }
        reaches.push_back(r);
    }
    std::vector<RingBeamForceRow> rows;
    for (const CaseSource& source : sources) {
        const auto& stresses = *source.shell;
        for (std::size_t s = 0; s < sections.size(); ++s) {
            const std::size_t first = rows.size();
            for (const Reach& r : reaches) {
                const double d = wrap(sections[s].theta - r.middle);
                if (d < r.from - kSame || d > r.to + kSame) continue;
                const auto printed = stresses.find(r.element->id);
                if (printed == stresses.end())
                    return Fail("结果文件 " + source.datName + " 中缺少下环梁单元 " + std::to_string(r.element->id) + " 的应力");
                const std::array<RingBeamStation, 2> st =
                    RingBeamStations(model, *r.element, printed->second, source.localAxes);
                const double d1 = wrap(st[0].theta - r.middle), d2 = wrap(st[1].theta - r.middle);
                const double w = (d - d1) / (d2 - d1);
                auto at = [&](double RingBeamStation::*f) { return st[0].*f + (st[1].*f - st[0].*f) * w; };
                RingBeamForceRow row;
                row.loadCase = source.name;
                row.section = static_cast<int>(s + 1);
                row.at = sections[s].at;
                row.theta = sections[s].theta;
                row.side = std::abs(d - r.from) <= kSame ? 1 : std::abs(d - r.to) <= kSame ? -1 : 0;
                row.n = at(&RingBeamStation::n);
                row.vy = at(&RingBeamStation::vy);
                row.vz = at(&RingBeamStation::vz);
                row.t = at(&RingBeamStation::t);
                row.my = at(&RingBeamStation::my);
                row.mz = at(&RingBeamStation::mz);
                rows.push_back(row);
            }
            std::stable_sort(rows.begin() + static_cast<std::ptrdiff_t>(first), rows.end(),
                             [](const RingBeamForceRow& a, const RingBeamForceRow& b) { return a.side < b.side; });
        }
    }
    return rows;
}

}  // namespace

std::vector<ColumnChain> ColumnChains(const DeckModel& model) {
    std::map<int, std::vector<int>> byEnd;
    const std::vector<int>& ids = model.elementSet("COLUMNS");
    for (int id : ids) {
        const DeckElement* e = model.element(id);
        if (!e || e->nodes.size() != 3) continue;
        byEnd[e->nodes[0]].push_back(id);
        byEnd[e->nodes[2]].push_back(id);
    }
    std::vector<ColumnChain> chains;
    std::set<int> used;
    for (int first : ids) {
        if (used.count(first)) continue;
        const DeckElement* e = model.element(first);
        if (!e || e->nodes.size() != 3) continue;
        // Walk to one end, then collect from there.
        int end = e->nodes[0], element = first;
        while (true) {
            const auto& at = byEnd[end];
            const auto next = std::find_if(at.begin(), at.end(), [&](int other) { return other != element; });
            if (next == at.end()) break;
            element = *next;
            const DeckElement* n = model.element(element);
            end = n->nodes[0] == end ? n->nodes[2] : n->nodes[0];
            if (element == first) break;  // a ring, not a chain
        }
        ColumnChain chain;
        chain.nodes.push_back(end);
        int previous = 0;
        while (true) {
            const auto& at = byEnd[chain.nodes.back()];
            const auto next = std::find_if(at.begin(), at.end(), [&](int other) { return other != previous && !used.count(other); });
            if (next == at.end()) break;
            previous = *next;
            used.insert(previous);
            const DeckElement* n = model.element(previous);
            const bool forward = n->nodes[0] == chain.nodes.back();
            chain.nodes.push_back(n->nodes[1]);
            chain.nodes.push_back(forward ? n->nodes[2] : n->nodes[0]);
            chain.elements.push_back(previous);
        }
        if (model.node(chain.nodes.front())[2] < model.node(chain.nodes.back())[2]) {
            std::reverse(chain.nodes.begin(), chain.nodes.end());
            std::reverse(chain.elements.begin(), chain.elements.end());
        }
        chains.push_back(std::move(chain));
    }
    std::sort(chains.begin(), chains.end(), [](const ColumnChain& a, const ColumnChain& b) { return a.elements.front() < b.elements.front(); });
    return chains;
}

std::vector<ShellElementRow> ShellElementRows(const SolveOutput& out) {
    std::vector<ShellElementRow> rows;
    for (const ShellElementInfo& e : out.shell)
        rows.push_back({e.element, e.row, e.z, e.theta, e.r, e.thickness, e.slopeDeg, e.lengthPhi, e.lengthTheta});
    return rows;
}

Result<std::vector<ColumnRow>> ColumnRows(const DeckModel& model, const std::vector<ColumnChain>& chains) {
    const int pairs = std::max<int>(1, static_cast<int>(chains.size() / 2));
    std::vector<ColumnRow> rows;
    for (std::size_t c = 0; c < chains.size(); ++c) {
        const ColumnChain& chain = chains[c];
        if (chain.nodes.size() < 5) return Fail("斜支柱 " + std::to_string(c + 1) + " 的单元少于两个，无法取柱顶内力");
        const Point& top = model.node(chain.nodes.front());
        const Point& foot = model.node(chain.nodes.back());
        const double sector = 360.0 / pairs;
        const int pair = static_cast<int>(std::lround(AngleFromX(top) / sector) % pairs + pairs) % pairs + 1;
        const auto section = model.beamSections.find(chain.elements.front());
        const double diameter = section == model.beamSections.end() || section->second.size.empty() ? 0 : section->second.size[0];
        rows.push_back({static_cast<int>(c + 1), pair, AngleFromX(top), AngleFromX(foot), Distance(top, foot), diameter});
    }
    return rows;
}

Result<MemberRows> MemberRowsOf(const SolveOutput& out, const std::vector<ColumnChain>& chains,
                                const std::vector<CaseSource>& sources) {
    MemberRows f;
    f.shell = ShellForceRows(out, sources);
    Result<std::vector<ColumnForceRow>> c = ColumnForceRows(out, chains, sources);
    if (!c) return c.failure();
    f.columns = std::move(*c);
    Result<std::vector<FoundationForceRow>> s = FoundationForceRows(out, sources);
    if (!s) return s.failure();
    f.soil = std::move(*s);
    Result<std::vector<FoundationBeamForceRow>> b = FoundationBeamForceRows(out, sources);
    if (!b) return b.failure();
    f.beams = std::move(*b);
    Result<std::vector<RingBeamForceRow>> r = RingBeamForceRows(out, chains, sources);
    if (!r) return r.failure();
    f.ring = std::move(*r);
    return f;
}

}  // namespace corvex
