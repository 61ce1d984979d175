// The earthquake by the response spectrum: the natural modes' own forces scaled by the
// spectrum, combined over the modes by CQC (ModeCombination.h), with the residual-mass
// correction for the modes not computed. The result writer takes its rows into the force files
// and its figures into Assess.txt, where the report reads them.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "analysis/MemberRows.h"
#include "analysis/ModalMass.h"
#include "analysis/ReadSolve.h"
#include "base/Result.h"

namespace corvex {

// The earthquake of a seismic design, as the run takes it from the design basis: the response
// spectrum's influence coefficient α(T) of the horizontal action and, where the vertical action
// applies, of the vertical one, and the damping ratio with which CQC combines the modes.
struct SeismicAction {
    std::string intensity;                          // "8", "7(0.15g)", … as Assess.txt names it
    double alphaMax = 0, characteristicPeriod = 0;  // horizontal αmax, Tg in s, for Assess.txt
    double alphaVerticalMax = 0;                    // vertical αv,max (0 without the vertical action)
    std::function<double(double period)> horizontal;
    std::function<double(double period)> vertical;  // empty without the vertical action
    double damping = 0.05;  // ζ, with which CQC correlates the modes (ModeCombination.h)
};

// The solution's figures. Directions: 0 along x (through a column pair), 1 midway between two
// pairs, 2 vertical (only with the vertical action).
struct SeismicFigures {
    double totalMass = 0;             // kg, the model's own (ModalMass.h)
    double midDirection = 0;          // rad from +x, of direction 1
    double shortestPeriod = 0;        // s, of the computed modes
    bool vertical = false;
    struct Mode {
        double frequency = 0, period = 0;    // Hz, s
        std::array<double, 2> gamma{};       // Γ along directions 0 and 1, kg^0.5 (unit modal mass)
        double alpha = 0, alphaVertical = 0;  // α(T) of the horizontal and vertical spectra
    };
    std::vector<Mode> modes;
    std::vector<ModeShare> shares;          // each mode's participation and effective masses in x, y, z (vertical: z)
    std::array<double, 3> massRatio{};      // the modes' effective mass over the whole, per direction
    std::array<double, 3> residualAlpha{};  // the α the modes not computed are taken at
    std::array<double, 3> mainPeriod{};     // s, of the mode with the largest |Γ| (directions 0, 1)
    // The reactions of the ground, CQC of the modes with the residual by SRSS (kN, kN·m): the
    // base shear along the direction (0, 1), the vertical force (2), and the moment about the
    // horizontal axis normal to the direction (0, 1); and the residual's share alone.
    std::array<double, 3> baseForce{}, residualBaseForce{};
    std::array<double, 2> baseMoment{};
};

// The earthquake's rows of the force files (the cases of kSeismicCases, each value a magnitude
// ≥ 0) and its figures.
struct SeismicResponse : MemberRows {
    SeismicFigures figures;
};

// The response spectrum analysis of the solve's modes: each natural mode's own forces (its shell
// stresses, beam section forces and ground reactions, for the mode normalised to a unit modal
// mass) scaled by its response to the spectrum in a direction d,
//   qn = Γn,d · α(Tn) · g / ωn²,   Γn,d = Σ m_i φn(i)·d   (the structure's own masses, ModalMass.h),
// and combined over the modes by CQC; the modes not computed enter by the residual-mass
// correction, from the deck's static steps of 1 g along each horizontal direction and from the
// self-weight vertically. Horizontally d is x (through a column pair) and the direction midway
// between two pairs; the column grid repeats every pair, so the two bound the directions the
// ground can take, and each value is the larger of the two. Vertically d is z, with the vertical
// spectrum. The reason in Chinese when the modes or the unit accelerations are missing.
Result<SeismicResponse> ResponseSpectrum(const SolveOutput& out, const std::vector<ColumnChain>& chains,
                                         const SeismicAction& action);

}  // namespace corvex
