// The shell's section forces from the solver's stresses at the integration points: through the
// thickness, per element, and along the lower ring beam as a beam.
#pragma once

#include <array>

#include "analysis/DeckModel.h"
#include "analysis/SolverOutput.h"

namespace corvex {

// The shell's section forces per metre from the stresses of the two layers of integration
// points through the thickness (at ∓t/(2√3) from the mid-surface): for a stress linear through
// the wall, σ(ζ) = σ0 + κζ, the layers hold σ∓ = σ0 ∓ κt/(2√3), so
//   n = ∫σ dζ = t·σ0 = t·(σ⁺ + σ⁻)/2   and   m = ∫σ ζ dζ = κt³/12 = √3·t²·(σ⁺ − σ⁻)/12,
// ζ measured outward, so that m is positive when the outer face is in tension.
struct SectionForce {
    double n = 0, m = 0;
};
SectionForce ThroughThickness(double thickness, double inner, double outer);

// The section forces of one shell element (kN/m and kN·m/m): the membrane forces and moments in
// the meridional (upward) and hoop (counter-clockwise seen from above) directions, and the
// transverse shears along the outward normal on the sections across the meridian and across the
// hoop, each the mean of the element's four in-plane integration points.
struct ShellForces {
    double nPhi = 0, nTheta = 0, nPhiTheta = 0, mPhi = 0, mTheta = 0, mPhiTheta = 0, qPhi = 0, qTheta = 0;
};

// The element's forces as the mean of its four in-plane integration points, in kN/m and kN·m/m.
// `localAxes`: the solver printed the stresses in the shell's own axes (no GLOBAL=YES).
ShellForces ReduceShell(const DeckModel& model, const DeckElement& element, const ShellPointStresses& stresses,
                        bool localAxes);

// The lower ring beam as a beam at the two stations along the ring of one of its elements (the
// hoop places of its integration points, ∓1/√3, in that order): the row's section forces on the
// cut across the ring, integrated over the row's height by the two points above each other
// (exact for forces that vary linearly over the height). With s the height along the meridian
// above the beam's axis (the middle of the two points) and the axes of RingBeamForceRow:
//   N = ∫ n_θ ds,  Vz = ∫ n_θφ ds,  Vy = ∫ q_θ ds,  Mz = ∫ m_θ ds,  My = −∫ n_θ s ds,
//   T = ∫ (q_θ s − m_θφ) ds   (the moment about the tangent of the cut's stresses).
// kN and kN·m; theta each station's angle from +x in degrees.
struct RingBeamStation {
    double theta = 0;
    double n = 0, vy = 0, vz = 0, t = 0, my = 0, mz = 0;
};
std::array<RingBeamStation, 2> RingBeamStations(const DeckModel& model, const DeckElement& element,
                                                const ShellPointStresses& stresses, bool localAxes);

}  // namespace corvex
