// The calculation report from a synthetic output folder: its sections and verdicts read back from
// the PDF, its fonts, its pages; the plotted meridians and envelopes; refused result files.
#include <QApplication>
#include <cstdlib>
#include <sstream>
#include <gtest/gtest.h>

#include "ReportFixture.h"
#include "CommandLine.h"
#include "report/Report.h"
#include "report/ReportCharts.h"
#include "report/ReportData.h"

namespace corvex::report {
namespace {

namespace fs = std::filesystem;
using test::ReadText;
using test::WriteFixture;
using test::WriteText;

fs::path FreshDir(const std::string& name) {
    const fs::path dir = fs::temp_directory_path() / ("corvex_report_" + name + "_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// A poppler tool is part of the test environment: skip without it on a developer machine only.
#define REQUIRE_TOOL(program)                                                          \
    do {                                                                               \
        if (!test::ToolAvailable(program)) {                                           \
            if (std::getenv("CI")) FAIL() << program << " is missing";                 \
            GTEST_SKIP() << program << " is missing";                                  \
        }                                                                              \
    } while (0)

ReportRequest RequestFor(const fs::path& dir) {
    ReportRequest r;
    r.outputDir = dir;
    r.basis = design::DefaultDesignBasis();
    r.basis.rows.push_back({"report_probe", "只为本测试加的一行", 0.25, "mm", "来源：测试", true, Between(0, 1)});
    return r;
}

TEST(Report, ShowsEverySectionAndTheVerdictsOfTheChecks) {
    REQUIRE_TOOL("pdftotext");
    const fs::path dir = FreshDir("sections");
    WriteFixture(dir);
    const Result<fs::path> out = WriteReport(RequestFor(dir));
    ASSERT_TRUE(out) << out.error();
    EXPECT_EQ(*out, dir / kReportFileName);
    EXPECT_FALSE(fs::exists(dir / "计算书.pdf.tmp"));

    const auto text = test::RunTool("pdftotext", {"-layout", QString::fromStdString(out->string()), "-"});
    ASSERT_TRUE(text);
    for (const char* heading : {"1 验算汇总", "2 设计参数", "3 设计依据", "4 塔体尺寸图", "5 计算模型与荷载",
                                "5.2 荷载工况", "6 壳体内力", "7 壳体配筋", "8 斜支柱", "9 环形基础",
                                "底部直径(m)", "淋水面积 500 m²", "立面", "平面（斜支柱 24 对）", "风压沿环向分布", "经向薄膜力", "环向弯矩",
                                "背风子午线", "包络上限", "经向钢筋沿高度", "环基底面土压力", "只为本测试加的一行", "来源：测试"})
        EXPECT_NE(text->find(heading), std::string::npos) << heading;
    // The summary comes first; its verdicts and counts are those of the two files.
    EXPECT_LT(text->find("1 验算汇总"), text->find("2 设计参数"));
    EXPECT_NE(text->find("4 项验算中有 1 项不通过"), std::string::npos);
    test::ExpectSummaryAgrees(*text, dir);
}

TEST(Report, EmbedsItsFontsAndItsPagesRender) {
    REQUIRE_TOOL("pdffonts");
    REQUIRE_TOOL("pdftoppm");
    const fs::path dir = FreshDir("fonts");
    WriteFixture(dir);
    const Result<fs::path> out = WriteReport(RequestFor(dir));
    ASSERT_TRUE(out) << out.error();
    const auto fonts = test::RunTool("pdffonts", {QString::fromStdString(out->string())});
    ASSERT_TRUE(fonts);
    // After the two header lines, every font's "emb" column says yes.
    std::istringstream lines(*fonts);
    std::string line;
    int count = 0;
    for (int i = 0; std::getline(lines, line); ++i) {
        if (i < 2 || line.empty()) continue;
        ++count;
        EXPECT_NE(line.find(" yes "), std::string::npos) << line;
    }
    EXPECT_GT(count, 0);
    const QString prefix = QString::fromStdString((dir / "page").string());
    ASSERT_TRUE(test::RunTool("pdftoppm", {"-png", "-r", "30", QString::fromStdString(out->string()), prefix}));
    int pages = 0;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().extension() == ".png") {
            ++pages;
            EXPECT_GT(fs::file_size(entry.path()), 1000u) << entry.path();
        }
    EXPECT_GE(pages, 8);
}

// A result file that is missing or bad: the report is refused with the file (and line) named,
// and an earlier report stays as it was.
TEST(Report, RefusesBadResultFilesAndKeepsTheEarlierReport) {
    const struct {
        const char* name;
        const char* file;        // replaced by `content`, or removed when content is nullptr
        const char* content;
        const char* message;     // part of the message
    } cases[] = {
        {"missing checks", "Checks.csv", nullptr, "Checks.csv"},
        {"missing forces", "ShellForces.csv", nullptr, "ShellForces.csv"},
        {"bad number", "ShellForces.csv",
         "case,element,z,theta,n_phi,n_theta,n_phitheta,m_phi,m_theta,m_phitheta\n"
         "wind,1,2,15,1,2,3,4,5,6\nwind,2,2,45,abc,2,3,4,5,6\n",
         "ShellForces.csv 第 3 行的 n_phi"},
        {"missing column", "Columns.csv", "column,pair,theta_top,length,diameter\n1,1,5,4,0.3\n", "theta_foot"},
        {"nan", "Checks.csv", "check,value,limit,unit,utilisation,verdict\nA,nan,1,-,0.5,pass\n", "Checks.csv 第 2 行"},
        {"verdict", "Checks.csv", "check,value,limit,unit,utilisation,verdict\nA,1,1,-,0.5,ok\n", "pass"},
        {"short line", "Design.csv",
         "member,id,direction,face,z,theta,combination,N,M,As_required,As_min,As_chosen,bars,crack_width,"
         "crack_limit,utilisation,verdict,crack_combination,phi,M_design\nshell,1,hoop\n",
         "Design.csv 第 2 行"},
        {"missing data file", "Input3.Data", nullptr, "Input3.Data"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path dir = FreshDir("refused");
        WriteFixture(dir);
        WriteText(dir / kReportFileName, "earlier report");
        if (c.content)
            WriteText(dir / c.file, c.content);
        else
            fs::remove(dir / c.file);
        const Result<fs::path> out = WriteReport(RequestFor(dir));
        EXPECT_FALSE(out);
        EXPECT_NE(out.error().find(c.message), std::string::npos) << out.error();
        EXPECT_EQ(ReadText(dir / kReportFileName), "earlier report");
        EXPECT_FALSE(fs::exists(dir / "计算书.pdf.tmp"));
    }
}

TEST(Report, AnUnwritableFolderIsAFailureNotACrash) {
    const fs::path dir = FreshDir("unwritable");
    WriteFixture(dir);
    fs::create_directory(dir / kReportFileName);  // a folder where the report should go
    const Result<fs::path> out = WriteReport(RequestFor(dir));
    EXPECT_FALSE(out);
    EXPECT_NE(out.error().find("计算书"), std::string::npos) << out.error();
    EXPECT_FALSE(fs::exists(dir / "计算书.pdf.tmp"));
}

// corvex-generate's last step: a report that cannot be written is a file error (status 4) with
// the reason on stderr, and the run's result files stay; a written one is named on stdout.
TEST(Report, TheBatchToolsReportStepEndsWithAFileErrorWhenItFails) {
    const fs::path dir = FreshDir("step");
    WriteFixture(dir);
    RunOptions options;
    options.outputDir = dir;
    options.basis = design::DefaultDesignBasis();
    options.solve = true;
    options.report = WriteReport;
    std::ostringstream out, err;
    EXPECT_EQ(EndOfRun(RunReportStep(DesignRecord(), options), options, out, err), kExitDone) << err.str();
    EXPECT_NE(out.str().find("计算书.pdf"), std::string::npos);

    fs::remove(dir / kReportFileName);
    fs::create_directory(dir / kReportFileName);
    const std::string design = ReadText(dir / "Design.csv");
    std::ostringstream out2, err2;
    EXPECT_EQ(EndOfRun(RunReportStep(DesignRecord(), options), options, out2, err2), kExitFileError);
    EXPECT_NE(err2.str().find("计算书未能生成"), std::string::npos) << err2.str();
    EXPECT_EQ(ReadText(dir / "Design.csv"), design);
    EXPECT_TRUE(fs::exists(dir / "ShellForces.csv"));
}

// The plotted values on a meridian come from the element of each row nearest its angle, of the
// right case; the wind between two pairs turns its meridians; envelopes span the combinations.
TEST(ReportCharts, MeridianCurvesTakeTheNearestElementOfEachRow) {
    const fs::path dir = FreshDir("meridian");
    WriteFixture(dir);
    const Result<ResultFiles> read = ReadResultFiles(dir);
    ASSERT_TRUE(read) << read.error();
    std::vector<Combination> combos(2);
    combos[0].name = "A";
    combos[0].factor[Index(LoadCase::SelfWeight)] = 1.0;
    combos[0].factor[Index(LoadCase::Wind)] = 2.0;
    combos[1].name = "B";
    combos[1].factor[Index(LoadCase::SelfWeight)] = 1.0;
    combos[1].factor[Index(LoadCase::Winter)] = -1.0;
    // n_phi = 1000·case + 10·row + theta/100; case index 0 selfweight … 4 sunshine.
    const struct {
        Meridian side;
        double windMid;
        std::size_t curve;  // 0..4 the cases, 5 envelope max, 6 envelope min
        double row2;        // expected value at row 2 (z = 8)
    } cases[] = {
        {Meridian::Windward, 0, 0, 20 + 0.15},                    // 15° is nearest 0° (tie with -15°: first)
        {Meridian::Leeward, 0, 1, 1000 + 20 + 1.65},              // 165° nearest 180°
        {Meridian::Windward, 40, 2, 2000 + 20 + 0.45},            // wind_mid turned to 40°: the 45° element
        {Meridian::Leeward, 40, 2, 2000 + 20 - 1.35},             // 220° is -140°: the -135° element
        {Meridian::Windward, 0, 5, (20 + 0.15) + 2 * (1020 + 0.15)},   // max of A and B
        {Meridian::Windward, 0, 6, (20 + 0.15) - (3020 + 0.15)},       // min of A and B
    };
    for (const auto& c : cases) {
        const auto curves = MeridianCurves(*read, ShellQuantity::NPhi, c.side, c.windMid, combos);
        ASSERT_EQ(curves.size(), 7u);
        const auto& points = curves[c.curve].points;
        ASSERT_EQ(points.size(), 6u);
        for (std::size_t i = 1; i < points.size(); ++i) EXPECT_LT(points[i - 1].second, points[i].second);
        EXPECT_DOUBLE_EQ(points[1].second, 8);
        EXPECT_NEAR(points[1].first, c.row2, 1e-9) << int(c.side) << ' ' << c.windMid << ' ' << c.curve;
    }
}

}  // namespace
}  // namespace corvex::report

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
