// The solve's result files: a row type per CSV table with its columns, which the writer and the
// reader share, and Assess.txt's `key = value` lines. One reader for the design, the report and
// the tests.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "formats/CsvTable.h"
#include "base/Result.h"
#include "formats/DeckFiles.h"  // Assess.txt, which the stages begin and the solve completes
#include "formats/LoadCases.h"

namespace corvex {

inline constexpr const char* kShellForcesFile = "ShellForces.csv";
inline constexpr const char* kShellElementsFile = "ShellElements.csv";
inline constexpr const char* kColumnForcesFile = "ColumnForces.csv";
inline constexpr const char* kColumnsFile = "Columns.csv";
inline constexpr const char* kFoundationForcesFile = "FoundationForces.csv";
inline constexpr const char* kFoundationBeamForcesFile = "FoundationBeamForces.csv";
inline constexpr const char* kRingBeamForcesFile = "RingBeamForces.csv";

// One line of ShellForces.csv: the section forces at an element's centre in one static case.
struct ShellForceRow {
    std::string loadCase;
    int element = 0;
    double z = 0, theta = 0;                     // m, degrees from +x
    double nPhi = 0, nTheta = 0, nPhiTheta = 0;  // kN/m, tension positive
    double mPhi = 0, mTheta = 0, mPhiTheta = 0;  // kN·m/m, outer face in tension positive
    std::optional<double> qPhi, qTheta;          // kN/m, transverse shear where the file has it
};

// One line of ShellElements.csv: where an element sits (row 1 is the lower ring beam).
struct ShellElementRow {
    int element = 0, row = 0;
    double z = 0, theta = 0, r = 0, thickness = 0, slopeDeg = 0, lengthPhi = 0, lengthTheta = 0;
};

// One line of ColumnForces.csv: a column's top or foot in one case, kN and kN·m, tension positive.
struct ColumnForceRow {
    std::string loadCase;
    int column = 0;
    std::string end;  // top | foot
    double n = 0, v2 = 0, v3 = 0, m2 = 0, m3 = 0, t = 0;
};

// One line of Columns.csv.
struct ColumnRow {
    int column = 0, pair = 0;
    double thetaTop = 0, thetaFoot = 0, length = 0, diameter = 0;  // degrees, m
};

// One line of FoundationForces.csv: a soil spring's forces (kN) and the pressure under the ring
// there (kPa, compression positive).
struct FoundationForceRow {
    std::string loadCase;
    int node = 0;
    double theta = 0, fx = 0, fy = 0, fz = 0, p = 0;
};

// One line of FoundationBeamForces.csv: a ring foundation element's section forces.
struct FoundationBeamForceRow {
    std::string loadCase;
    int element = 0;
    double theta = 0, n = 0, v2 = 0, v3 = 0, m2 = 0, m3 = 0, t = 0;
};

// One line of RingBeamForces.csv: the lower ring beam as a beam, its shell row's section forces
// integrated over the row's height at a column's top (`support`) or halfway between two tops
// (`midspan`), in one static case. Axes: x along the ring (counter-clockwise seen from above), y
// the outward normal of the shell there (about radial), z up the meridian in the beam's plane.
// `side` says which element the values come from where the section is an element's edge: -1 the
// element clockwise of it, +1 the one counter-clockwise, 0 a section inside an element.
struct RingBeamForceRow {
    std::string loadCase;
    int section = 0;      // 1, 2, … around the ring, supports and mid-spans in the order of theta
    std::string at;       // support | midspan
    double theta = 0;     // degrees from +x
    int side = 0;
    double n = 0;         // kN, the hoop force, tension positive
    double vy = 0, vz = 0;  // kN, the radial shear and the shear in the beam's plane
    double t = 0;         // kN·m, torsion about the ring's tangent
    double my = 0;        // kN·m, bending in the beam's plane (about y), bottom in tension positive
    double mz = 0;        // kN·m, bending about z (in the horizontal plane), outer face in tension positive
};

// The tables' columns, in the order the files have them. A line whose case is empty, a shell
// element without thickness, a column without length or diameter and a column end other than
// top or foot are refused.
extern const CsvTable<ShellForceRow> kShellForcesTable;
extern const CsvTable<ShellElementRow> kShellElementsTable;
extern const CsvTable<ColumnForceRow> kColumnForcesTable;
extern const CsvTable<ColumnRow> kColumnsTable;
extern const CsvTable<FoundationForceRow> kFoundationForcesTable;
extern const CsvTable<FoundationBeamForceRow> kFoundationBeamForcesTable;
extern const CsvTable<RingBeamForceRow> kRingBeamForcesTable;

// Assess.txt: the `key = value` lines, and today's global buckling check.
struct AssessValues {
    std::map<std::string, std::string> values;
    std::optional<double> globalBucklingSafety;  // "qcr / w = …" of the global check

    // A value that is a finite number, or nullopt.
    std::optional<double> Number(const std::string& key) const;
    // The part buckling mode `mode` (1, 2, …) moves most, by its name in the report: 壳体,
    // 斜支柱 or 环基; "" when the file does not say.
    std::string BucklingPart(int mode) const;
};

struct SolveResults {
    std::vector<ShellForceRow> shellForces;
    std::vector<ShellElementRow> shellElements;
    std::vector<ColumnForceRow> columnForces;
    std::vector<ColumnRow> columns;
    std::vector<FoundationForceRow> foundationForces;
    std::vector<FoundationBeamForceRow> foundationBeamForces;
    // Empty where the folder has no RingBeamForces.csv (a solve of an earlier version): the
    // ring beam's checks then say they could not be made.
    std::vector<RingBeamForceRow> ringBeamForces;
    AssessValues assess;
};

// The result files of one solve in the folder, or the reason the first bad one was refused.
Result<SolveResults> ReadSolveResults(const std::filesystem::path& folder);

// The tower's load cases the solve has: those with a line in ShellForces.csv (a case the design
// does not know is none of them).
PerLoadCase<bool> SolvedCases(const std::vector<ShellForceRow>& shellForces);

// Assess.txt alone, or the reason it cannot be read.
Result<AssessValues> ReadAssess(const std::filesystem::path& file);

}  // namespace corvex
