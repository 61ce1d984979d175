// The design run on small force files written here: what it reads, what it writes, and how the
// design answers its inputs.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>

#include "TestSupport.h"
#include "design/DesignFiles.h"
#include "design/RunDesign.h"

namespace corvex::design {
namespace {

namespace fs = std::filesystem;

// Two shell elements in one band above a ring-beam element, one column, one foundation element
// on two soil nodes; self-weight and wind. Element 11 carries pure hoop tension under
// self-weight (300 kN/m), element 12 meridional compression with bending, and wind.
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
    // 3 shell elements x 2 directions x 2 faces, column 3 (bars, stability, shear), foundation
    // 2 bendings + torsion.
    ASSERT_EQ(run.design.size(), 12u + 3u + 3u);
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
    EXPECT_EQ(Line(run.design, "ringbeam", "1", "hoop", "outer").at("As_min"), "1000.0");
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
        for (const char* start : {"壳体整体稳定", "壳体局部稳定", "线性屈曲特征值", "环基不脱开"})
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
        } else if (name.rfind("环基", 0) != 0 && name.rfind("下环梁", 0) != 0) {
            // The tower as a whole or a column: no one place of the shell.
            EXPECT_EQ(r.at("z"), "");
        }
    }
}

// A check that cannot be made is a failed line that says why, never a line left out: the
// summary always holds all fifteen, whatever the basis or the assessment lacks.
TEST(RunDesign, ACheckThatCannotBeMadeFailsWithItsReason) {
    const DesignRun base;
    ASSERT_TRUE(base.outcome) << base.outcome.error();
    ASSERT_EQ(base.checks.size(), 15u);
    for (const Row& r : base.checks) EXPECT_EQ(r.at("check").find("无法验算"), std::string::npos) << r.at("check");

    const auto failsWith = [](const std::vector<Row>& checks, const std::string& name, const std::string& why) {
        ASSERT_EQ(checks.size(), 15u);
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
    DesignBasis poisson = DefaultDesignBasis();
    for (BasisRow& row : poisson.rows)
        if (row.key == "concrete_poisson") row.value = 1;
    const DesignRun unit({}, {}, poisson);
    ASSERT_TRUE(unit.outcome) << unit.outcome.error();
    failsWith(unit.checks, "壳体局部稳定",
              "临界应力不是正的有限数，请检查设计依据中的混凝土泊松比 ν、弹性模量 Ec 与局部稳定系数");

    // An assessment without the buckling results.
    test::ScratchDir dir;
    WriteFixture(dir.path());
    test::WriteFile(dir / "Assess.txt", "");
    ASSERT_TRUE(RunDesign(dir.path(), {}, {}, DefaultDesignBasis()));
    const std::vector<Row> checks = ReadCsv(dir / kChecksFile);
    failsWith(checks, "壳体整体稳定（风荷载）qcr/w", "Assess.txt 中没有整体稳定安全系数");
    failsWith(checks, "线性屈曲特征值（第 1 阶）", "求解结果中没有屈曲特征值");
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
    ASSERT_TRUE(RunDesign(dir.path(), {}, {}, DefaultDesignBasis()));
    const std::vector<Row> design = ReadCsv(dir / kDesignFile), checks = ReadCsv(dir / kChecksFile);
    const double area = 3.14159265358979 * 250 * 250;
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
TEST(RunDesign, EachDirectionTakesTheDepthOfItsLayer) {
    const struct {
        double hoopOutermost;
        const char* required;
    } cases[] = {{1, "424.8"}, {0, "380.1"}};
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

}  // namespace
}  // namespace corvex::design
