// The solve's section forces as the design uses them: by element or member, then by case.
#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "formats/ResultFiles.h"
#include "base/Result.h"
#include "formats/LoadCases.h"

namespace corvex::design {

struct ShellElement {
    int element = 0, row = 0;
    double z = 0, theta = 0, r = 0, thickness = 0, slopeDeg = 0;
};
// Forces of a shell element per case: n_phi, n_theta, n_phitheta (kN/m), m_phi, m_theta,
// m_phitheta (kN·m/m).
struct ShellCaseForces {
    double nPhi = 0, nTheta = 0, nPhiTheta = 0, mPhi = 0, mTheta = 0, mPhiTheta = 0;
};
struct ColumnInfo {
    int column = 0, pair = 0;
    double length = 0, diameter = 0;  // m
    double thetaTop = 0, thetaFoot = 0;  // degrees from +x, of the top and the foot
};
// One end of a column or a foundation element per case: kN, kN·m.
struct BeamForces {
    double n = 0, v2 = 0, v3 = 0, m2 = 0, m3 = 0, t = 0;
};


// The lower ring beam as a beam at one section (a column's top or a mid-span), per case: the hoop
// force N (kN, tension positive), the shears Vy (radial) and Vz (in the beam's plane), the torsion
// T, the bending in the beam's plane My (bottom in tension positive) and about the vertical Mz
// (outer face in tension positive), kN·m. `side`: which element's values (-1, +1 the two sides of
// an element's edge, 0 inside an element).
struct RingBeamCaseForces {
    double n = 0, vy = 0, vz = 0, t = 0, my = 0, mz = 0;
};
struct RingBeamSection {
    int section = 0;
    std::string at;  // support | midspan
    double theta = 0;
    int side = 0;
    std::map<LoadCase, RingBeamCaseForces> byCase;
    // The earthquake's magnitudes at the section (each value >= 0), where the file has them.
    std::map<SeismicCase, RingBeamCaseForces> seismic;
};

struct ForceTables {
    std::vector<ShellElement> shell;  // in the order of ShellElements.csv
    std::map<int, std::map<LoadCase, ShellCaseForces>> shellForces;  // element -> case -> forces
    std::vector<ColumnInfo> columns;
    std::map<int, std::map<LoadCase, std::map<std::string, BeamForces>>> columnForces;  // column -> case -> end
    std::map<int, double> foundationTheta;                                            // element -> theta
    std::map<int, std::map<LoadCase, BeamForces>> foundationForces;                   // element -> case
    std::map<int, double> soilNodeTheta;                                              // node -> theta
    std::map<int, std::map<LoadCase, double>> soilPressure;                           // node -> case -> p, kPa
    // The soil's horizontal force on each foundation node along the outward radius (kN, per
    // case), which the ring's base takes as friction, and the base area the node's springs stand
    // for (m², its vertical force over its pressure under the self-weight; NaN where that is 0).
    std::map<int, std::map<LoadCase, double>> soilRadial;
    std::map<int, double> soilArea;
    // The ring beam's sections in the order of RingBeamForces.csv; empty without the file.
    std::vector<RingBeamSection> ringBeam;
    // Which earthquake cases RingBeamForces.csv has (then at every section and side).
    std::array<bool, 2> ringBeamHasSeismic{};
    PerLoadCase<bool> hasCase{};
    // The earthquake's magnitudes, where the solve gives them (by element, column and end,
    // foundation element, soil node), and which of its cases ShellForces.csv has.
    std::map<int, std::map<SeismicCase, ShellCaseForces>> shellSeismic;
    std::map<int, std::map<SeismicCase, std::map<std::string, BeamForces>>> columnSeismic;
    std::map<int, std::map<SeismicCase, BeamForces>> foundationSeismic;
    std::map<int, std::map<SeismicCase, double>> soilSeismic;
    // The earthquake's radial force on a soil node: |Fx cos θ| + |Fy sin θ| of its magnitudes.
    std::map<int, std::map<SeismicCase, double>> soilRadialSeismic;
    std::array<bool, 2> hasSeismic{};
    AssessValues assess;  // Assess.txt: the buckling factors and today's global check
};

// Reads the solve's result files in the folder (ShellElements.csv, ShellForces.csv, Columns.csv,
// ColumnForces.csv, FoundationForces.csv, FoundationBeamForces.csv, Assess.txt); the reason in
// Chinese (file and line) otherwise. Lines of a case the design does not know are left out; the
// earthquake's lines (earthquake, earthquake_v) are read beside the static cases, and a negative
// magnitude among them is refused.
Result<ForceTables> ReadForceTables(const std::filesystem::path& dir);

}  // namespace corvex::design
