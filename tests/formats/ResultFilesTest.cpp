// Reading the solve's result files back: a small folder of good files, then each way a file can
// be broken (missing, truncated, not a number, a column gone), refused with the file and line.
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>

#include "TestSupport.h"
#include "formats/ResultFiles.h"

namespace corvex {
namespace {

namespace fs = std::filesystem;

// Two shell elements, one column, one foundation element on two soil nodes, two cases. The
// shell forces carry the transverse shear at the end; the columns' table has its columns in
// another order than the writer's, and one more the reader does not know.
std::map<std::string, std::string> GoodFiles() {
    return {
        {"ShellElements.csv",
         "element,row,z,theta,r,thickness,slope_deg,length_phi,length_theta\n"
         "1,1,0.25,0,14,0.5,0,0.5,1.1\n"
         "11,2,2,-90,13.8,0.25,-10.5,1.5,1\n"},
        {"ShellForces.csv",
         "case,element,z,theta,n_phi,n_theta,n_phitheta,m_phi,m_theta,m_phitheta,q_phi,q_theta\r\n"
         "selfweight,1,0.25,0,-200.5,1e2,0,5,2,-0.25,3,-4\r\n"
         "\r\n"
         "wind,11,2,-90,+7,-0,0,0,0,0,0,0\r\n"},
        {"Columns.csv", "pair,column,diameter,length,theta_foot,theta_top,note\n1,1,0.5,6,5,0,x\n"},
        {"ColumnForces.csv",
         "case,column,end,N,V2,V3,M2,M3,T\n"
         "selfweight,1,top,-800,5,0,10,0,0\nselfweight,1,foot,-820,5,0,20,0,1.5\n"},
        {"FoundationBeamForces.csv", "case,element,theta,N,V2,V3,M2,M3,T\nselfweight,100,3,50,100,0,300,40,60\n"},
        {"FoundationForces.csv",
         "case,node,theta,Fx,Fy,Fz,p\nselfweight,200,0,0,0,500,120\nwind,201,6,0,0,-100,-40\n"},
        {"Assess.txt",
         "冷却塔计算评估\n  安全系数 K = qcr / w = 7.25, 要求 K ≥ 5.0\n  屈曲系数:\nbuckling_factor_1 = 9.5\n"
         "frequency_1 = nan\nwind_mid_direction_deg = 5\n"},
    };
}

void WriteAll(const fs::path& dir, const std::map<std::string, std::string>& files) {
    for (const auto& [name, text] : files) test::WriteFile(dir / name, text);
}

TEST(ResultFiles, GoodFilesAreReadByColumnName) {
    test::ScratchDir dir;
    WriteAll(dir.path(), GoodFiles());
    const Result<SolveResults> read = ReadSolveResults(dir.path());
    ASSERT_TRUE(read) << read.error();
    const SolveResults& r = *read;

    ASSERT_EQ(r.shellElements.size(), 2u);
    EXPECT_EQ(r.shellElements[1].element, 11);
    EXPECT_EQ(r.shellElements[1].row, 2);
    EXPECT_DOUBLE_EQ(r.shellElements[1].theta, -90);
    EXPECT_DOUBLE_EQ(r.shellElements[1].slopeDeg, -10.5);
    EXPECT_DOUBLE_EQ(r.shellElements[0].lengthTheta, 1.1);

    ASSERT_EQ(r.shellForces.size(), 2u);  // the blank line is no row
    EXPECT_EQ(r.shellForces[0].loadCase, "selfweight");
    EXPECT_DOUBLE_EQ(r.shellForces[0].nPhi, -200.5);
    EXPECT_DOUBLE_EQ(r.shellForces[0].nTheta, 100);
    EXPECT_DOUBLE_EQ(r.shellForces[0].mPhiTheta, -0.25);
    EXPECT_EQ(r.shellForces[0].qPhi, 3.0);
    EXPECT_EQ(r.shellForces[0].qTheta, -4.0);
    EXPECT_EQ(r.shellForces[1].loadCase, "wind");  // CR LF read like LF
    EXPECT_DOUBLE_EQ(r.shellForces[1].nPhi, 7);

    ASSERT_EQ(r.columns.size(), 1u);  // by name, whatever the order
    EXPECT_DOUBLE_EQ(r.columns[0].length, 6);
    EXPECT_DOUBLE_EQ(r.columns[0].diameter, 0.5);
    EXPECT_DOUBLE_EQ(r.columns[0].thetaFoot, 5);
    EXPECT_DOUBLE_EQ(r.columns[0].thetaTop, 0);

    ASSERT_EQ(r.columnForces.size(), 2u);
    EXPECT_EQ(r.columnForces[1].end, "foot");
    EXPECT_DOUBLE_EQ(r.columnForces[1].n, -820);
    EXPECT_DOUBLE_EQ(r.columnForces[1].t, 1.5);
    ASSERT_EQ(r.foundationBeamForces.size(), 1u);
    EXPECT_DOUBLE_EQ(r.foundationBeamForces[0].m2, 300);
    ASSERT_EQ(r.foundationForces.size(), 2u);
    EXPECT_DOUBLE_EQ(r.foundationForces[1].p, -40);
    EXPECT_DOUBLE_EQ(r.foundationForces[1].fz, -100);

    EXPECT_EQ(r.assess.globalBucklingSafety, 7.25);
    EXPECT_EQ(r.assess.Number("buckling_factor_1"), 9.5);
    EXPECT_EQ(r.assess.Number("wind_mid_direction_deg"), 5.0);
    EXPECT_FALSE(r.assess.Number("frequency_1"));  // "nan" is no number
    EXPECT_FALSE(r.assess.Number("frequency_2"));
    EXPECT_FALSE(r.assess.Number("安全系数"));  // a sentence is no key
}

TEST(ResultFiles, ShellForcesWithoutTheTransverseShearAreRead) {
    test::ScratchDir dir;
    std::map<std::string, std::string> files = GoodFiles();
    files["ShellForces.csv"] =
        "case,element,z,theta,n_phi,n_theta,n_phitheta,m_phi,m_theta,m_phitheta\nselfweight,1,0.25,0,-200,0,0,5,2,0\n";
    WriteAll(dir.path(), files);
    const Result<SolveResults> read = ReadSolveResults(dir.path());
    ASSERT_TRUE(read) << read.error();
    ASSERT_EQ(read->shellForces.size(), 1u);
    EXPECT_FALSE(read->shellForces[0].qPhi);
    EXPECT_FALSE(read->shellForces[0].qTheta);
}

// Each broken file is refused whole, with a reason that names the file and, for a line, its
// number (the header is line 1).
TEST(ResultFiles, BrokenFilesAreRefusedNamingFileAndLine) {
    struct Case {
        const char* what;
        const char* file;
        const char* text;  // nullptr: the file is missing
        std::vector<std::string> reason;
    };
    const Case cases[] = {
        {"missing", "ColumnForces.csv", nullptr, {"ColumnForces.csv", "缺少"}},
        {"missing Assess.txt", "Assess.txt", nullptr, {"Assess.txt"}},
        {"empty", "Columns.csv", "", {"Columns.csv", "空"}},
        {"truncated row", "ShellForces.csv",
         "case,element,z,theta,n_phi,n_theta,n_phitheta,m_phi,m_theta,m_phitheta\n"
         "selfweight,1,0.25,0,-200,0,0,5,2,0\nwind,1,0.25,0,-2",
         {"ShellForces.csv", "第 3 行", "n_theta"}},
        {"not a number", "FoundationForces.csv",
         "case,node,theta,Fx,Fy,Fz,p\nselfweight,200,0,0,0,500,12O\n", {"FoundationForces.csv", "第 2 行", "“12O”"}},
        {"nan", "ShellElements.csv",
         "element,row,z,theta,r,thickness,slope_deg,length_phi,length_theta\n\n1,1,nan,0,14,0.5,0,0.5,1\n",
         {"ShellElements.csv", "第 3 行", "z 列"}},
        {"infinity", "FoundationBeamForces.csv",
         "case,element,theta,N,V2,V3,M2,M3,T\nselfweight,100,3,50,100,0,inf,40,60\n",
         {"FoundationBeamForces.csv", "第 2 行", "M2 列"}},
        {"empty field", "ColumnForces.csv", "case,column,end,N,V2,V3,M2,M3,T\nselfweight,1,top,,5,0,10,0,0\n",
         {"ColumnForces.csv", "第 2 行", " N 列"}},
        {"column gone from the header", "ShellForces.csv",
         "case,element,z,theta,n_phi,n_phitheta,m_phi,m_theta,m_phitheta\nselfweight,1,0.25,0,-200,0,5,2,0\n",
         {"ShellForces.csv", "表头", "n_theta"}},
        {"element not a whole number", "ShellForces.csv",
         "case,element,z,theta,n_phi,n_theta,n_phitheta,m_phi,m_theta,m_phitheta\nselfweight,1.5,0,0,0,0,0,0,0,0\n",
         {"ShellForces.csv", "第 2 行", "整数"}},
        {"unknown column end", "ColumnForces.csv", "case,column,end,N,V2,V3,M2,M3,T\nselfweight,1,middle,0,0,0,0,0,0\n",
         {"ColumnForces.csv", "第 2 行", "middle"}},
        {"no case", "FoundationForces.csv", "case,node,theta,Fx,Fy,Fz,p\n,200,0,0,0,500,120\n",
         {"FoundationForces.csv", "第 2 行", "工况"}},
        {"no thickness", "ShellElements.csv",
         "element,row,z,theta,r,thickness,slope_deg,length_phi,length_theta\n1,1,0,0,14,0,0,0.5,1\n",
         {"ShellElements.csv", "第 2 行", "壁厚"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::ScratchDir dir;
        std::map<std::string, std::string> files = GoodFiles();
        if (c.text)
            files[c.file] = c.text;
        else
            files.erase(c.file);
        WriteAll(dir.path(), files);
        const Result<SolveResults> read = ReadSolveResults(dir.path());
        EXPECT_FALSE(read);
        for (const std::string& part : c.reason) EXPECT_NE(read.error().find(part), std::string::npos) << read.error();
    }
}

// A field in double quotes may hold commas (the design's check names are free text).
TEST(ResultFiles, QuotedFieldsHoldCommas) {
    test::ScratchDir dir;
    test::WriteFile(dir / "Checks.csv", "check,value\n\"a, \"\"b\"\"\",1.5\nplain,2\n");
    CsvFile csv(dir / "Checks.csv");
    const int check = csv.Column("check"), value = csv.Column("value");
    ASSERT_TRUE(csv.Next());
    EXPECT_EQ(csv.Text(check), "a, \"b\"");
    EXPECT_DOUBLE_EQ(csv.Number(value), 1.5);
    ASSERT_TRUE(csv.Next());
    EXPECT_EQ(csv.Text(check), "plain");
    EXPECT_EQ(csv.LineNumber(), 3);
    EXPECT_FALSE(csv.Next());
    EXPECT_TRUE(csv.Ok()) << csv.Error();
}

// The writer and the reader go by the same columns: rows written at the file's decimals
// ("-0.000" as "0.000", a number that is not finite by its name) read back as written.
TEST(ResultFiles, TablesReadBackWhatTheyWrite) {
    const std::vector<ShellForceRow> shell{
        {"wind_mid", 12, 3.25, -179.9996, -0.0001, 1234.5678, 0, 5.55555, -0.00004, 1, 2.5, -3.5}};
    const std::string text = CsvText(kShellForcesTable, shell);
    EXPECT_EQ(text,
              "case,element,z,theta,n_phi,n_theta,n_phitheta,m_phi,m_theta,m_phitheta,q_phi,q_theta\n"
              "wind_mid,12,3.250,-180.000,0.000,1234.568,0.000,5.5556,0.0000,1.0000,2.500,-3.500\n");
    std::vector<ColumnForceRow> columns(1);
    columns[0].loadCase = "winter";
    columns[0].column = 4;
    columns[0].end = "foot";
    columns[0].n = std::numeric_limits<double>::infinity();
    EXPECT_EQ(CsvText(kColumnForcesTable, columns), "case,column,end,N,V2,V3,M2,M3,T\nwinter,4,foot,inf,0.000,0.000,0.000,0.000,0.000\n");

    test::ScratchDir dir;
    test::WriteFile(dir / kShellForcesFile, text);
    const Result<std::vector<ShellForceRow>> back = ReadCsvTable(dir.path(), kShellForcesTable);
    ASSERT_TRUE(back) << back.error();
    ASSERT_EQ(back->size(), 1u);
    const ShellForceRow& r = back->front();
    EXPECT_EQ(r.loadCase, "wind_mid");
    EXPECT_EQ(r.element, 12);
    EXPECT_DOUBLE_EQ(r.theta, -180);
    EXPECT_DOUBLE_EQ(r.nTheta, 1234.568);
    EXPECT_DOUBLE_EQ(r.mPhi, 5.5556);
    EXPECT_EQ(r.qTheta, -3.5);
}

}  // namespace
}  // namespace corvex
