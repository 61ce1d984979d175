// The whole run of the default tower through the solver, the design and the report, as its
// fixture ran it (analysis.SolveDefault): corvex-generate --solve left Design.csv and 计算书.pdf,
// the report has its sections, its pictures of the modes, its pages render, its summary says what
// Checks.csv and Design.csv say, its table of combinations holds every one the design names, and
// its text outside the appendix is Chinese only.
#include <QCoreApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <gtest/gtest.h>
#include <sstream>

#include "ReportFixture.h"

namespace corvex::report {
namespace {

namespace fs = std::filesystem;

TEST(SolvedReport, DefaultTowerFromDataFilesToTheReport) {
    for (const char* tool : {"pdftotext", "pdftoppm"})
        if (!test::ToolAvailable(tool)) {
            if (std::getenv("CI")) FAIL() << tool << " is missing";
            GTEST_SKIP() << tool << " is missing";
        }
    const fs::path dir = fs::path(CORVEX_SOLVED_DIR) / "Default";
    std::ostringstream printed;  // what the tool printed, kept beside the folder
    printed << std::ifstream(dir.string() + ".log").rdbuf();
    const std::string output = printed.str();
    EXPECT_NE(output.find("计算书.pdf"), std::string::npos) << output;
    // Only the tool's own lines: none of Qt's notes (the fixture runs it without a runtime folder).
    for (const char* qt : {"QStandardPaths", "XDG_RUNTIME_DIR", "Ignored NaN"})
        EXPECT_EQ(output.find(qt), std::string::npos) << qt << "\n" << output;
    ASSERT_TRUE(fs::exists(dir / "Design.csv"));
    ASSERT_TRUE(fs::exists(dir / "计算书.pdf"));

    const QString pdf = QString::fromStdString((dir / "计算书.pdf").string());
    const auto text = test::RunTool("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(text);
    for (const char* heading : {"2 验算汇总", "3 设计参数", "4 设计依据", "5 塔体尺寸图", "6 计算模型与荷载",
                                "7 壳体内力", "8 壳体配筋", "9 斜支柱", "10 环形基础", "风压沿环向分布",
                                "迎风子午线上的风压沿高度分布", "经向薄膜力", "环向薄膜力", "经向弯矩", "环向弯矩",
                                "经向钢筋沿高度", "环向钢筋沿高度", "环基底面土压力", "立面", "7.2 包络云图",
                                "包络最大值", "包络最小值", "8.1 壳体配筋图", "比例 1:", "有限元网格",
                                "第 1 阶屈曲模态", "第 1 阶振型", "第 2 阶振型", "附录 D 斜支柱配筋与验算明细",
                                "1 工程概况", "6.2 计算模型说明", "S8R", "B32R", "SPRING2", "沿环线刚度",
                                "承载能力极限状态基本组合", "标准组合", "裂缝宽度", "地基土压力", "结论与建议"})
        EXPECT_NE(text->find(heading), std::string::npos) << heading;
    test::ExpectSummaryAgrees(*text, dir);
    // Every combination a line of Design.csv names (the governing one and its crack width's) stands
    // in the table of combinations; the text in reading order, blanks and line breaks left out.
    {
        const auto flow = test::RunTool("pdftotext", {pdf, "-"});
        ASSERT_TRUE(flow);
        const std::size_t begin = flow->find("6.4 荷载组合", flow->find("6.4 荷载组合") + 1);
        ASSERT_NE(begin, std::string::npos);
        std::string table = flow->substr(begin, flow->find("6.5 屈曲与自振", begin) - begin);
        table.erase(std::remove_if(table.begin(), table.end(), [](char c) { return c == ' ' || c == '\n'; }),
                    table.end());
        std::istringstream design(test::ReadText(dir / "Design.csv"));
        std::string line;
        std::getline(design, line);
        std::vector<std::string> header;
        for (std::istringstream cells(line); std::getline(cells, line, ',');) header.push_back(line);
        const auto column = [&](const char* name) {
            return std::size_t(std::find(header.begin(), header.end(), name) - header.begin());
        };
        const std::size_t governing = column("combination"), crack = column("crack_combination");
        ASSERT_LT(governing, header.size());
        ASSERT_LT(crack, header.size());
        std::set<std::string> names;
        while (std::getline(design, line)) {
            std::vector<std::string> cells;
            for (std::istringstream row(line); std::getline(row, line, ',');) cells.push_back(line);
            for (std::size_t at : {governing, crack})
                if (at < cells.size() && !cells[at].empty()) names.insert(cells[at]);
        }
        EXPECT_GE(names.size(), 10u);
        for (const std::string& name : names) EXPECT_NE(table.find(name), std::string::npos) << name;
    }
    // Outside the appendix: no member name, file name, basis key or case key.
    EXPECT_GE(test::ExpectNoInternalNamesOutsideTheAppendix(*text), 3);
    const QTemporaryDir images;  // the pages as pictures, away from the solved tower's files
    ASSERT_TRUE(images.isValid());
    ASSERT_TRUE(
        test::RunTool("pdftoppm", {"-png", "-r", "20", pdf, images.filePath(QStringLiteral("page"))}));
    int pages = 0;
    for (const auto& entry : fs::directory_iterator(images.path().toStdString()))
        pages += entry.path().extension() == ".png";
    EXPECT_GE(pages, 9);
}

}  // namespace
}  // namespace corvex::report

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
