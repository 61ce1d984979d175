// How much of the tower's mass each natural mode moves in x, y and z, from the mode shapes and
// the model's own mass.
//
// The solver prints participation factors for a frequency step, but it takes the rigid motion
// as 1 on the first three degrees of freedom of every node it holds, and that includes the extra
// node of each joint where beams meet at an angle or meet the shell, whose three degrees of
// freedom are the joint's rotations: a translation so carries a unit rotation of every joint,
// and the printed masses exceed the model's (the default tower: 1.825e6 kg in x, 1.764e6 in y,
// 1.782e6 in z for 1.730e6 kg). Here the factors are taken with the true rigid motion:
//   Γn = ∫ ρ φn dV = Σ_i m_i φn(i),   m_i = ∫ ρ N_i dV,
// m_i the row sums of the consistent mass (the shell's eight-node and the beams' three-node
// shape functions, the wall's nodal thickness, the sections' areas), φn the mode as the solver
// writes it at the model's nodes, normalised to a unit modal mass; the effective modal mass
// is Γn², and over all modes the effective masses add up to the whole mass.
#pragma once

#include <array>
#include <vector>

#include "analysis/DeckModel.h"
#include "analysis/SolverOutput.h"
#include "base/Result.h"

namespace corvex {

// Each node's share of the model's mass under a rigid translation (kg, by node id), and the
// whole.
struct NodalMasses {
    std::vector<double> mass;
    double total = 0;
};

// The shells (the elements of the shell sections) and the beams (the elements of the beam
// sections, RECT a·b, CIRC π·a·b/4 with the section's two diameters), each with its material's
// density; springs and elements of a massless material carry none. The reason when an element
// has a node without a thickness or a section of another kind.
Result<NodalMasses> NodalMassesOf(const DeckModel& model);

struct ModeShare {
    double frequency = 0;                   // Hz
    std::array<double, 3> participation{};  // Γ in x, y, z (kg^0.5 with a unit modal mass)
    std::array<double, 3> effectiveMass{};  // Γ², kg
};

// The share of each mode (blocks DISP of the natural modes, in order).
std::vector<ModeShare> ModeSharesOf(const NodalMasses& masses, const std::vector<FrdBlock>& modes);

}  // namespace corvex
