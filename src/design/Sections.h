// Reinforced-concrete sections: the required reinforcement of a rectangular section under a
// normal force and a moment, of a circular section with bars around its perimeter, and the crack
// width. Units: N, mm, N·mm, N/mm².
#pragma once

#include "base/Angles.h"

namespace corvex::design {

struct Materials {
    double fc = 0;      // concrete design compressive strength
    double ft = 0;      // concrete design tensile strength
    double ftk = 0;     // concrete characteristic tensile strength
    double fy = 0;      // steel design strength, tension and compression
    double es = 0;      // steel modulus
    double alpha1 = 1.0, beta1 = 0.8, epsCu = 0.0033;
};

// The relative depth of the compression zone at balanced failure: ξb = β1 / (1 + fy / (Es εcu)).
double BalancedDepth(const Materials& m);

struct Rectangle {
    double b = 1000;  // width
    double h = 0;     // depth
    double as = 0;    // centroid of the bars at the face the moment puts in tension, from that face
    double asc = 0;   // centroid of the bars at the other face, from that face
};

// Normal force P (compression positive, tension negative) and moment M >= 0 about the centre of
// the section, M putting the face of As in tension; ea the additional eccentricity a compression
// force takes (max(20, h/30) for a member).
struct SectionForces {
    double p = 0;
    double m = 0;
    double ea = 0;
};

enum class SectionCase {
    SmallTension,        // the force between the two layers: both in tension
    LargeEccentricity,   // tension steel yields (bending, large-eccentricity tension or compression)
    SmallEccentricity,   // compression over most of the depth, the far layer below yield
};

struct RectangleSteel {
    double as = 0;   // at the face the moment puts in tension (the far face in small eccentricity)
    double asc = 0;  // at the other face
    SectionCase kind = SectionCase::LargeEccentricity;
};

// The required areas of the two layers, from the equilibrium of the section with the rectangular
// stress block (α1 fc over x, bars at fy, the far layer at σs = fy (ξ − β1)/(ξb − β1) in small
// eccentricity). The least steel that carries the forces; no minimum ratio applied.
RectangleSteel DesignRectangle(const Rectangle& s, const Materials& m, const SectionForces& f);

// The moment capacity about the centre of a rectangle with the same area `as` in each of its two
// layers (a symmetric section), under P (compression positive), by the same equilibrium:
//   tension T = −P: the moment about the far layer, Mu = fy As (h0 − a') − T (h/2 − a');
//   compression, x = P/(α1 fc b) <= ξb h0: Mu = α1 fc b x (h − x)/2 + fy As (h/2 − a') + fy As (h/2 − a),
//     or, where x < 2a', the moment about the compression layer, Mu = fy As (h0 − a') + P (h/2 − a');
//   x > ξb h0: the far layer at σs = fy (ξ − β1)/(ξb − β1) in [−fy, fy], x from the equilibrium
//     P = α1 fc b x + fy As − σs As (x <= h), Mu = α1 fc b x (h − x)/2 + (fy + σs) As (h/2 − a).
// Negative where the section cannot carry P at all. ea is not included: the caller adds P·ea to
// the moment.
double RectangleMomentCapacity(const Rectangle& s, const Materials& m, double as, double p);

struct Circle {
    double r = 0;   // radius of the section
    double rs = 0;  // radius of the circle through the bars' centres
};

// The required total area of the bars of a circular section, bars evenly around its perimeter:
//   P   <= α α1 fc A (1 − sin 2πα / 2πα) + (α − αt) fy As
//   M   <= 2/3 α1 fc A r sin³πα / π + fy As rs (sin πα + sin παt) / π,  αt = 1.25 − 2α >= 0
// (M = P·ei). Under tension the linear interaction P/(fy As) + M/Mu0 <= 1 with Mu0 the moment
// capacity without a normal force. Infinity when no ratio up to 10% suffices.
double DesignCircle(const Circle& s, const Materials& m, double p, double mEi);
// The moment capacity of a circular section with As under P (compression positive); negative
// when P is beyond the section's axial capacity.
double CircleMomentCapacity(const Circle& s, const Materials& m, double as, double p);

enum class CrackCase { Bending, EccentricCompression, EccentricTension, AxialTension };

// The largest crack width, wmax = αcr ψ σs / Es (1.9 cs + 0.08 deq / ρte), with
// ψ = 1.1 − 0.65 ftk / (ρte σs) in [0.2, 1], ρte = As / Ate >= 0.01, cs in [20, 65] mm,
// αcr 1.9 (bending, eccentric compression), 2.4 (eccentric tension), 2.7 (axial tension).
// sigmaS the stress of the tension bars; zero when sigmaS <= 0.
double CrackWidth(CrackCase c, double sigmaS, double rhoTe, double ftk, double es, double cs,
                  double deq);

struct CrackStress {
    CrackCase kind = CrackCase::Bending;
    double sigmaS = 0;  // N/mm², <= 0 when the face is not in tension
    double rhoTe = 0;   // As / (b h / 2): one face's bars (half those of axial tension over b h)
};

// The stress of the bars As of a rectangular section under characteristic forces (P, M):
// axial and eccentric tension σs = N e' / (As (h0 − a's)); bending σs = M / (0.87 h0 As);
// eccentric compression σs = N (e − z) / (As z), z = (0.87 − 0.12 (h0/e)²) h0, not checked
// (σs = 0) for e0/h0 <= 0.55.
CrackStress CrackStressOfRectangle(const Rectangle& s, double as, double p, double m);

}  // namespace corvex::design

namespace corvex::design {

// A rectangular member under shear, torsion and a normal force (GB 50010-2010's rules for
// members in shear and torsion). b the width across the shear, h the depth along it, a the
// longitudinal bars' centre from the face; `core` the stirrups' inner face from the section's
// face (cover + stirrup diameter).
struct ShearTorsionSection {
    double b = 0, h = 0, a = 0, core = 0;
    double Wt() const;    // the plastic torsional modulus, bs² (3 hl − bs)/6 with bs, hl the short and long sides
    double Acor() const;  // the core inside the stirrups
    double Ucor() const;  // its perimeter
};
struct ShearTorsionNeed {
    // (V/(b h0) + T/(0.8 Wt)) / (k βc fc), k = 0.25 for h0/b <= 4, 0.2 from 6, straight between:
    // beyond 1 no stirrups help, the section must grow.
    double sectionRatio = 0;
    double betaT = 0;         // the concrete's torsion share βt = 1.5/(1 + 0.5 V Wt/(T b h0)) in [0.5, 1]
    double shearPerLeg = 0;   // mm²/mm, one of the two legs across the shear: Asv/(2 s)
    double torsionPerLeg = 0; // mm²/mm, Ast1/s, every leg of the closed stirrup
    double longitudinal = 0;  // mm², the torsion's longitudinal bars ζ fyv (Ast1/s) ucor / fy
    double PerLeg() const { return shearPerLeg + torsionPerLeg; }
};
// V and P in N (P compression positive), T in N·mm, all magnitudes but P. The concrete carries
// (1.5 − βt)(0.7 ft b h0 + 0.07 P) of the shear and βt (0.35 ft + 0.07 P/A) Wt of the torsion in
// compression (P at most 0.3 fc A), (1.5 − βt)(0.7 ft b h0 − 0.2 T) and βt (0.35 ft − 0.2 T/A) Wt
// in tension (each at least 0); the stirrups the rest, Asv/s = (V − Vc)/(fyv h0),
// Ast1/s = (T − Tc)/(1.2 √ζ fyv Acor).
ShearTorsionNeed DesignShearTorsion(const ShearTorsionSection& s, const Materials& m, double fyv, double zeta,
                                    double v, double t, double p);

// Local compression under a bearing area Al (mm²) of a member of fc, without indirect bars:
// Fl <= 1.35 βc βl fc Al, βl = √(Ab/Al), βc = 1 (up to C50). N.
double LocalBearingCapacity(double fc, double al, double ab);

// The stress of the most stretched bar of a circular section, bars evenly on the circle of rs,
// under characteristic P (N, compression +) and M (N·mm) by the cracked elastic section (no
// tension in the concrete, the concrete at Es/modularRatio): the strain's plane solved by
// Newton's iteration on the section's stiffness. Eccentric compression with e0/h0 <= 0.55
// (h0 = r + rs) is not checked, as for a rectangle (σs = 0). ρte = As/A (the half of the bars in
// tension over the half of the section), the crack case by the force as for a rectangle.
CrackStress CrackStressOfCircle(const Circle& s, double modularRatio, double as, double p, double m);

}  // namespace corvex::design
