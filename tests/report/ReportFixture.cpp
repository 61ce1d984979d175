// The synthetic output folder of the report tests.
#include "ReportFixture.h"

#include <QProcess>
#include <gtest/gtest.h>
#include <QStandardPaths>
#include <cmath>
#include <fstream>
#include <regex>
#include <sstream>
#include <vector>

namespace corvex::report::test {

namespace {

const char* const kCases[] = {"selfweight", "wind", "wind_mid", "winter", "sunshine"};
constexpr int kRows = 6, kAround = 12, kColumns = 4, kNodes = 8;

double ElementTheta(int j) {
    // 15°, 45°, …, 165°, then -165°, …, -15°: the range (-180, 180].
    const double t = 15 + 30 * j;
    return t > 180 ? t - 360 : t;
}

}  // namespace

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary);
    out << text;
}

void WriteFixture(const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir);
    std::ostringstream elements, forces, columns, columnForces, foundation, beams, design;
    elements << "element,row,z,theta,r,thickness,slope_deg,length_phi,length_theta\n";
    forces << "case,element,z,theta,n_phi,n_theta,n_phitheta,m_phi,m_theta,m_phitheta\n";
    for (int row = 1; row <= kRows; ++row) {
        const double z = 2 + 6 * (row - 1), r = 14 - row, t = row == 1 ? 0.5 : 0.2;
        for (int j = 0; j < kAround; ++j) {
            const int element = (row - 1) * kAround + j + 1;
            const double theta = ElementTheta(j);
            elements << element << ',' << row << ',' << z << ',' << theta << ',' << r << ',' << t << ",-10,6,7\n";
            for (int c = 0; c < 5; ++c)
                forces << kCases[c] << ',' << element << ',' << z << ',' << theta << ','
                       << 1000 * c + 10 * row + theta / 100 << ",-50,1,2,-3,0.5\n";
        }
    }
    columns << "column,pair,theta_top,theta_foot,length,diameter\n";
    columnForces << "case,column,end,N,V2,V3,M2,M3,T\n";
    for (int k = 1; k <= kColumns; ++k) {
        columns << k << ',' << (k + 1) / 2 << ',' << 90 * k - 5 << ',' << 90 * k + 5 << ",4.5,0.3\n";
        for (const char* c : kCases)
            for (const char* end : {"top", "foot"})
                columnForces << c << ',' << k << ',' << end << ",-300,10,5,20,15,0\n";
    }
    foundation << "case,node,theta,Fx,Fy,Fz,p\n";
    beams << "case,element,theta,N,V2,V3,M2,M3,T\n";
    for (int n = 1; n <= kNodes; ++n)
        for (int c = 0; c < 5; ++c) {
            const double theta = 45 * n - 180;
            foundation << kCases[c] << ',' << n << ',' << theta << ",0,0," << 100 + 10 * c << ',' << 40 + 5 * c
                       << '\n';
            beams << kCases[c] << ',' << n << ',' << theta - 22.5 << ",5,1,2," << 30 * std::cos(theta / 57.3)
                  << ",4,1\n";
        }
    design << "member,id,direction,face,z,theta,combination,N,M,As_required,As_min,As_chosen,bars,crack_width,"
              "crack_limit,utilisation,verdict,crack_combination,phi,M_design\n";
    for (int row = 1; row <= kRows; ++row)
        for (const char* dir2 : {"meridional", "hoop"})
            for (const char* face : {"inner", "outer"})
                design << (row == 1 ? "ringbeam" : "shell") << ',' << (row - 1) * kAround + 1 << ',' << dir2 << ','
                       << face << ',' << 2 + 6 * (row - 1) << ",15,1.2G+1.4W,-120,8," << 300 + 10 * row << ",400,"
                       << 524 << ",10@150,0.08,0.2,0.7,pass,G+W,,\n";
    design << "column,1,longitudinal,all,0,85,1.2G+1.4W,-450,30,900,1100,1232,8x14,,,0.82,pass,,,25.00\n"
              "column,2,longitudinal,all,0,175,1.2G+1.4W,-470,36,1300,1100,1232,8x14,,,1.06,fail,,,30.00\n"
              "column,1,stability,all,0,85,1.2G+1.4W,-450,0,0,1100,1232,8x14,,,0.15,pass,,0.950,\n"
              "column,1,shear,all,0,85,1.2G+1.4W,12,0,0,0,0,,,,0.1,pass,,,\n"
              "foundation,1,bending,all,-2,0,1.0G+1.4W,0,120,800,900,1005,5x16,,,0.6,pass,,,\n"
              "foundation,1,torsion,all,-2,0,1.0G+1.4W,0,20,0,0,0,,,,0.3,pass,,,\n";
    WriteText(dir / "ShellElements.csv", elements.str());
    WriteText(dir / "ShellForces.csv", forces.str());
    WriteText(dir / "Columns.csv", columns.str());
    WriteText(dir / "ColumnForces.csv", columnForces.str());
    WriteText(dir / "FoundationForces.csv", foundation.str());
    WriteText(dir / "FoundationBeamForces.csv", beams.str());
    WriteText(dir / "Design.csv", design.str());
    WriteText(dir / "Checks.csv",
              "check,value,limit,unit,utilisation,verdict\n"
              "壳体整体稳定（风荷载）,6.2,5,—,0.806,pass\n"
              "壳体局部稳定,1.9,1.5,—,0.789,pass\n"
              "斜支柱承载力,1.06,1,—,1.06,fail\n"
              "地基承受压力,180,200,kPa,0.9,pass\n");
    WriteText(dir / "Assess.txt",
              "塔的评估（说明文字保留）\n"
              "wind_mid_direction_deg = 7.5\n"
              "buckling_factor_1 = 6.2\n"
              "frequency_1 = 1.25\n");
    WriteText(dir / "Input3.Data", "29,24.000,1.050,2.568,3.000,3.500,7.300,-10.000,15.000,1.900,550.000,40.000");
}

bool ToolAvailable(const QString& program) { return !QStandardPaths::findExecutable(program).isEmpty(); }

std::optional<std::string> RunTool(const QString& program, const QStringList& arguments) {
    if (!ToolAvailable(program)) return std::nullopt;
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    return process.readAllStandardOutput().toStdString();
}

void ExpectSummaryAgrees(const std::string& text, const std::filesystem::path& dir) {
    // Checks.csv: check,value,limit,unit,utilisation,verdict, then the sense and the place; the
    // check's text has no comma.
    std::istringstream checks(ReadText(dir / "Checks.csv"));
    std::string line;
    std::getline(checks, line);
    int count = 0, failed = 0;
    while (std::getline(checks, line)) {
        if (line.empty()) continue;
        const std::string check = line.substr(0, line.find(','));
        std::vector<std::string> fields;
        std::istringstream in(line);
        for (std::string field; std::getline(in, field, ',');) fields.push_back(field);
        ASSERT_GE(fields.size(), 6u) << line;
        const std::string verdict = fields[5];
        ++count;
        failed += verdict != "pass";
        const std::size_t at = text.find(check);
        ASSERT_NE(at, std::string::npos) << check;
        std::string row = text.substr(at, text.find('\n', at) - at);
        row.erase(row.find_last_not_of(' ') + 1);
        auto endsWith = [&](const std::string& tail) {
            return row.size() >= tail.size() && row.compare(row.size() - tail.size(), tail.size(), tail) == 0;
        };
        EXPECT_TRUE(endsWith("通过")) << row;  // "通过" or "不通过"
        EXPECT_EQ(endsWith("不通过"), verdict != "pass") << row;
    }
    // Design.csv: the verdict's column by the header (columns may follow it).
    std::istringstream design(ReadText(dir / "Design.csv"));
    std::getline(design, line);
    int verdictAt = 0;
    for (std::size_t at = 0; at < line.find("verdict"); ++at) verdictAt += line[at] == ',';
    auto field = [](const std::string& l, int index) {
        std::size_t start = 0;
        for (int i = 0; i < index; ++i) start = l.find(',', start) + 1;
        return l.substr(start, l.find(',', start) - start);
    };
    int lines = 0, designFailed = 0, unstable = 0;
    while (std::getline(design, line)) {
        if (line.empty()) continue;
        ++lines;
        const bool bad = field(line, verdictAt) != "pass";
        designFailed += bad;
        unstable += bad && line.rfind("column,", 0) == 0 && field(line, 2) == "stability";
    }
    // The columns that fail their axial stability are named in the summary.
    EXPECT_EQ(text.find("不满足的柱（" + std::to_string(unstable) + " 根）") != std::string::npos, unstable > 0);
    const std::string conclusion =
        failed == 0 && designFailed == 0
            ? "全部 " + std::to_string(count) + " 项验算通过；构件配筋表 " + std::to_string(lines) + " 行全部满足要求"
            : std::to_string(count) + " 项验算中有 " + std::to_string(failed) + " 项不通过；构件配筋表 " +
                  std::to_string(lines) + " 行中有 " + std::to_string(designFailed) + " 行不满足要求";
    EXPECT_NE(text.find(conclusion), std::string::npos) << conclusion;
}

std::vector<std::string> Pages(const std::string& text) {
    std::vector<std::string> pages;
    std::size_t begin = 0;
    for (std::size_t end; (end = text.find('\f', begin)) != std::string::npos; begin = end + 1)
        pages.push_back(text.substr(begin, end - begin));
    if (begin < text.size() && text.find_first_not_of(" \n", begin) != std::string::npos) pages.push_back(text.substr(begin));
    return pages;
}

bool AppendixPage(const std::string& page) {
    const std::size_t start = page.find_first_not_of(" \n");
    if (start == std::string::npos) return false;
    return page.substr(start, page.find('\n', start) - start).find("附录") != std::string::npos;
}

int ExpectNoInternalNamesOutsideTheAppendix(const std::string& text) {
    const std::regex forbidden(R"(m_|\.csv|gamma_|psi_|[A-Za-z0-9]+_[A-Za-z0-9_]+|assumed|\b(selfweight|wind|winter|sunshine)\b)");
    int appendix = 0;
    const std::vector<std::string> pages = Pages(text);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (AppendixPage(pages[i])) {
            ++appendix;
            continue;
        }
        EXPECT_EQ(appendix, 0) << "page " << i + 1 << " follows an appendix page";
        std::istringstream lines(pages[i]);
        std::string line;
        while (std::getline(lines, line)) {
            std::smatch m;
            if (std::regex_search(line, m, forbidden)) ADD_FAILURE() << "page " << i + 1 << ": " << m.str() << " in: " << line;
        }
    }
    return appendix;
}

}  // namespace corvex::report::test
