// The tower's model as the stages wrote it (Tower_Geom.inp): nodes, elements, sets, thicknesses,
// beam sections and materials; and the table of shell elements that the result files, the
// design and the report share.
#pragma once

#include <array>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/Result.h"
#include "formats/ShellShape.h"

namespace corvex {

using Point = std::array<double, 3>;

// The small vector algebra of the model's points.
inline double Dot(const Point& a, const Point& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
inline Point Cross(const Point& a, const Point& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
inline double Distance(const Point& a, const Point& b) { return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]); }
// v scaled to unit length.
inline Point Normalised(Point v) {
    const double length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    for (double& c : v) c /= length;
    return v;
}

struct DeckElement {
    int id = 0;
    std::string type;        // S8R, B32, B32R, SPRING2, …
    std::vector<int> nodes;
};

struct BeamSection {
    std::string section;      // RECT, CIRC, …
    std::vector<double> size;  // the first data line
    Point direction{};         // the section's 1-direction
    std::string material;
};

struct DeckModel {
    std::vector<Point> nodes;           // by node id (index 0 unused)
    std::vector<bool> hasNode;
    std::vector<DeckElement> elements;  // in the order of the deck
    std::map<int, std::size_t> elementIndex;  // id -> index into elements
    std::map<std::string, std::vector<int>> elementSets;  // upper-case names, members expanded
    std::map<std::string, std::vector<int>> nodeSets;
    std::map<int, double> nodalThickness;
    // A shell section's own uniform thickness (one without NODAL THICKNESS), by element: its
    // elements take it instead of their nodes' thicknesses.
    std::map<int, double> sectionThickness;
    std::map<int, BeamSection> beamSections;  // by element id
    std::map<std::string, double> elasticModulus, poisson, expansion, density;  // by material
    std::map<std::string, std::string> shellMaterial;                  // by element set
    // A linear spring's (SPRING2) stiffness (N/m) and the degree of freedom it acts in (1 x, 2 y,
    // 3 z, global), by element id.
    std::map<int, double> springStiffness;
    std::map<int, int> springDof;
    // The held degrees of freedom (*BOUNDARY): a node set's or a node's name, first and last dof.
    struct Held {
        std::string target;
        int first = 0, last = 0;
    };
    std::vector<Held> boundaries;
    int equations = 0;  // linear constraints (*EQUATION), each tying degrees of freedom of nodes

    const Point& node(int id) const { return nodes.at(static_cast<std::size_t>(id)); }
    const DeckElement* element(int id) const;
    // A shell element's thickness at the point with shape function values n[0..7].
    double ShellThickness(const DeckElement& element, const double* n) const;
    const std::vector<int>& elementSet(const std::string& name) const;
    const std::vector<int>& nodeSet(const std::string& name) const;
};

// Reads the model part; on failure the reason in Chinese (file, line).
Result<DeckModel> ReadDeckModel(const std::filesystem::path& file);

// One shell element of the tower at its centre (the element's parametric middle).
struct ShellElementInfo {
    int element = 0;
    int row = 0;          // 1 = the lower ring beam, rising upward
    bool ringBeam = false;
    double z = 0, theta = 0, r = 0;  // m, degrees from +x in (-180, 180], m
    double thickness = 0;            // m
    double slopeDeg = 0;             // meridian tangent from the vertical, + when r grows upward
    double lengthPhi = 0, lengthTheta = 0;  // along the meridian and around (m)
};

// A point's angle about the tower's axis from +x, in degrees, in (-180, 180] as the result files
// print it with three decimals: a point a rounding error short of -180 is the one at 180.
double AngleFromX(const Point& p);

// The shell elements (sets RINGBEAM and SHELL) with their rows, in element order.
std::vector<ShellElementInfo> ShellElementTable(const DeckModel& model);

}  // namespace corvex
