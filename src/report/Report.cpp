// The calculation report: the result files laid out on A4 pages with the plots and tables.
#include "formats/AssessKeys.h"
#include "report/Report.h"

#include <QDate>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "CorvexVersion.h"
#include "analysis/DeckModel.h"
#include "design/Combinations.h"
#include "design/RunDesign.h"
#include "formats/DeckFiles.h"
#include "record/RecordFields.h"
#include "report/PageLayout.h"
#include "report/ReportChapters.h"
#include "report/ReportCharts.h"
#include "report/ReportData.h"
#include "report/ReportDrawing.h"
#include "report/ReportInputs.h"
#include "report/ReportText.h"
#include "report/ModelPictures.h"
#include "report/ReinforcementDrawing.h"
#include "report/SeismicReport.h"
#include "report/ShellMaps.h"
#include "sizes/StandardSizes.h"

namespace corvex::report {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// A source as the report prints it: a value not confirmed at its source is "假定", not "assumed".
QString SourceText(const std::string& source) {
    QString text = Q(source);
    if (text.startsWith(QStringLiteral("assumed"))) text.replace(0, 7, QStringLiteral("假定"));
    return text;
}

}  // namespace

QString LimitText(const CheckLine& check) {
    const QString limit = PlainText(check.limit);
    if (!std::isfinite(check.limit)) return limit;
    if (check.sense == design::kAtMost) return QStringLiteral("≤ ") + limit;
    if (check.sense == design::kAtLeast) return QStringLiteral("≥ ") + limit;
    return limit;
}

QString PlaceText(const CheckLine& check) {
    QStringList parts;
    if (check.z && std::isfinite(*check.z)) parts << QStringLiteral("z = %1 m").arg(FixedText(*check.z, 1));
    if (check.theta && std::isfinite(*check.theta)) parts << QStringLiteral("θ = %1°").arg(FixedText(*check.theta, 1));
    return parts.join(QStringLiteral(", "));
}

namespace {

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
        {"shear", "抗剪"},      {"bending", "受弯"}, {"torsion", "受扭"}, {"stability", "稳定"},
        {"vertical", "竖向弯曲"}, {"horizontal", "水平弯曲"}, {"shear_torsion_section", "剪扭截面"},
        {"stirrups", "箍筋"}, {"torsion_longitudinal", "受扭纵筋"}, {"bearing", "局部受压"},
        {"transverse", "横向受弯"}, {"oneway_shear", "横向受剪"}, {"punching", "冲切"}};
    const auto it = names.find(d);
    return it == names.end() ? Q(d) : it->second;
}

// ---- the sections ----

void SummarySection(PageWriter& w, const ResultFiles& f) {
    w.Heading(QStringLiteral("2 验算汇总"));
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
        rows.push_back({Q(c.check), PlainText(c.value), LimitText(c), Q(c.unit), FixedText(c.utilisation, 3), Verdict(c.passes)});
        fail.push_back(!c.passes);
    }
    // The checks' names are long (the governing combination, the reason a check fails): their
    // column takes half the width, so that each stays on one line.
    w.Table({{"验算项目", 7}, {"计算值", 1.6, Qt::AlignRight}, {"限值", 1.6, Qt::AlignRight}, {"单位", 1.1},
             {"利用率", 1.3, Qt::AlignRight}, {"结论", 1.2, Qt::AlignHCenter}},
            rows, fail, 8.5);

    // The members of Design.csv in one line each: how many lines, the largest utilisation, failures.
    w.Paragraph(QStringLiteral("各类构件的配筋与验算："), 9.5);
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
        members.push_back({MemberName(m), QString::number(lines), FixedText(worst, 3), QString::number(bad),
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
        {&R::m_ColumnConcreteE, "支柱混凝土弹性模量"},
        {&R::m_ShellConcreteE, "壳体混凝土弹性模量"},
        {&R::m_FootingConcreteE, "环基混凝土弹性模量"},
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

// A field's unit as the report prints it, and what the record's value is divided by to give it
// (the moduli the record holds in Pa, in N/mm²).
struct FieldUnit {
    QString unit;
    double divisor = 1;
};
FieldUnit UnitOf(const RecordField& field) {
    using R = DesignRecord;
    for (double R::*modulus : {&R::m_ColumnConcreteE, &R::m_ShellConcreteE, &R::m_FootingConcreteE, &R::m_SoilModulusV,
                               &R::m_SoilModulusH})
        if (field.number == modulus) return {QStringLiteral("N/mm²"), 1e6};
    if (field.number == &R::m_WindPressure) return {QStringLiteral("kN/m²")};
    if (field.number == &R::m_MinTemperature || field.number == &R::m_WallTempDiff) return {QStringLiteral("°C")};
    if (field.number == &R::m_ColumnPairs) return {QStringLiteral("对")};
    const QString label = QString::fromUtf8(field.label);
    for (const char* unit : {"m", "mm", "%", "°"})
        if (label.endsWith(QStringLiteral("(%1)").arg(QString::fromUtf8(unit)))) return {QString::fromUtf8(unit)};
    return {QStringLiteral("-")};
}

void FieldsSection(PageWriter& w, const ReportRequest& r) {
    w.Heading(QStringLiteral("3 设计参数"));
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
        const FieldUnit unit = UnitOf(field);
        rows.push_back({FieldLabel(field), PlainText(value / unit.divisor), haveSize ? PlainText(std / unit.divisor) : QString(),
                        unit.unit, changed ? QStringLiteral("改动") : QString()});
    }
    w.Table({{"参数（窗体标签）", 6}, {"设计值", 2.5, Qt::AlignRight}, {"标准尺寸", 2.5, Qt::AlignRight},
             {"单位", 1.3}, {"改动", 1, Qt::AlignHCenter}},
            rows, {}, 8);
}

// Appendix: the form's labels and the names a project file and --set use for them.
void FieldKeysAppendix(PageWriter& w) {
    w.Heading(QStringLiteral("附录 A 窗体参数与成员名对照"));
    w.Paragraph(QStringLiteral("工程文件与批处理工具的 --set 选项以成员名指明参数。"));
    std::vector<QStringList> rows;
    for (const RecordField& field : RecordFields()) {
        if (field.integer == &DesignRecord::m_StationCount) continue;
        rows.push_back({FieldLabel(field), Q(std::string(field.name))});
    }
    w.Table({{"参数（窗体标签）", 5}, {"成员名", 4}}, rows, {}, 8);
}

void BasisSection(PageWriter& w, const ReportRequest& r) {
    w.Heading(QStringLiteral("4 设计依据"));
    // The codes first, by number and year, as a design institute lists them; then the values.
    w.Heading(QStringLiteral("4.1 规范与标准"), 2);
    w.Paragraph(QStringLiteral("本设计依据下列规范与标准（强制性规范 GB 55001-2021、GB 55002-2021 的规定优先于推荐性规范）："));
    std::vector<QStringList> codes;
    int n = 0;
    for (const design::DesignCode& code : design::DesignCodes())
        codes.push_back({QString::number(++n), QStringLiteral("《%1》").arg(Q(code.title)), Q(code.number)});
    w.Table({{"序号", 1, Qt::AlignHCenter}, {"名称", 6}, {"编号", 4}}, codes, {}, 8);
    w.Heading(QStringLiteral("4.2 设计取值"), 2);
    w.Paragraph(QStringLiteral("设计所用而窗体中没有的全部数值如下。来源一栏写明规范及条文号，条文均在公开文本中读到；"
                               "未能在现行规范原文中核实的数值注明“假定”，不作为规范规定，括号内为其常用出处、"
                               "未能核实的原因及所作的旁证核对（旧版规范或公开转述）。各项在设计依据文件中的键名见附录 B。"));
    if (const std::string code = design::LoadCodeName(r.basis); !code.empty())
        w.Paragraph(QStringLiteral("作用组合依据：%1；结构重要性系数 γ0 = %2，乘于每一承载能力极限状态组合的作用效应。")
                        .arg(Q(code), PlainText(r.basis.Value("importance_factor"))));
    // Factors set one by one that are not the named code's, each with the code it departs from.
    if (const std::vector<design::CodeDeparture> departures = design::CodeDepartures(r.basis); !departures.empty()) {
        QStringList named;
        for (const design::CodeDeparture& d : departures) named << Q(design::DepartureText(d));
        w.Paragraph(QStringLiteral("本设计未完全按上述规范取值，下列系数为用户指定：%1。验算汇总中另列一项说明。")
                        .arg(named.join(QStringLiteral("；"))));
    }
    std::vector<QStringList> rows;
    for (const design::BasisRow& b : r.basis.rows)
        rows.push_back({Q(b.name), b.choices.empty() ? PlainText(b.value) : Q(design::BasisValueText(b)), Q(b.unit),
                        SourceText(design::BasisSourceText(r.basis, b))});
    if (rows.empty()) {
        w.Paragraph(QStringLiteral("（本次计算未提供设计依据表。）"));
        return;
    }
    w.Table({{"项目", 5}, {"数值", 1.6, Qt::AlignRight}, {"单位", 1.3}, {"来源", 5}}, rows, {}, 7.5);
}

// Appendix: the basis's rows by the keys of a design-basis file.
void BasisKeysAppendix(PageWriter& w, const ReportRequest& r) {
    w.Heading(QStringLiteral("附录 B 设计依据项目与键名对照"));
    w.Paragraph(QStringLiteral("设计依据文件（--design-basis）以“键 = 值”逐行改写下列项目。"
                               "正文来源一栏的“假定”在原表中记为 assumed。"));
    std::vector<QStringList> rows;
    for (const design::BasisRow& b : r.basis.rows) rows.push_back({Q(b.name), Q(b.key)});
    w.Table({{"项目", 5}, {"键名", 4}}, rows, {}, 8);
}

void DrawingSection(PageWriter& w, const ReportRequest& r) {
    w.NewPage();
    w.Heading(QStringLiteral("5 塔体尺寸图"));
    PaintTowerDrawingPage(w.Painter(), w.TakeRestOfPage(), r.record);
}

// The model of the folder's deck, when it can be read (the pictures need it; the report does not).
std::optional<DeckModel> ReadModel(const std::filesystem::path& folder) {
    Result<DeckModel> model = ReadDeckModel(folder / kGeomPart);
    if (!model) return std::nullopt;
    return std::move(*model);
}

void ModelSection(PageWriter& w, const ReportRequest& r, const ResultFiles& f, const DeckInputs& deck, bool seismic) {
    const std::filesystem::path& folder = r.outputDir;
    w.NewPage();
    w.Heading(QStringLiteral("6 计算模型与荷载"));
    w.Heading(QStringLiteral("6.1 计算简图"), 2);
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
                               "支承于土弹簧上。左图为整个模型的网格（壳体单元的边、斜支柱与环形基础的梁单元，"
                               "自迎风一侧斜上方看去），右图为 +x 子午线上壳体的中面、内外表面与每行单元的中心。")
                    .arg(f.shellElements.size()).arg(rows.size()).arg(around).arg(columns.size()).arg(nodes.size()));
    const std::optional<DeckModel> model = ReadModel(folder);
    {
        const QRectF band = w.TakeBand(110);
        const QRectF left(band.left(), band.top(), band.width() * 0.55, band.height());
        if (model) {
            const MeshEdges edges = ModelEdges(*model);
            PaintModel(w.Painter(), left, *model, edges, nullptr, QStringLiteral("有限元网格"));
        }
        PaintChart(w.Painter(), std::unique_ptr<QChart>(MeshChart(f)),
                   QRectF(left.right() + Mm(3), band.top(), band.width() - left.width() - Mm(3), band.height()),
                   QSizeF(band.width() * 0.45 / kPageResolution * 96 * 1.2, band.height() / kPageResolution * 96 * 1.2));
    }
    ModelDescription(w, r, model, seismic, QStringLiteral("6.2"));
    w.Heading(QStringLiteral("6.3 荷载工况"), 2);
    std::vector<QStringList> cases;
    int i = 0;
    for (const CaseInfo& c : kCases) {
        // The earthquake's cases where the solve computed them.
        if (c.kind == CaseKind::Analysis) continue;
        if (c.kind == CaseKind::Seismic && !seismic) continue;
        QString description = QString::fromUtf8(c.description);
        if (description.contains(QStringLiteral("%1"))) description = description.arg(PlainText(deck.windMidDirection));
        cases.push_back({QString::number(++i), QString::fromUtf8(c.name), QString::fromUtf8(c.symbol), description});
    }
    w.Table({{"序号", 1, Qt::AlignHCenter}, {"名称", 3.5}, {"组合中符号", 1.6, Qt::AlignHCenter}, {"说明", 7}}, cases, {},
            8.5);
    w.Paragraph(QStringLiteral("风荷载：基本风压 w0 = %1 kN/m²，风振系数 β = %2，干扰系数 C = %3；"
                               "外表面风压 β·C·μz·Cp(θ)·w0，内表面吸力系数 −0.5。")
                    .arg(PlainText(deck.wind.w0), PlainText(deck.wind.beta), PlainText(deck.wind.interference)));
    {
        std::vector<std::unique_ptr<QChart>> charts;
        charts.emplace_back(WindCircumferenceChart(deck.wind));
        charts.emplace_back(WindHeightChart(deck.wind));
        w.Charts(std::move(charts), 80);
    }
    CombinationsSection(w, r, f, QStringLiteral("6.4"));
    // Buckling factors and natural frequencies from the solve.
    std::vector<QStringList> modes;
    for (int k = 1; k <= assess::kListedFrequencies; ++k) {
        const auto b = f.AssessNumber(assess::BucklingFactor(k));
        const auto fr = f.AssessNumber(assess::Frequency(k));
        if (!b && !fr) continue;
        const QString where = QString::fromStdString(f.assess.BucklingPart(k));
        modes.push_back({QString::number(k), b ? FixedText(*b, 3) : QString(), where, fr ? FixedText(*fr, 3) : QString()});
    }
    if (!modes.empty()) {
        w.Heading(QStringLiteral("6.5 屈曲与自振"), 2);
        w.Table({{"阶次", 1, Qt::AlignHCenter},
                 {"线性屈曲荷载系数", 3, Qt::AlignRight},
                 {"屈曲部位", 2, Qt::AlignHCenter},
                 {"自振频率 (Hz)", 3, Qt::AlignRight}},
                modes, {}, 8.5);
    }
    // The first buckling mode and the first two natural modes over the undeformed mesh.
    if (model) {
        std::vector<std::pair<ModeShape, QString>> shapes;
        // The factor and the frequency as the table gives them (the solver's printed values; the
        // result file carries fewer digits), the result file's own where the table has none.
        auto figure = [&](std::string (*key)(int), const ModeShape& m) {
            return FixedText(f.AssessNumber(key(m.number)).value_or(m.value), 3);
        };
        if (const auto buckling = ReadModeShapes(folder, kFrdBuckling, 1); buckling && !buckling->empty())
            shapes.emplace_back(buckling->front(), QStringLiteral("第 1 阶屈曲模态（荷载系数 %1）")
                                                       .arg(figure(assess::BucklingFactor, buckling->front())));
        if (const auto natural = ReadModeShapes(folder, kFrdNaturalMode, 2); natural)
            for (const ModeShape& m : *natural)
                shapes.emplace_back(m, QStringLiteral("第 %1 阶振型（%2 Hz）").arg(m.number).arg(figure(assess::Frequency, m)));
        if (!shapes.empty()) {
            w.Paragraph(QStringLiteral("下图为模态的形状（灰色为未变形的网格；位移放大至最大处为塔高的十分之一，"
                                       "只表示形状，不表示大小）。"));
            const MeshEdges edges = ModelEdges(*model);
            const QRectF band = w.TakeBand(85);
            const double width = band.width() / double(shapes.size());
            for (std::size_t k = 0; k < shapes.size(); ++k)
                PaintModel(w.Painter(), QRectF(band.left() + k * width, band.top(), width, band.height()), *model, edges,
                           &shapes[k].first, shapes[k].second);
        }
    }
}

// Appendix: the load cases by the keys of the deck's steps and the result files.
void CaseKeysAppendix(PageWriter& w) {
    w.Heading(QStringLiteral("附录 C 荷载工况与键名对照"));
    w.Paragraph(QStringLiteral("命令流文件的分析步与各结果文件以键名标记荷载工况。"));
    std::vector<QStringList> rows;
    for (const LoadCaseInfo& c : kLoadCases) rows.push_back({QString::fromUtf8(c.name), QString::fromUtf8(c.key)});
    w.Table({{"荷载工况", 5}, {"键名", 4}}, rows, {}, 8);
}

constexpr ShellQuantity kShellQuantities[] = {ShellQuantity::NPhi, ShellQuantity::NTheta, ShellQuantity::MPhi,
                                              ShellQuantity::MTheta};

void ForcesSection(PageWriter& w, const ResultFiles& f, const DeckInputs& deck,
                   const std::vector<Combination>& combinations) {
    w.NewPage();
    w.Heading(QStringLiteral("7 壳体内力"));
    w.Paragraph(QStringLiteral("每行单元取距迎风（背风）子午线最近的单元中心之值，沿高度绘出各工况及"
                               "承载能力极限状态基本组合的包络。拉力为正；弯矩以外表面受拉为正。包络所取组合：%1。")
                    .arg([&] {
                        QStringList names;
                        for (const Combination& c : combinations) names << Q(c.name);
                        return names.join(QStringLiteral("；"));
                    }()));
    w.Heading(QStringLiteral("7.1 沿高度的分布"), 2);
    for (ShellQuantity q : kShellQuantities) {
        std::vector<std::unique_ptr<QChart>> charts;
        charts.emplace_back(ShellForceChart(f, q, Meridian::Windward, deck.windMidDirection, combinations));
        charts.emplace_back(ShellForceChart(f, q, Meridian::Leeward, deck.windMidDirection, combinations));
        w.Charts(std::move(charts), 105);
    }
    w.NewPage();
    w.Heading(QStringLiteral("7.2 包络云图"), 2);
    w.Paragraph(QStringLiteral("壳体展开面上每个单元中心的包络值（上述承载能力极限状态基本组合中的最大值与最小值）："
                               "横向为环向角度 θ（0° 为 +x 方向，即正对支柱对的风的迎风子午线），竖向为高度 z，"
                               "色标分十档，两端取全部单元值的 2% 与 98% 分位数（少数单元的峰值不致使其余部分同色），"
                               "超出者按两端之色，图名下注明最大值与最小值。拉力为正；弯矩以外表面受拉为正。"));
    for (ShellQuantity q : kShellQuantities) {
        const QRectF band = w.TakeBand(72);
        const double half = (band.width() - Mm(4)) / 2;
        const QString name = QuantityTitle(q).section(' ', 0, 1), unit = QuantityTitle(q).section(' ', 2);
        PaintShellMap(w.Painter(), QRectF(band.left(), band.top(), half, band.height()),
                      EnvelopeCells(f, q, combinations, true), name + QStringLiteral(" 包络最大值"), unit);
        PaintShellMap(w.Painter(), QRectF(band.left() + half + Mm(4), band.top(), half, band.height()),
                      EnvelopeCells(f, q, combinations, false), name + QStringLiteral(" 包络最小值"), unit);
    }
}

void ReinforcementSection(PageWriter& w, const ResultFiles& f, const TitleBlock& title) {
    w.NewPage();
    w.Heading(QStringLiteral("8 壳体配筋"));
    w.Paragraph(QStringLiteral("每行取全环最大的计算需要配筋面积与实配面积（mm²/m），内外两侧分列。"
                               "钢筋按高度分段：相邻各环所需钢筋面积之比不超过设计依据中“壳体配筋分段”的比值时归为一段，"
                               "全段取其中最大者。裂缝宽度的 cs 取该层钢筋外边缘至受拉面的距离：靠外一层为保护层厚度，"
                               "其内一层为保护层厚度加外层钢筋直径。钢筋直径不大于壁厚的 1/10、同层净距、"
                               "每方向内外两面合计配筋率、两层保护层与四层钢筋在壁厚内的排布另列一项验算，"
                               "放不下时该项不通过并提示加厚筒壁。"));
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
        if (d.member != "shell") continue;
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
        return QStringLiteral("%1 / %2 (%3)").arg(FixedText(it->second->asRequired, 0), FixedText(it->second->asChosen, 0),
                                                  Q(it->second->bars));
    };
    std::vector<QStringList> rows;
    std::vector<bool> fail;
    for (auto it = rings.rbegin(); it != rings.rend(); ++it) {
        const Ring& ring = it->second;
        rows.push_back({FixedText(it->first, 2) + (ring.ringBeam ? QStringLiteral(" 环梁") : QString()),
                        bars(ring, "meridional/inner"), bars(ring, "meridional/outer"), bars(ring, "hoop/inner"),
                        bars(ring, "hoop/outer"),
                        ring.crack >= 0 ? FixedText(ring.crack, 3) + " / " + FixedText(ring.crackLimit, 2) : QStringLiteral("—"),
                        FixedText(ring.utilisation, 3)});
        fail.push_back(ring.fail);
    }
    w.Paragraph(QStringLiteral("各行配筋：计算需要 / 实配面积 (mm²/m)（钢筋直径@间距 mm），最大裂缝宽度 / 限值 (mm)。"));
    w.Table({{"高度 z (m)", 1.6, Qt::AlignRight}, {"经向 内侧", 2.6}, {"经向 外侧", 2.6}, {"环向 内侧", 2.6},
             {"环向 外侧", 2.6}, {"裂缝 (mm)", 1.7, Qt::AlignRight}, {"利用率", 1.2, Qt::AlignRight}},
            rows, fail, 7);
    w.NewPage();
    w.Heading(QStringLiteral("8.1 壳体配筋图"), 2);
    PaintReinforcementDrawing(w.Painter(), w.TakeRestOfPage(), Mm(1), f, title);
}

void MemberSummary(PageWriter& w, const ResultFiles& f, const char* member, const QString& momentHeader);

// The lower ring beam as a beam: its sections at the column tops and mid-spans.
void RingBeamSection(PageWriter& w, const ResultFiles& f) {
    w.NewPage();
    w.Heading(QStringLiteral("8.2 下环梁"), 2);
    w.Paragraph(QStringLiteral("下环梁按截面 b×h（下环梁宽度 × 下环梁高度）的梁设计：其壳体单元行的截面内力沿梁高积分，"
                               "得到每个斜支柱顶与每跨跨中截面的环向拉压力 N、竖向弯矩 My（梁平面内，下缘受拉为正）"
                               "与水平弯矩 Mz（绕竖轴，外侧受拉为正）。每个截面按双向偏心受力验算，"
                               "My/Muy + Mz/Muz ≤ 1（Mu 为该 N 下单向受弯承载力，含附加偏心距），"
                               "全环取同一组纵筋：上下两排与内外两侧，角筋两向共用。竖向弯曲行的 M 为 My、"
                               "配筋为上（下）排；水平弯曲行的 M 为 Mz、配筋为内（外）侧；"
                               "需配面积为该截面最不利组合所需的实配钢筋比例乘以实配面积。"
                               "剪扭按 GB 50010-2010 剪扭构件计算：剪扭截面行为 (V/(b·h0) + T/(0.8·Wt))/(0.25·βc·fc)"
                               "（M 一栏为扭矩 T），大于 1 时应加大下环梁截面；箍筋行为每肢箍筋（mm²/m）；"
                               "受扭纵筋行为各排纵筋中受弯所需与所分受扭纵筋之和对实配的比值。"
                               "斜支柱顶截面的剪力取柱轴线处的外推值（大于柱边截面的值，偏于安全），"
                               "只计梁截面，不计上方壳壁的分担。下表为利用率最大的截面。"));
    MemberSummary(w, f, "ringbeam", QStringLiteral("M (kN·m)"));
}

// The lines of Design.csv of one member as a table.
void MemberTable(PageWriter& w, const ResultFiles& f, const char* member, const QString& momentHeader) {
    std::vector<QStringList> rows;
    std::vector<bool> fail;
    for (const DesignLine& d : f.design) {
        if (d.member != member) continue;
        rows.push_back({QString::number(d.id), FixedText(d.theta, 1), DirectionName(d.direction), Q(d.combination), FixedText(d.n, 1),
                        FixedText(d.m, 1), FixedText(d.asRequired, 0), FixedText(d.asChosen, 0), Q(d.bars), FixedText(d.utilisation, 3),
                        Verdict(d.passes)});
        fail.push_back(!d.passes);
    }
    if (rows.empty()) {
        w.Paragraph(QStringLiteral("（没有此类构件的配筋与验算结果。）"));
        return;
    }
    w.Table({{"编号", 1, Qt::AlignRight}, {"θ (°)", 1.1, Qt::AlignRight}, {"项目", 1.1}, {"控制组合", 3},
             {"N (kN)", 1.5, Qt::AlignRight}, {momentHeader, 1.5, Qt::AlignRight}, {"As需要 (mm²)", 1.6, Qt::AlignRight},
             {"As实配 (mm²)", 1.6, Qt::AlignRight}, {"配筋", 1.4}, {"利用率", 1.3, Qt::AlignRight},
             {"结论", 1.2, Qt::AlignHCenter}},
            rows, fail, 6.5);
}

// The line of each direction of a member with the largest utilisation: the governing ones.
void MemberSummary(PageWriter& w, const ResultFiles& f, const char* member, const QString& momentHeader) {
    std::map<std::string, const DesignLine*> worst;
    std::vector<std::string> order;
    for (const DesignLine& d : f.design) {
        if (d.member != member) continue;
        auto [it, fresh] = worst.emplace(d.direction, &d);
        if (fresh) order.push_back(d.direction);
        else if (d.utilisation > it->second->utilisation) it->second = &d;
    }
    std::vector<QStringList> rows;
    std::vector<bool> fail;
    for (const std::string& direction : order) {
        const DesignLine& d = *worst[direction];
        rows.push_back({DirectionName(d.direction), QString::number(d.id), FixedText(d.theta, 1), Q(d.combination), FixedText(d.n, 1),
                        FixedText(d.m, 1), FixedText(d.asChosen, 0), Q(d.bars), FixedText(d.utilisation, 3), Verdict(d.passes)});
        fail.push_back(!d.passes);
    }
    if (rows.empty()) {
        w.Paragraph(QStringLiteral("（没有此类构件的配筋与验算结果。）"));
        return;
    }
    w.Table({{"项目", 1.2}, {"编号", 1, Qt::AlignRight}, {"θ (°)", 1.1, Qt::AlignRight}, {"控制组合", 3},
             {"N (kN)", 1.5, Qt::AlignRight}, {momentHeader, 1.5, Qt::AlignRight}, {"As实配 (mm²)", 1.6, Qt::AlignRight},
             {"配筋", 1.4}, {"利用率", 1.3, Qt::AlignRight}, {"结论", 1.2, Qt::AlignHCenter}},
            rows, fail, 7.5);
}

void ColumnsSection(PageWriter& w, const ResultFiles& f) {
    w.NewPage();
    w.Heading(QStringLiteral("9 斜支柱"));
    if (!f.columns.empty()) {
        const Column& c = f.columns.front();
        w.Paragraph(QStringLiteral("斜支柱 %1 根，长度 %2 m，直径 %3 m。各柱取两端截面的内力，"
                                   "下表为各验算项目中利用率最大的柱；每根柱的控制组合、纵筋、稳定与抗剪验算见附录 D。")
                        .arg(f.columns.size()).arg(FixedText(c.length, 3), FixedText(c.diameter, 3)));
    }
    w.Paragraph(QStringLiteral("纵筋行的 M 为 N·ei（ei = e0 + ea，e0 含长细比引起的附加弯矩，ea 为附加偏心距）；"
                               "稳定行为轴心受压稳定 N ≤ 0.9φ(fc·A + fy′·As′)，φ 按 l0/d 查 GB 50010-2010 "
                               "稳定系数表（表值之间线性插值），利用率为 N/Nu；抗剪行的 M 一栏为剪力 V (kN)。"));
    MemberSummary(w, f, "column", QStringLiteral("M=N·ei / V"));
}

void FoundationSection(PageWriter& w, const ResultFiles& f) {
    w.NewPage();
    w.Heading(QStringLiteral("10 环形基础"));
    {
        std::vector<std::unique_ptr<QChart>> charts;
        charts.emplace_back(SoilPressureChart(f));
        charts.emplace_back(FoundationMomentChart(f));
        w.Charts(std::move(charts), 80);
    }
    w.Paragraph(QStringLiteral("下表为各验算项目中利用率最大的截面；每个单元的验算见附录 E。"));
    MemberSummary(w, f, "foundation", QStringLiteral("M (kN·m)"));
}

void MemberAppendices(PageWriter& w, const ResultFiles& f) {
    w.NewPage();
    w.Heading(QStringLiteral("附录 D 斜支柱配筋与验算明细"));
    MemberTable(w, f, "column", QStringLiteral("M=N·ei / V"));
    w.NewPage();
    w.Heading(QStringLiteral("附录 E 环形基础配筋与验算明细"));
    MemberTable(w, f, "foundation", QStringLiteral("M (kN·m)"));
}

// The project's name: as the run gives it, else the output folder's.
QString ProjectName(const ReportRequest& r) {
    if (!r.projectName.empty()) return Q(r.projectName);
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::weakly_canonical(r.outputDir, error);
    const std::string name = (error ? r.outputDir : folder).filename().string();
    return name.empty() || name == "." ? QStringLiteral("冷却塔") : QString::fromStdString(name);
}

// The cover: the title, the project, the main dimensions, the program, the date and the
// signatures of who designed, checked and approved the calculation.
void CoverPage(PageWriter& w, const ReportRequest& r, const TitleBlock& title) {
    QPainter& p = w.Painter();
    const QRectF page = w.PageArea();
    p.save();
    auto line = [&](double topMm, double heightMm, double points, bool bold, const QString& text) {
        p.setFont(PageFont(points, bold));
        p.drawText(QRectF(page.left(), page.top() + Mm(topMm), page.width(), Mm(heightMm)), Qt::AlignCenter, text);
    };
    line(35, 14, 26, true, QStringLiteral("双曲线自然通风冷却塔"));
    line(52, 14, 26, true, QStringLiteral("结构计算书"));
    line(85, 10, 14, false, QStringLiteral("工程名称：%1").arg(title.project));
    line(98, 8, 11, false,
         QStringLiteral("淋水面积 %1 m²　塔高 %2 m　底部直径 %3 m　喉部直径 %4 m　斜支柱 %5 对")
             .arg(Q(r.selections.sprayArea), PlainText(r.record.m_TowerHeight), PlainText(r.record.m_BottomDiameter),
                  PlainText(r.record.m_ThroatDiameter), PlainText(r.record.m_ColumnPairs)));
    line(118, 8, 11, false, QStringLiteral("计算程序：Corvex %1").arg(QString::fromUtf8(kVersion)));
    line(127, 8, 11, false, QStringLiteral("计算日期：%1").arg(title.date));
    // The signature block: role, name, signature, date.
    const double w0 = page.left() + Mm(22), width = page.width() - Mm(44), rowH = Mm(13);
    const double top = page.top() + Mm(165);
    const double cols[] = {0, 0.2, 0.45, 0.75, 1.0};
    p.setPen(QPen(Qt::black, Mm(0.3)));
    const QStringList heads{QStringLiteral("职责"), QStringLiteral("姓名"), QStringLiteral("签字"), QStringLiteral("日期")};
    const QStringList roles{QStringLiteral("设计"), QStringLiteral("校核"), QStringLiteral("审核")};
    for (int row = 0; row <= 3; ++row)
        for (int c = 0; c < 4; ++c) {
            const QRectF cell(w0 + cols[c] * width, top + row * rowH, (cols[c + 1] - cols[c]) * width, rowH);
            p.drawRect(cell);
            p.setFont(PageFont(11, row == 0));
            if (row == 0) p.drawText(cell, Qt::AlignCenter, heads[c]);
            else if (c == 0) p.drawText(cell, Qt::AlignCenter, roles[row - 1]);
        }
    p.restore();
}

// The table of contents: the headings with their pages, from the layout before this one.
void ContentsPage(PageWriter& w) {
    QPainter& p = w.Painter();
    p.save();
    p.setFont(PageFont(16, true));
    const QRectF area = w.PageArea();
    p.drawText(QRectF(area.left(), area.top(), area.width(), Mm(12)), Qt::AlignCenter, QStringLiteral("目　录"));
    double y = area.top() + Mm(18);
    for (const ContentsEntry& e : w.EarlierContents()) {
        const bool top = e.level == 1;
        const QFont font = PageFont(top ? 10.5 : 9.5, top);
        p.setFont(font);
        const double h = Mm(top ? 7 : 6);
        const double indent = top ? 0 : Mm(8);
        const QRectF row(area.left() + indent, y, area.width() - indent, h);
        const QRectF used = p.boundingRect(row, Qt::AlignLeft | Qt::AlignVCenter, e.text);
        p.drawText(row, Qt::AlignLeft | Qt::AlignVCenter, e.text);
        const QString number = QString::number(e.page);
        const QRectF numberRect = p.boundingRect(row, Qt::AlignRight | Qt::AlignVCenter, number);
        p.drawText(row, Qt::AlignRight | Qt::AlignVCenter, number);
        // A dotted leader from the heading to its page.
        p.setPen(QPen(QColor(0x80, 0x80, 0x80), Mm(0.25), Qt::DotLine));
        p.drawLine(QPointF(used.right() + Mm(2), row.center().y() + Mm(1)),
                   QPointF(numberRect.left() - Mm(2), row.center().y() + Mm(1)));
        p.setPen(Qt::black);
        y += h;
    }
    p.restore();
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
    const TitleBlock title{ProjectName(request), QStringLiteral("壳体配筋图"),
                           QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))};
    const Status written =
        WriteReportPages(final, QStringLiteral("双曲线自然通风冷却塔计算书"), [&](PageWriter& w) {
            CoverPage(w, request, title);
            w.SetRunningHead(QStringLiteral("双曲线自然通风冷却塔 计算书　") + title.project);
            w.NewPage();
            ContentsPage(w);
            w.NewPage();
            const std::vector<Combination> combinations = UltimateEnvelope(request.basis, f);
            OverviewSection(w, request, QStringLiteral("1"));
            SummarySection(w, f);
            FieldsSection(w, request);
            BasisSection(w, request);
            DrawingSection(w, request);
            const std::optional<std::string> waiver =
                design::SeismicWaiverOf(request.basis, request.record, request.selections);
            // The earthquake reaches the model only when the solve computed its cases.
            const bool earthquake = std::any_of(f.shellForces.begin(), f.shellForces.end(), [](const ShellForce& s) {
                const CaseInfo* c = FindCase(s.loadCase);
                return c && c->kind == CaseKind::Seismic;
            });
            ModelSection(w, request, f, deck, earthquake);
            ForcesSection(w, f, deck, combinations);
            ReinforcementSection(w, f, title);
            RingBeamSection(w, f);
            ColumnsSection(w, f);
            FoundationSection(w, f);
            SeismicSection(w, f, request.basis, waiver, QStringLiteral("11"));
            ConclusionSection(w, f, design::SeismicInputOf(request.basis) ? QStringLiteral("12") : QStringLiteral("11"));
            // The appendix: the tables that run for pages, and the names the files use. Its pages
            // say so in their running head.
            w.SetRunningHead(QStringLiteral("双曲线自然通风冷却塔 计算书　附录"));
            w.NewPage();
            FieldKeysAppendix(w);
            BasisKeysAppendix(w, request);
            CaseKeysAppendix(w);
            MemberAppendices(w, f);
        });
    if (!written) return written.failure();
    return final;
}

std::vector<std::unique_ptr<QChart>> HeightCharts(const ResultFiles& files, const design::DesignBasis& basis) {
    const std::vector<Combination> combinations = UltimateEnvelope(basis, files);
    const double windMid = files.AssessNumber(assess::kWindMidDirection).value_or(0);
    std::vector<std::unique_ptr<QChart>> charts;
    for (ShellQuantity q : kShellQuantities)
        for (Meridian m : {Meridian::Windward, Meridian::Leeward})
            charts.emplace_back(ShellForceChart(files, q, m, windMid, combinations));
    charts.emplace_back(ReinforcementChart(files, "meridional"));
    charts.emplace_back(ReinforcementChart(files, "hoop"));
    return charts;
}

}  // namespace corvex::report
