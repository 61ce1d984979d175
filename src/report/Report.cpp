// The calculation report: the result files laid out on A4 pages with the plots and tables.
#include "report/Report.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "design/Combinations.h"
#include "record/RecordFields.h"
#include "report/PageLayout.h"
#include "report/ReportCharts.h"
#include "report/ReportData.h"
#include "report/ReportDrawing.h"
#include "report/ReportInputs.h"
#include "sizes/StandardSizes.h"

namespace corvex::report {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Fixed decimals, without a minus sign on a zero.
QString Fmt(double v, int decimals) {
    if (!std::isfinite(v)) return QStringLiteral("—");
    QString s = QString::number(v, 'f', decimals);
    if (s.startsWith('-') && s.toDouble() == 0) s.remove(0, 1);
    return s;
}

// Shortest text that reads back as the value (15 significant digits at most).
// A check that could not be made has no value: a dash.
QString Plain(double v) { return std::isfinite(v) ? QString::number(v, 'g', 15) : QStringLiteral("—"); }

QString Verdict(bool passes) { return passes ? QStringLiteral("通过") : QStringLiteral("不通过"); }

QString MemberName(const std::string& m) {
    static const std::map<std::string, QString> names{{"shell", "壳体"}, {"ringbeam", "下环梁"},
                                                      {"column", "斜支柱"}, {"foundation", "环形基础"}};
    const auto it = names.find(m);
    return it == names.end() ? Q(m) : it->second;
}

QString DirectionName(const std::string& d) {
    static const std::map<std::string, QString> names{
        {"meridional", "经向"}, {"hoop", "环向"},    {"longitudinal", "纵筋"},
        {"shear", "抗剪"},      {"bending", "受弯"}, {"torsion", "受扭"}, {"stability", "稳定"}};
    const auto it = names.find(d);
    return it == names.end() ? Q(d) : it->second;
}

// ---- the sections ----

void SummarySection(PageWriter& w, const ResultFiles& f) {
    w.Heading(QStringLiteral("1 验算汇总"));
    const auto failed = std::count_if(f.checks.begin(), f.checks.end(), [](const CheckLine& c) { return !c.passes; });
    const auto designFailed =
        std::count_if(f.design.begin(), f.design.end(), [](const DesignLine& d) { return !d.passes; });
    w.Paragraph(failed == 0 && designFailed == 0
                    ? QStringLiteral("结论：全部 %1 项验算通过；构件配筋表 %2 行全部满足要求。")
                          .arg(f.checks.size()).arg(f.design.size())
                    : QStringLiteral("结论：%1 项验算中有 %2 项不通过；构件配筋表 %3 行中有 %4 行不满足要求。")
                          .arg(f.checks.size()).arg(failed).arg(f.design.size()).arg(designFailed),
                10.5);
    // The columns whose axial stability no bars the circle holds can give, by number.
    QStringList unstable;
    for (const DesignLine& d : f.design)
        if (d.member == "column" && d.direction == "stability" && !d.passes) unstable << QString::number(d.id);
    if (!unstable.isEmpty())
        w.Paragraph(QStringLiteral("斜支柱轴心受压稳定 N ≤ 0.9φ(fc·A + fy′·As′) 不满足的柱（%1 根）：%2。")
                        .arg(unstable.size())
                        .arg(unstable.join(QStringLiteral("、"))),
                    10);
    std::vector<QStringList> rows;
    std::vector<bool> fail;
    for (const CheckLine& c : f.checks) {
        rows.push_back({Q(c.check), Plain(c.value), Plain(c.limit), Q(c.unit), Fmt(c.utilisation, 3), Verdict(c.passes)});
        fail.push_back(!c.passes);
    }
    w.Table({{"验算项目", 5}, {"计算值", 1.7, Qt::AlignRight}, {"限值", 1.7, Qt::AlignRight}, {"单位", 1.2},
             {"利用率", 1.3, Qt::AlignRight}, {"结论", 1.2, Qt::AlignHCenter}},
            rows, fail, 8.5);

    // The members of Design.csv in one line each: how many lines, the largest utilisation, failures.
    w.Paragraph(QStringLiteral("各类构件的配筋与验算（Design.csv）："), 9.5);
    std::vector<QStringList> members;
    std::vector<bool> memberFail;
    for (const char* m : {"shell", "ringbeam", "column", "foundation"}) {
        long lines = 0, bad = 0;
        double worst = 0;
        for (const DesignLine& d : f.design)
            if (d.member == m) {
                ++lines;
                bad += !d.passes;
                worst = std::max(worst, d.utilisation);
            }
        if (lines == 0) continue;
        members.push_back({MemberName(m), QString::number(lines), Fmt(worst, 3), QString::number(bad),
                           bad == 0 ? QStringLiteral("通过") : QStringLiteral("不通过")});
        memberFail.push_back(bad != 0);
    }
    w.Table({{"构件", 3}, {"验算行数", 2, Qt::AlignRight}, {"最大利用率", 2, Qt::AlignRight},
             {"不通过行数", 2, Qt::AlignRight}, {"结论", 1.5, Qt::AlignHCenter}},
            members, memberFail, 8.5);
}

// The label of a field on the form, with the part of the tower where the form repeats a label.
QString FieldLabel(const RecordField& field) {
    using R = DesignRecord;
    // Members without a field of their own: the grade and terrain lists set them.
    static const std::pair<double R::*, const char*> unlabeled[] = {
        {&R::m_ColumnConcreteE, "支柱混凝土弹性模量(Pa)"},
        {&R::m_ShellConcreteE, "壳体混凝土弹性模量(Pa)"},
        {&R::m_FootingConcreteE, "环基混凝土弹性模量(Pa)"},
        {&R::m_TerrainFactor, "地面粗糙度系数"}};
    if (field.integer == &R::m_StationCount) return QStringLiteral("站点数");
    for (const auto& [member, text] : unlabeled)
        if (field.number == member) return QString::fromUtf8(text);
    const QString label = QString::fromUtf8(field.label);
    if (label.isEmpty()) return Q(std::string(field.name));
    // The cover and the minimum ratio repeat their labels in the shell's, the columns' and the
    // ring foundation's group.
    static const std::pair<int R::*, const char*> covers[] = {
        {&R::m_ShellCover, "壳体"}, {&R::m_ColumnCover, "斜支柱"}, {&R::m_FootingCover, "环基"}};
    static const std::pair<double R::*, const char*> ratios[] = {
        {&R::m_ShellMinRebarRatio, "壳体"},
        {&R::m_ColumnMinRebarRatio, "斜支柱"},
        {&R::m_FootingMinRebarRatio, "环基"}};
    for (const auto& [member, part] : covers)
        if (field.integer == member) return QString::fromUtf8(part) + label;
    for (const auto& [member, part] : ratios)
        if (field.number == member) return QString::fromUtf8(part) + label;
    return label;
}

void FieldsSection(PageWriter& w, const ReportRequest& r) {
    w.Heading(QStringLiteral("2 设计参数"));
    const ListSelections& s = r.selections;
    int sizeIndex = -1;
    for (int i = 0; i < kStandardSizeCount; ++i)
        if (s.sprayArea == kSprayAreas[i]) sizeIndex = i;
    DesignRecord standard;
    const bool haveSize = sizeIndex >= 0 && ApplyStandardSize(standard, sizeIndex);
    w.Paragraph(haveSize ? QStringLiteral("标准尺寸：淋水面积 %1 m²（表中“标准尺寸”一列为该尺寸的数值，"
                                          "“改动”一列标出与之不同的参数）。")
                               .arg(Q(s.sprayArea))
                         : QStringLiteral("标准尺寸：无（淋水面积 %1）。").arg(Q(s.sprayArea)));
    w.Paragraph(QStringLiteral("壳体砼强度等级 %1，斜支柱砼强度等级 %2，环基基础砼强度等级 %3；"
                               "钢筋种类：壳体 %4，斜支柱 %5，环基 %6；地面粗糙度类别 %7。")
                    .arg(Q(s.shellGrade), Q(s.columnGrade), Q(s.footingGrade), Q(s.shellSteel), Q(s.columnSteel),
                         Q(s.footingSteel), Q(s.terrain)));
    std::vector<QStringList> rows;
    for (const RecordField& field : RecordFields()) {
        if (field.integer == &DesignRecord::m_StationCount) continue;  // a counter of the run, not a design value
        const double value = field.number ? r.record.*field.number : double(r.record.*field.integer);
        const double std = field.number ? standard.*field.number : double(standard.*field.integer);
        const bool changed = haveSize && value != std;
        rows.push_back({FieldLabel(field), Plain(value), haveSize ? Plain(std) : QString(),
                        changed ? QStringLiteral("改动") : QString(), Q(field.name)});
    }
    w.Table({{"参数（窗体标签）", 5}, {"设计值", 2, Qt::AlignRight}, {"标准尺寸", 2, Qt::AlignRight},
             {"改动", 1, Qt::AlignHCenter}, {"成员名", 3}},
            rows, {}, 8);
}

void BasisSection(PageWriter& w, const ReportRequest& r) {
    w.Heading(QStringLiteral("3 设计依据"));
    w.Paragraph(QStringLiteral("设计所用而窗体中没有的全部数值如下。来源一栏写明规范及条文号；"
                               "未能在原文中核实的数值注明“assumed”（假定），不作为规范规定。"));
    if (const std::string code = design::LoadCodeName(r.basis); !code.empty())
        w.Paragraph(QStringLiteral("作用组合依据：%1；结构重要性系数 γ0 = %2，乘于每一承载能力极限状态组合的作用效应。")
                        .arg(Q(code), Plain(r.basis.Value("importance_factor"))));
    std::vector<QStringList> rows;
    for (const design::BasisRow& b : r.basis.rows)
        rows.push_back({Q(b.name), Q(b.key), b.choices.empty() ? Plain(b.value) : Q(design::BasisValueText(b)),
                        Q(b.unit), Q(b.source)});
    if (rows.empty()) {
        w.Paragraph(QStringLiteral("（本次计算未提供设计依据表。）"));
        return;
    }
    w.Table({{"项目", 4}, {"键", 3.2}, {"数值", 1.5, Qt::AlignRight}, {"单位", 1.2}, {"来源", 4}}, rows, {}, 7.5);
}

void DrawingSection(PageWriter& w, const ReportRequest& r) {
    w.NewPage();
    w.Heading(QStringLiteral("4 塔体尺寸图"));
    PaintTowerDrawingPage(w.Painter(), w.TakeRestOfPage(), r.record);
}

void ModelSection(PageWriter& w, const ResultFiles& f, const DeckInputs& deck) {
    w.NewPage();
    w.Heading(QStringLiteral("5 计算模型与荷载"));
    w.Heading(QStringLiteral("5.1 有限元网格"), 2);
    std::set<int> rows;
    std::map<int, int> perRow;
    for (const ShellElement& e : f.shellElements) {
        rows.insert(e.row);
        ++perRow[e.row];
    }
    const int around = perRow.empty() ? 0 : perRow.begin()->second;
    std::set<int> columns, nodes;
    for (const Column& c : f.columns) columns.insert(c.column);
    for (const FoundationForce& n : f.foundationForces) nodes.insert(n.node);
    w.Paragraph(QStringLiteral("壳体采用八节点壳单元，共 %1 个单元：沿子午线 %2 行（第 1 行为下环梁），"
                               "每行沿环向 %3 个单元。斜支柱 %4 根（梁单元），环形基础节点 %5 个，"
                               "支承于土弹簧上。下图为 +x 子午线上壳体的中面、内外表面与每行单元的中心。")
                    .arg(f.shellElements.size()).arg(rows.size()).arg(around).arg(columns.size()).arg(nodes.size()));
    {
        std::vector<std::unique_ptr<QChart>> charts;
        charts.emplace_back(MeshChart(f));
        w.Charts(std::move(charts), 95);
    }
    w.Heading(QStringLiteral("5.2 荷载工况"), 2);
    std::vector<QStringList> cases;
    int i = 0;
    for (const LoadCaseInfo& c : kLoadCases) {
        QString description = QString::fromUtf8(c.description);
        if (description.contains(QStringLiteral("%1"))) description = description.arg(Plain(deck.windMidDirection));
        cases.push_back({QString::number(++i), QString::fromUtf8(c.key), QString::fromUtf8(c.name), description});
    }
    w.Table({{"序号", 1, Qt::AlignHCenter}, {"工况", 2}, {"名称", 3.5}, {"说明", 7}}, cases, {}, 8.5);
    w.Paragraph(QStringLiteral("风荷载：基本风压 w0 = %1 kN/m²，风振系数 β = %2，干扰系数 C = %3；"
                               "外表面风压 β·C·μz·C_p(θ)·w0，内表面吸力系数 −0.5。")
                    .arg(Plain(deck.wind.w0), Plain(deck.wind.beta), Plain(deck.wind.interference)));
    {
        std::vector<std::unique_ptr<QChart>> charts;
        charts.emplace_back(WindCircumferenceChart(deck.wind));
        charts.emplace_back(WindHeightChart(deck.wind));
        w.Charts(std::move(charts), 80);
    }
    // Buckling factors and natural frequencies from the solve.
    std::vector<QStringList> modes;
    for (int k = 1; k <= 10; ++k) {
        const auto b = f.AssessNumber("buckling_factor_" + std::to_string(k));
        const auto fr = f.AssessNumber("frequency_" + std::to_string(k));
        if (!b && !fr) continue;
        const QString where = QString::fromStdString(f.assess.BucklingPart(k));
        modes.push_back({QString::number(k), b ? Fmt(*b, 3) : QString(), where, fr ? Fmt(*fr, 3) : QString()});
    }
    if (!modes.empty()) {
        w.Heading(QStringLiteral("5.3 屈曲与自振"), 2);
        w.Table({{"阶次", 1, Qt::AlignHCenter},
                 {"线性屈曲荷载系数", 3, Qt::AlignRight},
                 {"屈曲部位", 2, Qt::AlignHCenter},
                 {"自振频率 (Hz)", 3, Qt::AlignRight}},
                modes, {}, 8.5);
    }
}

constexpr ShellQuantity kShellQuantities[] = {ShellQuantity::NPhi, ShellQuantity::NTheta, ShellQuantity::MPhi,
                                              ShellQuantity::MTheta};

void ForcesSection(PageWriter& w, const ResultFiles& f, const DeckInputs& deck,
                   const std::vector<Combination>& combinations) {
    w.NewPage();
    w.Heading(QStringLiteral("6 壳体内力"));
    w.Paragraph(QStringLiteral("每行单元取距迎风（背风）子午线最近的单元中心之值，沿高度绘出各工况及"
                               "承载能力极限状态基本组合的包络。拉力为正；弯矩以外表面受拉为正。包络所取组合：%1。")
                    .arg([&] {
                        QStringList names;
                        for (const Combination& c : combinations) names << Q(c.name);
                        return names.join(QStringLiteral("；"));
                    }()));
    for (ShellQuantity q : kShellQuantities) {
        std::vector<std::unique_ptr<QChart>> charts;
        charts.emplace_back(ShellForceChart(f, q, Meridian::Windward, deck.windMidDirection, combinations));
        charts.emplace_back(ShellForceChart(f, q, Meridian::Leeward, deck.windMidDirection, combinations));
        w.Charts(std::move(charts), 105);
    }
}

void ReinforcementSection(PageWriter& w, const ResultFiles& f) {
    w.NewPage();
    w.Heading(QStringLiteral("7 壳体配筋"));
    w.Paragraph(QStringLiteral("每行取全环最大的计算需要配筋面积与实配面积（mm²/m），内外两侧分列。"));
    {
        std::vector<std::unique_ptr<QChart>> charts;
        charts.emplace_back(ReinforcementChart(f, "meridional"));
        charts.emplace_back(ReinforcementChart(f, "hoop"));
        w.Charts(std::move(charts), 110);
    }
    // One line per ring: the bars of each direction and face, the widest crack, the worst line.
    struct Ring {
        std::map<std::string, const DesignLine*> worst;  // direction/face -> the line with the largest required area
        double crack = -1, crackLimit = 0, utilisation = 0;
        bool fail = false;
        bool ringBeam = false;
    };
    std::map<double, Ring> rings;
    for (const DesignLine& d : f.design) {
        if (d.member != "shell" && d.member != "ringbeam") continue;
        Ring& ring = rings[d.z];
        ring.ringBeam = ring.ringBeam || d.member == "ringbeam";
        const std::string key = d.direction + "/" + d.face;
        auto [it, fresh] = ring.worst.emplace(key, &d);
        if (!fresh && d.asRequired > it->second->asRequired) it->second = &d;
        if (d.crackWidth && *d.crackWidth > ring.crack) {
            ring.crack = *d.crackWidth;
            ring.crackLimit = d.crackLimit.value_or(0);
        }
        ring.utilisation = std::max(ring.utilisation, d.utilisation);
        ring.fail = ring.fail || !d.passes;
    }
    auto bars = [](const Ring& ring, const char* key) {
        const auto it = ring.worst.find(key);
        if (it == ring.worst.end()) return QString();
        return QStringLiteral("%1 / %2 (%3)").arg(Fmt(it->second->asRequired, 0), Fmt(it->second->asChosen, 0),
                                                  Q(it->second->bars));
    };
    std::vector<QStringList> rows;
    std::vector<bool> fail;
    for (auto it = rings.rbegin(); it != rings.rend(); ++it) {
        const Ring& ring = it->second;
        rows.push_back({Fmt(it->first, 2) + (ring.ringBeam ? QStringLiteral(" 环梁") : QString()),
                        bars(ring, "meridional/inner"), bars(ring, "meridional/outer"), bars(ring, "hoop/inner"),
                        bars(ring, "hoop/outer"),
                        ring.crack >= 0 ? Fmt(ring.crack, 3) + " / " + Fmt(ring.crackLimit, 2) : QStringLiteral("—"),
                        Fmt(ring.utilisation, 3)});
        fail.push_back(ring.fail);
    }
    w.Paragraph(QStringLiteral("各行配筋：计算需要 / 实配面积 (mm²/m)（钢筋直径@间距 mm），最大裂缝宽度 / 限值 (mm)。"));
    w.Table({{"高度 z (m)", 1.6, Qt::AlignRight}, {"经向 内侧", 2.6}, {"经向 外侧", 2.6}, {"环向 内侧", 2.6},
             {"环向 外侧", 2.6}, {"裂缝 (mm)", 1.7, Qt::AlignRight}, {"利用率", 1.2, Qt::AlignRight}},
            rows, fail, 7);
}

// The lines of Design.csv of one member as a table.
void MemberTable(PageWriter& w, const ResultFiles& f, const char* member, const QString& momentHeader) {
    std::vector<QStringList> rows;
    std::vector<bool> fail;
    for (const DesignLine& d : f.design) {
        if (d.member != member) continue;
        rows.push_back({QString::number(d.id), Fmt(d.theta, 1), DirectionName(d.direction), Q(d.combination), Fmt(d.n, 1),
                        Fmt(d.m, 1), Fmt(d.asRequired, 0), Fmt(d.asChosen, 0), Q(d.bars), Fmt(d.utilisation, 3),
                        Verdict(d.passes)});
        fail.push_back(!d.passes);
    }
    if (rows.empty()) {
        w.Paragraph(QStringLiteral("（Design.csv 中没有此类构件的行。）"));
        return;
    }
    w.Table({{"编号", 1, Qt::AlignRight}, {"θ (°)", 1.1, Qt::AlignRight}, {"项目", 1.1}, {"控制组合", 3},
             {"N (kN)", 1.5, Qt::AlignRight}, {momentHeader, 1.5, Qt::AlignRight}, {"As需要 (mm²)", 1.6, Qt::AlignRight},
             {"As实配 (mm²)", 1.6, Qt::AlignRight}, {"配筋", 1.4}, {"利用率", 1.3, Qt::AlignRight},
             {"结论", 1.2, Qt::AlignHCenter}},
            rows, fail, 6.5);
}

void ColumnsSection(PageWriter& w, const ResultFiles& f) {
    w.NewPage();
    w.Heading(QStringLiteral("8 斜支柱"));
    std::vector<QStringList> geometry;
    for (const Column& c : f.columns)
        geometry.push_back({QString::number(c.column), QString::number(c.pair), Fmt(c.thetaTop, 2), Fmt(c.thetaFoot, 2),
                            Fmt(c.length, 3), Fmt(c.diameter, 3)});
    if (!f.columns.empty()) {
        const Column& c = f.columns.front();
        w.Paragraph(QStringLiteral("斜支柱 %1 根，长度 %2 m，直径 %3 m。各柱两端的内力取自 ColumnForces.csv，"
                                   "下表为各柱的控制组合、纵筋与抗剪验算。")
                        .arg(f.columns.size()).arg(Fmt(c.length, 3), Fmt(c.diameter, 3)));
    }
    w.Paragraph(QStringLiteral("纵筋行的 M 为 N·ei（ei = e0 + ea，e0 含长细比引起的附加弯矩，ea 为附加偏心距；"
                               "不含 ea 的设计弯矩见 Design.csv 的 M_design 列）；稳定行为轴心受压稳定 "
                               "N ≤ 0.9φ(fc·A + fy′·As′)，φ 按 l0/d 查 GB 50010-2010 稳定系数表（表值之间线性插值），"
                               "利用率为 N/Nu；抗剪行的 M 一栏为剪力 V (kN)。"));
    MemberTable(w, f, "column", QStringLiteral("M=N·ei / V"));
}

void FoundationSection(PageWriter& w, const ResultFiles& f) {
    w.NewPage();
    w.Heading(QStringLiteral("9 环形基础"));
    {
        std::vector<std::unique_ptr<QChart>> charts;
        charts.emplace_back(SoilPressureChart(f));
        charts.emplace_back(FoundationMomentChart(f));
        w.Charts(std::move(charts), 80);
    }
    MemberTable(w, f, "foundation", QStringLiteral("M (kN·m)"));
}

// The ultimate basic combinations the design is made for, over the cases the solve has.
std::vector<Combination> UltimateEnvelope(const design::DesignBasis& basis, const ResultFiles& f) {
    return design::UltimateCombinations(basis, SolvedCases(f.shellForces));
}

}  // namespace

Result<std::filesystem::path> WriteReport(const ReportRequest& request) {
    const Result<ReportInputs> inputs = ReadReportInputs(request.outputDir);
    if (!inputs) return inputs.failure();
    const ResultFiles& f = inputs->files;
    const DeckInputs& deck = inputs->deck;

    const std::filesystem::path final = request.outputDir / kReportFileName;
    const Status written =
        WriteReportPages(final, QStringLiteral("双曲线自然通风冷却塔计算书"), [&](PageWriter& w) {
            w.Title(QStringLiteral("双曲线自然通风冷却塔计算书"),
                    QStringLiteral(
                        "淋水面积 %1 m² · 塔高 %2 m · 底部直径 %3 m · 喉部直径 %4 m · 斜支柱 %5 对")
                        .arg(Q(request.selections.sprayArea), Plain(request.record.m_TowerHeight),
                             Plain(request.record.m_BottomDiameter),
                             Plain(request.record.m_ThroatDiameter),
                             Plain(request.record.m_ColumnPairs)));
            const std::vector<Combination> combinations = UltimateEnvelope(request.basis, f);
            SummarySection(w, f);
            FieldsSection(w, request);
            BasisSection(w, request);
            DrawingSection(w, request);
            ModelSection(w, f, deck);
            ForcesSection(w, f, deck, combinations);
            ReinforcementSection(w, f);
            ColumnsSection(w, f);
            FoundationSection(w, f);
        });
    if (!written) return written.failure();
    return final;
}

std::vector<std::unique_ptr<QChart>> HeightCharts(const ResultFiles& files, const design::DesignBasis& basis) {
    const std::vector<Combination> combinations = UltimateEnvelope(basis, files);
    const double windMid = files.AssessNumber("wind_mid_direction_deg").value_or(0);
    std::vector<std::unique_ptr<QChart>> charts;
    for (ShellQuantity q : kShellQuantities)
        for (Meridian m : {Meridian::Windward, Meridian::Leeward})
            charts.emplace_back(ShellForceChart(files, q, m, windMid, combinations));
    charts.emplace_back(ReinforcementChart(files, "meridional"));
    charts.emplace_back(ReinforcementChart(files, "hoop"));
    return charts;
}

}  // namespace corvex::report
