// The earthquake by the response spectrum and CQC, from the modes of one solve.
#include "analysis/ResponseSpectrum.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <tuple>
#include <type_traits>

#include "analysis/ModalMass.h"
#include "base/Angles.h"
#include "analysis/ModeCombination.h"
#include "formats/LoadCases.h"

namespace corvex {

namespace {

constexpr double kGravity = 9.81;  // m/s², the deck's gravity

// One earthquake case's rows: for each row and each force, the modes' values (the rows of the
// modes, each mode normalised to a unit modal mass) times each direction's modal factors,
// combined by CQC, with the direction's residual response (the modes not computed) added as the
// square root of the sum of squares; the largest over the directions. The rest of a row as the
// first mode has it.
template <class Row>
std::vector<Row> CombineModes(const std::vector<std::vector<Row>>& modal, const std::vector<std::vector<double>>& factors,
                              const std::vector<const std::vector<Row>*>& residuals, const ModeCombination& combine,
                              const std::string& name, const std::vector<double Row::*>& plain,
                              const std::vector<std::optional<double> Row::*>& optional = {}) {
    std::vector<Row> rows = modal.front();
    std::vector<double> values(modal.size());
    auto largest = [&](std::size_t i, const auto& get) {
        double most = 0;
        for (std::size_t d = 0; d < factors.size(); ++d) {
            for (std::size_t n = 0; n < modal.size(); ++n) values[n] = factors[d][n] * get(modal[n][i]);
            const double rest = residuals[d] ? get((*residuals[d])[i]) : 0.0;
            most = std::max(most, std::hypot(combine(values), rest));
        }
        return most;
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i].loadCase = name;
        for (double Row::*m : plain) rows[i].*m = largest(i, [m](const Row& r) { return r.*m; });
        for (std::optional<double> Row::*m : optional)
            if (rows[i].*m) rows[i].*m = largest(i, [m](const Row& r) { return (r.*m).value_or(0.0); });
    }
    return rows;
}

// The response of the modes not computed to a direction's spectrum, each taken as rigid at the
// largest influence coefficient α of the periods up to the shortest computed one: α times the
// structure's response to a uniform acceleration of 1 g along the direction less the computed
// modes' share of it,
//   R = α · (s·R_g − Σn Γn,d·g/ωn² · R_n),
// since K⁻¹·M·d·g = Σ over all modes of Γn,d·g/ωn²·φn. R_g is a static step of the deck, s its
// sign (−1 for the self-weight, the acceleration of 1 g downwards, taken for the vertical).
template <class Row>
std::vector<Row> ResidualRows(const std::vector<Row>& unit, double sign, const std::vector<std::vector<Row>>& modal,
                              const std::vector<double>& share, double alpha, const std::vector<double Row::*>& plain,
                              const std::vector<std::optional<double> Row::*>& optional = {}) {
    std::vector<Row> rows = unit;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        auto rest = [&](const auto& get) {
            double v = sign * get(unit[i]);
            for (std::size_t n = 0; n < modal.size(); ++n) v -= share[n] * get(modal[n][i]);
            return alpha * v;
        };
        for (double Row::*m : plain) rows[i].*m = rest([m](const Row& r) { return r.*m; });
        for (std::optional<double> Row::*m : optional)
            if (rows[i].*m) rows[i].*m = rest([m](const Row& r) { return (r.*m).value_or(0.0); });
    }
    return rows;
}

// The largest influence coefficient of the spectrum over the periods from 0 to `period`: the
// coefficient the residual response is taken at, on the safe side of every mode not computed
// (their periods all lie below the shortest computed one).
double LargestUpTo(const std::function<double(double)>& alpha, double period) {
    constexpr int kSteps = 1000;
    double most = alpha(0);
    for (int i = 1; i <= kSteps; ++i) most = std::max(most, alpha(period * i / kSteps));
    return most;
}

}  // namespace

Result<SeismicResponse> ResponseSpectrum(const SolveOutput& out, const std::vector<ColumnChain>& chains,
                                         const SeismicAction& action) {
    const DeckModel& model = out.model;
    const std::vector<double>& frequencies = out.dat.frequencies;
    const std::size_t count = frequencies.size();
    if (count == 0) return Fail("求解结果中没有自振频率，无法计算地震作用");
    const std::vector<const FrdBlock*> shapes = ModeBlocks(out.frd, "DISP"), stresses = ModeBlocks(out.frd, "STRESS"),
                                       reactions = ModeBlocks(out.frd, "FORC");
    auto short_of = [&](const std::string& file, const char* what, std::size_t found) {
        return Fail("结果文件 " + file + " 中" + what + "只有 " + std::to_string(found) + " 个，自振频率有 " +
                    std::to_string(count) + " 个，无法计算地震作用");
    };
    if (shapes.size() != count) return short_of(out.modalFrdName, "振型", shapes.size());
    if (stresses.size() != count) return short_of(out.modalFrdName, "振型的截面内力", stresses.size());
    if (reactions.size() != count) return short_of(out.modalFrdName, "振型的支座反力", reactions.size());
    if (out.dat.modeShellStresses.size() != count)
        return short_of(out.modalDatName, "振型的壳单元应力", out.dat.modeShellStresses.size());
    for (std::size_t n = 0; n < count; ++n) {
        if (!(frequencies[n] > 0))
            return Fail("第 " + std::to_string(n + 1) + " 阶自振频率不大于 0，模型可能未受约束");
        for (const ShellElementInfo& info : out.shell)
            if (!out.dat.modeShellStresses[n].count(info.element))
                return Fail("结果文件 " + out.modalDatName + " 中缺少第 " + std::to_string(n + 1) + " 阶振型壳单元 " +
                            std::to_string(info.element) + " 的积分点应力");
    }
    const Result<NodalMasses> masses = NodalMassesOf(model);
    if (!masses) return masses.failure();
    std::vector<FrdBlock> shapeBlocks;
    for (const FrdBlock* block : shapes) shapeBlocks.push_back(*block);
    const std::vector<ModeShare> shares = ModeSharesOf(*masses, shapeBlocks);

    // The structure under 1 g along each direction of the action: the deck's unit accelerations
    // and, vertically, the self-weight.
    const bool vertical = static_cast<bool>(action.vertical);
    auto accelerationSource = [&](const char* key) -> std::optional<CaseSource> {
        for (const SolveOutput::Acceleration& a : out.accelerations)
            if (a.step.name == key)
                return CaseSource{key, &a.print.shellStresses, FindBlock(a.blocks, a.step.number, "STRESS"),
                                  FindBlock(a.blocks, a.step.number, "FORC"), a.localAxes, a.job + ".frd", a.job + ".dat"};
        return std::nullopt;
    };
    std::array<std::optional<CaseSource>, 3> unit{accelerationSource(kAccelerationXKey),
                                                  accelerationSource(kAccelerationMidKey), std::nullopt};
    for (std::size_t k = 0; k < 2; ++k)
        if (!unit[k])
            return Fail(std::string("命令流文件中没有") + StepTitle(k == 0 ? kAccelerationXKey : kAccelerationMidKey) +
                        "工况，无法计算地震作用");
    if (vertical) {
        for (const CaseSource& source : StaticSources(out))
            if (source.name == Info(LoadCase::SelfWeight).key) unit[2] = source;
        if (!unit[2]) return Fail("求解结果中没有自重工况，无法计算竖向地震作用");
    }
    const double unitSign[] = {1, 1, -1};

    // The directions: x, midway between two pairs, and for the vertical action z.
    const int pairs = std::max<int>(1, static_cast<int>(chains.size() / 2));
    const double mid = kPi / pairs;
    struct Direction {
        Point d;
        const std::function<double(double)>* alpha;
    };
    const Direction directions[] = {{{1, 0, 0}, &action.horizontal},
                                    {{std::cos(mid), std::sin(mid), 0}, &action.horizontal},
                                    {{0, 0, 1}, &action.vertical}};
    std::vector<double> periods(count);
    for (std::size_t n = 0; n < count; ++n) periods[n] = 1 / frequencies[n];
    const double shortest = *std::min_element(periods.begin(), periods.end());
    const ModeCombination combine(periods, action.damping);
    // Γn,d, α(Tn), the modal factor qn and each mode's share of the response to 1 g, Γn,d·g/ωn²,
    // of each direction, and the residual's α.
    std::array<std::vector<double>, 3> gamma, alpha, factor, share;
    std::array<double, 3> residualAlpha{};
    for (std::size_t k = 0; k < 3; ++k) {
        if (k == 2 && !vertical) continue;
        residualAlpha[k] = LargestUpTo(*directions[k].alpha, shortest);
        for (std::size_t n = 0; n < count; ++n) {
            const Point& d = directions[k].d;
            const auto& p = shares[n].participation;
            const double g = p[0] * d[0] + p[1] * d[1] + p[2] * d[2];
            const double omega = 2 * kPi * frequencies[n];
            const double a = (*directions[k].alpha)(periods[n]);
            gamma[k].push_back(g);
            alpha[k].push_back(a);
            share[k].push_back(g * kGravity / (omega * omega));
            factor[k].push_back(share[k].back() * a);
        }
    }

    // Each mode's own forces, and the structure's under each unit acceleration, reduced as the
    // static cases are.
    std::vector<CaseSource> sources;
    for (std::size_t n = 0; n < count; ++n)
        sources.push_back({"mode", &out.dat.modeShellStresses[n], stresses[n], reactions[n], out.modalLocalAxes,
                           out.modalFrdName, out.modalDatName});
    using Forces = MemberRows;
    auto forcesOf = [&](const CaseSource& source) { return MemberRowsOf(out, chains, {source}); };
    std::vector<std::vector<ShellForceRow>> shell;
    std::vector<std::vector<ColumnForceRow>> columns;
    std::vector<std::vector<FoundationForceRow>> soil;
    std::vector<std::vector<FoundationBeamForceRow>> beams;
    std::vector<std::vector<RingBeamForceRow>> ring;
    for (const CaseSource& source : sources) {
        Result<Forces> f = forcesOf(source);
        if (!f) return f.failure();
        shell.push_back(std::move(f->shell));
        columns.push_back(std::move(f->columns));
        soil.push_back(std::move(f->soil));
        beams.push_back(std::move(f->beams));
        ring.push_back(std::move(f->ring));
    }
    const std::vector<double ShellForceRow::*> shellFields{&ShellForceRow::nPhi, &ShellForceRow::nTheta,
                                                           &ShellForceRow::nPhiTheta, &ShellForceRow::mPhi,
                                                           &ShellForceRow::mTheta, &ShellForceRow::mPhiTheta};
    const std::vector<std::optional<double> ShellForceRow::*> shellShears{&ShellForceRow::qPhi, &ShellForceRow::qTheta};
    const std::vector<double ColumnForceRow::*> columnFields{&ColumnForceRow::n, &ColumnForceRow::v2, &ColumnForceRow::v3,
                                                             &ColumnForceRow::m2, &ColumnForceRow::m3, &ColumnForceRow::t};
    const std::vector<double FoundationForceRow::*> soilFields{&FoundationForceRow::fx, &FoundationForceRow::fy,
                                                               &FoundationForceRow::fz, &FoundationForceRow::p};
    const std::vector<double FoundationBeamForceRow::*> beamFields{
        &FoundationBeamForceRow::n, &FoundationBeamForceRow::v2, &FoundationBeamForceRow::v3,
        &FoundationBeamForceRow::m2, &FoundationBeamForceRow::m3, &FoundationBeamForceRow::t};
    const std::vector<double RingBeamForceRow::*> ringFields{&RingBeamForceRow::n, &RingBeamForceRow::vy,
                                                             &RingBeamForceRow::vz, &RingBeamForceRow::t,
                                                             &RingBeamForceRow::my, &RingBeamForceRow::mz};
    // The residual rows of each direction.
    std::array<Forces, 3> residual;
    for (std::size_t k = 0; k < 3; ++k) {
        if (!unit[k]) continue;
        Result<Forces> f = forcesOf(*unit[k]);
        if (!f) return f.failure();
        const double s = unitSign[k], a = residualAlpha[k];
        residual[k].shell = ResidualRows(f->shell, s, shell, share[k], a, shellFields, shellShears);
        residual[k].columns = ResidualRows(f->columns, s, columns, share[k], a, columnFields);
        residual[k].soil = ResidualRows(f->soil, s, soil, share[k], a, soilFields);
        residual[k].beams = ResidualRows(f->beams, s, beams, share[k], a, beamFields);
        residual[k].ring = ResidualRows(f->ring, s, ring, share[k], a, ringFields);
    }
    SeismicResponse response;
    auto addCase = [&](const char* name, const std::vector<std::size_t>& ks) {
        auto append = [](auto& to, auto&& rows) { to.insert(to.end(), rows.begin(), rows.end()); };
        std::vector<std::vector<double>> f;
        for (std::size_t k : ks) f.push_back(factor[k]);
        auto rest = [&](auto member) {
            std::vector<const std::remove_reference_t<decltype(residual[0].*member)>*> to;
            for (std::size_t k : ks) to.push_back(&(residual[k].*member));
            return to;
        };
        append(response.shell, CombineModes(shell, f, rest(&Forces::shell), combine, name, shellFields, shellShears));
        append(response.columns, CombineModes(columns, f, rest(&Forces::columns), combine, name, columnFields));
        append(response.soil, CombineModes(soil, f, rest(&Forces::soil), combine, name, soilFields));
        append(response.beams, CombineModes(beams, f, rest(&Forces::beams), combine, name, beamFields));
        append(response.ring, CombineModes(ring, f, rest(&Forces::ring), combine, name, ringFields));
    };
    addCase(Info(SeismicCase::Horizontal).key, {0, 1});
    if (vertical) addCase(Info(SeismicCase::Vertical).key, {2});

    // The ground's reactions: the force and its moment about the origin, of each mode and of
    // each unit acceleration.
    auto resultant = [&](const FrdBlock& block) {
        std::pair<Point, Point> r{};
        for (int ground : model.nodeSet("GROUND")) {
            if (!Has(block, ground)) continue;
            const Point& p = model.node(ground);
            const auto& f = block.values[static_cast<std::size_t>(ground)];
            for (std::size_t k = 0; k < 3; ++k) r.first[k] += f[k];
            const Point m = Cross(p, {f[0], f[1], f[2]});
            for (std::size_t k = 0; k < 3; ++k) r.second[k] += m[k];
        }
        return r;
    };
    std::vector<Point> force(count), moment(count);
    for (std::size_t n = 0; n < count; ++n) std::tie(force[n], moment[n]) = resultant(*reactions[n]);
    std::array<Point, 3> unitForce{}, unitMoment{};
    for (std::size_t k = 0; k < 3; ++k)
        if (unit[k]) std::tie(unitForce[k], unitMoment[k]) = resultant(*unit[k]->forc);
    // A figure of a direction combined: the reactions' component along `along` (for a moment,
    // about the horizontal axis normal to the direction), in kN or kN·m; the modes by CQC, the
    // residual by the square root of the sum of squares. `rest` returns the residual alone.
    auto combined = [&](const std::vector<Point>& values, const Point& unitValue, std::size_t k, const Point& along,
                        double* rest = nullptr) {
        std::vector<double> modal(count);
        double r = unitSign[k] * Dot(unitValue, along);
        for (std::size_t n = 0; n < count; ++n) {
            modal[n] = factor[k][n] * Dot(values[n], along) / 1000;
            r -= share[k][n] * Dot(values[n], along);
        }
        r *= residualAlpha[k] / 1000;
        if (rest) *rest = std::abs(r);
        return std::hypot(combine(modal), r);
    };
    SeismicFigures& fig = response.figures;
    fig.totalMass = masses->total;
    fig.midDirection = mid;
    fig.shortestPeriod = shortest;
    fig.vertical = vertical;
    fig.shares = shares;
    // The share of the mass the modes carry in a direction, and the main mode's period there.
    for (std::size_t k = 0; k < 2; ++k) {
        double sum = 0;
        for (double g : gamma[k]) sum += g * g;
        fig.massRatio[k] = sum / masses->total;
        std::size_t most = 0;
        for (std::size_t n = 1; n < count; ++n)
            if (std::abs(gamma[k][n]) > std::abs(gamma[k][most])) most = n;
        fig.mainPeriod[k] = periods[most];
    }
    double zCarried = 0;
    for (const ModeShare& s : shares) zCarried += s.effectiveMass[2];
    fig.massRatio[2] = zCarried / masses->total;
    fig.residualAlpha = residualAlpha;
    for (std::size_t k = 0; k < 2; ++k) {
        const Point& d = directions[k].d;
        const Point normal{-d[1], d[0], 0};  // z × d
        fig.baseForce[k] = combined(force, unitForce[k], k, d, &fig.residualBaseForce[k]);
        fig.baseMoment[k] = combined(moment, unitMoment[k], k, normal);
    }
    if (vertical) fig.baseForce[2] = combined(force, unitForce[2], 2, {0, 0, 1}, &fig.residualBaseForce[2]);
    for (std::size_t n = 0; n < count; ++n) {
        SeismicFigures::Mode m;
        m.frequency = frequencies[n];
        m.period = periods[n];
        m.gamma = {gamma[0][n], gamma[1][n]};
        m.alpha = alpha[0][n];
        if (vertical) m.alphaVertical = alpha[2][n];
        fig.modes.push_back(m);
    }
    return response;
}

}  // namespace corvex
