// The calculation report from a synthetic output folder: its sections and verdicts read back from
// the PDF, its fonts, its pages; the plotted meridians and envelopes; refused result files.
#include <QAbstractSeries>
#include <QApplication>
#include <QChart>
#include <QLegend>
#include <QImage>
#include <QLineF>
#include <QPainter>
#include <algorithm>
#include <cstdlib>
#include <limits>
#include <sstream>
#include <gtest/gtest.h>

#include "ReportFixture.h"
#include "CommandLine.h"
#include "report/Report.h"
#include "report/ReportChapters.h"
#include "report/ReportCharts.h"
#include "report/ReportData.h"
#include "report/ReportText.h"
#include "report/ReinforcementDrawing.h"
#include "report/ShellMaps.h"
#include "report/ModelPictures.h"
#include "CorvexVersion.h"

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
    r.basis.rows.push_back({"report_probe", "只为本测试加的一行", 0.25, "mm", "来源：测试", Between(0, 1), {}});
    return r;
}

// The numbers of the report and the results window: a value that rounds to zero has no sign, a
// value that is not a number (a check not made) is a dash, never "nan".
TEST(ReportText, ZeroHasNoSignAndWhatIsNotANumberIsADash) {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN(), kInf = std::numeric_limits<double>::infinity();
    const struct {
        double v;
        int decimals;
        const char* fixed;
    } cases[] = {{0.0004, 3, "0.000"}, {-0.0004, 3, "0.000"}, {-0.0006, 3, "-0.001"}, {-0.0, 1, "0.0"},
                 {1234.5678, 1, "1234.6"}, {-2.4, 0, "-2"}, {kNaN, 2, "—"}, {-kInf, 2, "—"}};
    for (const auto& c : cases) EXPECT_EQ(FixedText(c.v, c.decimals), QString::fromUtf8(c.fixed)) << c.v;
    EXPECT_EQ(PlainText(0.1), QStringLiteral("0.1"));
    EXPECT_EQ(PlainText(1.0 / 3), QStringLiteral("0.333333333333333"));
    EXPECT_EQ(PlainText(kNaN), QStringLiteral("—"));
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
    for (const char* heading : {"1 工程概况", "2 验算汇总", "3 设计参数", "4 设计依据", "5 塔体尺寸图",
                                "6 计算模型与荷载", "6.1 计算简图", "6.2 计算模型说明", "6.3 荷载工况", "6.4 荷载组合",
                                "承载能力极限状态基本组合", "标准组合", "7 壳体内力",
                                "8 壳体配筋", "9 斜支柱", "10 环形基础",
                                "底部直径(m)", "淋水面积 500 m²", "立面", "平面（斜支柱 24 对）", "风压沿环向分布", "经向薄膜力", "环向弯矩",
                                "背风子午线", "包络上限", "经向钢筋沿高度", "环基底面土压力", "只为本测试加的一行", "来源：测试"})
        EXPECT_NE(text->find(heading), std::string::npos) << heading;
    // The overview first: every value with its unit, the moduli in N/mm²; then the summary, whose
    // verdicts and counts are those of the two files.
    const std::size_t overview = text->rfind("1 工程概况"), summary = text->rfind("2 验算汇总");
    ASSERT_LT(overview, summary);
    // Blanks as pdftotext sets them between characters of two scripts do not count.
    auto compact = [](std::string s) {
        s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
        return s;
    };
    const std::string chapter = compact(text->substr(overview, summary - overview));
    for (const char* expected : {"淋水面积", "500", "冷却塔总高", "C30，E = 30000", "C25，E = 28000", "N/mm²",
                                 "基本风压 w0", "0.55", "kN/m²", "-10", "°C", "7 度", "第 1 组", "II 类",
                                 "地基承载力特征值 fa", "kPa", "50 / 35"})
        EXPECT_NE(chapter.find(compact(expected)), std::string::npos) << expected;
    // No modulus in Pa anywhere: the concrete's and the soil's in N/mm², in the overview and the
    // design's fields alike.
    for (const char* pascal : {"30000000000", "28000000000", "50000000", "35000000"})
        EXPECT_EQ(text->find(pascal), std::string::npos) << pascal;
    // Without the deck in the folder the model's chapter says so instead of counting elements.
    EXPECT_NE(text->find("模型文件无法读取"), std::string::npos);
    EXPECT_LT(text->find("2 验算汇总"), text->find("3 设计参数"));
    EXPECT_NE(text->find("4 项验算中有 1 项不通过"), std::string::npos);
    test::ExpectSummaryAgrees(*text, dir);
}

// A factor the engineer set that is not the named code's is printed as the engineer's beside the
// code's name, and its source in the basis table says so; a basis of the code's own has neither.
TEST(Report, AFactorThatIsNotTheNamedCodesIsShownAsTheEngineers) {
    REQUIRE_TOOL("pdftotext");
    const fs::path dir = FreshDir("departure");
    WriteFixture(dir);
    auto spaceless = [](std::string text) {
        std::erase_if(text, [](char c) { return c == ' ' || c == '\n' || c == '\f'; });
        return text;
    };
    for (const bool own : {false, true}) {
        ReportRequest request = RequestFor(dir);
        auto basis = design::BasisWithValues({{"load_code", "2012"}, {"gamma_G", own ? "1.25" : "1.2"}});
        ASSERT_TRUE(basis) << basis.error();
        design::ApplyLoadCode(*basis, 2021);
        request.basis = *basis;
        const Result<fs::path> out = WriteReport(request);
        ASSERT_TRUE(out) << out.error();
        const auto text = test::RunTool("pdftotext", {"-layout", QString::fromStdString(out->string()), "-"});
        ASSERT_TRUE(text);
        const std::string flat = spaceless(*text);
        EXPECT_NE(flat.find("作用组合依据：GB55001-2021"), std::string::npos);
        EXPECT_EQ(flat.find("GB50009-2012常用值"), std::string::npos) << "no factor is the older code's";
        EXPECT_EQ(flat.find("γG=1.25（用户指定，非GB55001-2021取值）") != std::string::npos, own);
        EXPECT_EQ(flat.find("工程文件：用户指定，非GB55001-2021取值") != std::string::npos, own);  // the source
    }
}

// The design-basis chapter as a design institute writes it: the codes by title, number and year
// (the cooling tower's own code, the recommended codes, the mandatory general codes and the
// reliability standard), then the values with their sources.
TEST(Report, TheBasisChapterListsTheCodesBeforeTheValues) {
    REQUIRE_TOOL("pdftotext");
    const fs::path dir = FreshDir("codes");
    WriteFixture(dir);
    const Result<fs::path> out = WriteReport(RequestFor(dir));
    ASSERT_TRUE(out) << out.error();
    const auto text = test::RunTool("pdftotext", {"-layout", QString::fromStdString(out->string()), "-"});
    ASSERT_TRUE(text);
    std::string flat = *text;
    std::erase_if(flat, [](char c) { return c == ' ' || c == '\n' || c == '\f'; });
    // The body's headings, after the contents that list them too.
    const std::size_t codes = flat.rfind("4.1规范与标准");
    const std::size_t values = flat.rfind("4.2设计取值");
    ASSERT_NE(codes, std::string::npos);
    ASSERT_NE(values, std::string::npos);
    ASSERT_LT(codes, values);
    for (const char* code :
         {"《工业循环水冷却设计规范》GB/T50102-2014", "《建筑结构荷载规范》GB50009-2012", "《混凝土结构设计规范》GB50010-2010",
          "《建筑抗震设计规范》GB50011-2010", "《构筑物抗震设计规范》GB50191-2012", "《建筑地基基础设计规范》GB50007-2011",
          "《工程结构通用规范》GB55001-2021", "《建筑与市政工程抗震通用规范》GB55002-2021",
          "《建筑结构可靠性设计统一标准》GB50068-2018"}) {
        const std::size_t at = flat.find(code, codes);
        EXPECT_LT(at, values) << code;
    }
    // The values follow, a clause read at its source beside an assumed one.
    const std::size_t firstRow = flat.find("永久作用（自重）分项系数（不利）", values);
    EXPECT_NE(firstRow, std::string::npos);
    EXPECT_NE(flat.find("GB50191-2012第12.3.1条", values), std::string::npos);
    EXPECT_NE(flat.find("假定（", values), std::string::npos);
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


// The model's description reads the deck: the soil springs by direction with their line stiffness
// (the springs' sum over the ring's length, which the weights 1/6, 2/3, 1/6 of each quadratic
// element give back exactly), the held ground nodes and the ties of the column feet.
TEST(ModelDescription, SoilSpringsBoundaryAndTiesFromTheDeck) {
    const fs::path dir = FreshDir("springs");
    // Two straight foundation elements of 2 m and 3 m on the x axis; line stiffness 6 N/m per m
    // vertically and 3 horizontally.
    WriteText(dir / "Geom.inp",
              "*NODE, NSET=NALL\n1, 0, 0, 0\n2, 1, 0, 0\n3, 2, 0, 0\n4, 3.5, 0, 0\n5, 5, 0, 0\n"
              "11, 0, 0, 0\n13, 2, 0, 0\n15, 5, 0, 0\n"
              "*ELEMENT, TYPE=B32R, ELSET=FOUNDATION\n1, 1, 2, 3\n2, 3, 4, 5\n"
              "*ELEMENT, TYPE=SPRING2, ELSET=SOILZ\n21, 1, 11\n22, 2, 11\n23, 3, 13\n24, 4, 13\n25, 5, 15\n"
              "*ELEMENT, TYPE=SPRING2, ELSET=SOILX\n31, 1, 11\n32, 5, 15\n"
              "*ELSET, ELSET=SOILZ_1\n21\n*SPRING, ELSET=SOILZ_1\n3, 3\n2.\n"
              "*ELSET, ELSET=SOILZ_2\n22\n*SPRING, ELSET=SOILZ_2\n3, 3\n8.\n"
              "*ELSET, ELSET=SOILZ_3\n23\n*SPRING, ELSET=SOILZ_3\n3, 3\n5.\n"
              "*ELSET, ELSET=SOILZ_4\n24\n*SPRING, ELSET=SOILZ_4\n3, 3\n12.\n"
              "*ELSET, ELSET=SOILZ_5\n25\n*SPRING, ELSET=SOILZ_5\n3, 3\n3.\n"
              "*SPRING, ELSET=SOILX\n1, 1\n7.5\n"
              "*NSET, NSET=GROUND\n11, 13, 15\n*BOUNDARY\nGROUND, 1, 3\n"
              "*EQUATION\n2\n3, 1, 1., 13, 1, -1.\n2\n3, 2, 1., 13, 2, -1.\n");
    const Result<DeckModel> model = ReadDeckModel(dir / "Geom.inp");
    ASSERT_TRUE(model) << model.error();
    const SpringSummary vertical = SoilSprings(*model, 3);
    EXPECT_EQ(vertical.count, 5);
    EXPECT_DOUBLE_EQ(vertical.least, 2);
    EXPECT_DOUBLE_EQ(vertical.largest, 12);
    EXPECT_DOUBLE_EQ(vertical.lineStiffness, 30.0 / 5.0);
    const SpringSummary radial = SoilSprings(*model, 1);
    EXPECT_EQ(radial.count, 2);
    EXPECT_DOUBLE_EQ(radial.lineStiffness, 15.0 / 5.0);
    EXPECT_EQ(SoilSprings(*model, 2).count, 0);
    ASSERT_EQ(model->boundaries.size(), 1u);
    EXPECT_EQ(model->boundaries[0].target, "GROUND");
    EXPECT_EQ(model->boundaries[0].first, 1);
    EXPECT_EQ(model->boundaries[0].last, 3);
    EXPECT_EQ(model->equations, 2);

    // A spring without its stiffness is a fault of the file, by its line.
    WriteText(dir / "Bad.inp", "*NODE\n1, 0, 0, 0\n2, 1, 0, 0\n*ELEMENT, TYPE=SPRING2, ELSET=S\n1, 1, 2\n"
                               "*SPRING, ELSET=S\n3, 3\nstiff\n");
    const Result<DeckModel> bad = ReadDeckModel(dir / "Bad.inp");
    ASSERT_FALSE(bad);
    EXPECT_NE(bad.error().find("第 8 行"), std::string::npos) << bad.error();
}

// The closing chapter: a design with a failed check or member line does not stand, each failed check
// with its advice; one whose every check and line passes says so, and names no failure.
TEST(Report, TheConclusionSaysWhatFailsAndWhatToChange) {
    REQUIRE_TOOL("pdftotext");
    const fs::path dir = FreshDir("conclusion");
    WriteFixture(dir);
    WriteText(dir / "Checks.csv", ReadText(dir / "Checks.csv") +
                                      "壳体钢筋无法施工（直径超限，请加厚筒壁）,2.333,1,-,2.333,fail\n"
                                      "环基有风组合最大（边缘）地基压力（G+W+0.6Tw）,262.75,240,kPa,1.095,fail\n");
    auto conclusion = [&] {
        const Result<fs::path> out = WriteReport(RequestFor(dir));
        EXPECT_TRUE(out) << out.error();
        const auto text = test::RunTool("pdftotext", {"-layout", QString::fromStdString(dir.string() + "/" + kReportFileName), "-"});
        const std::size_t at = text ? text->rfind("结论与建议") : std::string::npos;
        EXPECT_NE(at, std::string::npos);
        std::string chapter = at == std::string::npos ? std::string() : text->substr(at, text->find("附录 A", at) - at);
        chapter.erase(std::remove(chapter.begin(), chapter.end(), ' '), chapter.end());
        return chapter;
    };
    std::string chapter = conclusion();
    for (const char* expected : {"6项验算中有3项不通过", "构件配筋表中有1行不满足要求", "本设计尚不满足要求",
                                 "不通过的验算与修改建议", "斜支柱承载力", "请加厚筒壁。", "262.75kPa", "240kPa",
                                 "加大环基宽度", "斜支柱1行", "通过的验算", "壳体整体稳定（风荷载）"})
        EXPECT_NE(chapter.find(expected), std::string::npos) << expected;

    // Every check and every line passing.
    std::string checks = ReadText(dir / "Checks.csv"), design = ReadText(dir / "Design.csv");
    for (std::string* file : {&checks, &design})
        for (std::size_t at; (at = file->find(",fail")) != std::string::npos;) file->replace(at, 5, ",pass");
    WriteText(dir / "Checks.csv", checks);
    WriteText(dir / "Design.csv", design);
    chapter = conclusion();
    EXPECT_NE(chapter.find("全部6项验算通过"), std::string::npos) << chapter;
    for (const char* absent : {"不通过", "不满足要求", "修改建议"})
        EXPECT_EQ(chapter.find(absent), std::string::npos) << absent;
}

// A failed check's advice: its own words where its name carries them, the usual remedy of its kind,
// none for a check whose remedy is no change of the design's sizes.
TEST(Report, AFailedChecksAdviceComesFromItsNameOrItsKind) {
    const struct {
        const char* check;
        const char* advice;  // the advice starts with this; "" for none
    } cases[] = {
        {"壳体钢筋无法施工（直径超限，请加厚筒壁）", "请加厚筒壁。"},
        {"下环梁剪扭截面限值（截面不足：应加大下环梁宽度或高度）", "应加大下环梁宽度或高度。"},
        {"斜支柱轴心受压稳定（柱 16，4/80 根超限）", "加大支柱直径"},
        {"环基有风组合最大（边缘）地基压力（G+W+0.6Tw）", "加大环基宽度"},
        {"抗震构造：斜支柱轴压比（地震组合）", "加大支柱直径"},
        {"振型参与质量（x 向，占总质量；剩余 0.283 另计）", ""},
    };
    for (const auto& c : cases) {
        const QString advice = CheckAdvice(c.check);
        if (*c.advice == 0) EXPECT_TRUE(advice.isEmpty()) << c.check << " " << advice.toStdString();
        else EXPECT_TRUE(advice.startsWith(QString::fromUtf8(c.advice))) << c.check << " " << advice.toStdString();
    }
}

// Every curve of a plot by cases is named in Chinese, the earthquake's cases too, and the legend
// lists the names one a line beside the plot, where they are not cut to their first characters.
TEST(ReportCharts, CurvesOfTheEarthquakesCasesAreNamedInChinese) {
    const fs::path dir = FreshDir("legends");
    WriteFixture(dir);
    // The earthquake's two cases beside the static ones, as the solve writes them.
    std::string forces = ReadText(dir / "ShellForces.csv"), soil = ReadText(dir / "FoundationForces.csv");
    std::istringstream lines(forces);
    std::string line;
    while (std::getline(lines, line))
        if (line.rfind("selfweight,", 0) == 0)
            for (const char* key : {"earthquake", "earthquake_v"}) forces += key + line.substr(10) + "\n";
    std::istringstream soilLines(soil);
    while (std::getline(soilLines, line))
        if (line.rfind("selfweight,", 0) == 0) soil += "earthquake" + line.substr(10) + "\n";
    WriteText(dir / "ShellForces.csv", forces);
    WriteText(dir / "FoundationForces.csv", soil);
    const Result<ResultFiles> read = ReadResultFiles(dir);
    ASSERT_TRUE(read) << read.error();
    std::vector<Combination> combos(1);
    combos[0].name = "A";
    combos[0].factor[Index(LoadCase::SelfWeight)] = 1.0;
    auto names = [](QChart* chart) {
        QStringList list;
        for (QAbstractSeries* s : chart->series()) list << s->name();
        return list;
    };
    const std::unique_ptr<QChart> shell(ShellForceChart(*read, ShellQuantity::NPhi, Meridian::Windward, 40, combos));
    EXPECT_EQ(names(shell.get()), QStringList({"自重", "风(对柱)", "风(柱间)", "冬季", "日照", "水平地震", "竖向地震",
                                               "包络上限", "包络下限"}));
    EXPECT_EQ(shell->legend()->alignment(), Qt::AlignRight);
    const std::unique_ptr<QChart> pressure(SoilPressureChart(*read));
    EXPECT_EQ(names(pressure.get()), QStringList({"自重", "风(对柱)", "风(柱间)", "冬季", "日照", "水平地震"}));
    EXPECT_EQ(pressure->legend()->alignment(), Qt::AlignRight);
}

// The cover names the project, the program and its version and holds the signature block; every
// other page's footer gives its number and the number of pages; the table of contents sends each
// heading to the page it is on; outside the appendix the text is
// Chinese only, and the appendix maps the labels to the names the files use.
TEST(Report, CoverContentsAndAnAppendixForTheNamesTheFilesUse) {
    REQUIRE_TOOL("pdftotext");
    const fs::path dir = FreshDir("contents");
    WriteFixture(dir);
    ReportRequest request = RequestFor(dir);
    request.projectName = "示例电厂二号塔";
    const Result<fs::path> out = WriteReport(request);
    ASSERT_TRUE(out) << out.error();
    const auto text = test::RunTool("pdftotext", {"-layout", QString::fromStdString(out->string()), "-"});
    ASSERT_TRUE(text);
    const std::vector<std::string> pages = test::Pages(*text);
    ASSERT_GE(pages.size(), 10u);

    const std::string& cover = pages[0];
    for (const std::string& expected : {std::string("示例电厂二号塔"), std::string("Corvex ") + kVersion,
                                        std::string("设计"), std::string("校核"), std::string("审核"),
                                        std::string("淋水面积 500 m²")})
        EXPECT_NE(cover.find(expected), std::string::npos) << expected;
    EXPECT_EQ(cover.find("第 1 页"), std::string::npos) << "the cover carries no running head or page number";
    // Every other page says which it is of how many, the cover counted.
    for (std::size_t i = 1; i < pages.size(); ++i) {
        const std::string footer = "第 " + std::to_string(i + 1) + " 页 共 " + std::to_string(pages.size()) + " 页";
        EXPECT_NE(pages[i].find(footer), std::string::npos) << footer;
    }

    // Each heading the contents list is on the page they give, and the running head follows it.
    const std::string& contents = pages[1];
    ASSERT_NE(contents.find("目"), std::string::npos);
    int listed = 0;
    for (const char* heading : {"2 验算汇总", "4 设计依据", "6.5 屈曲与自振", "7.2 包络云图", "8.1 壳体配筋图",
                                "10 环形基础", "附录 A 窗体参数与成员名对照", "附录 C 荷载工况与键名对照",
                                "附录 E 环形基础配筋与验算明细"}) {
        const std::size_t at = contents.find(heading);
        if (std::string(heading) == "6.5 屈曲与自振" && at == std::string::npos) continue;  // no modes in the fixture
        ASSERT_NE(at, std::string::npos) << heading;
        const std::string line = contents.substr(at, contents.find('\n', at) - at);
        const int page = std::stoi(line.substr(line.find_last_of(' ') + 1));
        ASSERT_GE(page, 3) << line;
        ASSERT_LE(page, int(pages.size())) << line;
        EXPECT_NE(pages[std::size_t(page - 1)].find(heading), std::string::npos) << heading << " not on page " << page;
        ++listed;
    }
    EXPECT_GE(listed, 8);

    EXPECT_GE(test::ExpectNoInternalNamesOutsideTheAppendix(*text), 3);
    std::string appendix;
    for (const std::string& page : pages)
        if (test::AppendixPage(page)) appendix += page;
    for (const char* key : {"m_BottomDiameter", "gamma_G", "report_probe", "selfweight", "wind_mid", "assumed"})
        EXPECT_NE(appendix.find(key), std::string::npos) << key;
    // The long member tables stand in the appendix; the main text keeps the governing lines.
    EXPECT_NE(appendix.find("附录 D 斜支柱配筋与验算明细"), std::string::npos);
    EXPECT_NE(text->find("假定"), std::string::npos);
}

// The earthquake's section: the site and the action as the basis sets them, the spectrum at the
// tower's period, the base shear and moment against the wind's, and only the seismic checks.
// The fixture's one mode at 1.25 Hz: T = 0.8 s on the descending curve of 7 度, group 1, site II
// (αmax 0.08, Tg 0.35 s, ζ 0.05, γ 0.9): α = (0.35/0.8)^0.9 · 0.08 = 0.0380; the tower's vertical
// action at every intensity, αv,max = 0.65 · 0.08 = 0.052. Base shear
// 1234.5 kN against the wind's 2469 kN: 0.500. A tower without seismic design has no section.
TEST(Report, TheEarthquakesSectionShowsTheActionTheModesAndTheSeismicChecks) {
    REQUIRE_TOOL("pdftotext");
    const fs::path dir = FreshDir("seismic");
    WriteFixture(dir);
    WriteText(dir / "Assess.txt", ReadText(dir / "Assess.txt") +
                                      "reaction_wind_x = -2469.000\nreaction_wind_my = 98765.000\n"
                                      "seismic_base_shear_x = 1234.5\nseismic_base_moment_y = 49382.5\n"
                                      "seismic_mass_ratio_x = 0.9990\nseismic_mass_ratio_z = 0.9901\n");
    WriteText(dir / "Checks.csv", ReadText(dir / "Checks.csv") +
                                      "壳体配筋（地震组合，γRE = 0.85）,0.75,1,-,0.75,pass\n"
                                      "抗震构造：斜支柱轴压比（地震组合）,0.91,0.85,-,1.071,fail\n");
    ReportRequest request = RequestFor(dir);
    request.projectName = "示例塔";
    const Result<fs::path> out = WriteReport(request);
    ASSERT_TRUE(out) << out.error();
    const auto text = test::RunTool("pdftotext", {"-layout", QString::fromStdString(out->string()), "-"});
    ASSERT_TRUE(text);
    const std::size_t at = text->rfind("11 地震作用");  // the heading, after the contents' line
    ASSERT_NE(at, std::string::npos);
    // Blanks as pdftotext sets them between characters of two scripts do not count.
    auto compact = [](std::string s) {
        s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
        return s;
    };
    const std::string section = compact(text->substr(at, text->find("12 结论与建议", at) - at));
    for (const char* expected : {"7 度", "0.10 g", "第 1 组", "II 类", "0.050", "0.080", "0.35 s", "0.052",
                                 "地震影响系数曲线", "振型周期", "0.800", "0.0380", "1234.5", "2469.0", "0.500",
                                 "49382.5", "98765.0", "99.9%", "99.0%", "壳体配筋（地震组合，γRE = 0.85）",
                                 "抗震构造：斜支柱轴压比", "不通过", "塔筒可不进行抗震验算，但应满足抗震构造措施"})
        EXPECT_NE(section.find(compact(expected)), std::string::npos) << expected;
    for (const char* other : {"壳体局部稳定", "地基承受压力"}) EXPECT_EQ(section.find(other), std::string::npos) << other;
    EXPECT_GE(test::ExpectNoInternalNamesOutsideTheAppendix(*text), 3);

    // Without seismic design: no section; without the solve's base shear, a line that says so.
    ReportRequest none = RequestFor(dir);
    for (design::BasisRow& row : none.basis.rows)
        if (row.key == "seismic_intensity") row.value = 0;
    ASSERT_TRUE(WriteReport(none));
    const auto plain = test::RunTool("pdftotext", {"-layout", QString::fromStdString(out->string()), "-"});
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->find("11 地震作用"), std::string::npos);
    EXPECT_NE(plain->find("附录 A"), std::string::npos);
    WriteFixture(dir);
    ASSERT_TRUE(WriteReport(RequestFor(dir)));
    const auto unsolved = test::RunTool("pdftotext", {"-layout", QString::fromStdString(out->string()), "-"});
    ASSERT_TRUE(unsolved);
    EXPECT_NE(unsolved->find("求解结果中没有地震作用的基底剪力与弯矩"), std::string::npos);
}

// The cells of the developed surface: each element spans its share of its row around and half-way
// to the next rows; the element astride ±180° is drawn at both edges; the envelope takes the
// largest or the smallest combination at each element.
TEST(ShellMaps, CellsEnvelopeAndColourScale) {
    const fs::path dir = FreshDir("maps");
    WriteFixture(dir);
    const Result<ResultFiles> read = ReadResultFiles(dir);
    ASSERT_TRUE(read) << read.error();
    std::vector<Combination> combos(2);
    combos[0].factor[Index(LoadCase::SelfWeight)] = 1.0;
    combos[0].factor[Index(LoadCase::Wind)] = 2.0;
    combos[1].factor[Index(LoadCase::SelfWeight)] = 1.0;
    combos[1].factor[Index(LoadCase::Winter)] = -1.0;
    // Rows at z = 2, 8, …, 32, twelve elements of 30° around at 15°, 45°, …, -15°.
    const std::vector<MapCell> upper = EnvelopeCells(*read, ShellQuantity::NPhi, combos, true);
    const std::vector<MapCell> lower = EnvelopeCells(*read, ShellQuantity::NPhi, combos, false);
    ASSERT_EQ(upper.size(), 6u * 12u);  // no element reaches past ±180°
    auto find = [](const std::vector<MapCell>& cells, double theta, double z) -> const MapCell* {
        for (const MapCell& c : cells)
            if (c.theta0 < theta && theta < c.theta1 && c.z0 < z && z < c.z1) return &c;
        return nullptr;
    };
    // n_phi = 1000·case + 10·row + theta/100: A = G + 2W, B = G − Tw.
    const struct {
        double theta, z;
        double t0, t1, z0, z1;
        double max, min;
    } cases[] = {
        {45, 8, 30, 60, 5, 11, (20.45) + 2 * (1020.45), (20.45) - (3020.45)},
        {-165, 2, -180, -150, -1, 5, (10 - 1.65) + 2 * (1010 - 1.65), (10 - 1.65) - (3010 - 1.65)},  // the bottom row
        {165, 32, 150, 180, 29, 35, (60 + 1.65) + 2 * (1060 + 1.65), (60 + 1.65) - (3060 + 1.65)},   // the top row
    };
    for (const auto& c : cases) {
        const MapCell* u = find(upper, c.theta, c.z);
        const MapCell* l = find(lower, c.theta, c.z);
        ASSERT_TRUE(u && l) << c.theta << ' ' << c.z;
        EXPECT_DOUBLE_EQ(u->theta0, c.t0);
        EXPECT_DOUBLE_EQ(u->theta1, c.t1);
        EXPECT_DOUBLE_EQ(u->z0, c.z0);
        EXPECT_DOUBLE_EQ(u->z1, c.z1);
        EXPECT_NEAR(u->value, c.max, 1e-9);
        EXPECT_NEAR(l->value, c.min, 1e-9);
    }
    // An element astride ±180° (centre 170°, 40° wide) is cut in two at the edges of the map.
    std::vector<ShellElement> astride(9);
    for (int j = 0; j < 9; ++j) astride[std::size_t(j)] = {j + 1, 1, 3.0, 170.0 - 40 * j, 10, 0.2, 0, 1, 1};
    const std::vector<MapCell> cut = ShellCells(astride, {{1, 7.0}});
    ASSERT_EQ(cut.size(), 2u);
    EXPECT_DOUBLE_EQ(cut[0].theta0, -180);
    EXPECT_DOUBLE_EQ(cut[0].theta1, -170);
    EXPECT_DOUBLE_EQ(cut[1].theta0, 150);
    EXPECT_DOUBLE_EQ(cut[1].theta1, 180);
    // A row uneven around (elements at -90°, 0°, 10°, 180°): each cell reaches half-way to its
    // neighbours, so the cells close the ring without gaps or overlaps.
    std::vector<ShellElement> uneven;
    for (const double theta : {-90.0, 0.0, 10.0, 180.0})
        uneven.push_back({int(uneven.size()) + 1, 1, 3.0, theta, 10, 0.2, 0, 1, 1});
    const std::vector<MapCell> ring = ShellCells(uneven, {{1, 1.0}, {2, 2.0}, {3, 3.0}, {4, 4.0}});
    const struct {
        double value, t0, t1;
    } reach[] = {{1, -135, -45}, {2, -45, 5}, {3, 5, 95}, {4, -180, -135}, {4, 95, 180}};
    ASSERT_EQ(ring.size(), std::size(reach));
    double covered = 0;
    for (const auto& r : reach) {
        bool found = false;
        for (const MapCell& c : ring) found |= c.value == r.value && c.theta0 == r.t0 && c.theta1 == r.t1;
        EXPECT_TRUE(found) << r.value << ' ' << r.t0 << ' ' << r.t1;
        covered += r.t1 - r.t0;
    }
    EXPECT_DOUBLE_EQ(covered, 360);
    // The scale spans the bulk of the values: a few peaks fall beyond its ends, and a map whose
    // values are all but one alike still spans them all.
    auto cellsOf = [](const std::vector<double>& values) {
        std::vector<MapCell> list;
        for (double v : values) list.push_back({0, 1, 0, 1, v});
        return list;
    };
    std::vector<double> spread(100);
    for (int i = 0; i < 100; ++i) spread[std::size_t(i)] = i + 1;
    spread[0] = -5000;  // a peak at the ring beam
    const struct {
        std::vector<double> values;
        double lo, hi;
    } ranges[] = {
        {spread, 3, 98},
        {{7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 40}, 7, 40},
        {{2.5}, 2.5, 2.5},
    };
    for (const auto& r : ranges) {
        const auto [lo, hi] = MapRange(cellsOf(r.values));
        EXPECT_DOUBLE_EQ(lo, r.lo) << r.values.size();
        EXPECT_DOUBLE_EQ(hi, r.hi) << r.values.size();
    }
    // The scale's ends take its first and last band, a value beyond them the nearest one.
    EXPECT_EQ(MapColor(-5, -5, 5), MapColor(-99, -5, 5));
    EXPECT_EQ(MapColor(5, -5, 5), MapColor(99, -5, 5));
    EXPECT_NE(MapColor(-5, -5, 5), MapColor(5, -5, 5));
}

// The reinforcement drawing's bands: rows with the same four bars are one band; each face and
// direction shows the bars of its largest chosen area around the ring. The ring beam's lines are
// a beam's sections (numbered 1, 2, … like elements), not its row's elements: no band.
TEST(ReinforcementDrawing, RowsWithTheSameBarsMakeOneBand) {
    ResultFiles f;
    for (int row = 1; row <= 5; ++row)
        for (int j = 0; j < 2; ++j) {
            const int id = 10 * row + j;
            f.shellElements.push_back({id, row, 2.0 * row, j == 0 ? 0.0 : 180.0, 10, 0.2, 0, 2, 30});
            if (row == 1) {
                // Section 20 of the ring beam, heavy bars, beside shell element 20.
                for (const char* direction : {"vertical", "horizontal"}) {
                    DesignLine d;
                    d.member = "ringbeam";
                    d.id = 20;
                    d.direction = direction;
                    d.face = "support";
                    d.z = 2.0;
                    d.asChosen = 3000;
                    d.bars = "6x25";
                    f.design.push_back(d);
                }
                continue;
            }
            for (const char* direction : {"meridional", "hoop"})
                for (const char* face : {"inner", "outer"}) {
                    DesignLine d;
                    d.member = "shell";
                    d.id = id;
                    d.direction = direction;
                    d.face = face;
                    d.z = 2.0 * row;
                    // Row 4's outer hoop bars on the leeward element are heavier than windward.
                    const bool heavy = row >= 4 && j == 1 && std::string(direction) == "hoop" && std::string(face) == "outer";
                    d.asChosen = heavy ? 754 : 524;
                    d.bars = heavy ? "12@150" : "10@150";
                    f.design.push_back(d);
                }
        }
    const std::vector<BarBand> bands = ShellBarBands(f);
    ASSERT_EQ(bands.size(), 2u);
    const struct {
        double z0, z1;
        int rows;
        bool ringBeam;
        const char* hoopOuter;
    } expected[] = {{3, 7, 2, false, "Φ10@150"}, {7, 11, 2, false, "Φ12@150"}};
    for (std::size_t i = 0; i < bands.size(); ++i) {
        EXPECT_DOUBLE_EQ(bands[i].z0, expected[i].z0) << i;
        EXPECT_DOUBLE_EQ(bands[i].z1, expected[i].z1) << i;
        EXPECT_EQ(bands[i].rows, expected[i].rows) << i;
        EXPECT_EQ(bands[i].ringBeam, expected[i].ringBeam) << i;
        EXPECT_EQ(bands[i].hoopOuter.toStdString(), expected[i].hoopOuter) << i;
        EXPECT_EQ(bands[i].meridionalInner.toStdString(), "Φ10@150") << i;
    }
}

// The drawing's texts never run into each other or into a leader: a tall tower whose rings
// alternate their bars makes a band of every ring, 0.6 m high, far less than a level's text at
// the drawing's scale (the levels and leaders collided before the levels moved inside the wall
// and spread apart).
TEST(ReinforcementDrawing, TextsRunIntoNoLevelOrLeader) {
    ResultFiles f;
    for (int row = 1; row <= 40; ++row) {
        const int id = row;
        const double z = 0.6 * row;
        f.shellElements.push_back({id, row, z, 0.0, 40 - 0.3 * row, 0.2, 0, 0.6, 30});
        for (const char* direction : {"meridional", "hoop"})
            for (const char* face : {"inner", "outer"}) {
                DesignLine d;
                d.member = "shell";
                d.id = id;
                d.direction = direction;
                d.face = face;
                d.z = z;
                d.asChosen = row % 2 ? 524 : 565;
                d.bars = row % 2 ? "10@150" : "12@200";
                f.design.push_back(d);
            }
    }
    QImage page(1200, 1700, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    DrawingLayout layout;
    const double mm = 6;
    PaintReinforcementDrawing(painter, QRectF(0, 0, 190 * mm, 270 * mm), mm, f, {"工程", "壳体配筋图", "2026"}, &layout);
    painter.end();
    ASSERT_EQ(layout.leaders.size(), 40u);
    ASSERT_EQ(layout.levelLabels.size(), 41u);  // each band's foot and the top
    auto crosses = [](const QLineF& line, const QRectF& box) {
        for (int i = 0; i <= 200; ++i)
            if (box.contains(line.pointAt(i / 200.0))) return true;
        return false;
    };
    for (std::size_t i = 0; i < layout.levelLabels.size(); ++i) {
        const QRectF& label = layout.levelLabels[i];
        for (std::size_t j = i + 1; j < layout.levelLabels.size(); ++j)
            EXPECT_FALSE(label.intersects(layout.levelLabels[j].adjusted(0, 0.01, 0, -0.01))) << i << " " << j;
        for (const auto& leader : layout.leaders) {
            EXPECT_FALSE(crosses(QLineF(leader[0], leader[1]), label)) << i;
            EXPECT_FALSE(crosses(QLineF(leader[1], leader[2]), label)) << i;
        }
        for (const QRectF& note : layout.notes) EXPECT_FALSE(label.intersects(note)) << i;
    }
    for (std::size_t i = 0; i + 1 < layout.notes.size(); ++i)
        EXPECT_FALSE(layout.notes[i].intersects(layout.notes[i + 1].adjusted(0, 0.01, 0, -0.01))) << i;
}

// The drawing's scale is the smallest of the usual series at which it fits.
TEST(ReinforcementDrawing, ScaleIsTheSmallestUsualOneThatFits) {
    const struct {
        double w, h, wMm, hMm;
        int scale;
    } cases[] = {
        {14.35, 40, 90, 200, 200},    // 40 m in 200 mm: exactly 1:200
        {14.35, 40.1, 90, 200, 250},  // a little more: the next, 1:250
        {60, 150, 90, 200, 1000},     // width decides: 60 m in 90 mm needs 1:667, so 1:1000
        {1, 1, 100, 100, 10},
    };
    for (const auto& c : cases) EXPECT_EQ(DrawingScale(c.w, c.h, c.wMm, c.hMm), c.scale) << c.w << ' ' << c.h;
}


// A result file's blocks of one kind of mode, in the solver's layout.
std::string FrdModes(int type, const std::vector<double>& values) {
    std::string text = "    1C\n";
    char line[160];
    int step = 0;
    for (double value : values) {
        std::snprintf(line, sizeof line, "    1PSTEP%25d%12d%12d\n", ++step, 1, 1);
        text += line;
        std::string header = "  100CL  101";
        std::snprintf(line, sizeof line, "%12.5E", value);
        header += line;
        header.resize(56, ' ');
        std::snprintf(line, sizeof line, "%2d    %d           1\n", type, step);
        text += header + line;
        text += " -4  DISP        4    1\n -5  D1          1    2    1    0\n";
        for (int node = 1; node <= 3; ++node) {
            // Node 2 moves by the mode's value along y, the others stand still.
            std::snprintf(line, sizeof line, " -1%10d%12.5E%12.5E%12.5E\n", node, 0.0, node == 2 ? value : 0.0, 0.0);
            text += line;
        }
        text += " -3\n";
    }
    return text + " 9999\n";
}

// The modes drawn come from the deck's own result file, or the whole deck's; buckling's base state
// (factor 0) is no mode; no more modes are read than asked for; without a file there are none.
TEST(ModelPictures, ModeShapesFromTheSolversResultFile) {
    const fs::path dir = FreshDir("modes");
    const struct {
        const char* file;  // the result file written, "" none
        int type;          // of its blocks
        std::vector<double> values;
        int askedType, count;
        std::vector<double> expected;
    } cases[] = {
        {"Tower_Buckle.frd", kFrdBuckling, {0, 6.2, 6.5}, kFrdBuckling, 1, {6.2}},
        {"Tower_Buckle.frd", kFrdBuckling, {0, 6.2, 6.5}, kFrdBuckling, 5, {6.2, 6.5}},
        {"Tower_Freq.frd", kFrdNaturalMode, {2.08, 2.63, 3.05}, kFrdNaturalMode, 2, {2.08, 2.63}},
        {"Tower.frd", kFrdNaturalMode, {2.08, 2.63}, kFrdNaturalMode, 2, {2.08, 2.63}},
        {"Tower.frd", kFrdNaturalMode, {2.08, 2.63}, kFrdBuckling, 1, {}},
        {"", 0, {}, kFrdNaturalMode, 2, {}},
    };
    for (const auto& c : cases) {
        for (const char* name : {"Tower_Buckle.frd", "Tower_Freq.frd", "Tower.frd"}) fs::remove(dir / name);
        if (*c.file) WriteText(dir / c.file, FrdModes(c.type, c.values));
        const auto modes = ReadModeShapes(dir, c.askedType, c.count);
        ASSERT_TRUE(modes) << modes.error();
        ASSERT_EQ(modes->size(), c.expected.size()) << c.file << ' ' << c.askedType;
        for (std::size_t k = 0; k < c.expected.size(); ++k) {
            const ModeShape& m = (*modes)[k];
            EXPECT_EQ(m.number, int(k) + 1);
            EXPECT_NEAR(m.value, c.expected[k], 1e-9);
            ASSERT_GE(m.displacement.size(), 4u);
            EXPECT_NEAR(m.displacement[2][1], c.expected[k], 1e-9);
            EXPECT_EQ(m.displacement[1][1], 0);
        }
    }
    // A file cut short is refused, not drawn half.
    WriteText(dir / "Tower_Freq.frd", FrdModes(kFrdNaturalMode, {2.08}).substr(0, 200));
    EXPECT_FALSE(ReadModeShapes(dir, kFrdNaturalMode, 2));
}

}  // namespace
}  // namespace corvex::report

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
