// The ring beam's section forces from one element of its row, against the closed forms of a
// stress field given at the solver's integration points.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "analysis/Results.h"
#include "analysis/ShellSections.h"
#include "formats/ShellShape.h"

namespace corvex {
namespace {

// One element of a cylindrical ring beam, radius 20 m, from θ = 30° to 36°, 0.5 m high (h) and
// 0.4 m thick (b). Across the cut at θ the stresses are (s the height above the beam's axis, ζ
// the distance outward from the mid-surface):
//   σθθ = σ0 + g s + c ζ,  τθφ = τ0 + d ζ,  τθn = q0 + e s,
// so that, by hand,
//   N  = σ0 b h                       = 2e6 · 0.2             = 400 kN
//   My = −∫ σθθ s dA = −g b h³/12      = −4e6 · 0.4 · 0.125/12 = −16.667 kN·m (top in tension)
//   Mz = ∫ σθθ ζ dA = c h b³/12        = 10e6 · 0.5 · 0.064/12 = 26.667 kN·m
//   Vz = τ0 b h                       = 1e6 · 0.2             = 200 kN
//   Vy = q0 b h                       = 0.5e6 · 0.2           = 100 kN
//   T  = ∫ (τθn s − τθφ ζ) dA = e b h³/12 − d h b³/12 = 8.333 − 8.000 = 0.333 kN·m.
constexpr double kR = 20, kB = 0.4, kH = 0.5;
constexpr double kSigma0 = 2e6, kG = 4e6, kC = 10e6, kTau0 = 1e6, kD = 3e6, kQ0 = 0.5e6, kE = 2e6;

struct Ordering {
    const char* name;
    bool etaClimbs;  // xi along the ring, eta up the meridian; or the other way round
};

TEST(RingBeamForces, AStressFieldIntegratesToTheBeamsForces) {
    constexpr double kDegree = std::numbers::pi / 180;
    for (const Ordering o : {Ordering{"eta climbs", true}, Ordering{"xi climbs", false}}) {
        SCOPED_TRACE(o.name);
        DeckModel model;
        // (xi, eta) of the eight nodes, corners first, and the point at (along the ring, up).
        const double corners[8][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}, {0, -1}, {1, 0}, {0, 1}, {-1, 0}};
        model.nodes.resize(9);
        model.hasNode.assign(9, false);
        DeckElement e{1, "S8R", {}};
        for (int i = 0; i < 8; ++i) {
            const double around = o.etaClimbs ? corners[i][0] : corners[i][1];
            const double up = o.etaClimbs ? corners[i][1] : corners[i][0];
            const double theta = (33 + 3 * around) * kDegree, z = kH / 2 * (1 + up);
            model.nodes[static_cast<std::size_t>(i + 1)] = {kR * std::cos(theta), kR * std::sin(theta), z};
            model.hasNode[static_cast<std::size_t>(i + 1)] = true;
            e.nodes.push_back(i + 1);
        }
        model.elements.push_back(e);
        model.elementIndex[1] = 0;
        model.sectionThickness[1] = kB;

        // The stresses at the points: xi fastest, then eta; inner layer, then outer.
        ShellPointStresses stresses{};
        const double g = 1 / std::sqrt(3.0);
        for (int layer = 0; layer < 2; ++layer)
            for (int point = 0; point < 4; ++point) {
                const double xi = (point & 1) ? g : -g, eta = (point & 2) ? g : -g;
                double n[8], dxi[8], deta[8];
                ShellShape(xi, eta, n, dxi, deta);
                Point x{};
                for (int i = 0; i < 8; ++i)
                    for (int k = 0; k < 3; ++k) x[k] += n[i] * model.nodes[static_cast<std::size_t>(i + 1)][k];
                const double r = std::hypot(x[0], x[1]);
                const Point t{-x[1] / r, x[0] / r, 0}, up{0, 0, 1}, out{x[0] / r, x[1] / r, 0};
                const double s = x[2] - kH / 2, zeta = (layer == 0 ? -1 : 1) * kB * g / 2;
                const double normal = kSigma0 + kG * s + kC * zeta, along = kTau0 + kD * zeta, across = kQ0 + kE * s;
                double m[3][3];
                for (int i = 0; i < 3; ++i)
                    for (int j = 0; j < 3; ++j)
                        m[i][j] = normal * t[i] * t[j] + along * (t[i] * up[j] + up[i] * t[j]) +
                                  across * (t[i] * out[j] + out[i] * t[j]);
                stresses[static_cast<std::size_t>(point + 4 * layer)] = {m[0][0], m[1][1], m[2][2],
                                                                        m[0][1], m[0][2], m[1][2]};
            }

        const std::array<RingBeamStation, 2> st = RingBeamStations(model, e, stresses, false);
        for (const RingBeamStation& s : st) {
            EXPECT_NEAR(s.n, 400, 1e-6);
            EXPECT_NEAR(s.my, -16.6667, 1e-4);
            EXPECT_NEAR(s.mz, 26.6667, 1e-4);
            EXPECT_NEAR(s.vz, 200, 1e-6);
            EXPECT_NEAR(s.vy, 100, 1e-6);
            EXPECT_NEAR(s.t, 0.3333, 1e-4);
        }
        // The stations stand where the points do along the ring, the first clockwise.
        EXPECT_NEAR(st[0].theta, 33 - 3 * g, 1e-3);
        EXPECT_NEAR(st[1].theta, 33 + 3 * g, 1e-3);
    }
}

}  // namespace
}  // namespace corvex
