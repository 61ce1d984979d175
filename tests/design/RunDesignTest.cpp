// The design run on small force files written here: what it reads, what it writes, and how the
// design answers its inputs.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <sstream>

#include "TestSupport.h"
#include "base/Angles.h"
#include "design/DesignFiles.h"
#include "design/RunDesign.h"
#include "design/Seismic.h"

namespace corvex::design {
namespace {

namespace fs = std::filesystem;

// Two shell elements in one band above a ring-beam element, one column, one foundation element
// on two soil nodes; self-weight and wind. Element 11 carries pure hoop tension under
// self-weight (300 kN/m), element 12 meridional compression with bending, and wind. The ring
// beam (0.5 × 0.5 m) has a column top at 0° (the two elements beside it) and a mid-span at 7.5°,
// in hoop tension with bending under self-weight only.
void WriteFixture(const fs::path& dir) {
    test::WriteFile(dir / "ShellElements.csv",
                    "element,row,z,theta,r,thickness,slope_deg,length_phi,length_theta\n"
                    "1,1,0.25,0,14,0.5,0,0.5,1\n"
                    "11,2,2.0,0,13.8,0.25,-10,1.5,1\n"
                    "12,2,2.0,180,13.8,0.25,-10,1.5,1\n");
    test::WriteFile(dir / "ShellForces.csv",
                    "case,element,z,theta,n_phi,n_theta,n_phitheta,m_phi,m_theta,m_phitheta\n"
                    "selfweight,1,0.25,0,-200,0,0,5,2,0\n"
                    "selfweight,11,2.0,0,0,300,0,0,0,0\n"
                    "selfweight,12,2.0,180,-150,0,0,8,1,0\n"
                    "wind,1,0.25,0,100,0,0,2,1,0\n"
                    "wind,11,2.0,0,0,0,0,0,0,0\n"
                    "wind,12,2.0,180,-200,-20,0,-12,0,0\n");
    test::WriteFile(dir / "Columns.csv",
                    "column,pair,theta_top,theta_foot,length,diameter\n1,1,0,5,6,0.5\n");
    test::WriteFile(dir / "ColumnForces.csv",
                    "case,column,end,N,V2,V3,M2,M3,T\n"
                    "selfweight,1,top,-800,5,0,10,0,0\nselfweight,1,foot,-820,5,0,20,0,0\n"
                    "wind,1,top,300,10,5,15,10,0\nwind,1,foot,300,10,5,40,10,0\n");
    test::WriteFile(dir / "FoundationBeamForces.csv",
                    "case,element,theta,N,V2,V3,M2,M3,T\n"
                    "selfweight,100,3,50,100,0,300,40,60\nwind,100,3,20,50,0,200,10,30\n");
    test::WriteFile(dir / "FoundationForces.csv",
                    "case,node,theta,Fx,Fy,Fz,p\n"
                    "selfweight,200,0,0,0,500,120\nselfweight,201,6,0,0,500,120\n"
                    "wind,200,0,0,0,100,40\nwind,201,6,0,0,-100,-40\n");
    test::WriteFile(dir / "RingBeamForces.csv",
                    "case,section,at,theta,side,N,Vy,Vz,T,My,Mz\n"
                    "selfweight,1,support,0,-1,200,0,50,0,-20,5\n"
                    "selfweight,1,support,0,1,200,0,-50,0,-18,5\n"
                    "selfweight,2,midspan,7.5,0,150,0,0,0,10,2\n"
                    "wind,1,support,0,-1,0,0,0,0,0,0\n"
                    "wind,1,support,0,1,0,0,0,0,0,0\n"
                    "wind,2,midspan,7.5,0,0,0,0,0,0,0\n");
    test::WriteFile(dir / "Assess.txt", "  安全系数 K = qcr / w = 7.25, 要求 K ≥ 5.0\nbuckling_factor_1 = 9.5\n");
}

using Row = std::map<std::string, std::string>;

std::vector<Row> ReadCsv(const fs::path& file) {
    std::istringstream in(test::ReadFile(file));
    std::string line;
    std::getline(in, line);
    std::vector<std::string> header;
    for (std::istringstream h(line); std::getline(h, line, ',');) header.push_back(line);
    std::vector<Row> rows;
    while (std::getline(in, line)) {
        Row row;
        std::size_t i = 0, start = 0;
        while (i < header.size()) {
            std::size_t comma = line.find(',', start);
            if (line[start] == '"') comma = line.find(',', line.find('"', start + 1));
            row[header[i++]] = line.substr(start, comma - start);
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
        rows.push_back(row);
    }
    return rows;
}

const Row& Line(const std::vector<Row>& rows, const std::string& member, const std::string& id,
                const std::string& direction, const std::string& face) {
    for (const Row& r : rows)
        if (r.at("member") == member && r.at("id") == id && r.at("direction") == direction && r.at("face") == face)
            return r;
    ADD_FAILURE() << "no line " << member << " " << id << " " << direction << " " << face;
    static const Row none;
    return none;
}

double Num(const Row& r, const char* key) { return std::stod(r.at(key)); }

struct DesignRun {
    test::ScratchDir dir;
    std::vector<Row> design, checks;
    Status outcome;
    explicit DesignRun(const DesignRecord& record = {}, const ListSelections& lists = {},
                 const DesignBasis& basis = DefaultDesignBasis()) {
        WriteFixture(dir.path());
        outcome = RunDesign(dir.path(), record, lists, basis);
        if (outcome) {
            design = ReadCsv(dir / kDesignFile);
            checks = ReadCsv(dir / kChecksFile);
        }
    }
};

TEST(RunDesign, EveryLineChoosesAtLeastItsRequirementAndMinimum) {
    const DesignRun run;
    ASSERT_TRUE(run.outcome) << run.outcome.error();
    EXPECT_EQ(test::ReadFile(run.dir / kDesignFile).substr(0, kDesignTable.Header().size()), kDesignTable.Header());
    // 2 shell elements x 2 directions x 2 faces, the ring beam's 2 sections x (2 bendings, the
    // shear-torsion section, stirrups, torsion's longitudinal bars), column 3 (bars, stability,
    // shear) + the local bearing at its 2 ends, foundation 2 bendings + torsion + the cross-section
    // (bending across the width, one-way shear) + the punching under its one pair.
    ASSERT_EQ(run.design.size(), 8u + 10u + 5u + 6u);
    for (const Row& r : run.design) {
        SCOPED_TRACE(r.at("member") + " " + r.at("id") + " " + r.at("direction") + " " + r.at("face"));
        EXPECT_GE(Num(r, "As_chosen") + 0.05, Num(r, "As_required"));
        EXPECT_GE(Num(r, "As_chosen") + 0.05, Num(r, "As_min"));
        EXPECT_EQ(r.at("verdict"), Num(r, "utilisation") <= 1 ? "pass" : "fail");
        EXPECT_FALSE(r.at("bars").empty());
        EXPECT_FALSE(r.at("combination").empty());
    }
    // Shell minimum per face: 0.2% of 1000 x 250.
    EXPECT_EQ(Line(run.design, "shell", "11", "hoop", "outer").at("As_min"), "500.0");
    // The ring beam's, each layer 0.2% of 500 x 500; its row has no shell lines.
    EXPECT_EQ(Line(run.design, "ringbeam", "1", "vertical", "support").at("As_min"), "500.0");
    for (const Row& r : run.design) EXPECT_NE(r.at("id") + r.at("member"), "1shell");
    // Hoop tension 1.3 x 300 kN/m (GB 55001-2021's γG) on the two faces alike, the hoop bars the
    // outer layer of each face: 390e3 / (2 x 360) = 541.7 mm²/m each.
    for (const char* face : {"outer", "inner"}) {
        const Row& hoop = Line(run.design, "shell", "11", "hoop", face);
        EXPECT_EQ(hoop.at("As_required"), "541.7");
        EXPECT_EQ(hoop.at("N"), "390.00");
        EXPECT_EQ(hoop.at("combination"), "1.3G");
    }
    // The band's faces take one choice: elements 11 and 12 alike.
    EXPECT_EQ(Line(run.design, "shell", "11", "meridional", "outer").at("bars"),
              Line(run.design, "shell", "12", "meridional", "outer").at("bars"));
}

// The ring beam's lines, by hand (500 × 500, cover 25 + stirrup 10). No lighter bars than 4x16
// per layer fit the 200 mm spacing (a = 43, fy As (h0 − a') = 119.865 kN·m). At the column
// top the worse side under 1.3G: tension 260 kN, My = −26, Mz = 6.5 kN·m; the bars' factor
// k = (26 + 6.5 + 260 · 0.207)/119.865 = 0.72014, 579.2 of the 804.2 mm². The crack under G
// (200 kN, 20 kN·m, e0 = 100 < 207: both layers in tension): σs = 200e3 · 307/(804.25 · 414) =
// 184.41, ρte = 0.01 (at least), ψ = 1.1 − 0.65 · 2.01/1.8441 = 0.3915,
// w = 2.4 · 0.3915 · 184.41/2e5 · (1.9 · 35 + 0.08 · 16/0.01) = 0.169 mm: 0.843 of the limit.
TEST(RunDesign, TheRingBeamIsDesignedAsABeamAtEachSection) {
    const DesignRun run;
    ASSERT_TRUE(run.outcome) << run.outcome.error();
    const Row& top = Line(run.design, "ringbeam", "1", "vertical", "support");
    EXPECT_EQ(top.at("theta"), "0.000");
    EXPECT_EQ(top.at("combination"), "1.3G");
    EXPECT_EQ(top.at("N"), "260.00");
    EXPECT_EQ(top.at("M"), "-26.00");
    EXPECT_EQ(top.at("M_other"), "6.50");
    EXPECT_EQ(top.at("As_required"), "579.2");
    EXPECT_EQ(top.at("As_chosen"), "804.2");
    EXPECT_EQ(top.at("bars"), "4x16");
    EXPECT_EQ(top.at("crack_width"), "0.169");
    EXPECT_EQ(top.at("crack_combination"), "G");
    EXPECT_EQ(top.at("utilisation"), "0.843");
    // The other axis of the same check: the same combination and factor, its own moment.
    const Row& side = Line(run.design, "ringbeam", "1", "horizontal", "support");
    EXPECT_EQ(side.at("M"), "6.50");
    EXPECT_EQ(side.at("M_other"), "-26.00");
    EXPECT_EQ(side.at("As_required"), "579.2");
    // Mid-span, 1.3G: tension 195 kN, My 13, Mz 2.6: k = (15.6 + 40.365)/119.865 = 0.46690.
    EXPECT_EQ(Line(run.design, "ringbeam", "2", "vertical", "midspan").at("As_required"), "375.5");

    std::map<std::string, Row> byName;
    for (const Row& r : run.checks) byName[r.at("check")] = r;
    ASSERT_TRUE(byName.count("下环梁配筋（需配/实配，含裂缝）"));
    EXPECT_EQ(byName["下环梁配筋（需配/实配，含裂缝）"].at("value"), "0.843");
}

TEST(RunDesign, ChecksSummariseTheLinesAndTheAssessment) {
    const DesignRun run;
    ASSERT_TRUE(run.outcome) << run.outcome.error();
    std::map<std::string, Row> byName;
    for (const Row& r : run.checks) byName[r.at("check")] = r;
    ASSERT_TRUE(byName.count("壳体整体稳定（风荷载）qcr/w"));
    EXPECT_EQ(byName["壳体整体稳定（风荷载）qcr/w"].at("value"), "7.250");
    EXPECT_EQ(byName["壳体整体稳定（风荷载）qcr/w"].at("verdict"), "pass");
    EXPECT_EQ(byName["线性屈曲特征值（第 1 阶）"].at("value"), "9.500");
    // Soil: G+W lifts node 201 (120 − 40 = 80 kPa) and presses node 200 to 160; means 120;
    // each with the overburden of 18 kN/m³ over the 2 m from the ground to the footing's top
    // (36 kPa): 156, 196 and 116.
    bool meanSeen = false;
    for (const Row& r : run.checks) {
        if (r.at("check").rfind("环基平均地基压力", 0) == 0) {
            meanSeen = true;
            EXPECT_EQ(r.at("value"), "156.000");
        }
        if (r.at("check").rfind("环基有风组合最大（边缘）地基压力", 0) == 0) {
            EXPECT_EQ(r.at("value"), "196.000");
            EXPECT_EQ(r.at("limit"), "240.000");
        }
        if (r.at("check").rfind("环基无风组合最大节点地基压力", 0) == 0) {
            EXPECT_EQ(r.at("value"), "156.000");
            EXPECT_EQ(r.at("limit"), "200.000");
        }
        if (r.at("check").rfind("环基不脱开", 0) == 0) {
            EXPECT_EQ(r.at("value"), "116.000");
        }
    }
    EXPECT_TRUE(meanSeen);
    // Each member's worst line is in the summary with its verdict.
    for (const Row& r : run.checks) EXPECT_TRUE(r.at("verdict") == "pass" || r.at("verdict") == "fail");
}

// A basis without seismic design (intensity 0).
DesignBasis WithoutEarthquake(DesignBasis basis = DefaultDesignBasis()) {
    for (BasisRow& row : basis.rows)
        if (row.key == "seismic_intensity") row.value = 0;
    return basis;
}

// Each check says how its value stands to its limit (a safety factor or the uplift at least, the
// rest at most), and a check that governs at one element of the shell names that element's
// height and angle: the shell's worst line, and the element of the local buckling.
TEST(RunDesign, ChecksSayTheirSenseAndWhereTheyGovern) {
    const DesignRun run;
    ASSERT_TRUE(run.outcome) << run.outcome.error();
    const std::vector<Row> elements = ReadCsv(run.dir / "ShellElements.csv");
    for (const Row& r : run.checks) {
        const std::string& name = r.at("check");
        SCOPED_TRACE(name);
        bool atLeast = false;
        for (const char* start : {"壳体整体稳定", "壳体局部稳定", "线性屈曲特征值", "环基不脱开", "抗震构造：壳体双层配筋",
                                  "抗震构造：壳体每层最小配筋率", "抗震构造：斜支柱最小配筋率",
                                  "抗震构造：斜支柱在支柱对平面内的倾角"})
            atLeast = atLeast || name.rfind(start, 0) == 0;
        EXPECT_EQ(r.at("sense"), atLeast ? ">=" : "<=");
        if (name.rfind("壳体配筋", 0) == 0) {
            const Row* worst = nullptr;
            for (const Row& d : run.design)
                if (d.at("member") == "shell" && (!worst || Num(d, "utilisation") > Num(*worst, "utilisation")))
                    worst = &d;
            ASSERT_NE(worst, nullptr);
            EXPECT_EQ(r.at("z"), worst->at("z"));
            EXPECT_EQ(r.at("theta"), worst->at("theta"));
        } else if (name.rfind("壳体局部稳定（", 0) == 0) {
            const std::size_t at = name.find("单元 ");
            ASSERT_NE(at, std::string::npos);
            const std::string id = std::to_string(std::stoi(name.substr(at + std::string("单元 ").size())));
            const auto e = std::find_if(elements.begin(), elements.end(), [&](const Row& x) { return x.at("element") == id; });
            ASSERT_NE(e, elements.end());
            EXPECT_DOUBLE_EQ(std::stod(r.at("z")), std::stod(e->at("z")));
            EXPECT_DOUBLE_EQ(std::stod(r.at("theta")), std::stod(e->at("theta")));
        } else if (name.rfind("壳体钢筋", 0) == 0) {
            EXPECT_NE(r.at("z"), "");  // the ring whose bars come nearest their limits
        } else if (name.rfind("环基", 0) != 0 && name.rfind("下环梁", 0) != 0) {
            // The tower as a whole or a column: no one place of the shell.
            EXPECT_EQ(r.at("z"), "");
        }
    }
}

// A check that cannot be made is a failed line that says why, never a line left out: the
// summary of a design without earthquake always holds all twenty-seven, whatever the basis or the
// assessment lacks.
TEST(RunDesign, ACheckThatCannotBeMadeFailsWithItsReason) {
    const DesignRun base({}, {}, WithoutEarthquake());
    ASSERT_TRUE(base.outcome) << base.outcome.error();
    ASSERT_EQ(base.checks.size(), 27u);
    for (const Row& r : base.checks) EXPECT_EQ(r.at("check").find("无法验算"), std::string::npos) << r.at("check");

    const auto failsWith = [](const std::vector<Row>& checks, const std::string& name, const std::string& why) {
        ASSERT_EQ(checks.size(), 27u);
        for (const Row& r : checks) {
            if (r.at("check").rfind(name, 0) != 0) continue;
            EXPECT_EQ(r.at("check"), name + "（无法验算：" + why + "）");
            EXPECT_EQ(r.at("value"), "");
            EXPECT_EQ(r.at("utilisation"), "");
            EXPECT_EQ(r.at("verdict"), "fail");
            return;
        }
        ADD_FAILURE() << "no check " << name;
    };
    // A Poisson's ratio of 1 makes the critical stresses infinite: the basis's range refuses it
    // when it is read, and the design says so when it is handed one all the same.
    DesignBasis poisson = WithoutEarthquake();
    for (BasisRow& row : poisson.rows)
        if (row.key == "concrete_poisson") row.value = 1;
    const DesignRun unit({}, {}, poisson);
    ASSERT_TRUE(unit.outcome) << unit.outcome.error();
    failsWith(unit.checks, "壳体局部稳定",
              "临界应力不是正的有限数，请检查设计依据中的混凝土泊松比 ν、弹性模量 Ec 与局部稳定系数");

    test::ScratchDir dir;
    WriteFixture(dir.path());
    // An assessment without the buckling results, and a solve of an earlier version without
    // the ring beam's sections.
    fs::remove(dir / "RingBeamForces.csv");
    test::WriteFile(dir / "Assess.txt", "");
    ASSERT_TRUE(RunDesign(dir.path(), {}, {}, WithoutEarthquake()));
    const std::vector<Row> checks = ReadCsv(dir / kChecksFile);
    failsWith(checks, "壳体整体稳定（风荷载）qcr/w", "Assess.txt 中没有整体稳定安全系数");
    failsWith(checks, "线性屈曲特征值（第 1 阶）", "求解结果中没有屈曲特征值");
    failsWith(checks, "下环梁配筋（需配/实配，含裂缝）", "求解结果中没有下环梁截面内力 RingBeamForces.csv");
    for (const char* name : {"下环梁剪扭截面限值", "下环梁箍筋（剪扭）", "下环梁受扭纵筋（与受弯纵筋同面叠加）"})
        failsWith(checks, name, "求解结果中没有下环梁截面内力 RingBeamForces.csv");
}

TEST(RunDesign, TheInputsMoveTheDesignTheRightWay) {
    const DesignRun base;
    ASSERT_TRUE(base.outcome) << base.outcome.error();
    const Row& baseHoop = Line(base.design, "shell", "11", "hoop", "outer");
    const Row& baseColumn = Line(base.design, "column", "1", "longitudinal", "all");

    ListSelections mild;
    mild.shellSteel = mild.columnSteel = mild.footingSteel = "HPB300";
    const DesignRun weaker({}, mild);
    // 390e3 / (2 x 270) = 722.2: the lower grade needs more.
    EXPECT_EQ(Line(weaker.design, "shell", "11", "hoop", "outer").at("As_required"), "722.2");
    EXPECT_GT(Num(Line(weaker.design, "column", "1", "longitudinal", "all"), "As_required"),
              Num(baseColumn, "As_required"));

    DesignRecord more;
    more.m_ShellMinRebarRatio = 0.5;
    const DesignRun minimum(more);
    const Row& minHoop = Line(minimum.design, "shell", "11", "hoop", "outer");
    EXPECT_EQ(minHoop.at("As_min"), "1250.0");
    EXPECT_GT(Num(minHoop, "As_chosen"), Num(baseHoop, "As_chosen"));
    EXPECT_GE(Num(minHoop, "As_chosen"), 1250.0);

    // The ring's sides are 1.2 m deep: 0.4% of 3000 x 1200 = 14400 mm² a side takes more
    // than one layer of bars 100 mm apart.
    DesignRecord footing;
    footing.m_FootingMinRebarRatio = 0.4;
    const DesignRun deep(footing);
    int bendings = 0;
    for (const Row& r : deep.design) {
        if (r.at("member") != "foundation" || r.at("direction") != "bending") continue;
        ++bendings;
        EXPECT_EQ(r.at("As_min"), "14400.0");
        EXPECT_GE(Num(r, "As_chosen"), 14400.0) << r.at("bars");
    }
    EXPECT_EQ(bendings, 2);
}

// The columns' axial stability, true to N, φ and the bars chosen. Column 1 (500 mm, 6 m: l0/d =
// 12, φ = 0.92, A = 196349.5 mm², fc A = 2807.8 kN) under 3000 kN of self-weight: 1.3 · 3000 =
// 3900 kN needs (3900 / (0.9 · 0.92) − 2807.8) / 0.36 = 5284.3 mm²; column 2 under 6000 kN
// (7800 kN) needs 19127.8 mm² (above 3 %, the bars' area out of the concrete's), more than the
// circle holds (14x32 at 50 mm clear on the bars' circle of radius 195 mm): it fails, at
// 7800 / 5547.8 = 1.406. Column 3 needs no bars for it, yet its line names the largest
// compression, 1.3 · 820 + 1.5 · 300 = 1516 kN under 1.3G+1.5W, not the first combination's.
TEST(RunDesign, EveryColumnHasItsAxialStabilityCheck) {
    test::ScratchDir dir;
    WriteFixture(dir.path());
    test::WriteFile(dir / "Columns.csv",
                    "column,pair,theta_top,theta_foot,length,diameter\n1,1,0,5,6,0.5\n2,1,180,185,6,0.5\n"
                    "3,2,90,95,6,0.5\n");
    test::WriteFile(dir / "ColumnForces.csv",
                    "case,column,end,N,V2,V3,M2,M3,T\n"
                    "selfweight,1,top,-3000,5,0,10,0,0\nselfweight,1,foot,-3000,5,0,10,0,0\n"
                    "selfweight,2,top,-6000,5,0,10,0,0\nselfweight,2,foot,-6000,5,0,10,0,0\n"
                    "wind,1,top,0,0,0,0,0,0\nwind,1,foot,0,0,0,0,0,0\n"
                    "wind,2,top,0,0,0,0,0,0\nwind,2,foot,0,0,0,0,0,0\n"
                    "selfweight,3,top,-800,5,0,10,0,0\nselfweight,3,foot,-820,5,0,10,0,0\n"
                    "wind,3,top,-300,0,0,0,0,0\nwind,3,foot,-300,0,0,0,0,0\n");
    ASSERT_TRUE(RunDesign(dir.path(), {}, {}, WithoutEarthquake()));
    const std::vector<Row> design = ReadCsv(dir / kDesignFile), checks = ReadCsv(dir / kChecksFile);
    const double area = kPi * 250 * 250;
    const struct {
        const char* id;
        double n, required;
        const char* verdict;
        const char* combination;
    } cases[] = {{"1", -3900, 5284.3, "pass", "1.3G"}, {"2", -7800, 19127.8, "fail", "1.3G"},
                 {"3", -1516, 0, "pass", "1.3G+1.5W"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const Row& s = Line(design, "column", c.id, "stability", "all");
        EXPECT_EQ(s.at("combination"), c.combination);
        EXPECT_DOUBLE_EQ(Num(s, "N"), c.n);
        EXPECT_EQ(s.at("phi"), "0.920");
        EXPECT_NEAR(Num(s, "As_required"), c.required, 0.05);
        // The same bars as the column's longitudinal line, at least the least ratio 0.55 %.
        const Row& bars = Line(design, "column", c.id, "longitudinal", "all");
        EXPECT_EQ(s.at("bars"), bars.at("bars"));
        EXPECT_EQ(s.at("As_chosen"), bars.at("As_chosen"));
        EXPECT_NEAR(Num(bars, "As_min"), 0.0055 * area, 0.05);
        const double as = Num(s, "As_chosen");
        const double concrete = as > 0.03 * area ? area - as : area;
        const double nu = 0.9 * 0.92 * (14.3 * concrete + 360 * as) / 1000;
        EXPECT_NEAR(Num(s, "utilisation"), -c.n / nu, 0.0005);
        EXPECT_EQ(s.at("verdict"), c.verdict);
    }
    EXPECT_EQ(Line(design, "column", "2", "stability", "all").at("bars"), "14x32");
    EXPECT_NEAR(Num(Line(design, "column", "2", "stability", "all"), "utilisation"), 1.406, 0.0005);
    bool seen = false;
    for (const Row& r : checks)
        if (r.at("check").rfind("斜支柱轴心受压稳定", 0) == 0) {
            seen = true;
            EXPECT_NE(r.at("check").find("柱 2"), std::string::npos) << r.at("check");
            EXPECT_NE(r.at("check").find("1/3 根超限"), std::string::npos) << r.at("check");
            EXPECT_EQ(r.at("verdict"), "fail");
        }
    EXPECT_TRUE(seen);
}

// The column's shear line names the combination that governs its utilisation: no combination
// needs stirrups, and the section check V / (0.25 fc b h0) governs, largest under 1.3G+1.5W:
// V = √((1.3·5 + 1.5·10)² + (1.5·5)²) = 22.77 kN against 0.25 · 14.3 · 440 · 400 = 629.2 kN
// (the circle as a rectangle 1.76 r by 1.6 r): 0.036. The longitudinal line prints M = N·ei and
// the design moment without ea beside it.
TEST(RunDesign, TheColumnsLinesNameTheirGoverningCombination) {
    const DesignRun run;
    ASSERT_TRUE(run.outcome) << run.outcome.error();
    const Row& shear = Line(run.design, "column", "1", "shear", "all");
    EXPECT_EQ(shear.at("combination"), "1.3G+1.5W");
    EXPECT_EQ(shear.at("M"), "22.77");
    EXPECT_EQ(shear.at("utilisation"), "0.036");
    const Row& bars = Line(run.design, "column", "1", "longitudinal", "all");
    const double n = -Num(bars, "N"), ea = 20;  // kN, mm: max(20, 500/30)
    EXPECT_NEAR(Num(bars, "M"), Num(bars, "M_design") + n * ea / 1000, 0.011);
}

// The layers' depths from the bars chosen: element 12 bends its meridian by 1.3 · 20 = 26
// kN·m/m with the outer face in tension. Each face's minimum 500 mm²/m takes 10@150 in both
// directions, the hoop bars outermost: the meridional bars at 25 + 10 + 5 = 40 mm from either
// face, h0 = 210, h0 − a' = 170; the block (8.8 mm) is shallower than 2a', so As = 26e6 / (360 ·
// 170) = 424.8 mm²/m. With the meridional bars outermost (30 mm): 26e6 / (360 · 190) = 380.1.
// The crack width under G (20 kN·m/m) takes cs from the meridional bars' edge to the face: behind
// the hoop bars 25 + 10 = 35 mm, h0 = 210, σs = 20e6 / (0.87 · 210 · 523.6) = 209.07 N/mm²,
// ρte = 523.6 / 125000 → 0.01, ψ = 1.1 − 0.65 · 2.01 / (0.01 · 209.07) = 0.4751,
// w = 1.9 · 0.4751 · 209.07 / 2e5 · (1.9 · 35 + 0.08 · 10 / 0.01) = 0.138 mm (the cover alone,
// 25 mm, would give 0.120); outermost, cs = 25 and h0 = 220: σs = 199.57, ψ = 0.4453, 0.108 mm.
TEST(RunDesign, EachDirectionTakesTheDepthOfItsLayer) {
    const struct {
        double hoopOutermost;
        const char* required;
        const char* crack;
    } cases[] = {{1, "424.8", "0.138"}, {0, "380.1", "0.108"}};
    for (const auto& c : cases) {
        test::ScratchDir dir;
        WriteFixture(dir.path());
        test::WriteFile(dir / "ShellForces.csv",
                        "case,element,z,theta,n_phi,n_theta,n_phitheta,m_phi,m_theta,m_phitheta\n"
                        "selfweight,1,0.25,0,-200,0,0,5,2,0\nselfweight,11,2.0,0,0,0,0,0,0,0\n"
                        "selfweight,12,2.0,180,0,0,0,20,0,0\n"
                        "wind,1,0.25,0,0,0,0,0,0,0\nwind,11,2.0,0,0,0,0,0,0,0\nwind,12,2.0,180,0,0,0,0,0,0\n");
        DesignBasis basis = DefaultDesignBasis();
        for (BasisRow& row : basis.rows)
            if (row.key == "shell_hoop_bars_outermost") row.value = c.hoopOutermost;
        ASSERT_TRUE(RunDesign(dir.path(), {}, {}, basis));
        const std::vector<Row> design = ReadCsv(dir / kDesignFile);
        const Row& outer = Line(design, "shell", "12", "meridional", "outer");
        EXPECT_EQ(outer.at("As_required"), c.required) << c.hoopOutermost;
        EXPECT_EQ(outer.at("crack_width"), c.crack) << c.hoopOutermost;
        EXPECT_EQ(outer.at("bars"), "10@150");
        EXPECT_EQ(Line(design, "shell", "12", "hoop", "outer").at("bars"), "10@150");
        EXPECT_EQ(outer.at("combination"), "1.3G");
    }
}

// The legacy code brings back the old factors, with its combination led by the permanent load:
// the hoop tension 1.35 · 300 = 405 kN/m (above 1.2 · 300), 405e3 / 720 = 562.5 mm²/m a face;
// γ0 = 1.1 over the current code's makes it 1.1 · 390 = 429 kN/m, 595.8 mm²/m a face.
TEST(RunDesign, TheLoadCodeAndTheImportanceFactorSetTheUltimateForces) {
    DesignBasis legacy = DefaultDesignBasis();
    ApplyLoadCode(legacy, 2012);
    DesignBasis important = DefaultDesignBasis();
    for (BasisRow& row : important.rows)
        if (row.key == "importance_factor") row.value = 1.1;
    const struct {
        const DesignBasis* basis;
        const char *combination, *n, *required;
    } cases[] = {{&legacy, "1.35G", "405.00", "562.5"}, {&important, "1.3G", "429.00", "595.8"}};
    for (const auto& c : cases) {
        const DesignRun run({}, {}, *c.basis);
        ASSERT_TRUE(run.outcome) << run.outcome.error();
        const Row& hoop = Line(run.design, "shell", "11", "hoop", "outer");
        EXPECT_EQ(hoop.at("combination"), c.combination);
        EXPECT_EQ(hoop.at("N"), c.n);
        EXPECT_EQ(hoop.at("As_required"), c.required);
        EXPECT_FALSE(hoop.at("crack_combination").empty());
    }
}

// The summary names a factor set one by one that is not the named code's, and does not pass the
// design under that code; a project that kept the older code's factors, run under the current
// code, designs with the current code's (1.3G) and has no such line.
TEST(RunDesign, AFactorThatIsNotTheNamedCodesFailsTheSummary) {
    auto copied = BasisWithValues({{"load_code", "2012"}, {"gamma_G", "1.2"}, {"gamma_W", "1.4"}, {"gamma_T", "1.4"},
                                   {"gamma_G_permanent_dominated", "1.35"}});
    ASSERT_TRUE(copied) << copied.error();
    ApplyLoadCode(*copied, 2021);
    auto own = BasisWithValues({{"gamma_G", "1.25"}, {"gamma_W", "1.4"}});
    ASSERT_TRUE(own) << own.error();
    const struct {
        const DesignBasis* basis;
        const char* combination;
        const char* line;  // "" for none
    } cases[] = {
        {&*copied, "1.3G", ""},
        {&*own, "1.25G", "设计依据偏离所注规范（γG = 1.25（用户指定，非 GB 55001-2021 取值）；"
                         "γW = 1.4（用户指定，非 GB 55001-2021 取值））"},
    };
    for (const auto& c : cases) {
        const DesignRun run({}, {}, *c.basis);
        ASSERT_TRUE(run.outcome) << run.outcome.error();
        EXPECT_EQ(Line(run.design, "shell", "11", "hoop", "outer").at("combination"), c.combination);
        const Row* departure = nullptr;
        for (const Row& r : run.checks)
            if (r.at("check").find("设计依据偏离") != std::string::npos) departure = &r;
        if (*c.line == 0) {
            EXPECT_EQ(departure, nullptr);
            continue;
        }
        ASSERT_NE(departure, nullptr);
        EXPECT_EQ(departure->at("check"), c.line);
        EXPECT_EQ(departure->at("value"), "2.000");
        EXPECT_EQ(departure->at("verdict"), "fail");
    }
}

// The numbers a basis gives, each with the step of its last printed digit: every numeric field
// of the fixture's Design.csv and Checks.csv (an empty field, written for a number that was not
// finite, as NaN; the line that tells a departure from the named code and the checks that say
// why they could not be made left out, since they are there or not by the value), then the
// earthquake's spectrum, damping corrections and correlation of modes.
struct Number {
    double value = 0, digit = 0;
};
std::vector<Number> DesignNumbers(const DesignBasis& basis) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    std::vector<Number> numbers;
    test::ScratchDir dir;
    WriteFixture(dir.path());
    if (!RunDesign(dir.path(), {}, {}, basis)) return {{nan, 0}};
    for (const char* file : {kDesignFile, kChecksFile})
        for (const Row& row : ReadCsv(dir / file)) {
            if (row.count("check") && (row.at("check").find("设计依据偏离") != std::string::npos ||
                                       row.at("check").find("无法验算") != std::string::npos))
                continue;
            for (const auto& [column, text] : row) {
                // A combination's name is text, empty where no combination governs (no crack).
                if (column.find("combination") != std::string::npos) continue;
                double value = 0;
                const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
                const std::size_t point = text.find('.');
                const double digit = point == std::string::npos ? 1 : std::pow(10.0, -double(text.size() - point - 1));
                if (text.empty()) numbers.push_back({nan, 0});
                else if (error == std::errc() && end == text.data() + text.size()) numbers.push_back({value, digit});
            }
        }
    if (const std::optional<SeismicInput> in = SeismicInputOf(basis)) {
        for (double period : {0.0, 0.05, 0.1, 0.3, 0.7, 1.5, 3.0, 5.5, 6.0, 8.0})
            numbers.push_back({SeismicInfluence(period, in->alphaMax, in->characteristicPeriod, in->damping), 0});
        const DampingCorrection d = DampingCorrectionOf(in->damping);
        numbers.insert(numbers.end(), {{d.gamma, 0}, {d.eta1, 0}, {d.eta2, 0}});
        for (double ratio : {1.0, 0.999, 0.95, 0.8, 0.5})
            numbers.push_back({ModalCorrelation(1, ratio, in->damping), 0});
        numbers.push_back({CombineCqc({1, -0.8, 0.5}, {1.0, 0.98, 0.6}, in->damping), 0});
    }
    return numbers;
}

// Every row of the basis at each end of its range and at a value just inside: the fixture's
// design, the spectrum and the combination of modes give finite numbers wherever the built-in
// values do, and the value at an end gives the same numbers as the one beside it (no quantity
// that underflows to nothing or overflows at the edge of what a row accepts). A row of whole
// numbers or of choices is taken at each of its ends or choices, for finite numbers only.
TEST(RunDesign, EveryBasisRowAtTheEndsOfItsRangeGivesFiniteContinuousNumbers) {
    const DesignBasis defaults = DefaultDesignBasis();
    const std::vector<Number> builtIn = DesignNumbers(defaults);
    auto notFinite = [](const std::vector<Number>& numbers) {
        return std::count_if(numbers.begin(), numbers.end(), [](const Number& n) { return !std::isfinite(n.value); });
    };
    const auto unknown = notFinite(builtIn);
    ASSERT_GT(builtIn.size(), 100u);
    for (const BasisRow& row : defaults.rows) {
        auto with = [&](double value) {
            DesignBasis basis = defaults;
            for (BasisRow& r : basis.rows)
                if (r.key == row.key) r.value = value;
            EXPECT_TRUE(CheckRowValue(row, value)) << row.key << " = " << value;
            return DesignNumbers(basis);
        };
        auto finite = [&](const std::vector<Number>& numbers, double value) {
            EXPECT_LE(notFinite(numbers), unknown) << row.key << " = " << value;
        };
        if (!row.choices.empty() || row.range.whole) {
            std::vector<double> values;
            for (const BasisChoice& c : row.choices) values.push_back(c.value);
            if (values.empty()) values = {row.range.low, row.range.high};
            for (double value : values) finite(with(value), value);
            continue;
        }
        if (row.offAtZero) finite(with(0), 0);  // the part switched off
        const double low = row.range.aboveLow ? std::nextafter(row.range.low, row.range.high) : row.range.low;
        const double high = row.range.high;
        const double step = (high - low) * 1e-7;
        for (const auto& [end, inside] : {std::pair{low, low + step}, std::pair{high, high - step}}) {
            const std::vector<Number> atEnd = with(end), beside = with(inside);
            finite(atEnd, end);
            ASSERT_EQ(atEnd.size(), beside.size()) << row.key << " = " << end;
            for (std::size_t i = 0; i < atEnd.size(); ++i) {
                const double a = atEnd[i].value, b = beside[i].value;
                if (std::isnan(a) && std::isnan(b)) continue;
                // Within a part in ten thousand, or the last digit a file prints (a rounding edge).
                EXPECT_NEAR(a, b, 1e-4 * std::max({1.0, std::abs(a), std::abs(b)}) + atEnd[i].digit)
                    << row.key << " = " << end << " against " << inside << ", number " << i;
            }
        }
    }
}

TEST(RunDesign, AMissingOrBrokenFileStopsItWithoutWriting) {
    const struct {
        const char* file;
        const char* text;  // nullptr: removed
        const char* message;
    } cases[] = {
        {"ShellForces.csv", nullptr, "ShellForces.csv"},
        {"Columns.csv", "column,pair,length\n1,1,6\n", "diameter"},
        {"ColumnForces.csv", "case,column,end,N,V2,V3,M2,M3,T\nselfweight,1,top,x,0,0,0,0,0\n", "第 2 行"},
        {"ColumnForces.csv", "case,column,end,N,V2,V3,M2,M3,T\nselfweight,1,middle,1,0,0,0,0,0\n", "middle"},
        // Cut short at a line's end: each line reads well, but members lack a case.
        {"ShellForces.csv",
         "case,element,z,theta,n_phi,n_theta,n_phitheta,m_phi,m_theta,m_phitheta\n"
         "selfweight,1,0.25,0,-200,0,0,5,2,0\nselfweight,11,2.0,0,0,300,0,0,0,0\nselfweight,12,2.0,180,-150,0,0,8,1,0\n"
         "wind,1,0.25,0,100,0,0,2,1,0\nwind,11,2.0,0,0,0,0,0,0,0\n",
         "单元 12 的工况 wind"},
        {"ColumnForces.csv",
         "case,column,end,N,V2,V3,M2,M3,T\nselfweight,1,top,-800,5,0,10,0,0\nselfweight,1,foot,-820,5,0,20,0,0\n"
         "wind,1,top,300,10,5,15,10,0\n",
         "斜支柱 1 的工况 wind"},
        {"FoundationForces.csv",
         "case,node,theta,Fx,Fy,Fz,p\nselfweight,200,0,0,0,500,120\nselfweight,201,6,0,0,500,120\n"
         "wind,200,0,0,0,100,40\n",
         "环基节点 201 的工况 wind"},
        {"RingBeamForces.csv",
         "case,section,at,theta,side,N,Vy,Vz,T,My,Mz\nselfweight,1,support,0,-1,200,0,50,0,-20,5\n"
         "selfweight,2,midspan,7.5,0,150,0,0,0,10,2\nwind,1,support,0,-1,0,0,0,0,0,0\n",
         "下环梁截面 2 的工况 wind"},
        {"RingBeamForces.csv", "case,section,at,theta,side,N,Vy,Vz,T,My,Mz\nselfweight,1,corner,0,0,1,0,0,0,0,0\n",
         "corner"},
    };
    for (const auto& c : cases) {
        test::ScratchDir dir;
        WriteFixture(dir.path());
        if (c.text)
            test::WriteFile(dir / c.file, c.text);
        else
            fs::remove(dir / c.file);
        const Status outcome = RunDesign(dir.path(), {}, {}, DefaultDesignBasis());
        EXPECT_FALSE(outcome) << c.file;
        EXPECT_NE(outcome.error().find(c.message), std::string::npos) << outcome.error();
        EXPECT_FALSE(fs::exists(dir / kDesignFile));
        EXPECT_FALSE(fs::exists(dir / kChecksFile));
    }
}

// The ring beam's lines of the earthquake case `k`: the mid-span 100 kN of hoop force and 20 kN·m
// of My, none at the column top.
void AddRingBeamEarthquake(const fs::path& dir, const std::string& k) {
    test::WriteFile(dir / "RingBeamForces.csv", test::ReadFile(dir / "RingBeamForces.csv") + k +
                                                    ",1,support,0,-1,0,0,0,0,0,0\n" + k + ",1,support,0,1,0,0,0,0,0,0\n" +
                                                    k + ",2,midspan,7.5,0,100,0,0,0,20,0\n");
}

// The earthquake's lines of the fixture: magnitudes, as the modes' combination gives them.
// Element 11 gets 100 kN/m of hoop force, column 1 400 kN of normal force at both ends, the
// foundation element 20 kN·m of torsion, each soil node 30 kPa, the ring beam as above.
// `vertical` adds earthquake_v; `ringBeam` false leaves the ring beam's lines out.
void AddEarthquake(const fs::path& dir, bool vertical = false, bool ringBeam = true) {
    for (const char* key : {"earthquake", "earthquake_v"}) {
        if (std::string(key) == "earthquake_v" && !vertical) continue;
        const std::string k = key;
        if (ringBeam) AddRingBeamEarthquake(dir, k);
        test::WriteFile(dir / "ShellForces.csv", test::ReadFile(dir / "ShellForces.csv") + k + ",1,0.25,0,0,0,0,0,0,0\n" + k +
                                                     ",11,2.0,0,0,100,0,0,0,0\n" + k + ",12,2.0,180,0,0,0,0,0,0\n");
        test::WriteFile(dir / "ColumnForces.csv", test::ReadFile(dir / "ColumnForces.csv") + k + ",1,top,400,0,0,0,0,0\n" +
                                                      k + ",1,foot,400,0,0,0,0,0\n");
        test::WriteFile(dir / "FoundationBeamForces.csv",
                        test::ReadFile(dir / "FoundationBeamForces.csv") + k + ",100,3,0,0,0,0,0,20\n");
        test::WriteFile(dir / "FoundationForces.csv", test::ReadFile(dir / "FoundationForces.csv") + k +
                                                          ",200,0,0,0,0,30\n" + k + ",201,6,0,0,0,30\n");
    }
}

DesignBasis AtIntensity(const char* intensity) {
    DesignBasis basis = DefaultDesignBasis();
    const BasisRow* row = basis.Find("seismic_intensity");
    const Result<double> value = ReadBasisValue(*row, intensity);
    EXPECT_TRUE(value) << value.error();
    EXPECT_TRUE(SetBasisValue(basis, "seismic_intensity", *value, kFromProject));
    return basis;
}

// The basis without the vertical action: the fixtures that work the horizontal earthquake by hand.
DesignBasis HorizontalOnly(DesignBasis basis) {
    EXPECT_TRUE(SetBasisValue(basis, "seismic_vertical", 0, kFromProject));
    return basis;
}

std::map<std::string, Row> ChecksByName(const std::vector<Row>& checks) {
    std::map<std::string, Row> byName;
    for (const Row& r : checks) byName[r.at("check").substr(0, r.at("check").find("（"))] = r;
    return byName;
}

// The seismic combination worked by hand, at 7 度 (no vertical action), GB 55002-2021's factors:
// - shell element 11, hoop: 1.3 · 300 + 1.4 · 100 = 530 kN/m of tension (the other sign, 250,
//   is lighter), times γRE = 0.85: 450.5 kN/m, on the two faces alike (the hoop bars the outer
//   layer of each): 450.5e3 / (2 · 360) = 625.7 mm²/m a face, above the basic 1.3 G (541.7);
// - column 1, axial stability: the foot's compression 1.3 · 820 + 1.4 · 400 = 1626 kN (with
//   0.2 · 1.5 of the wind's 300 kN of tension, 1536), times γRE = 0.80: 1300.8 kN, above the
//   basic 1.3 · 820 = 1066; its axial compression ratio 1626e3 / (14.3 · π · 250²) = 0.579;
// - soil, G ± Eh [+ 0.2 W] with the 36 kPa of overburden: G ± Eh 156 + 30 = 186 at both nodes;
//   G ± Eh + 0.2 W 194 and 178 at nodes 200 and 201 (mean 186, the same); the least
//   120 − 8 + 36 − 30 = 118; faE = 1.3 · 200 = 260, at the edge 1.2 · 260 = 312.
TEST(RunDesign, TheSeismicCombinationByHand) {
    test::ScratchDir dir;
    WriteFixture(dir.path());
    AddEarthquake(dir.path());
    ASSERT_TRUE(RunDesign(dir.path(), {}, {}, HorizontalOnly(DefaultDesignBasis())));
    const std::vector<Row> design = ReadCsv(dir / kDesignFile);
    for (const char* face : {"outer", "inner"}) {
        const Row& hoop = Line(design, "shell", "11", "hoop", face);
        EXPECT_EQ(hoop.at("combination"), "1.3G±1.4Eh");
        EXPECT_EQ(hoop.at("N"), "450.50");
        EXPECT_EQ(hoop.at("As_required"), "625.7");
    }
    const Row& stability = Line(design, "column", "1", "stability", "all");
    EXPECT_EQ(stability.at("combination"), "1.3G±1.4Eh");
    EXPECT_EQ(stability.at("N"), "-1300.80");
    // The ring beam's mid-span as a beam (the bars 4x16 a layer as in the basic design, a = 43,
    // fy As (h0 − a') = 360 · 804.25 · 414 = 119.865 kN·m, h/2 − a' = 0.207 m): 1.3G−1.4Eh gives
    // the hoop tension 1.3 · 150 + 1.4 · 100 = 335 kN, My = 1.3 · 10 + 1.4 · 20 = 41, Mz = 1.3 · 2
    // = 2.6 kN·m; in tension γRE = 0.85: 284.75 kN, 34.85 and 2.21 kN·m (the other sign, 55 kN,
    // and G±1.4Eh, 0.85 · 290 with 32.3, are lighter). In tension each capacity is
    // k · 119.865 − 284.75 · 0.207, the same about both axes, so the bars' factor is
    // k = (34.85 + 2.21 + 284.75 · 0.207)/119.865 = 0.80093: 644.1 of the 804.2 mm², above the
    // basic 1.3G's 0.46690. The column top has no earthquake: 1.3G at 0.72014 governs there.
    const Row& mid = Line(design, "ringbeam", "2", "vertical", "midspan");
    EXPECT_EQ(mid.at("combination"), "1.3G±1.4Eh");
    EXPECT_EQ(mid.at("N"), "284.75");
    EXPECT_EQ(mid.at("M"), "34.85");
    EXPECT_EQ(mid.at("M_other"), "2.21");
    EXPECT_EQ(mid.at("bars"), "4x16");
    EXPECT_EQ(mid.at("As_required"), "644.1");
    EXPECT_EQ(Line(design, "ringbeam", "2", "horizontal", "midspan").at("As_required"), "644.1");
    EXPECT_EQ(Line(design, "ringbeam", "1", "vertical", "support").at("combination"), "1.3G");

    std::map<std::string, Row> checks = ChecksByName(ReadCsv(dir / kChecksFile));
    for (const char* name : {"壳体配筋", "下环梁配筋", "斜支柱纵筋", "斜支柱轴心受压稳定", "斜支柱受剪", "环基受弯配筋",
                             "环基受扭", "抗震构造：壳体双层配筋", "抗震构造：壳体每层最小配筋率",
                             "抗震构造：斜支柱最小配筋率"})
        EXPECT_TRUE(checks.count(name)) << name;
    EXPECT_EQ(checks.count("抗震验算"), 0u);
    EXPECT_EQ(checks["抗震构造：斜支柱轴压比"].at("value"), "0.579");
    EXPECT_EQ(checks["抗震构造：斜支柱轴压比"].at("verdict"), "pass");
    const std::vector<Row> all = ReadCsv(dir / kChecksFile);
    // The ring beam's seismic line: the worst section under the seismic combinations alone.
    const auto ringBeam = std::find_if(all.begin(), all.end(), [](const Row& r) {
        return r.at("check") == "下环梁配筋（地震组合，γRE = 0.75/0.8/0.85）";
    });
    ASSERT_NE(ringBeam, all.end());
    EXPECT_EQ(ringBeam->at("value"), "0.801");
    EXPECT_EQ(ringBeam->at("theta"), "7.500");
    EXPECT_EQ(ringBeam->at("verdict"), "pass");
    auto seismicSoil = [&](const std::string& prefix) -> const Row& {
        for (const Row& r : all)
            if (r.at("check").rfind(prefix, 0) == 0 && r.at("check").find("地震组合") != std::string::npos) return r;
        ADD_FAILURE() << prefix;
        static const Row none;
        return none;
    };
    EXPECT_EQ(seismicSoil("环基平均地基压力").at("value"), "186.000");
    EXPECT_EQ(seismicSoil("环基平均地基压力").at("limit"), "260.000");
    EXPECT_EQ(seismicSoil("环基最大（边缘）地基压力").at("value"), "194.000");
    EXPECT_EQ(seismicSoil("环基最大（边缘）地基压力").at("limit"), "312.000");
    EXPECT_NE(seismicSoil("环基最大（边缘）地基压力").at("check").find("G±Eh+0.2W"), std::string::npos);
    EXPECT_EQ(seismicSoil("环基不脱开").at("value"), "118.000");
    // The seismic lines judge the members under the earthquake alone: shell element 11's faces
    // at 625.7 mm²/m against the bars chosen for them.
    for (const Row& r : all) EXPECT_TRUE(r.at("verdict") == "pass" || r.at("verdict") == "fail") << r.at("check");

    // Twice the earthquake: the hoop force 1.3 · 300 + 1.4 · 200 = 670, 0.85 · 670 = 569.5 kN/m.
    test::ScratchDir twice;
    WriteFixture(twice.path());
    AddEarthquake(twice.path());
    const std::string forces = test::ReadFile(twice / "ShellForces.csv");
    test::WriteFile(twice / "ShellForces.csv",
                    forces.substr(0, forces.find("earthquake,11")) + "earthquake,11,2.0,0,0,200,0,0,0,0\n" +
                        forces.substr(forces.find("earthquake,12")));
    ASSERT_TRUE(RunDesign(twice.path(), {}, {}, HorizontalOnly(DefaultDesignBasis())));
    const std::vector<Row> twiceDesign = ReadCsv(twice / kDesignFile);
    EXPECT_EQ(Line(twiceDesign, "shell", "11", "hoop", "outer").at("N"), "569.50");
}

// A seismic design whose solve lacks the earthquake's case is never passed: one failed line says
// the seismic checks were not made and why (the detailing, which needs no forces, is checked),
// unless the tower is one the code lets go without the check: below 4000 m² of spray area at 7 度
// on site II, where a passed line says so by its spray area. A tower without seismic design has
// no seismic line at all; the earthquake's lines are ignored there and leave the design as it was.
TEST(RunDesign, WithoutTheEarthquakesCaseTheSeismicChecksSayTheyWereNotMade) {
    const struct {
        const char* intensity;
        const char* sprayArea;  // of the list
        bool horizontal, vertical;
        const char* why;     // nullptr: no line that says the checks were not made
        const char* waiver;  // the passed line of a tower that may go without the check
    } cases[] = {
        {"7", "500", false, false, nullptr, "塔筒可不进行抗震验算（7 度、II 类场地）"},
        {"7", "4000", false, false, "没有地震作用工况", nullptr},
        {"8", "500", true, false, "没有竖向地震作用工况", nullptr},
        {"8", "500", true, true, nullptr, nullptr},
        // The tower's vertical action is asked at 7 度 too: without it the small tower is waived.
        {"7", "500", true, false, nullptr, "塔筒可不进行抗震验算（7 度、II 类场地）"},
        {"7", "500", true, true, nullptr, nullptr},
        {"0", "500", true, true, nullptr, nullptr},
    };
    const std::string notMade = "抗震验算";
    const DesignRun plain({}, {}, WithoutEarthquake());
    ASSERT_TRUE(plain.outcome) << plain.outcome.error();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.intensity) + " " + c.sprayArea + (c.horizontal ? " earthquake" : "") +
                     (c.vertical ? " earthquake_v" : ""));
        test::ScratchDir dir;
        WriteFixture(dir.path());
        if (c.horizontal) AddEarthquake(dir.path(), c.vertical);
        ListSelections lists;
        lists.sprayArea = c.sprayArea;
        const Status outcome = RunDesign(dir.path(), {}, lists, AtIntensity(c.intensity));
        ASSERT_TRUE(outcome) << outcome.error();
        const std::vector<Row> checks = ReadCsv(dir / kChecksFile);
        int seismicLines = 0;
        bool said = false, waived = false;
        for (const Row& r : checks) {
            const std::string& name = r.at("check");
            seismicLines += name.find("地震") != std::string::npos || name.find("抗震") != std::string::npos;
            if (name.rfind(notMade, 0) == 0) {
                said = true;
                EXPECT_EQ(name, notMade + "（无法验算：" + (c.why ? c.why : "") + "）");
                EXPECT_EQ(r.at("verdict"), "fail");
                EXPECT_EQ(r.at("value"), "");
            }
            if (name.rfind("塔筒可不进行抗震验算", 0) == 0) {
                waived = true;
                EXPECT_EQ(name, c.waiver ? c.waiver : "");
                EXPECT_EQ(r.at("value"), "500.000");
                EXPECT_EQ(r.at("limit"), "4000.000");
                EXPECT_EQ(r.at("verdict"), "pass");
            }
        }
        EXPECT_EQ(said, c.why != nullptr);
        EXPECT_EQ(waived, c.waiver != nullptr);
        // A seismic design's columns hold its detailing's least ratio, with or without the case:
        // 0.8% of π · 250² = 1570.8 mm² (else HRB400's 0.55%, 1079.9 mm²).
        const std::vector<Row> design = ReadCsv(dir / kDesignFile);
        EXPECT_EQ(Line(design, "column", "1", "longitudinal", "all").at("As_min"),
                  std::string(c.intensity) == "0" ? "1079.9" : "1570.8");
        if (std::string(c.intensity) == "0") {
            EXPECT_EQ(seismicLines, 0);
            EXPECT_EQ(test::ReadFile(dir / kDesignFile), test::ReadFile(plain.dir / kDesignFile));
            EXPECT_EQ(test::ReadFile(dir / kChecksFile), test::ReadFile(plain.dir / kChecksFile));
        } else if (c.why || c.waiver) {
            EXPECT_EQ(seismicLines, 1 + 4);  // the line that says so, and the four of detailing
        } else {
            EXPECT_EQ(seismicLines, 7 + 3 + 1 + 4);  // members, soil, axial ratio, detailing
        }
        // With the vertical action, its combinations lead the column's stability: 1.3 · 820 +
        // 0.5 · 400 + 1.4 · 400 = 1826 kN, 0.8 · 1826 = 1460.8 kN.
        if (c.vertical && std::string(c.intensity) == "8") {
            const Row& stability = Line(design, "column", "1", "stability", "all");
            EXPECT_EQ(stability.at("N"), "-1460.80");
            EXPECT_EQ(stability.at("combination"), "1.3G±1.4Eh±0.5Ev");
        }
    }
}

// The ring beam's γRE follows its hoop force. The fixture's mid-span in compression under the
// self-weight, N = −400 kN, My = 50 kN·m, Mz = 0, with the earthquake's 100 kN and 50 kN·m;
// fc b h = 14.3 · 500 · 500 = 3575 kN. The seismic cases (the wind's are the same, its lines 0):
// - 1.3G±1.4Eh: N 520 ± 140, My 65 + 70 = 135: 660 kN (ratio 0.185, γRE 0.80) and 380 kN
//   (0.106, 0.75);
// - G±1.4Eh: N 400 ± 140, My 50 + 70 = 120: 540 kN (0.151, 0.80) and 260 kN (0.073, 0.75).
// Each compression block is shallower than 2a' = 86 mm (x = P / (14.3 · 500)), so each capacity
// is k · 119.865 + P · 0.207 about both axes, and with ea = 20 mm on each the bars' factor is
// k = (My + 2 · 0.02 P − 0.207 P)/119.865: 0.165, 0.448, 0.199 and, governing, for
// P = 0.75 · 260 = 195 kN, My = 0.75 · 120 = 90: k = (90 + 7.8 − 40.365)/119.865 = 0.47916,
// 385.4 of the 804.2 mm² (0.80 there would give 411.1, 0.85 436.7). The basic 1.3G (520 kN,
// 65 kN·m) needs no bars.
TEST(RunDesign, TheRingBeamsAdjustmentFollowsItsHoopForce) {
    test::ScratchDir dir;
    WriteFixture(dir.path());
    AddEarthquake(dir.path());
    std::string forces = test::ReadFile(dir / "RingBeamForces.csv");
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"selfweight,2,midspan,7.5,0,150,0,0,0,10,2",
                                                                       "selfweight,2,midspan,7.5,0,-400,0,0,0,50,0"},
                                   {"earthquake,2,midspan,7.5,0,100,0,0,0,20,0", "earthquake,2,midspan,7.5,0,100,0,0,0,50,0"}}) {
        ASSERT_NE(forces.find(from), std::string::npos) << from;
        forces.replace(forces.find(from), from.size(), to);
    }
    test::WriteFile(dir / "RingBeamForces.csv", forces);
    ASSERT_TRUE(RunDesign(dir.path(), {}, {}, HorizontalOnly(AtIntensity("7(0.15g)"))));
    const auto design = ReadCsv(dir / kDesignFile);
    const Row& mid = Line(design, "ringbeam", "2", "vertical", "midspan");
    EXPECT_EQ(mid.at("combination"), "G±1.4Eh");
    EXPECT_EQ(mid.at("N"), "-195.00");
    EXPECT_EQ(mid.at("M"), "90.00");
    EXPECT_EQ(mid.at("bars"), "4x16");
    EXPECT_EQ(mid.at("As_required"), "385.4");
}

// The ring beam's seismic check is made only when RingBeamForces.csv has the earthquake's rows of
// every case the action takes; else it fails, saying why, and the ring beam is designed from the
// basic combinations alone (a seismic combination without its earthquake would be the
// self-weight's, under a name it does not deserve).
TEST(RunDesign, TheRingBeamsSeismicCheckNeedsItsEarthquakeRows) {
    const struct {
        const char* intensity;
        bool vertical;             // the shell's earthquake_v (8 度 asks for it)
        const char* ringBeamRows;  // the ring beam's earthquake cases, by spaces
        const char* line;          // the check's name
    } cases[] = {
        {"7", false, "", "下环梁抗震（无法验算：内力未含地震）"},
        {"8", true, "earthquake", "下环梁抗震（无法验算：内力未含竖向地震）"},
        {"8", true, "earthquake earthquake_v", "下环梁配筋（地震组合，γRE = 0.75/0.8/0.85）"},
    };
    const DesignRun plain({}, {}, WithoutEarthquake());
    ASSERT_TRUE(plain.outcome) << plain.outcome.error();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.intensity) + " " + c.ringBeamRows);
        test::ScratchDir dir;
        WriteFixture(dir.path());
        AddEarthquake(dir.path(), c.vertical, false);
        for (const std::string k : {"earthquake", "earthquake_v"})
            if ((" " + std::string(c.ringBeamRows) + " ").find(" " + k + " ") != std::string::npos)
                AddRingBeamEarthquake(dir.path(), k);
        ASSERT_TRUE(RunDesign(dir.path(), {}, {}, c.vertical ? AtIntensity(c.intensity) : HorizontalOnly(AtIntensity(c.intensity))));
        int found = 0;
        for (const Row& r : ReadCsv(dir / kChecksFile)) {
            const std::string& name = r.at("check");
            if (name.rfind("下环梁抗震", 0) != 0 && name.find("下环梁配筋（地震组合") == std::string::npos) continue;
            ++found;
            EXPECT_EQ(name, c.line);
            EXPECT_EQ(r.at("verdict"), name == c.line && name.find("无法验算") == std::string::npos ? "pass" : "fail");
        }
        EXPECT_EQ(found, 1);
        const std::vector<Row> design = ReadCsv(dir / kDesignFile);
        const std::string combination = Line(design, "ringbeam", "2", "vertical", "midspan").at("combination");
        if (std::string(c.line).find("无法验算") != std::string::npos)
            EXPECT_EQ(combination, Line(plain.design, "ringbeam", "2", "vertical", "midspan").at("combination"));
        else
            EXPECT_NE(combination.find("Eh"), std::string::npos);
    }
}

// The modes must carry nine tenths of the mass in each direction of the action. A residual-mass
// correction completes the forces, not the modes: the line judges the modes' own share and names
// the correction's beside it, so that modes carrying 89% fail however much the correction adds.
TEST(RunDesign, TheModesShareOfTheMassIsJudgedWithoutTheResidualMass) {
    const struct {
        const char* assess;
        const char* name;  // of the x line
        const char* value;
        const char* verdict;
    } cases[] = {
        {"seismic_mass_ratio_x = 0.85\n", "振型参与质量（x 向）", "0.850", "fail"},
        {"seismic_mass_ratio_x = 0.85\nseismic_missing_mass_x = 0\n", "振型参与质量（x 向）", "0.850", "fail"},
        {"seismic_mass_ratio_x = 0.89\nseismic_missing_mass_x = 0.11\n",
         "振型参与质量（x 向；剩余质量 0.110 另计）", "0.890", "fail"},
        {"seismic_mass_ratio_x = 0.9\nseismic_missing_mass_x = 0.1\n",
         "振型参与质量（x 向；剩余质量 0.100 另计）", "0.900", "pass"},
        {"seismic_mass_ratio_x = 0.95\nseismic_missing_mass_mid = 0.2\n", "振型参与质量（x 向）", "0.950", "pass"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.assess);
        test::ScratchDir dir;
        WriteFixture(dir.path());
        AddEarthquake(dir.path());
        test::WriteFile(dir / "Assess.txt", test::ReadFile(dir / "Assess.txt") + c.assess);
        ASSERT_TRUE(RunDesign(dir.path(), {}, {}, HorizontalOnly(AtIntensity("7(0.15g)"))));
        int found = 0;
        for (const Row& r : ReadCsv(dir / kChecksFile)) {
            if (r.at("check").rfind("振型", 0) != 0 || r.at("check").find("（x 向") == std::string::npos) continue;
            ++found;
            EXPECT_EQ(r.at("check"), c.name);
            EXPECT_EQ(r.at("value"), c.value);
            EXPECT_EQ(r.at("limit"), "0.900");
            EXPECT_EQ(r.at("verdict"), c.verdict);
        }
        EXPECT_EQ(found, 1);
    }
}

// The earthquake's values are magnitudes, and every member has each earthquake case the shell has.
TEST(RunDesign, ABrokenEarthquakeCaseIsRefused) {
    const struct {
        const char* file;
        const char* from;
        const char* to;
        const char* message;
    } cases[] = {
        {"ShellForces.csv", "earthquake,11,2.0,0,0,100", "earthquake,11,2.0,0,0,-100", "单元 11 的工况 earthquake 有负值"},
        {"ColumnForces.csv", "earthquake,1,foot,400", "earthquake,1,foot,-400", "斜支柱 1 的工况 earthquake 有负值"},
        {"FoundationForces.csv", "earthquake,201,6,0,0,0,30\n", "", "环基节点 201 的工况 earthquake（文件不完整）"},
        {"FoundationBeamForces.csv", "earthquake,100,3,0,0,0,0,0,20\n", "", "环基单元 100 的工况 earthquake"},
        {"RingBeamForces.csv", "earthquake,2,midspan,7.5,0,100", "earthquake,2,midspan,7.5,0,-100",
         "下环梁截面 2 的工况 earthquake 有负值"},
        {"RingBeamForces.csv", "earthquake,1,support,0,1,0,0,0,0,0,0\n", "", "下环梁截面 1 的工况 earthquake（文件不完整）"},
    };
    for (const auto& c : cases) {
        test::ScratchDir dir;
        WriteFixture(dir.path());
        AddEarthquake(dir.path());
        std::string text = test::ReadFile(dir / c.file);
        ASSERT_NE(text.find(c.from), std::string::npos) << c.from;
        text.replace(text.find(c.from), std::string(c.from).size(), c.to);
        test::WriteFile(dir / c.file, text);
        const Status outcome = RunDesign(dir.path(), {}, {}, DefaultDesignBasis());
        ASSERT_FALSE(outcome) << c.file;
        EXPECT_NE(outcome.error().find(c.message), std::string::npos) << outcome.error();
        EXPECT_FALSE(fs::exists(dir / kDesignFile));
    }
}

// The code's wind-vibration factor and pressure distribution hold up to 165 m. A taller tower fails
// the line, saying a special study (a wind tunnel) is needed, until the engineer gives the study's
// factor β and group interference factor C; then it passes where the analysis's wind (β of the
// terrain list, 1.9 for B, and C = 1.05) is at least the study's: max(βs/β, Cs/C) <= 1.
TEST(RunDesign, ATowerAboveTheWindRulesHeightNeedsASpecialStudy) {
    const struct {
        double height;
        const char* study;  // design-basis lines
        const char* name;   // what the line's name holds
        const char* value;
        const char* verdict;
    } cases[] = {
        {40, "", "风振系数适用范围（塔高 40 m）", "40.000", "pass"},
        {165, "", "风振系数适用范围（塔高 165 m）", "165.000", "pass"},
        {178, "", "塔高 178 m > 165 m，需风洞试验", "178.000", "fail"},
        {178, "wind_study_vibration_factor = 1.8\n", "需风洞试验", "178.000", "fail"},
        {178, "wind_study_vibration_factor = 2.0\nwind_study_interference_factor = 1.05\n", "按专门研究：β = 2、C = 1.05",
         "1.053", "fail"},
        {178, "wind_study_vibration_factor = 1.8\nwind_study_interference_factor = 1.0\n", "计算所用 β = 1.9、C = 1.05",
         "0.952", "pass"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.height) + " m " + c.study);
        DesignRecord record;
        record.m_TowerHeight = c.height;
        const Result<DesignBasis> basis = ReadDesignBasisText(std::string("seismic_intensity = 0\n") + c.study);
        ASSERT_TRUE(basis) << basis.error();
        const DesignRun run(record, {}, *basis);
        ASSERT_TRUE(run.outcome) << run.outcome.error();
        int found = 0;
        for (const Row& r : run.checks) {
            if (r.at("check").rfind("风振系数适用范围", 0) != 0) continue;
            ++found;
            EXPECT_NE(r.at("check").find(c.name), std::string::npos) << r.at("check");
            EXPECT_EQ(r.at("value"), c.value);
            EXPECT_EQ(r.at("verdict"), c.verdict);
        }
        EXPECT_EQ(found, 1);
    }
}

// At 8 度 above 9000 m² of spray area (9 度: 7000 m²) the tower asks for a time-history analysis
// beside the response spectrum, which the design does not make: a failed line says so, with the
// earthquake's case or without it.
TEST(RunDesign, ATimeHistoryAnalysisAskedForAndNotMadeFails) {
    const struct {
        const char* intensity;
        const char* sprayArea;
        bool earthquake;
        const char* line;  // nullptr: none
    } cases[] = {
        {"8", "16000", true, "时程分析补充计算（8 度、淋水面积 16000 m² > 9000 m²）（无法验算：该塔筒宜同时采用时程分析法补充计算，本设计未进行）"},
        {"8", "16000", false, "时程分析补充计算（8 度、淋水面积 16000 m² > 9000 m²）（无法验算：该塔筒宜同时采用时程分析法补充计算，本设计未进行）"},
        {"9", "8000", true, "时程分析补充计算（9 度、淋水面积 8000 m² > 7000 m²）（无法验算：该塔筒宜同时采用时程分析法补充计算，本设计未进行）"},
        {"8", "9000", true, nullptr},
        {"7(0.15g)", "16000", true, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.intensity) + " " + c.sprayArea);
        test::ScratchDir dir;
        WriteFixture(dir.path());
        if (c.earthquake) AddEarthquake(dir.path(), true);
        ListSelections lists;
        lists.sprayArea = c.sprayArea;
        ASSERT_TRUE(RunDesign(dir.path(), {}, lists, AtIntensity(c.intensity)));
        int found = 0;
        for (const Row& r : ReadCsv(dir / kChecksFile)) {
            if (r.at("check").rfind("时程分析", 0) != 0) continue;
            ++found;
            EXPECT_EQ(r.at("check"), c.line ? c.line : "");
            EXPECT_EQ(r.at("verdict"), "fail");
        }
        EXPECT_EQ(found, c.line ? 1 : 0);
    }
}

}  // namespace
}  // namespace corvex::design
