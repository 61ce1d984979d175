// The finite-element mesh of the tower: shell rings from the station table, column pairs, ring
// foundation on soil springs. Node and element numbers depend only on the data files, so every
// stage that builds the mesh from the same files gets the same numbers.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "common/Formats.h"

namespace corvex::stages {

struct Vec3 {
    double x = 0, y = 0, z = 0;
};

struct MeshNode {
    int id = 0;
    Vec3 p;
};

// One ring of shell nodes at a height: corner nodes at the grid's corner angles, and on rings that
// bound an element row also the mid-side nodes between them.
struct ShellRing {
    double z = 0, r = 0, t = 0;
    bool isStation = false;   // a row of Input1.Data (else an added mid ring)
    int firstCorner = 0;      // node id of the corner at angle index 0
    int firstMid = 0;         // node id of the mid-side node after corner 0, or 0 on a middle ring
};

// A point on a row's meridian, the quadratic through its three rings, at s in [-1, 1]: the
// quadrature weight, radius, height and thickness there, and their derivatives along s.
struct RowPoint {
    double weight = 0, r = 0, z = 0, t = 0, dr = 0, dz = 0;
};

// A row of eight-node shell elements between a bottom and a top ring, with its middle ring.
struct ShellRow {
    int bottom = 0, middle = 0, top = 0;  // ring indices
    bool ringBeam = false;                // the first row, between the first two stations
    int firstElement = 0;                 // element id of the one that starts at angle index 0
    double thickness = 0;                 // m, the row's own uniform thickness; 0: its rings'
};

struct ShellGrid {
    std::vector<double> corner;  // corner angles, radians, increasing, in (-pi, pi]
    std::vector<double> mid;     // mid-side angles between corner i and i+1
    std::vector<ShellRing> rings;
    std::vector<ShellRow> rows;
    int cornersPerSector = 0;    // corners in one column-pair sector (the pair gap plus the rest)
    int nodeCount = 0;           // shell node ids are 1..nodeCount
    int elementCount = 0;        // shell element ids are 1..elementCount

    // Node ids of element `j` of row `k` in the shell element's order (outward normal).
    std::array<int, 8> Connectivity(int rowIndex, int j) const;
    Vec3 CornerPoint(int ring, int j) const;
    // Three Gauss points along row `k`'s meridian: exact for the polynomials of its geometry. The
    // thickness is the row's own where it has one.
    std::array<RowPoint, 3> GaussPoints(int rowIndex) const;
    Vec3 MidPoint(int ring, int j) const;
    // Every shell node's position, indexed by node id (entry 0 unused).
    std::vector<Vec3> NodePositions() const;
};

// The shell grid from the station table, the number of column pairs and the angle between one
// pair's top ends. Column pair k is centred on angle k * 360 / pairs from the x axis. A
// ringBeamWidth above zero is the lower ring beam's radial width: the first row's uniform
// thickness, and its lower and middle rings'; zero leaves the row at the stations' thickness.
ShellGrid BuildShellGrid(const std::vector<Station>& stations, int pairs, double pairTopAngleDeg,
                         double ringBeamWidth = 0);

struct BeamElement {
    int id = 0;
    std::array<int, 3> nodes{};  // end, middle, end
    Vec3 direction1;              // the section's 1-direction, normal to the axis
};

struct SpringElement {
    int id = 0;
    int node = 0, ground = 0;
    double stiffness = 0;  // N/m
};

// A node whose three translations follow those of another node.
struct Tie {
    int dependent = 0, independent = 0;
};

struct TowerMesh {
    ShellGrid shell;
    std::vector<MeshNode> nodes;  // every node, shell first, by id
    std::vector<BeamElement> columns;  // each column's elements from its top down, column after column
    int columnElements = 0;            // elements per column
    std::vector<BeamElement> foundation;
    std::vector<BeamElement> pedestals;  // foundation node up to a column's node point
    std::vector<SpringElement> springsX, springsY, springsZ;  // by global direction
    std::vector<Tie> ties;
    std::vector<int> columnTopNodes;
    std::vector<int> foundationNodes;
    std::vector<int> groundNodes;
    double soilLineStiffnessV = 0;  // N/m per m of ring
    double soilLineStiffnessH = 0;
};

// Three-node beams along each column: enough for its end moments (doubling them changes those by
// well under 2%; with four, the self-weight case's top moments moved by a quarter).
inline constexpr int kColumnElements = 8;

// The whole model. Soil line stiffness after Vesic from the soil moduli and the foundation.
// `columnElements` three-node beams make up each column (at least one); ringBeamWidth as for
// BuildShellGrid.
TowerMesh BuildTowerMesh(const std::vector<Station>& stations, const ColumnData& columns,
                         int columnElements = kColumnElements, double ringBeamWidth = 0);

// Soil spring line stiffness (N/m per m) of a strip footing of width b on soil of modulus es.
double SoilLineStiffness(double es, double b, double ef, double bendingInertia);
inline constexpr double kSoilPoisson = 0.3;

}  // namespace corvex::stages
