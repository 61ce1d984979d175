// The model part of the deck: nodes, elements, sets, materials, sections, springs, ties, supports.
#include "GeomDeck.h"

#include <map>
#include <string>

#include "Loads.h"

namespace corvex::stages {
namespace {

void WriteNodes(OutputFile& f, const TowerMesh& mesh) {
    f << "*NODE, NSET=NALL\n";
    for (const MeshNode& n : mesh.nodes) f << n.id << ", " << n.p.x << ", " << n.p.y << ", " << n.p.z << '\n';
}

void WriteIdList(OutputFile& f, const std::vector<int>& ids) {
    for (std::size_t i = 0; i < ids.size(); ++i) {
        f << ids[i] << (i + 1 == ids.size() || i % 12 == 11 ? "\n" : ", ");
    }
}

void WriteBeams(OutputFile& f, const char* set, const std::vector<BeamElement>& beams) {
    f << "*ELEMENT, TYPE=B32R, ELSET=" << set << '\n';
    for (const BeamElement& b : beams) f << b.id << ", " << b.nodes[0] << ", " << b.nodes[1] << ", " << b.nodes[2] << '\n';
}

// One section per beam: each column and each foundation element has its own 1-direction.
void WriteBeamSections(OutputFile& f, const char* prefix, const std::vector<BeamElement>& beams,
                       const char* material, const std::string& sectionLine, const char* sectionType) {
    for (const BeamElement& b : beams) {
        const std::string set = std::string(prefix) + std::to_string(b.id);
        f << "*ELSET, ELSET=" << set << '\n' << b.id << '\n';
        f << "*BEAM SECTION, ELSET=" << set << ", MATERIAL=" << material << ", SECTION=" << sectionType << '\n';
        f << sectionLine;
        f << b.direction1.x << ", " << b.direction1.y << ", " << b.direction1.z << '\n';
    }
}

void WriteSprings(OutputFile& f, const char* set, int dof, const std::vector<SpringElement>& springs) {
    f << "*ELEMENT, TYPE=SPRING2, ELSET=" << set << '\n';
    for (const SpringElement& s : springs) f << s.id << ", " << s.node << ", " << s.ground << '\n';
    // Springs whose stiffness reads the same in the deck share one section (the lengths of equal
    // arcs differ in their last bits, so the values themselves seldom compare equal).
    std::map<std::string, std::vector<int>> byStiffness;
    for (const SpringElement& s : springs) byStiffness[DeckNumber(s.stiffness)].push_back(s.id);
    int k = 0;
    for (const auto& [stiffness, ids] : byStiffness) {
        const std::string sub = std::string(set) + "_" + std::to_string(++k);
        f << "*ELSET, ELSET=" << sub << '\n';
        WriteIdList(f, ids);
        f << "*SPRING, ELSET=" << sub << '\n' << dof << ", " << dof << '\n' << stiffness << '\n';
    }
}

// A massless material has no mass in the frequency step (a density of zero: without one the
// solver warns).
void WriteMaterial(OutputFile& f, const char* name, double e, double nu, bool massless = false) {
    f << "*MATERIAL, NAME=" << name << "\n*ELASTIC\n" << e << ", " << nu << "\n*DENSITY\n"
      << (massless ? 0.0 : kConcreteDensity) << "\n*EXPANSION\n" << kConcreteExpansion << '\n';
}

}  // namespace

void WriteGeomPart(OutputFile& f, const TowerMesh& mesh, const std::vector<Station>& st, const ColumnData& cd) {
    const ShellGrid& g = mesh.shell;
    const int n = int(g.corner.size());
    f << StampLine({kStationFile, kColumnFile, kBasisFile});
    f << "** The cooling tower: shell of eight-node shells on the station rings, column pairs and\n"
         "** ring foundation of three-node beams with reduced integration, linear soil springs to fixed ground nodes. Units N, m, kg.\n";
    WriteNodes(f, mesh);
    for (int k = 0; k < int(g.rows.size()); ++k) {
        f << "*ELEMENT, TYPE=S8R, ELSET=" << (g.rows[k].ringBeam ? "RINGBEAM" : "SHELL") << '\n';
        for (int j = 0; j < n; ++j) {
            const auto c = g.Connectivity(k, j);
            f << g.rows[k].firstElement + j;
            for (int id : c) f << ", " << id;
            f << '\n';
        }
    }
    WriteBeams(f, "COLUMNS", mesh.columns);
    WriteBeams(f, "FOUNDATION", mesh.foundation);
    WriteBeams(f, "PEDESTALS", mesh.pedestals);
    WriteSprings(f, "SOILX", 1, mesh.springsX);
    WriteSprings(f, "SOILY", 2, mesh.springsY);
    WriteSprings(f, "SOILZ", 3, mesh.springsZ);

    f << "*ELSET, ELSET=SHELLALL\nRINGBEAM, SHELL\n";
    f << "*ELSET, ELSET=STRUCTURE\nRINGBEAM, SHELL, COLUMNS, FOUNDATION\n";
    f << "*NSET, NSET=GROUND\n";
    WriteIdList(f, mesh.groundNodes);
    f << "*NSET, NSET=COLUMNTOPS\n";
    WriteIdList(f, mesh.columnTopNodes);
    f << "*NSET, NSET=FOUNDATIONNODES\n";
    WriteIdList(f, mesh.foundationNodes);
    std::vector<int> top;
    for (int j = 0; j < n; ++j) top.push_back(g.rings.back().firstCorner + j);
    f << "*NSET, NSET=SHELLTOP\n";
    WriteIdList(f, top);

    WriteMaterial(f, "SHELLCONCRETE", cd.shellE, cd.shellPoisson);
    WriteMaterial(f, "COLUMNCONCRETE", cd.columnE, cd.columnPoisson);
    WriteMaterial(f, "FOOTINGCONCRETE", cd.footingE, cd.columnPoisson);
    WriteMaterial(f, "PEDESTALCONCRETE", cd.footingE, cd.columnPoisson, true);

    // The wall thickness follows the stations through nodal thicknesses; the ring beam, where
    // its width is given, has its own uniform section as thick as it is wide.
    const double ringBeam = g.rows.front().thickness;
    if (ringBeam > 0) {
        f << "*SHELL SECTION, ELSET=RINGBEAM, MATERIAL=SHELLCONCRETE\n" << ringBeam << '\n';
        f << "*SHELL SECTION, ELSET=SHELL, MATERIAL=SHELLCONCRETE, NODAL THICKNESS\n" << st.front().t << '\n';
    } else {
        f << "*SHELL SECTION, ELSET=SHELLALL, MATERIAL=SHELLCONCRETE, NODAL THICKNESS\n" << st.front().t << '\n';
    }
    f << "*NODAL THICKNESS\n";
    for (std::size_t k = 0; k < g.rings.size(); ++k) {
        for (int j = 0; j < n; ++j) f << g.rings[k].firstCorner + j << ", " << g.rings[k].t << '\n';
        if (g.rings[k].firstMid)
            for (int j = 0; j < n; ++j) f << g.rings[k].firstMid + j << ", " << g.rings[k].t << '\n';
    }
    const std::string circ = DeckNumber(cd.columnDiameter) + ", " + DeckNumber(cd.columnDiameter) + "\n";
    WriteBeamSections(f, "C", mesh.columns, "COLUMNCONCRETE", circ, "CIRC");
    const std::string rect = DeckNumber(cd.footingWidth) + ", " + DeckNumber(cd.footingThickness) + "\n";
    WriteBeamSections(f, "F", mesh.foundation, "FOOTINGCONCRETE", rect, "RECT");
    // The pedestals: a square of the foundation's width, short and stiff beside the columns.
    // They stand for the joint, not for concrete of their own: they have no mass and are no part
    // of STRUCTURE, which the self-weight loads.
    const std::string square = DeckNumber(cd.footingWidth) + ", " + DeckNumber(cd.footingWidth) + "\n";
    WriteBeamSections(f, "P", mesh.pedestals, "PEDESTALCONCRETE", square, "RECT");
    // The columns are pinned to the pedestals.
    f << "*EQUATION\n";
    for (const Tie& t : mesh.ties)
        for (int dof = 1; dof <= 3; ++dof)
            f << "2\n" << t.dependent << ", " << dof << ", 1., " << t.independent << ", " << dof << ", -1.\n";
    f << "*BOUNDARY\nGROUND, 1, 3\n";

}

}  // namespace corvex::stages
