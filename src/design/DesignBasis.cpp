// The built-in design basis and its override file.
#include "design/DesignBasis.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

#include "base/Text.h"
#include "platform/TextFile.h"
#include "record/ChoiceTables.h"

namespace corvex::design {

namespace {

// A design-basis file is a few kB; anything beyond this is not one (the project file's bound).
constexpr std::uintmax_t kMaxBasisBytes = 1 << 20;
constexpr const char* kFromFile = "设计依据文件";

// A row whose value the user gave (a design-basis file or the project), which a load code's
// factors do not replace.
bool GivenByUser(const BasisRow& row) { return row.source == kFromFile || row.source == kFromProject; }

// The concrete code's values. Its section 4.1 (strengths, moduli, Poisson's ratio) was read in a
// public copy that gives the clauses' text and tables as text; where a table's cell could not be
// made out there, the row stays "assumed" and says what it was checked against instead.
constexpr const char* kConcreteCode = "assumed（GB 50010-2010 常用值；该规范公开文本中相应条文或表格此处未能读到）";
constexpr const char* kFcCode =
    "GB 50010-2010 第 4.1.4 条表 4.1.4-1（公开文本）：混凝土轴心抗压强度设计值 fc，C25～C50 为 11.9、14.3、16.7、"
    "19.1、21.1、23.1 N/mm²";
constexpr const char* kFtCode =
    "GB 50010-2010 第 4.1.4 条表 4.1.4-2（公开文本）：混凝土轴心抗拉强度设计值 ft，C25～C50 为 1.27、1.43、1.57、"
    "1.71、1.80、1.89 N/mm²";
constexpr const char* kFtkCode =
    "GB 50010-2010 第 4.1.3 条表 4.1.3-2（公开文本）：混凝土轴心抗拉强度标准值 ftk，C25～C50 为 1.78、2.01、2.20、"
    "2.39、2.51、2.64 N/mm²";
// Table 4.1.5's cells of C45 and up could be read; those of C25 to C40 could not.
constexpr const char* kEcRead =
    "GB 50010-2010 第 4.1.5 条表 4.1.5（公开文本）：混凝土弹性模量 Ec（×10⁴ N/mm²），C45 为 3.35、C50 为 3.45";
constexpr const char* kEcCode =
    "assumed（GB 50010-2010 第 4.1.5 条表 4.1.5 混凝土弹性模量；所读公开文本中该表 C25～C40 的数字不可辨（同表 C45 3.35、"
    "C50 3.45 读到）。C25 2.80、C30 3.00 经公开转述核对，C35 3.15、C40 3.25 未核对）";
constexpr const char* kPoissonRead = "GB 50010-2010 第 4.1.5 条（公开文本）：混凝土泊松比 νc 可按 0.2 采用";
// The columns' least ratio of all longitudinal bars: table 8.5.1 not read; its commentary was.
constexpr const char* kColumnMinRatio =
    "assumed（GB 50010-2010 表 8.5.1 受压构件全部纵向钢筋最小配筋百分率，该表未能读到；其条文说明（公开文本）第 8.5.1 条："
    "对不同强度的钢筋分别给出受压构件全部钢筋的最小配筋率 0.50、0.55 和 0.60 三档，C60 以上上调 0.1；"
    "按钢筋强度由高至低对应，HRB400 取 0.55、HPB300 取 0.60，对应关系在表中未能核对）";
constexpr const char* kFyCode =
    "assumed（GB 50010-2010 普通钢筋抗拉强度设计值；规范表格未能读到。经公开转述的条文说明核对：由屈服强度标准值除以"
    "材料分项系数 1.10 所得，HPB300 为 300/1.10 取 270，HRB400 为 400/1.10 取 360）";
constexpr const char* kEsHrbCode =
    "assumed（GB 50010-2010 钢筋弹性模量；规范表格未能读到。与 GB 50010-2002 同值（HRB400 为 2.00×10⁵，公开转载的旧版表格））";
constexpr const char* kEsHpbCode = "assumed（GB 50010-2010 钢筋弹性模量常用值；规范表格未能读到，HPB300 的值未能核对）";

// The general code's combination factors (GB 55001-2021 with GB 50068-2018, in force since 2022),
// and the set of the earlier load code GB 50009-2012, kept as a named basis one can choose.
constexpr const char* kCurrentCode =
    "assumed（GB 55001-2021、GB 50068-2018 常用值；两规范公开文本中的作用分项系数表此处未能读到）";
constexpr const char* kTemperatureCombination =
    "assumed（温度作用组合值系数常用值 0.6；GB 50009-2012 与 GB 55001-2021 的相应条文此处未能读到）";
// The earlier set's partial factors, read in the unified standard the load code follows.
constexpr const char* kLegacyFactorsRead =
    "GB 50153-2008 第 4.3.1 条（公开文本）：永久荷载效应不利时，由可变荷载效应控制的组合取 1.20，由永久荷载效应控制的"
    "组合取 1.35，有利时不应大于 1.00；可变荷载一般取 1.40；温度作用取 1.40（GB 50009-2012 的相应条文此处未能读到）";
constexpr const char* kPermanentDominatedDropped =
    "GB 50068-2018 前言（公开文本）第 2 项修订内容：对作用的基本组合，取消了原标准当永久荷载效应为主时起控制作用的"
    "组合式；故为 0，不用此组合";
constexpr const char* kWindCombinationRead =
    "GB 50009-2012 第 8.1.4 条（公开文本）：风荷载的组合值系数、频遇值系数和准永久值系数可分别取 0.6、0.4 和 0.0";
constexpr const char* kWindCombinationCurrent =
    "GB 50009-2012 第 8.1.4 条（公开文本）：风荷载的组合值系数可取 0.6（GB 55001-2021 的相应条文此处未能读到）";
constexpr const char* kImportance =
    "assumed（GB 50068-2018 结构重要性系数：安全等级二级 1.0、一级 1.1；该标准条文此处未能读到，同值见于公开转载的 "
    "JGJ 3-2010 第 3.8.1 条：一级不应小于 1.1、二级不应小于 1.0）";

struct LoadFactor {
    const char* key;
    const char* name;
    double current, legacy;  // GB 55001-2021, GB 50009-2012
    ValueRange range;        // what a code could ask
    bool positive = true;
    // Where the two values were read (or "assumed" and why): the clause of the code, or of the
    // standard that gives the same value where the named code could not be read.
    const char* currentSource = nullptr;
    const char* legacySource = nullptr;
    const char* symbol = "";  // as the report names the factor: "γG"
    bool seismic = false;     // a factor of the seismic combination (GB 55002-2021, GB 50011-2010)
};
// GB 55002-2021 is a mandatory code: where the cooling-tower clause of GB 50191-2012 (12.2.7, a
// recommended code) sets lower factors (γG 1.2, γEh 1.3, wind 0.2 × 1.4), the mandatory one holds.
// Its seismic combination clause could not be read on a public copy here; GB 50191-2012's was.
constexpr const char* kCurrentSeismicCode =
    "assumed（GB 55002-2021 地震组合的作用分项系数，常用值；该强制性规范的公开原文此处未能读到。"
    "GB 50191-2012 第 12.2.7 条的较低系数与之不一致处，以强制性规范为准）";
// The cooling tower's seismic combination as GB 50191-2012 writes it (no temperature term: ψt is
// 0 for a structure not kept at high temperature).
constexpr const char* kLegacySeismicGravity =
    "GB 50191-2012 第 5.4.1 条（公开文本）：重力荷载分项系数应采用 1.2，重力荷载效应对构件承载能力有利时不应大于 1.0；"
    "风荷载分项系数 1.4；温度作用组合值系数一般构筑物取 0（GB 50011-2010 第 5.4.1 条同取 1.2）";
constexpr const char* kLegacySeismicTable =
    "assumed（GB 50191-2012 第 5.4.1 条（公开文本）：γEh、γEv 应按表 5.4.1 采用，第 12.2.7 条取水平地震为主的一行；"
    "该表在公开文本中为图片，数值未能读到，取常用值）";
constexpr const char* kSeismicWindRead =
    "GB 50191-2012 第 5.4.1 条（公开文本）：风荷载组合值系数，高耸构筑物应采用 0.2；GB 50011-2010 第 5.4.1 条"
    "（公开文本）：风荷载起控制作用的建筑应采用 0.2（GB 55002-2021 的相应条文此处未能读到）";
constexpr LoadFactor kLoadFactors[] = {
    {"gamma_G", "永久作用（自重）分项系数（不利）", 1.3, 1.2, Between(0.5, 3), true, kCurrentCode, kLegacyFactorsRead,
     "γG"},
    {"gamma_G_favourable", "永久作用（自重）分项系数（有利）", 1.0, 1.0, Between(0.5, 3), true, kCurrentCode,
     kLegacyFactorsRead, "γG（有利）"},
    // GB 50009-2012's combination led by the permanent load, 1.35 G + ψc γQ Q; none (0) today.
    // 0 leaves the combination out; a factor below the favourable 1.0 would be a combination of the
    // variable actions with hardly any self-weight, which no code asks.
    {"gamma_G_permanent_dominated", "由永久荷载控制的组合的自重分项系数（0：不用此组合）", 0, 1.35, Between(1, 2),
     false, kPermanentDominatedDropped, kLegacyFactorsRead, "γG（永久荷载控制）"},
    {"gamma_W", "风荷载分项系数", 1.5, 1.4, Between(0.5, 3), true, kCurrentCode, kLegacyFactorsRead, "γW"},
    {"gamma_T", "温度作用分项系数", 1.5, 1.4, Between(0.5, 3), true, kCurrentCode, kLegacyFactorsRead, "γT"},
    {"psi_T", "温度作用组合值系数（风荷载为主导时）", 0.6, 0.6, Between(0, 1), true, kTemperatureCombination,
     kTemperatureCombination, "ψT"},
    {"psi_W", "风荷载组合值系数（温度作用为主导时）", 0.6, 0.6, Between(0, 1), true, kWindCombinationCurrent,
     kWindCombinationRead, "ψW"},
    // The seismic combination γG SGE + γEh SEhk + γEv SEvk + ψw γw Swk (γw the wind's factor above).
    {"gamma_G_seismic", "地震组合中重力荷载代表值的分项系数（不利）", 1.3, 1.2, Between(0.5, 3), true,
     kCurrentSeismicCode, kLegacySeismicGravity, "γG（地震组合）", true},
    {"gamma_Eh", "水平地震作用分项系数（水平地震为主）", 1.4, 1.3, Between(0.5, 3), true, kCurrentSeismicCode,
     kLegacySeismicTable, "γEh", true},
    {"gamma_Ev", "竖向地震作用分项系数（竖向地震为主）", 1.4, 1.3, Between(0.5, 3), true, kCurrentSeismicCode,
     kLegacySeismicTable, "γEv", true},
    {"gamma_E_accompanying", "同时计算水平与竖向地震时，非主导方向的地震作用分项系数", 0.5, 0.5, Between(0, 3), false,
     kCurrentSeismicCode, kLegacySeismicTable, "γE（非主导方向）", true},
    {"psi_W_seismic", "地震组合中风荷载组合值系数 ψw（风荷载起控制作用的高耸结构）", 0.2, 0.2, Between(0, 1), false,
     kSeismicWindRead, kSeismicWindRead, "ψw（地震组合）", true},
};

// The earthquake: the response spectrum of GB 50011-2010 (2016 edition) and its tables of the
// frequent earthquake's largest influence coefficient and the characteristic period. The tables
// are images on the public copies: each row says what it was checked against instead.
constexpr const char* kSeismicVerticalRatio =
    "assumed（GB 50011 第 5.3.1 条：竖向地震影响系数的最大值可取水平地震影响系数最大值的 65%；所读公开转载本的"
    "第 5.3.2、5.3.3 条为 2001 年版的措辞，即旧版同值，2010 年版原文未能读到。GB 50191 的同一取值经另一规范的条文说明转述）";
constexpr const char* kSeismicAlphaCode =
    "assumed（GB 50011-2010（2016 年版）表 5.1.4-1，多遇地震；公开文本中该表为图片未能读到。与 GB 50011-2001 表 5.1.4-1"
    "（公开英文译本）同值；2010 年版 6 度 0.04、7 度 0.08、7 度（0.15g）0.12、8 度（0.30g）0.24 经公开算例转述核对）";
constexpr const char* kSeismicTgCode =
    "assumed（GB 50011-2010（2016 年版）表 5.1.4-2；公开文本中该表为图片未能读到，第一组 II 类 0.35 s、III 类 0.45 s "
    "经公开算例转述核对；范围 0.1～1.2 s：表中 0.20～0.90 s 及场地研究的取值，且 5Tg 不超过反应谱的 6 s）";
constexpr const char* kSeismicReCode =
    "assumed（GB 50011-2010（2016 年版）第 5.4.2 条（公开文本）：S ≤ R/γRE，γRE 按表 5.4.2 采用；该表为图片未能读到，"
    "取常用值（轴压比小于 0.15 的柱 0.75 经公开转述核对））";
// The cooling-tower clauses combine the vertical with the horizontal effect at every intensity.
constexpr const char* kSeismicVerticalRule =
    "GB 50191-2012 第 12.2.5 条（公开文本）：塔筒的水平、竖向地震作用标准值效应各按振型 CQC 组合；"
    "第 12.2.7 条的基本组合同时含 γEh·SEhk 与 γEv·SEvk，未见烈度限制：故各烈度均计算竖向地震作用"
    "（auto 为 GB 50011-2010 对大跨度、长悬臂结构仅 8、9 度计算的规定，作为可选）";

struct Intensity {
    const char* text;
    double acceleration;  // the design ground acceleration, g
    double alphaMax;      // frequent earthquake
};
constexpr Intensity kIntensities[] = {{"6", 0.05, 0.04},        {"7", 0.10, 0.08},  {"7(0.15g)", 0.15, 0.12},
                                      {"8", 0.20, 0.16},        {"8(0.30g)", 0.30, 0.24}, {"9", 0.40, 0.32}};
constexpr const char* kSiteClasses[] = {"I0", "I1", "II", "III", "IV"};
// Characteristic period (s) by design earthquake group (rows) and site class (columns).
constexpr double kCharacteristicPeriods[3][5] = {
    {0.20, 0.25, 0.35, 0.45, 0.65}, {0.25, 0.30, 0.40, 0.55, 0.75}, {0.30, 0.35, 0.45, 0.65, 0.90}};

// The source of a steel's modulus: HRB400's was checked against the earlier edition, HPB300's not.
const char* EsSource(const SteelGrade& steel) {
    return std::string_view(steel.name) == "HRB400" ? kEsHrbCode : kEsHpbCode;
}
// The source of a concrete's modulus: C45's and C50's read at the clause, the others not.
const char* EcSource(const ConcreteGrade& grade) {
    const std::string_view name = grade.name;
    return name == "C45" || name == "C50" ? kEcRead : kEcCode;
}

// Why the remaining rows are "assumed": values of the site or the engineer's choices, detailing
// conventions of this program, and the cooling-tower code's own clauses, of which no public text
// could be found.
constexpr const char* kCodeChoice = "assumed（设计者选择的作用组合规范；默认为现行强制性规范 GB 55001-2021）";
constexpr const char* kStabilityCode =
    "assumed（冷却塔通风筒的稳定验算取值，通常按冷却塔设计规范采用；该规范的公开文本此处未能找到，系数与安全系数未能核对）";
constexpr const char* kColumnLength = "assumed（斜支柱计算长度的规范条文此处未能读到；取 1.0）";
constexpr const char* kDetailing = "assumed（本程序采用的构造取值，非规范限值；设计者可按工程改写）";
constexpr const char* kEngineersChoice = "assumed（构造做法，由设计者选择）";
constexpr const char* kSiteValue = "assumed（场地取值，应按勘察报告给出）";
constexpr const char* kSeismicSite =
    "assumed（场地取值，应按工程所在地的抗震设防烈度、设计地震分组与勘察报告的场地类别给出；默认 7 度、第 1 组、II 类）";
constexpr const char* kTowerDetailingUnread =
    "assumed（GB 50191-2012 第 12.3 节斜支柱的抗震构造：所读公开文本至第 12.3.6 条为止，其后条文未能读到）";

std::vector<BasisRow> Rows() {
    std::vector<BasisRow> rows;
    auto add = [&](const char* key, const char* name, double value, const char* unit, const char* source,
                   ValueRange range, bool positive = true) {
        // A value that must be above zero (strengths, factors, limits) has that in its range.
        rows.push_back({key, name, value, unit, source, positive ? AboveZero(range) : range, {}});
    };
    // What a code could ask: a safety factor between 1 and 20, a coefficient up to 10 (the partial
    // and combination factors' ranges are in their table).
    // A buckling coefficient below 0.1 is no shell's: the critical stress it gives would square to
    // nothing in the interaction formula.
    constexpr ValueRange kCoefficient = Between(0.1, 10);
    constexpr ValueRange kSafetyFactor = Between(1, 20);
    // The load code and its combination factors, the current code's (ApplyLoadCode sets another's).
    add("load_code", "作用组合所依规范（2021：GB 55001-2021 与 GB 50068-2018；2012：GB 50009-2012）", 2021,
        "年版", kCodeChoice, WholeBetween(2012, 2021));
    add("importance_factor", "结构重要性系数 γ0（1.0 或 1.1）", 1.0, "-", kImportance, Between(0.9, 1.1));
    for (const LoadFactor& f : kLoadFactors) {
        add(f.key, f.name, f.current, "-", f.currentSource, f.range, f.positive);
        rows.back().offAtZero = std::string_view(f.key) == "gamma_G_permanent_dominated";
    }
    // Materials per grade.
    for (const ConcreteGrade& g : kConcreteGradeTable) {
        const std::string k = g.name;
        rows.push_back({"fc_" + k, k + " 混凝土轴心抗压强度设计值 fc", g.fc, "N/mm²", kFcCode, Between(1, 100), {}});
        rows.push_back({"ft_" + k, k + " 混凝土轴心抗拉强度设计值 ft", g.ft, "N/mm²", kFtCode, Between(0.1, 10), {}});
        rows.push_back({"ftk_" + k, k + " 混凝土轴心抗拉强度标准值 ftk", g.ftk, "N/mm²", kFtkCode, Between(0.1, 10), {}});
        rows.push_back({"Ec_" + k, k + " 混凝土弹性模量 Ec", g.ec, "N/mm²", EcSource(g), Between(1e4, 1e5), {}});
    }
    for (const SteelGrade& s : kSteelTable) {
        const std::string k = s.name;
        rows.push_back({"fy_" + k, k + " 钢筋抗拉、抗压强度设计值 fy", s.fy, "N/mm²", kFyCode, Between(100, 1000), {}});
        rows.push_back({"Es_" + k, k + " 钢筋弹性模量 Es", s.es, "N/mm²", EsSource(s), Between(1e5, 3e5), {}});
    }
    add("alpha1", "等效矩形应力图系数 α1", 1.0, "-", kConcreteCode, Between(0.5, 1));
    add("beta1", "等效矩形应力图系数 β1", 0.8, "-", kConcreteCode, Between(0.5, 1));
    add("eps_cu", "混凝土极限压应变 εcu", 0.0033, "-",
        "assumed（GB 50010-2010 正截面承载力计算的基本假定：εcu = 0.0033 − (fcu,k − 50)×10⁻⁵，C50 及以下为 0.0033；"
        "原文未能读到，经公开教材转述核对）",
        Between(0.001, 0.01));
    add("concrete_poisson", "混凝土泊松比 ν", 0.2, "-", kPoissonRead, Between(0, 0.4));
    // Serviceability.
    add("crack_limit", "最大裂缝宽度限值（壳体、支柱、环基）", 0.2, "mm",
        "assumed（范围 0.1～0.4 mm：GB 50010-2010 常用的裂缝宽度限值为 0.1、0.2、0.3、0.4 mm，未核对原文）",
        Between(0.1, 0.4));
    // Buckling of the shell.
    add("global_buckling_coefficient", "整体稳定临界风压系数（qcr = 系数·E·(t/r)^(7/3)）", 0.052, "-",
        kStabilityCode, Between(0, 1));
    add("global_buckling_safety", "整体稳定安全系数 qcr/w 下限", 5.0, "-", kStabilityCode, kSafetyFactor);
    add("local_buckling_hoop_coefficient", "局部稳定环向临界应力系数", 0.985, "-", kStabilityCode, kCoefficient);
    add("local_buckling_meridional_coefficient", "局部稳定子午向临界应力系数", 0.612, "-", kStabilityCode, kCoefficient);
    add("local_buckling_k_hoop", "局部稳定环向几何系数 kθ", 1.0, "-", kStabilityCode, kCoefficient);
    add("local_buckling_k_meridional", "局部稳定子午向几何系数 kφ", 1.0, "-", kStabilityCode, kCoefficient);
    add("local_buckling_safety", "局部稳定安全系数下限", 5.0, "-", kStabilityCode, kSafetyFactor);
    add("linear_buckling_safety", "线性屈曲特征值下限", 5.0, "-", kStabilityCode, kSafetyFactor);
    // Columns.
    add("bar_centre_allowance", "钢筋中心至保护层内边的距离（按 20 mm 钢筋之半）", 10, "mm", kDetailing, Between(0, 50));
    // Each face of the shell has two crossing layers: the outer one at cover + d/2, the inner one
    // at cover + d_outer + d/2 (d the bars' diameter).
    add("shell_hoop_bars_outermost", "壳体每面环向钢筋在外层（1：环向在外、经向在内；0：经向在外）", 1, "-",
        kEngineersChoice, WholeBetween(0, 1), false);
    add("column_length_factor", "斜支柱计算长度系数", 1.0, "-", kColumnLength, Between(0.5, 3));
    add("column_min_bars", "斜支柱纵筋最少根数", 6, "根", kDetailing, WholeBetween(4, 100));
    // The columns' least total ratio of longitudinal bars by steel.
    for (const SteelGrade& s : kSteelTable)
        rows.push_back({std::string("column_min_ratio_") + s.name,
                        std::string(s.name) + " 斜支柱全部纵筋最小配筋率", s.columnMinRatio, "%", kColumnMinRatio,
                        Between(0.2, 5), {}});
    add("stirrup_diameter", "箍筋直径（支柱、下环梁、环基）", 10, "mm", kDetailing, Between(6, 40));
    // The lower ring beam's longitudinal bars: along each face, no closer than the clear distance
    // (nor 1.5 d), no farther apart than the spacing.
    add("ring_beam_min_clear_spacing", "下环梁纵筋最小净距（且不小于 1.5d）", 30, "mm", kDetailing, Between(20, 100));
    add("ring_beam_max_bar_spacing", "下环梁每面纵筋最大中距", 200, "mm", kDetailing, Between(100, 400));
    // Ring foundation.
    add("soil_allowable_pressure", "地基承载力特征值 fa", 200, "kPa",
        "assumed（场地取值，应按勘察报告给出；范围 30～5000 kPa 自极软的土至完整岩石）", Between(30, 5000));
    // The soil (or the basin's water) above the footing, from the ground to the footing's top.
    add("overburden_unit_weight", "环基顶面以上覆土（或水池水）的重度", 18, "kN/m³", kSiteValue, Between(0, 30), false);
    add("ground_level", "室外地面标高（环基覆土自此至环基顶标高）", 0, "m", kSiteValue, Between(-50, 50), false);
    add("soil_edge_factor", "有风组合时边缘压力限值系数（×fa）", 1.2, "-",
        "assumed（GB 50007-2011 偏心荷载作用时 pkmax ≤ 1.2fa，原文未能读到，经其他规范公开文本的转引核对；地震组合的同式"
        " pmax ≤ 1.2faE 见 GB 50191-2012 第 4.2.4 条（公开文本））",
        Between(1, 2));
    // The ring foundation's soil, section and the members' joints: the bearing capacity's width
    // and depth correction, the pedestals under the columns, the torsion's strength ratio.
    add("soil_bearing_correction",
        "地基承载力深宽修正（1：将“地基承载力特征值 fa”一项作为 fak，按 fa = fak + ηb·γ·(b−3) + ηd·γm·(d−0.5) 修正；0：不修正）",
        0, "-", "assumed（GB 50007-2011 第 5.2.4 条，修正公式经公开转述的算例核对，未读原文；默认 0：所给值即 fa，由设计者选择）",
        WholeBetween(0, 1), false);
    add("soil_eta_b", "地基承载力宽度修正系数 ηb", 0, "-",
        "assumed（GB 50007-2011 第 5.2.4 条表中按土类取值；默认取表中最小值 0，偏安全；人工填土、杂填土取 0 经公开算例转述"
        "核对，原表未能读到）",
        Between(0, 5), false);
    add("soil_eta_d", "地基承载力深度修正系数 ηd", 1.0, "-",
        "assumed（GB 50007-2011 第 5.2.4 条表中按土类取值；默认取表中最小值 1.0，偏安全；人工填土、杂填土取 1.0 经公开算例"
        "转述核对，原表未能读到）",
        Between(0, 5), false);
    add("soil_unit_weight_below", "环基底面以下土的重度 γ（地下水位以下取浮重度）", 18, "kN/m³", kSiteValue,
        Between(0, 30), false);
    add("pedestal_margin", "环基上支柱墩每边超出支柱截面的宽度（冲切与局部受压的作用面）", 0.2, "m",
        "assumed（构造做法，无规范限值；取小值使冲切周长与局部受压面积偏小，偏安全）", Between(0, 2), false);
    add("torsion_strength_ratio", "受扭纵筋与箍筋的配筋强度比 ζ（0.6～1.7）", 1.2, "-",
        "assumed（GB 50010-2010 受扭构件常用值，规范允许 0.6～1.7，未核对原文条文号）", Between(0.6, 1.7));
    // Wind load's applicability.
    // The code's wind-vibration factor and pressure distribution hold for towers up to this height;
    // a taller one needs a special study (a wind tunnel), whose factors the engineer gives here.
    add("wind_vibration_height_limit", "风振系数适用的塔高上限", 165, "m",
        "assumed（我国冷却塔规范的风振系数取值及平均风压分布仅适用于塔高不超过 165 m：据邹云峰、李寿英、牛华伟、"
        "陈政清（湖南大学风工程试验研究中心）比较中德规范冷却塔等效静力风荷载的论文（2013）转述，另有冷却塔倒塌振动"
        "研究（2016）称“超过规范限高 165 m”，规范原文未读到）；范围 50～500 m：冷却塔可能的高度",
        Between(50, 500));
    add("wind_study_vibration_factor", "专门研究（风洞试验）给出的风振系数 β（0：未作专门研究）", 0, "-",
        "工程师依专门研究给出（来源应在设计依据文件中注明）", Between(0, 10), false);
    add("wind_study_interference_factor", "专门研究（风洞试验）给出的群塔干扰系数 C（0：未作专门研究）", 0, "-",
        "工程师依专门研究给出（来源应在设计依据文件中注明）", Between(0, 10), false);
    // The columns' weight across their axis, and bars that can be built in the shell's wall.
    add("column_unit_weight", "斜支柱钢筋混凝土重度（柱自重垂直于柱轴的分量使柱身受弯）", 24.525, "kN/m³",
        "assumed（与计算模型一致：密度 2500 kg/m³ × g 9.81 m/s²）", Between(0, 100), false);
    add("shell_max_bar_ratio", "壳体钢筋最大直径与壁厚之比（d ≤ 比值 × 壁厚）", 0.1, "-",
        "assumed（工程惯例：墙、板中钢筋直径不宜大于其厚度的 1/10；未能在规范原文中核实）；范围 0.05～0.5", Between(0.05, 0.5));
    add("shell_max_direction_ratio", "壳体每方向内外两面钢筋合计最大配筋率（占 1000 × 壁厚）", 4.0, "%",
        "assumed（工程惯例：墙的竖向钢筋合计不大于截面的 4%；中国规范未见壳体上限）", Between(0.1, 10));
    add("shell_min_gap_between_faces", "壳体内外两面钢筋网之间的最小净距（且不小于钢筋直径）", 25, "mm",
        "assumed（按梁各层钢筋之间净距不小于 25 mm 与 d 的规定类推，供浇筑混凝土与设拉筋）", Between(0, 200));
    add("shell_min_clear_spacing", "壳体同层钢筋最小净距", 50, "mm",
        "assumed（工程惯例：墙板同层钢筋净距不小于 50 mm，以便浇筑振捣）", Between(0, 200));
    add("shell_band_step", "壳体配筋分段：同一段内各环所需钢筋面积之比的上限（超出即分段）", 1.3, "-",
        "assumed（工程惯例：按高度分段配筋，需求变化超过约 30% 处才换筋）", Between(1, 10));
    // The earthquake: the site's values, then the code's tables they select from.
    {
        std::vector<BasisChoice> intensities{{"0", 0}};  // "0": no seismic design
        for (const Intensity& i : kIntensities) intensities.push_back({i.text, i.acceleration});
        std::vector<BasisChoice> sites;
        for (int i = 0; i < 5; ++i) sites.push_back({kSiteClasses[i], double(i)});
        rows.push_back({"seismic_intensity",
                        "抗震设防烈度（6、7、7(0.15g)、8、8(0.30g)、9；0：不作抗震设计），数值为设计基本地震加速度", 0.10,
                        "g", kSeismicSite, Between(0, 0.4), std::move(intensities)});
        add("seismic_group", "设计地震分组（1～3）", 1, "-", kSeismicSite, WholeBetween(1, 3));
        rows.push_back({"site_class", "场地类别（I0、I1、II、III、IV）", 2, "-", kSeismicSite, WholeBetween(0, 4),
                        std::move(sites)});
        // The spectrum's damping terms and the modes' correlation hold for the damping a real
        // structure has; near zero ζ² underflows and the correlation of distinct modes vanishes.
        add("damping_ratio", "阻尼比 ζ", 0.05, "-",
            "assumed（GB 50011-2010（2016 年版）：除有专门规定外，建筑结构的阻尼比应取 0.05，据公开转述为第 5.1.5 条，"
            "原文未能读到；范围 0.01～0.20：自焊接钢结构至带耗能装置的结构的阻尼比，反应谱的阻尼调整公式在此范围内使用）",
            Between(0.01, 0.2));
        rows.push_back({"seismic_vertical", "竖向地震作用（auto：按烈度，8、9 度计算；on：计算；off：不计算）", 1, "-",
                        kSeismicVerticalRule, WholeBetween(0, 2), {{"off", 0}, {"on", 1}, {"auto", 2}}});
        add("seismic_vertical_ratio", "竖向地震影响系数最大值与水平之比", 0.65, "-", kSeismicVerticalRatio,
            Between(0, 1));
        // The cooling tower's seismic rules read at their source: the rows of the combination the
        // shell takes, the modes' share of the mass, and where a time-history analysis is asked.
        add("seismic_vertical_led", "同时计算竖向地震时，另加竖向地震为主的组合（0：仅水平地震为主；1：两者）", 0, "-",
            "GB 50191-2012 第 12.2.7 条（公开文本）：γEh、γEv 按表 5.4.1 水平地震为主的分项系数采用",
            WholeBetween(0, 1), false);
        add("seismic_least_modal_mass", "振型参与质量（不含剩余质量修正）占总质量的最小比例", 0.9, "-",
            "assumed（GB 50011-2010 第 5.2.2 条条文说明：振型个数一般可取振型参与质量达到总质量 90% 所需的振型数；"
            "据二手资料转述，原文未读到）",
            Between(0.5, 1));
        add("time_history_area_8", "8 度时宜同时采用时程分析法补充计算的淋水面积下限（大于此值）", 9000, "m²",
            "GB 50191-2012 第 12.2.6 条（公开文本）：8 度且淋水面积大于 9000 m²、9 度且大于 7000 m² 的塔筒，"
            "宜同时采用时程分析法进行补充计算",
            Between(0, 1e5));
        add("time_history_area_9", "9 度时宜同时采用时程分析法补充计算的淋水面积下限（大于此值）", 7000, "m²",
            "GB 50191-2012 第 12.2.6 条（公开文本），同上", Between(0, 1e5));
        // The seismic checks: the adjustment factor γRE of each kind of check (S <= R / γRE), the
        // soil's seismic bearing capacity faE = ζa fa, and the seismic detailing.
        add("gamma_RE_shell", "承载力抗震调整系数 γRE：壳体（按抗震墙偏心受压、偏心受拉）", 0.85, "-",
            kSeismicReCode, Between(0.5, 1));
        add("gamma_RE_bending", "承载力抗震调整系数 γRE：受弯构件（环基）", 0.75, "-", kSeismicReCode, Between(0.5, 1));
        add("gamma_RE_column_low", "承载力抗震调整系数 γRE：轴压比小于 0.15 的偏心受压柱及下环梁", 0.75, "-", kSeismicReCode,
            Between(0.5, 1));
        add("gamma_RE_column", "承载力抗震调整系数 γRE：轴压比不小于 0.15 的偏心受压柱（含轴心受压稳定）及下环梁", 0.80, "-",
            kSeismicReCode, Between(0.5, 1));
        add("gamma_RE_tension", "承载力抗震调整系数 γRE：偏心受拉构件（斜支柱、下环梁）", 0.85, "-", kSeismicReCode, Between(0.5, 1));
        add("gamma_RE_shear", "承载力抗震调整系数 γRE：受剪、受扭", 0.85, "-", kSeismicReCode, Between(0.5, 1));
        add("seismic_bearing_factor", "地基抗震承载力调整系数 ζa（faE = ζa·fa）", 1.3, "-",
            "assumed（GB 50191-2012 第 4.2.3 条（公开文本）：faE = ζa·fa，ζa 按表 4.2.3 采用，该表为图片未能读到；"
            "经公开转载的 GB 50011-2010 表 4.2.3 核对：150 ≤ fak < 300 kPa 的黏性土和粉土、中密和稍密的碎石土与砾砂、"
            "坚硬黄土取 1.3）",
            Between(1, 1.5));
        add("seismic_shell_layer_min_ratio", "抗震构造：壳体每层（每面每方向）最小配筋率", 0.2, "%",
            "GB 50191-2012 第 12.3.1 条（公开文本）：塔筒筒壁在子午向和环向均应采用双层配筋，其配筋应按计算确定，"
            "但每层单向配筋率不应小于 0.2%",
            Between(0, 5));
        add("seismic_column_min_ratio", "抗震构造：斜支柱全部纵筋最小配筋率", 0.8, "%", kTowerDetailingUnread, Between(0.2, 5));
        add("seismic_column_axial_ratio_limit", "抗震构造：斜支柱轴压比限值 N/(fc·A)（地震组合）", 0.85, "-", kTowerDetailingUnread,
            Between(0.1, 1.5));
        add("seismic_column_min_inclination", "抗震构造：斜支柱在支柱对平面内的最小倾角（自竖直线量起）", 11, "°",
            "GB 50191-2012 第 12.3.6 条（公开文本）：在每对斜支柱组成的平面内，斜支柱的倾斜角不宜小于 11°，"
            "环梁与斜支柱轴线的倾角宜相同",
            Between(0, 45));
        for (const Intensity& i : kIntensities)
            rows.push_back({std::string("seismic_alpha_max_") + i.text,
                            std::string("水平地震影响系数最大值 αmax（多遇地震，") + i.text + " 度）", i.alphaMax, "-",
                            kSeismicAlphaCode, Between(0.01, 2), {}});
        for (int g = 0; g < 3; ++g)
            for (int c = 0; c < 5; ++c) {
                const std::string group = std::to_string(g + 1);
                rows.push_back({"seismic_Tg_" + group + "_" + kSiteClasses[c],
                                "特征周期 Tg（第 " + group + " 组，" + kSiteClasses[c] + " 类场地）",
                                kCharacteristicPeriods[g][c], "s", kSeismicTgCode, Between(0.1, 1.2), {}});
            }
    }
    // The stages' values (Basis.Data).
    const char* stageNames[] = {"冬季塔内空气温度", "内表面换热系数", "外表面换热系数",
                                "混凝土导热系数", "日照方位角（自 +x 起）"};
    const char* stageSources[] = {
        "assumed（冬季运行时淋水填料以上的塔内空气温度，接近出塔水温；应按工艺条件给出）",
        "assumed（静止空气中墙体内表面换热系数的热工设计常用值，用于塔内潮湿空气；热工规范的表格此处未能读到）",
        "assumed（冬季外表面换热系数的热工设计常用值；热工规范的表格此处未能读到）",
        "assumed（钢筋混凝土导热系数的热工设计常用值；热工规范的表格此处未能读到）",
        "assumed（日照方向，应按场地与塔的方位给出）"};
    for (std::size_t i = 0; i < kStageBasisKeys.size(); ++i) {
        const StageBasisKey& k = kStageBasisKeys[i];
        rows.push_back({k.key, stageNames[i], k.defaultValue, k.unit, stageSources[i], k.range, {}});
    }
    return rows;
}

// "6、7、7(0.15g)" for a message.
std::string ChoiceNames(const BasisRow& row) {
    std::string names;
    for (const BasisChoice& c : row.choices) names += (names.empty() ? "" : "、") + c.text;
    return names;
}

}  // namespace

std::span<const DesignCode> DesignCodes() {
    static constexpr DesignCode kCodes[] = {
        {"GB/T 50102-2014", "工业循环水冷却设计规范"},
        {"GB 50009-2012", "建筑结构荷载规范"},
        {"GB 50010-2010（2015 年版）", "混凝土结构设计规范"},
        {"GB 50011-2010（2016 年版）", "建筑抗震设计规范"},
        {"GB 50191-2012", "构筑物抗震设计规范"},
        {"GB 50007-2011", "建筑地基基础设计规范"},
        {"GB 55001-2021", "工程结构通用规范"},
        {"GB 55002-2021", "建筑与市政工程抗震通用规范"},
        {"GB 50068-2018", "建筑结构可靠性设计统一标准"},
    };
    return kCodes;
}

bool IsLoadCode(double year) { return year == 2021 || year == 2012; }

std::string LoadCodeName(const DesignBasis& basis) {
    const double year = basis.Value("load_code");
    return year == 2012 ? "GB 50009-2012" : year == 2021 ? "GB 55001-2021（与 GB 50068-2018）" : "";
}

void ApplyLoadCode(DesignBasis& basis, int year) {
    const bool legacy = year == 2012;
    for (BasisRow& row : basis.rows) {
        if (row.key == "load_code") row.value = year;
        if (GivenByUser(row)) continue;  // a factor the file or the project gave holds
        for (const LoadFactor& f : kLoadFactors)
            if (row.key == f.key) {
                row.value = legacy ? f.legacy : f.current;
                row.source = legacy ? f.legacySource : f.currentSource;
            }
    }
}

DesignBasis CodeBasis(const DesignBasis& basis) {
    DesignBasis code = DefaultDesignBasis();
    const double year = basis.Value("load_code");
    if (IsLoadCode(year)) ApplyLoadCode(code, static_cast<int>(year));
    return code;
}

std::vector<CodeDeparture> CodeDepartures(const DesignBasis& basis) {
    std::vector<CodeDeparture> departures;
    const double year = basis.Value("load_code");
    if (!IsLoadCode(year)) return departures;
    const bool legacy = year == 2012;
    for (const BasisRow& row : basis.rows)
        for (const LoadFactor& f : kLoadFactors) {
            if (row.key != f.key) continue;
            const double own = legacy ? f.legacy : f.current;
            if (row.value == own) continue;
            const char* code = legacy ? (f.seismic ? "GB 50011-2010" : "GB 50009-2012")
                                      : (f.seismic ? "GB 55002-2021" : "GB 55001-2021");
            departures.push_back({row.key, row.name, f.symbol, code, row.value, own});
        }
    return departures;
}

std::string DepartureText(const CodeDeparture& d) {
    return d.symbol + " = " + text::General(d.value, 15) + "（用户指定，非 " + d.code + " 取值）";
}

std::string BasisSourceText(const DesignBasis& basis, const BasisRow& row) {
    for (const CodeDeparture& d : CodeDepartures(basis))
        if (d.key == row.key)
            return row.source + "：用户指定，非 " + d.code + " 取值（该规范取 " + text::General(d.codeValue, 15) + "）";
    return row.source;
}

const BasisRow* DesignBasis::Find(std::string_view key) const {
    for (const BasisRow& row : rows)
        if (row.key == key) return &row;
    return nullptr;
}

double DesignBasis::Value(std::string_view key) const {
    const BasisRow* row = Find(key);
    return row ? row->value : std::numeric_limits<double>::quiet_NaN();
}

double DesignBasis::Material(std::string_view quantity, std::string_view grade) const {
    return Value(std::string(quantity) + "_" + std::string(grade));
}

DesignBasis DefaultDesignBasis() {
    DesignBasis basis;
    basis.rows = Rows();
    return basis;
}

std::string BasisValueText(const BasisRow& row) {
    for (const BasisChoice& c : row.choices)
        if (c.value == row.value) return c.text;
    return text::General(row.value, 15);
}

Result<double> ReadBasisValue(const BasisRow& row, std::string_view valueText) {
    valueText = text::Trim(valueText);
    if (!row.choices.empty()) {
        std::string spelled;  // blanks inside are no part of the name: "7 (0.15g)"
        for (char c : valueText)
            if (c != ' ' && c != '\t') spelled += c;
        for (const BasisChoice& c : row.choices)
            if (c.text == spelled) return c.value;
        return Fail("“" + row.key + "”（" + row.name + "）的值“" + text::Shown(valueText) + "”不是可选的值：应为 " +
                    ChoiceNames(row) + " 之一");
    }
    double value = 0;
    const char* first = valueText.data();
    const char* last = first + valueText.size();
    const auto result = std::from_chars(first, last, value);
    if (valueText.empty() || result.ec != std::errc() || result.ptr != last || !std::isfinite(value))
        return Fail("“" + row.key + "”的值“" + text::Shown(valueText) + "”不是一个数");
    return value;
}

Status CheckRowValue(const BasisRow& row, double value) {
    if (!row.choices.empty()) {
        for (const BasisChoice& c : row.choices)
            if (c.value == value) return {};
        return Fail("（" + row.name + "）的值不是可选的值：应为 " + ChoiceNames(row) + " 之一");
    }
    if (row.range.Contains(value) || (row.offAtZero && value == 0)) return {};
    return Fail("（" + row.name + "）的值 " + text::General(value, 15) + " 超出范围：应" + (row.offAtZero ? "为 0 或" : "") +
           RangeText(row.range));
}

Status CheckDesignBasis(const DesignBasis& basis) {
    for (const BasisRow& row : basis.rows)
        if (Status value = CheckRowValue(row, row.value); !value)
            return Fail("设计依据“" + row.key + "”" + value.error() + "。");
    return {};
}

Result<DesignBasis> ReadDesignBasisText(std::string_view text) {
    DesignBasis basis = DefaultDesignBasis();
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    int lineNo = 0;
    auto refuse = [&](const std::string& why) { return Fail("第 " + std::to_string(lineNo) + " 行：" + why); };
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++lineNo;
        if (const std::size_t hash = line.find('#'); hash != std::string_view::npos)
            line = line.substr(0, hash);
        line = text::Trim(line);
        if (line.empty()) continue;
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos)
            return refuse("应为“键 = 值”的形式：“" + text::Shown(line) + "”");
        const std::string key(text::Trim(line.substr(0, eq)));
        const std::string_view valueText = text::Trim(line.substr(eq + 1));
        const BasisRow* row = basis.Find(key);
        if (row == nullptr) return refuse("未知的设计依据项“" + text::Shown(key) + "”");
        Result<double> value = ReadBasisValue(*row, valueText);
        if (!value) return refuse(value.error());
        if (Status set = SetBasisValue(basis, key, *value, kFromFile); !set) return refuse(set.error());
    }
    return basis;
}

Status SetBasisValue(DesignBasis& basis, std::string_view key, double value, const char* source) {
    BasisRow* row = nullptr;
    for (BasisRow& r : basis.rows)
        if (r.key == key) row = &r;
    if (row == nullptr) return Fail("未知的设计依据项“" + text::Shown(key) + "”");
    if (Status valid = CheckRowValue(*row, value); !valid) return Fail("“" + row->key + "”" + valid.error());
    if (key == "load_code") {
        if (!IsLoadCode(value)) return Fail("“load_code”的值应为 2021（GB 55001-2021）或 2012（GB 50009-2012）");
        ApplyLoadCode(basis, static_cast<int>(value));
    }
    row->value = value;
    row->source = source;
    // The project's (or the window's) value that is the load code's own is the code's: it keeps
    // the code's source and follows another code chosen later.
    if (std::strcmp(source, kFromProject) == 0 && key != "load_code") {
        const DesignBasis code = CodeBasis(basis);
        const BasisRow* own = code.Find(key);
        if (own != nullptr && std::memcmp(&own->value, &value, sizeof(double)) == 0) row->source = own->source;
    }
    return {};
}

Result<double> ReadProjectBasisValue(const BasisRow& row, std::string_view valueText) {
    Result<double> read = ReadBasisValue(row, valueText);
    if (read || row.choices.empty()) return read;
    // Files written before a row of choices was kept by its name hold the number it stands for.
    double number = 0;
    const std::string_view trimmed = text::Trim(valueText);
    const auto result = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), number);
    if (result.ec == std::errc() && result.ptr == trimmed.data() + trimmed.size())
        for (const BasisChoice& c : row.choices)
            if (c.value == number) return number;
    return read;
}

Result<DesignBasis> BasisWithValues(const BasisTexts& values) {
    DesignBasis basis = DefaultDesignBasis();
    auto set = [&](const std::string& key, const std::string& valueText) -> Status {
        const BasisRow* row = basis.Find(key);
        if (row == nullptr) return Fail("未知的设计依据项“" + text::Shown(key) + "”");
        const Result<double> value = ReadProjectBasisValue(*row, valueText);
        if (!value) return Fail("设计依据" + value.error());
        if (Status set = SetBasisValue(basis, key, *value, kFromProject); !set) return Fail("设计依据" + set.error());
        return {};
    };
    // The code first, wherever the file has it: its factors are the ground the other values stand on.
    for (const auto& [key, value] : values)
        if (key == "load_code")
            if (Status done = set(key, value); !done) return done.failure();
    for (const auto& [key, value] : values)
        if (key != "load_code")
            if (Status done = set(key, value); !done) return done.failure();
    return basis;
}

BasisTexts ChangedValues(const DesignBasis& basis) {
    const DesignBasis code = CodeBasis(basis);
    BasisTexts changed;
    auto spelled = [](const BasisRow& row) {
        return row.choices.empty() ? text::Shortest(row.value).value_or(text::General(row.value, 17)) : BasisValueText(row);
    };
    if (const BasisRow* year = basis.Find("load_code"); year != nullptr && year->value != 2021)
        changed.emplace_back(year->key, spelled(*year));
    for (const BasisRow& row : basis.rows) {
        if (row.key == "load_code") continue;
        const BasisRow* own = code.Find(row.key);
        if (own == nullptr || std::memcmp(&own->value, &row.value, sizeof(double)) != 0)
            changed.emplace_back(row.key, spelled(row));
    }
    return changed;
}

Result<DesignBasis> ReadDesignBasisFile(const std::filesystem::path& path) {
    const std::string shown = text::Shown(path.string(), text::kShownPathCharacters);
    const std::string file = "设计依据文件 “" + shown + "”";
    platform::ReadFailure failure;
    const std::optional<std::string> text = platform::ReadRegularFile(path, kMaxBasisBytes, &failure);
    if (!text) {
        std::string refused = file + "：无法读取设计依据文件“" + shown + "”";
        switch (failure.problem) {
            case platform::ReadProblem::Open:
            case platform::ReadProblem::Folder: break;
            case platform::ReadProblem::NotRegular: refused += "：这不是普通文件（可能是管道或设备）"; break;
            case platform::ReadProblem::TooLarge: refused += "：文件过大（超过 1 MB），不是设计依据文件"; break;
            case platform::ReadProblem::Read: refused += "：读取时出错：" + failure.error.message(); break;
        }
        return Fail(std::move(refused));
    }
    Result<DesignBasis> read = ReadDesignBasisText(*text);
    if (!read) return Fail(file + " " + read.error());
    return read;
}

StageBasis StageBasisOf(const DesignBasis& basis) {
    StageBasis stage;
    for (std::size_t i = 0; i < kStageBasisKeys.size(); ++i)
        stage[i] = basis.Value(kStageBasisKeys[i].key);
    return stage;
}

}  // namespace corvex::design
