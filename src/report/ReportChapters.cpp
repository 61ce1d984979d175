// The report's chapters on the project and the model: 工程概况 and 计算模型说明.
#include "report/ReportChapters.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>

#include "design/Combinations.h"
#include "design/RunDesign.h"
#include "design/Seismic.h"
#include "report/PageLayout.h"
#include "report/ReportText.h"

namespace corvex::report {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }


// A modulus given in Pa, in N/mm² as the codes print it.
QString NPerMm2(double pascal) { return PlainText(std::round(pascal / 1e6 * 1e6) / 1e6); }

// The basis row's value as the basis table prints it (a choice by its name), or a dash.
QString BasisText(const design::DesignBasis& basis, const char* key) {
    const design::BasisRow* row = basis.Find(key);
    return row ? Q(design::BasisValueText(*row)) : QStringLiteral("—");
}

}  // namespace

void OverviewSection(PageWriter& w, const ReportRequest& r, const QString& number) {
    const DesignRecord& d = r.record;
    const ListSelections& s = r.selections;
    w.Heading(number + QStringLiteral(" 工程概况"));
    const int pairs = int(std::lround(d.m_ColumnPairs));
    w.Paragraph(QStringLiteral("本塔为钢筋混凝土双曲线自然通风冷却塔，淋水面积 %1 m²。塔筒为双曲线旋转薄壳，"
                               "底部设下环梁，由 %2 对（%3 根）斜支柱支承于钢筋混凝土环形基础上，"
                               "环形基础置于天然地基上。主要尺寸、材料、场地与地基条件如下表"
                               "（尺寸为设计参数表的取值，地基承载力、抗震设防与结构重要性系数为设计依据表的取值）。")
                    .arg(Q(s.sprayArea))
                    .arg(pairs)
                    .arg(2 * pairs));
    const double intensity = r.basis.Value("seismic_intensity");
    std::vector<QStringList> rows{
        {QStringLiteral("塔体"), QStringLiteral("淋水面积"), Q(s.sprayArea), QStringLiteral("m²")},
        {QStringLiteral("塔体"), QStringLiteral("冷却塔总高"), PlainText(d.m_TowerHeight), QStringLiteral("m")},
        {QStringLiteral("塔体"), QStringLiteral("底部直径"), PlainText(d.m_BottomDiameter), QStringLiteral("m")},
        {QStringLiteral("塔体"), QStringLiteral("喉部直径"), PlainText(d.m_ThroatDiameter), QStringLiteral("m")},
        {QStringLiteral("塔体"), QStringLiteral("喉部深度"), PlainText(d.m_ThroatDepth), QStringLiteral("m")},
        {QStringLiteral("塔体"), QStringLiteral("进风口高度"), PlainText(d.m_InletHeight), QStringLiteral("m")},
        {QStringLiteral("塔体"), QStringLiteral("壳体厚度：最小 / 最大 / 塔顶"),
         QStringLiteral("%1 / %2 / %3").arg(PlainText(d.m_MinThickness), PlainText(d.m_MaxThickness), PlainText(d.m_TopThickness)),
         QStringLiteral("m")},
        {QStringLiteral("塔体"), QStringLiteral("下环梁宽度 × 高度"),
         QStringLiteral("%1 × %2").arg(PlainText(d.m_RingBeamWidth), PlainText(d.m_RingBeamHeight)), QStringLiteral("m")},
        {QStringLiteral("塔体"), QStringLiteral("斜支柱对数 / 支柱直径"),
         QStringLiteral("%1 / %2").arg(pairs).arg(PlainText(d.m_ColumnDiameter)), QStringLiteral("对 / m")},
        {QStringLiteral("塔体"), QStringLiteral("环基宽度 × 厚度"),
         QStringLiteral("%1 × %2").arg(PlainText(d.m_FootingWidth), PlainText(d.m_FootingThickness)), QStringLiteral("m")},
        {QStringLiteral("塔体"), QStringLiteral("环基顶标高"), PlainText(d.m_FootingTopLevel), QStringLiteral("m")},
        {QStringLiteral("材料"), QStringLiteral("壳体混凝土（含下环梁）"),
         QStringLiteral("%1，E = %2").arg(Q(s.shellGrade), NPerMm2(d.m_ShellConcreteE)), QStringLiteral("N/mm²")},
        {QStringLiteral("材料"), QStringLiteral("斜支柱混凝土"),
         QStringLiteral("%1，E = %2").arg(Q(s.columnGrade), NPerMm2(d.m_ColumnConcreteE)), QStringLiteral("N/mm²")},
        {QStringLiteral("材料"), QStringLiteral("环形基础混凝土"),
         QStringLiteral("%1，E = %2").arg(Q(s.footingGrade), NPerMm2(d.m_FootingConcreteE)), QStringLiteral("N/mm²")},
        {QStringLiteral("材料"), QStringLiteral("钢筋：壳体 / 斜支柱 / 环基"),
         QStringLiteral("%1 / %2 / %3").arg(Q(s.shellSteel), Q(s.columnSteel), Q(s.footingSteel)), QString()},
        {QStringLiteral("场地"), QStringLiteral("地面粗糙度类别"), Q(s.terrain), QString()},
        {QStringLiteral("场地"), QStringLiteral("基本风压 w0"), PlainText(d.m_WindPressure), QStringLiteral("kN/m²")},
        {QStringLiteral("场地"), QStringLiteral("30 年一遇极端最低气温"), PlainText(d.m_MinTemperature), QStringLiteral("°C")},
        {QStringLiteral("场地"), QStringLiteral("日照 0° 处壁面温差"), PlainText(d.m_WallTempDiff), QStringLiteral("°C")},
        {QStringLiteral("场地"), QStringLiteral("淋水装置底部 / 顶部高度"),
         QStringLiteral("%1 / %2").arg(PlainText(d.m_FillBottomHeight), PlainText(d.m_FillTopHeight)), QStringLiteral("m")},
        {QStringLiteral("抗震"), QStringLiteral("抗震设防烈度"),
         intensity > 0 ? BasisText(r.basis, "seismic_intensity") + QStringLiteral(" 度")
                       : QStringLiteral("不作抗震设计"),
         intensity > 0 ? QStringLiteral("设计基本地震加速度 %1 g").arg(PlainText(intensity)) : QString()},
    };
    if (intensity > 0) {
        rows.push_back({QStringLiteral("抗震"), QStringLiteral("设计地震分组"),
                        QStringLiteral("第 %1 组").arg(BasisText(r.basis, "seismic_group")), QString()});
        rows.push_back({QStringLiteral("抗震"), QStringLiteral("场地类别"),
                        BasisText(r.basis, "site_class") + QStringLiteral(" 类"), QString()});
    }
    rows.push_back({QStringLiteral("地基"), QStringLiteral("地基承载力特征值 fa"),
                    PlainText(r.basis.Value("soil_allowable_pressure")), QStringLiteral("kPa")});
    rows.push_back({QStringLiteral("地基"), QStringLiteral("地基土竖向 / 水平弹性模量"),
                    QStringLiteral("%1 / %2").arg(NPerMm2(d.m_SoilModulusV), NPerMm2(d.m_SoilModulusH)),
                    QStringLiteral("N/mm²")});
    rows.push_back({QStringLiteral("安全等级"), QStringLiteral("结构重要性系数 γ0"),
                    PlainText(r.basis.Value("importance_factor")), QString()});
    w.Table({{"类别", 1.3}, {"项目", 4.5}, {"数值", 3.5}, {"单位", 2.5}}, rows, {}, 8.5);
}

SpringSummary SoilSprings(const DeckModel& model, int dof) {
    SpringSummary s;
    s.least = std::numeric_limits<double>::infinity();
    s.largest = -s.least;
    double total = 0;
    for (const auto& [id, k] : model.springStiffness) {
        const auto d = model.springDof.find(id);
        if (d == model.springDof.end() || d->second != dof) continue;
        ++s.count;
        total += k;
        s.least = std::min(s.least, k);
        s.largest = std::max(s.largest, k);
    }
    // The ring's length: each foundation element's span between its two farthest nodes.
    double length = 0;
    for (int id : model.elementSet("FOUNDATION")) {
        const DeckElement* e = model.element(id);
        if (!e) continue;
        double span = 0;
        for (int a : e->nodes)
            for (int b : e->nodes) span = std::max(span, Distance(model.node(a), model.node(b)));
        length += span;
    }
    if (s.count == 0) s.least = s.largest = 0;
    s.lineStiffness = length > 0 ? total / length : 0;
    return s;
}

namespace {

// An element type of the deck as the report names it.
QString ElementName(const std::string& type) {
    if (type == "S8R") return QStringLiteral("八节点减缩积分壳单元 S8R");
    if (type == "B32R") return QStringLiteral("三节点减缩积分梁单元 B32R");
    if (type == "SPRING2") return QStringLiteral("两节点线性弹簧单元 SPRING2");
    return Q(type);
}

// The element types of a set and how many elements it has.
std::pair<QString, int> SetElements(const DeckModel& model, const char* set) {
    std::set<std::string> types;
    int count = 0;
    for (int id : model.elementSet(set))
        if (const DeckElement* e = model.element(id)) {
            types.insert(e->type);
            ++count;
        }
    QStringList names;
    for (const std::string& t : types) names << ElementName(t);
    return {names.join(QStringLiteral("、")), count};
}

}  // namespace

void ModelDescription(PageWriter& w, const ReportRequest& r, const std::optional<DeckModel>& model, bool seismic,
                      const QString& number) {
    const DesignRecord& d = r.record;
    w.Heading(number + QStringLiteral(" 计算模型说明"), 2);
    w.Paragraph(QStringLiteral("整体坐标：z 轴竖直向上，x 轴指向正对一对斜支柱的迎风子午线（θ = 0°），"
                               "环向角度 θ 自 +x 轴量起。单位：N、m、kg、s（报告中的内力换算为 kN、kN·m）。"
                               "全部构件为线弹性，按小变形计算，各工况分别求解，再按荷载组合叠加。"));
    if (!model) {
        w.Paragraph(QStringLiteral("（输出文件夹中的模型文件无法读取，下表的单元数量从缺。）"));
    }
    auto elements = [&](const char* set) {
        return model ? SetElements(*model, set) : std::pair<QString, int>{QString(), 0};
    };
    auto count = [&](const std::pair<QString, int>& e) { return model ? QString::number(e.second) : QStringLiteral("—"); };
    const auto shell = elements("SHELL"), ring = elements("RINGBEAM"), columns = elements("COLUMNS"),
               footing = elements("FOUNDATION"), pedestals = elements("PEDESTALS");
    const int pairs = int(std::lround(d.m_ColumnPairs));
    const int perColumn = pairs > 0 ? columns.second / (2 * pairs) : 0;
    double ringThickness = d.m_RingBeamWidth;
    if (model)
        for (int id : model->elementSet("RINGBEAM"))
            if (const auto t = model->sectionThickness.find(id); t != model->sectionThickness.end()) {
                ringThickness = t->second;
                break;
            }
    const double poisson = model && model->poisson.count("SHELLCONCRETE") ? model->poisson.at("SHELLCONCRETE")
                                                                          : r.basis.Value("concrete_poisson");
    std::vector<QStringList> rows{
        {QStringLiteral("壳体"), shell.first, count(shell),
         QStringLiteral("壁厚按节点厚度沿子午线变化（%1～%2 m）；E = %3 N/mm²，ν = %4")
             .arg(PlainText(d.m_MinThickness), PlainText(d.m_MaxThickness), NPerMm2(d.m_ShellConcreteE), PlainText(poisson))},
        {QStringLiteral("下环梁"), ring.first, count(ring),
         QStringLiteral("壳体最下一行单元，行高为下环梁高度 %1 m，均匀厚度 %2 m（下环梁宽度），"
                        "即 b × h 矩形截面；材料同壳体")
             .arg(PlainText(d.m_RingBeamHeight), PlainText(ringThickness))},
        {QStringLiteral("斜支柱"), columns.first, count(columns),
         QStringLiteral("圆形截面，直径 %1 m；%2 根柱，每根 %3 个单元；E = %4 N/mm²")
             .arg(PlainText(d.m_ColumnDiameter))
             .arg(2 * pairs)
             .arg(model ? QString::number(perColumn) : QStringLiteral("—"))
             .arg(NPerMm2(d.m_ColumnConcreteE))},
        {QStringLiteral("环形基础"), footing.first, count(footing),
         QStringLiteral("矩形截面，宽 %1 m（径向）× 高 %2 m，单元节点在环基中面的圆上；E = %3 N/mm²")
             .arg(PlainText(d.m_FootingWidth), PlainText(d.m_FootingThickness), NPerMm2(d.m_FootingConcreteE))},
        {QStringLiteral("柱墩连接"), pedestals.first, count(pedestals),
         QStringLiteral("每根斜支柱底端一个：自柱底节点（支柱对的交点）至其下方的环基节点，"
                        "方形截面，边长为环基宽度；只传力，不计自重与质量")},
    };
    if (model)
        for (int dof = 1; dof <= 3; ++dof) {
            const SpringSummary springs = SoilSprings(*model, dof);
            rows.push_back({QStringLiteral("土弹簧（%1 向）").arg(QStringLiteral("xyz")[dof - 1]),
                            ElementName("SPRING2"), QString::number(springs.count),
                            QStringLiteral("节点弹簧 %1～%2 kN/m，沿环线刚度 %3 kN/m²")
                                .arg(FixedText(springs.least / 1e3, 0), FixedText(springs.largest / 1e3, 0),
                                     FixedText(springs.lineStiffness / 1e3, 0))});
        }
    w.Table({{"构件", 1.6}, {"单元", 3.2}, {"单元数", 1.2, Qt::AlignRight}, {"截面与材料", 7}}, rows, {}, 8);

    w.Paragraph(QStringLiteral("构件的连接：斜支柱顶端与下环梁共用节点，刚接；斜支柱底端与柱墩顶端节点位于同一点，"
                               "以三个平动位移相等的约束方程相连（铰接%1），柱墩将柱底与其下方环基节点之间的偏心"
                               "所产生的力偶传给环形基础。")
                    .arg(model ? QStringLiteral("，共 %1 个方程").arg(model->equations) : QString()));
    w.Paragraph(QStringLiteral("地基土弹簧：每个环基节点在整体 x、y、z 三个方向各设一个线性弹簧，弹簧另一端为同一位置的"
                               "地面节点。弹簧沿环的线刚度按 Vesić 弹性地基梁的地基反力系数 "
                               "k = 0.65·(Es·B⁴/(Ef·I))^(1/12)·Es/(1 − νs²) 计算：B 为环基宽度 %1 m，Ef 为环基混凝土"
                               "弹性模量 %2 N/mm²；竖向弹簧取地基土竖向弹性模量 Es = %3 N/mm² 与 I = B·h³/12，"
                               "水平弹簧（径向与环向相同）取水平弹性模量 %4 N/mm² 与 I = h·B³/12（h 为环基厚度 %5 m）；"
                               "土的泊松比 νs 取 0.3（假定：数据文件中没有土的泊松比）。每个节点的弹簧刚度为线刚度乘以"
                               "该节点分担的环长（二次单元两端与中点分别分担单元长度的 1/6、1/6 与 2/3），"
                               "上表的沿环线刚度为全部节点弹簧之和除以环长。")
                    .arg(PlainText(d.m_FootingWidth), NPerMm2(d.m_FootingConcreteE), NPerMm2(d.m_SoilModulusV),
                         NPerMm2(d.m_SoilModulusH), PlainText(d.m_FootingThickness)));
    QString held = QStringLiteral("边界条件：土弹簧的地面节点三个方向的位移全部固定，结构本身不另设约束。");
    if (model) {
        const bool groundOnly = std::all_of(model->boundaries.begin(), model->boundaries.end(),
                                            [](const DeckModel::Held& h) {
                                                return h.target == "GROUND" && h.first == 1 && h.last == 3;
                                            });
        if (!groundOnly || model->boundaries.empty())
            held = QStringLiteral("边界条件：模型文件中的约束与通常的布置（仅地面节点三向固定）不同，请核对模型文件。");
        else
            held = QStringLiteral("边界条件：土弹簧的 %1 个地面节点三个方向的位移全部固定，结构本身不另设约束。")
                       .arg(model->nodeSet("GROUND").size());
    }
    w.Paragraph(held);
    const double density = model && model->density.count("SHELLCONCRETE") ? model->density.at("SHELLCONCRETE") : 2500;
    QString loads = QStringLiteral(
        "荷载的施加：自重为重力加速度 9.81 m/s² 作用于壳体、下环梁、斜支柱与环形基础（钢筋混凝土密度 %1 kg/m³，"
        "柱墩不计）。风荷载按每个壳体单元中面的高度与环向角度求净风压 w = β·C·μz·Cp(θ)·w0 − β·μz·(−0.5)·w0"
        "（内表面吸力不乘干扰系数 C），按单元形函数积分为壳体中面节点上沿法向的集中力，"
        "分正对支柱对与两支柱对之间两个风向。温度作用为沿壁厚线性分布的内外表面温差，壳体中面保持无应力温度"
        "（不计整体升降温），下环梁最下一圈节点不加温度：冬季温度作用于淋水装置顶部以上的壳体，"
        "温差由塔内空气与 30 年一遇极端最低气温之间的稳态传热求得，内表面较暖；"
        "日照温度在向阳的半侧壳体上按 ΔT0·cos(θ − θs) 分布，外表面较暖。"
        "线性屈曲分析的荷载为自重与风荷载（正对支柱对）之和，屈曲系数同时乘于两者。")
                        .arg(PlainText(density));
    if (seismic)
        loads += QStringLiteral("地震作用按设计反应谱作用于自振频率分析所得的各阶振型，各振型的作用效应按 CQC 组合，"
                                "未计算的高阶振型以单位加速度的静力分析作剩余质量修正。");
    w.Paragraph(loads);
}

void CombinationsSection(PageWriter& w, const ReportRequest& r, const ResultFiles& f, const QString& number) {
    const design::DesignBasis& basis = r.basis;
    w.Heading(number + QStringLiteral(" 荷载组合"), 2);
    const PerLoadCase<bool> has = SolvedCases(f.shellForces);
    bool horizontal = false, vertical = false;
    for (const ShellForce& s : f.shellForces) {
        horizontal = horizontal || s.loadCase == Info(SeismicCase::Horizontal).key;
        vertical = vertical || s.loadCase == Info(SeismicCase::Vertical).key;
    }
    struct Group {
        QString kind, use;
        std::vector<design::Combination> list;
    };
    std::vector<Group> groups{
        {QStringLiteral("承载能力极限状态基本组合"),
         QStringLiteral("壳体、下环梁、斜支柱与环形基础的配筋与承载力（受弯、受压、受剪、受扭、稳定、冲切、局部受压），"
                        "作用效应乘结构重要性系数 γ0 = %1；壳体内力的包络")
             .arg(PlainText(basis.Value("importance_factor"))),
         design::UltimateCombinations(basis, has)},
        {QStringLiteral("标准组合（各分项系数取 1）"),
         QStringLiteral("裂缝宽度（壳体、下环梁、斜支柱、环形基础）；地基土压力（有风组合边缘压力另按 %1 fa）；"
                        "壳体局部稳定（有风组合）")
             .arg(PlainText(basis.Value("soil_edge_factor"))),
         design::CharacteristicCombinations(basis, has)},
    };
    const std::optional<design::SeismicInput> seismic = design::SeismicInputOf(basis);
    const bool earthquake = seismic && horizontal && (!seismic->vertical || vertical);
    if (earthquake) {
        groups.push_back({QStringLiteral("地震作用基本组合"),
                          QStringLiteral("抗震验算：各构件的配筋与承载力（作用效应乘承载力抗震调整系数 γRE，不乘 γ0）"
                                         "与抗震构造（斜支柱轴压比等）"),
                          design::SeismicCombinations(basis, has, seismic->vertical)});
        groups.push_back({QStringLiteral("地震作用标准组合"), QStringLiteral("地基抗震承载力（faE = ζa·fa）"),
                          design::SeismicCharacteristicCombinations(basis, has, seismic->vertical)});
    }
    w.Paragraph(QStringLiteral("下表列出设计所用的全部组合及其用途。组合名中 G 为自重，W、Wm 为两个风向的风荷载，"
                               "Tw、Ts 为冬季与日照温度作用%1；“±”表示地震作用效应取正负两个方向。"
                               "一个组合至多含一个风向的风荷载与一种温度作用（冬季或日照）。"
                               "本设计未使用准永久组合：裂缝宽度按标准组合计算。")
                    .arg(earthquake ? QStringLiteral("，Eh、Ev 为水平与竖向地震作用") : QString()));
    if (seismic && !earthquake) {
        const std::optional<std::string> waiver = design::SeismicWaiverOf(basis, r.record, r.selections);
        w.Paragraph(waiver ? QStringLiteral("未列地震作用组合：%1。").arg(Q(*waiver))
                           : QStringLiteral("求解结果中没有地震作用工况，未列地震作用组合。"));
    }
    std::vector<QStringList> rows;
    for (const Group& g : groups) {
        QStringList names;
        for (const design::Combination& c : g.list) names << Q(c.name);
        rows.push_back({g.kind, QString::number(g.list.size()), names.join(QStringLiteral("；")), g.use});
    }
    w.Table({{"组合类别", 2.2}, {"个数", 0.8, Qt::AlignRight}, {"组合", 6}, {"用于", 4.2}}, rows, {}, 7.5);
}

QString CheckAdvice(const std::string& check) {
    const QString name = Q(check);
    // The check's own advice: the part of its name after "：" or "，" that tells what to do.
    static const QRegularExpression own(QStringLiteral("[：，]((?:请|应)[^）]*)"));
    if (const QRegularExpressionMatch m = own.match(name); m.hasMatch()) return m.captured(1) + QStringLiteral("。");
    static const std::pair<const char*, const char*> remedies[] = {
        {"斜支柱轴心受压稳定", "加大支柱直径或提高斜支柱混凝土强度等级（稳定承载力 0.9φ(fc·A + fy′·As′) 随截面与 fc 增大）。"},
        {"抗震构造：斜支柱轴压比", "加大支柱直径或提高斜支柱混凝土强度等级（轴压比 N/(fc·A)）。"},
        {"线性屈曲特征值", "屈曲部位为斜支柱时加大支柱直径，为壳体时加厚壳体。"},
        {"环基有风组合最大", "加大环基宽度，或经地基处理提高地基承载力特征值。"},
        {"环基无风组合", "加大环基宽度，或经地基处理提高地基承载力特征值。"},
        {"环基平均地基压力", "加大环基宽度，或经地基处理提高地基承载力特征值。"},
        {"环基最大（边缘）地基压力", "加大环基宽度，或经地基处理提高地基承载力特征值。"},
        {"壳体及下环梁最大裂缝宽度", "在需配钢筋面积以上加配钢筋，或改用较小直径、较密间距的钢筋。"},
        {"斜支柱最大裂缝宽度", "加配斜支柱纵筋或加大支柱直径。"},
        {"环基最大裂缝宽度", "加配环基钢筋，或改用较小直径、较密间距的钢筋。"},
        {"斜支柱纵筋", "加大支柱直径或提高斜支柱混凝土强度等级。"},
        {"环基受弯配筋", "加大环基厚度或宽度。"},
        {"壳体配筋", "加厚壳体或提高壳体混凝土强度等级。"},
        {"下环梁配筋", "加大下环梁宽度或高度。"},
        {"下环梁箍筋", "加大下环梁宽度或高度。"},
        {"下环梁受扭纵筋", "加大下环梁宽度或高度。"},
    };
    for (const auto& [prefix, text] : remedies)
        if (name.startsWith(QString::fromUtf8(prefix))) return QString::fromUtf8(text);
    return {};
}

void ConclusionSection(PageWriter& w, const ResultFiles& f, const QString& number) {
    w.NewPage();
    w.Heading(number + QStringLiteral(" 结论与建议"));
    std::vector<const CheckLine*> failed, passed;
    for (const CheckLine& c : f.checks) (c.passes ? passed : failed).push_back(&c);
    std::map<std::string, std::pair<long, long>> members;  // member -> lines, failed lines
    for (const DesignLine& d : f.design) {
        auto& [lines, bad] = members[d.member];
        ++lines;
        bad += !d.passes;
    }
    long badLines = 0;
    for (const auto& [member, count] : members) badLines += count.second;
    if (f.checks.empty())
        w.Paragraph(QStringLiteral("结论：没有验算结果，本计算书不能作为设计依据。"), 10.5);
    else if (failed.empty() && badLines == 0)
        w.Paragraph(QStringLiteral("结论：全部 %1 项验算通过，构件配筋表各行均满足要求。本设计在本计算书所列的荷载、组合与"
                                   "设计依据下满足要求。")
                        .arg(f.checks.size()),
                    10.5);
    else
        w.Paragraph(QStringLiteral("结论：%1 项验算中有 %2 项不通过%3，本设计尚不满足要求，应按下表的建议修改后重新计算，"
                                   "全部通过之前不得据此施工。")
                        .arg(f.checks.size())
                        .arg(failed.size())
                        .arg(badLines > 0 ? QStringLiteral("，构件配筋表中有 %1 行不满足要求").arg(badLines) : QString()),
                    10.5);
    if (!failed.empty()) {
        w.Heading(number + QStringLiteral(".1 不通过的验算与修改建议"), 2);
        std::vector<QStringList> rows;
        for (const CheckLine* c : failed) {
            const QString limit = std::isfinite(c->limit) ? LimitText(*c) : QStringLiteral("—");
            const QString value = std::isfinite(c->value) ? PlainText(c->value) : QStringLiteral("未能验算");
            QString advice = CheckAdvice(c->check);
            if (advice.isEmpty())
                advice = std::isfinite(c->value) ? QStringLiteral("按该项验算的内容调整设计参数后重新计算。")
                                                 : QStringLiteral("该项未能验算（原因见验算项目），补齐后重新计算。");
            const QString unit = c->unit == "-" || c->unit.empty() ? QString() : QStringLiteral(" ") + Q(c->unit);
            rows.push_back({Q(c->check), value + unit, limit + unit, advice});
        }
        w.Table({{"验算项目", 5}, {"计算值", 1.6, Qt::AlignRight}, {"限值", 1.6, Qt::AlignRight}, {"修改建议", 5}}, rows,
                std::vector<bool>(rows.size(), true), 8);
    }
    if (badLines > 0) {
        static const std::map<std::string, QString> names{{"shell", QStringLiteral("壳体")},
                                                          {"ringbeam", QStringLiteral("下环梁")},
                                                          {"column", QStringLiteral("斜支柱")},
                                                          {"foundation", QStringLiteral("环形基础")}};
        QStringList parts;
        for (const auto& [member, count] : members)
            if (count.second > 0) {
                const auto n = names.find(member);
                parts << QStringLiteral("%1 %2 行").arg(n == names.end() ? Q(member) : n->second).arg(count.second);
            }
        w.Paragraph(QStringLiteral("构件配筋表中不满足要求的行：%1（各行见第 8～10 章与附录 D、E）。")
                        .arg(parts.join(QStringLiteral("、"))));
    }
    if (!passed.empty()) {
        w.Heading(number + (failed.empty() ? QStringLiteral(".1") : QStringLiteral(".2")) + QStringLiteral(" 通过的验算"), 2);
        QStringList names;
        for (const CheckLine* c : passed) names << Q(c->check);
        w.Paragraph(QStringLiteral("下列 %1 项验算通过（计算值、限值与利用率见第 2 章）：%2。")
                        .arg(passed.size())
                        .arg(names.join(QStringLiteral("；"))),
                    9);
    }
}

}  // namespace corvex::report
