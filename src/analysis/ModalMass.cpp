// The model's mass by node and each mode's share of it.
#include "analysis/ModalMass.h"
#include "base/Angles.h"

#include <cmath>
#include <numbers>
#include <string>

#include "formats/ShellShape.h"

namespace corvex {

namespace {

// Three-point Gauss rule on [-1, 1]: exact for the quadratic elements' mass to degree five.
constexpr double kGaussPoint[3] = {-0.774596669241483377, 0, 0.774596669241483377};
constexpr double kGaussWeight[3] = {5.0 / 9.0, 8.0 / 9.0, 5.0 / 9.0};

double Length(const Point& a) { return std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]); }

}  // namespace

Result<NodalMasses> NodalMassesOf(const DeckModel& model) {
    NodalMasses out;
    out.mass.assign(model.nodes.size(), 0.0);
    auto densityOf = [&](const std::string& material) {
        const auto found = model.density.find(material);
        return found == model.density.end() ? 0.0 : found->second;
    };
    // The shells: ∫ ρ t N_i dA over the mid-surface.
    for (const auto& [set, material] : model.shellMaterial) {
        const double rho = densityOf(material);
        if (!(rho > 0)) continue;
        for (int id : model.elementSet(set)) {
            const DeckElement* e = model.element(id);
            if (e == nullptr || e->nodes.size() != 8)
                return Fail("壳单元 " + std::to_string(id) + " 不是八节点单元");
            if (model.sectionThickness.count(id) == 0)
                for (int node : e->nodes)
                    if (model.nodalThickness.count(node) == 0)
                        return Fail("壳单元 " + std::to_string(id) + " 的节点没有厚度");
            for (int a = 0; a < 3; ++a)
                for (int b = 0; b < 3; ++b) {
                    double n[8], dxi[8], deta[8];
                    ShellShape(kGaussPoint[a], kGaussPoint[b], n, dxi, deta);
                    Point gx{}, ge{};
                    for (int i = 0; i < 8; ++i) {
                        const Point& p = model.node(e->nodes[static_cast<std::size_t>(i)]);
                        for (int k = 0; k < 3; ++k) {
                            gx[static_cast<std::size_t>(k)] +=
                                dxi[i] * p[static_cast<std::size_t>(k)];
                            ge[static_cast<std::size_t>(k)] +=
                                deta[i] * p[static_cast<std::size_t>(k)];
                        }
                    }
                    // The ring beam's row has its own section's thickness, the shell its nodes'.
                    const double thickness = model.ShellThickness(*e, n);
                    const double dm =
                        rho * thickness * Length(Cross(gx, ge)) * kGaussWeight[a] * kGaussWeight[b];
                    for (int i = 0; i < 8; ++i)
                        out.mass[static_cast<std::size_t>(e->nodes[static_cast<std::size_t>(i)])] +=
                            n[i] * dm;
                    out.total += dm;
                }
        }
    }
    // The beams: ∫ ρ A N_i ds along the three-node curve (end, middle, end).
    for (const auto& [id, section] : model.beamSections) {
        const double rho = densityOf(section.material);
        if (!(rho > 0)) continue;
        const DeckElement* e = model.element(id);
        if (e == nullptr || e->nodes.size() != 3)
            return Fail("梁单元 " + std::to_string(id) + " 不是三节点单元");
        if (section.size.size() < 2)
            return Fail("梁单元 " + std::to_string(id) + " 的截面尺寸不全");
        double area = 0;
        if (section.section == "RECT")
            area = section.size[0] * section.size[1];
        else if (section.section == "CIRC")
            area = kPi * section.size[0] * section.size[1] / 4;
        else
            return Fail("梁单元 " + std::to_string(id) + " 的截面类型 " + section.section +
                        " 无法计算质量");
        for (int a = 0; a < 3; ++a) {
            const double s = kGaussPoint[a];
            const double n[3] = {s * (s - 1) / 2, 1 - s * s, s * (s + 1) / 2};
            const double dn[3] = {s - 0.5, -2 * s, s + 0.5};
            Point tangent{};
            for (int i = 0; i < 3; ++i) {
                const Point& p = model.node(e->nodes[static_cast<std::size_t>(i)]);
                for (std::size_t k = 0; k < 3; ++k) tangent[k] += dn[i] * p[k];
            }
            const double dm = rho * area * Length(tangent) * kGaussWeight[a];
            for (int i = 0; i < 3; ++i)
                out.mass[static_cast<std::size_t>(e->nodes[static_cast<std::size_t>(i)])] +=
                    n[i] * dm;
            out.total += dm;
        }
    }
    return out;
}

std::vector<ModeShare> ModeSharesOf(const NodalMasses& masses, const std::vector<FrdBlock>& modes) {
    std::vector<ModeShare> shares;
    for (const FrdBlock& mode : modes) {
        ModeShare share;
        share.frequency = mode.value;
        for (std::size_t node = 0; node < masses.mass.size() && node < mode.values.size(); ++node) {
            if (masses.mass[node] == 0 || !mode.present[node]) continue;
            for (std::size_t k = 0; k < 3; ++k)
                share.participation[k] += masses.mass[node] * mode.values[node][k];
        }
        for (std::size_t k = 0; k < 3; ++k)
            share.effectiveMass[k] = share.participation[k] * share.participation[k];
        shares.push_back(share);
    }
    return shares;
}

}  // namespace corvex
