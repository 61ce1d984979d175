// The earthquake's section of the report.
#include "report/SeismicReport.h"

#include <cmath>
#include <limits>
#include <string>

#include "design/DesignBasis.h"
#include "formats/AssessKeys.h"
#include "formats/LoadCases.h"
#include "report/ReportCharts.h"
#include "report/ReportText.h"

namespace corvex::report {

namespace {

QString Number(double v, int decimals) { return FixedText(v, decimals); }
QString Optional(const std::optional<double>& v, int decimals) { return v ? Number(*v, decimals) : QStringLiteral("—"); }

}  // namespace

SeismicModes SeismicModesOf(const ResultFiles& f, const design::SeismicInput& in) {
    SeismicModes out;
    auto add = [&](double frequency) {
        SeismicMode m;
        m.number = int(out.modes.size()) + 1;
        m.frequency = frequency;
        m.period = frequency > 0 ? 1 / frequency : std::numeric_limits<double>::quiet_NaN();
        m.alpha = design::SeismicInfluence(m.period, in.alphaMax, in.characteristicPeriod, in.damping);
        out.modes.push_back(m);
        return &out.modes.back();
    };
    // Each mode's frequency and participation factors, as the solve wrote them.
    const auto total = f.AssessNumber(assess::kModalTotalMass);
    for (int k = 1; total && *total > 0; ++k) {
        const auto frequency = f.AssessNumber(assess::Mode(k, "frequency"));
        if (!frequency) break;
        SeismicMode* m = add(*frequency);
        m->participationX = f.AssessNumber(assess::Mode(k, "gamma_x"));
        m->participationZ = f.AssessNumber(assess::Mode(k, "gamma_z"));
        if (m->participationX) m->massX = *m->participationX * *m->participationX;
        if (m->participationZ) m->massZ = *m->participationZ * *m->participationZ;
    }
    if (!out.modes.empty()) {
        out.totalMass = *total * 1000;
        return out;
    }
    // A solve of an earlier version: the frequencies alone.
    for (int k = 1;; ++k) {
        const auto frequency = f.AssessNumber(assess::Frequency(k));
        if (!frequency) break;
        add(*frequency);
    }
    return out;
}

void SeismicSection(PageWriter& w, const ResultFiles& f, const design::DesignBasis& basis,
                    const std::optional<std::string>& waiver, const QString& number) {
    const std::optional<design::SeismicInput> in = design::SeismicInputOf(basis);
    if (!in) return;
    w.NewPage();
    w.Heading(number + QStringLiteral(" 地震作用"));
    const design::DampingCorrection damping = design::DampingCorrectionOf(in->damping);
    w.Paragraph(QStringLiteral("按反应谱法计算多遇地震作用：各振型的地震影响系数 α(T) 取自下列曲线，"
                               "振型作用效应按 CQC 法组合，所得为幅值，与其他作用组合时取正、负两种符号。"
                               "地震作用效应与重力荷载代表值（本塔为结构自重）、风荷载按地震组合"
                               "γG·SGE + γEh·SEhk + γEv·SEvk + ψw·γw·Swk 组合，构件验算计入承载力抗震调整系数 γRE，"
                               "地基按地震作用标准组合与抗震承载力 faE = ζa·fa 验算（各系数见设计依据）。"));
    std::vector<QStringList> inputs{
        {QStringLiteral("抗震设防烈度"), QString::fromStdString(in->intensity) + QStringLiteral(" 度")},
        {QStringLiteral("设计基本地震加速度"), Number(in->acceleration, 2) + QStringLiteral(" g")},
        {QStringLiteral("设计地震分组"), QStringLiteral("第 %1 组").arg(in->group)},
        {QStringLiteral("场地类别"), QString::fromStdString(in->siteClass) + QStringLiteral(" 类")},
        {QStringLiteral("阻尼比 ζ"), Number(in->damping, 3)},
        {QStringLiteral("水平地震影响系数最大值 αmax（多遇地震）"), Number(in->alphaMax, 3)},
        {QStringLiteral("特征周期 Tg"), Number(in->characteristicPeriod, 2) + QStringLiteral(" s")},
        {QStringLiteral("曲线下降段衰减指数 γ、直线下降段斜率调整系数 η1、阻尼调整系数 η2"),
         Number(damping.gamma, 3) + QStringLiteral("、") + Number(damping.eta1, 4) + QStringLiteral("、") +
             Number(damping.eta2, 3)},
        {QStringLiteral("竖向地震作用"), in->vertical ? QStringLiteral("计算，竖向地震影响系数最大值 αv,max = %1")
                                                             .arg(Number(in->alphaVerticalMax, 3))
                                                       : QStringLiteral("不计算")},
    };
    w.Table({{QStringLiteral("项目"), 7}, {QStringLiteral("数值"), 4}}, inputs, {}, 8.5);
    if (waiver) w.Paragraph(QString::fromStdString(*waiver) + QStringLiteral("。"));

    const SeismicModes modes = SeismicModesOf(f, *in);
    std::vector<double> periods;
    for (const SeismicMode& m : modes.modes) periods.push_back(m.period);
    {
        std::vector<std::unique_ptr<QChart>> charts;
        charts.emplace_back(SeismicSpectrumChart(*in, periods));
        w.Charts(std::move(charts), 85);
    }

    w.Heading(number + QStringLiteral(".1 振型"), 2);
    if (modes.modes.empty()) {
        w.Paragraph(QStringLiteral("（求解结果中没有自振频率。）"));
    } else {
        const bool shares = modes.totalMass > 0;
        w.Paragraph(shares ? QStringLiteral("振型参与系数 Γ 与有效质量 Γ² 由振型（按单位振型质量归一）与模型自身的质量矩阵"
                                            "求得，结构总质量 %1 t；占比为有效质量与总质量之比。")
                                 .arg(Number(modes.totalMass / 1000, 1))
                           : QStringLiteral("求解结果中没有振型形状，下表只列出频率、周期与地震影响系数。"));
        std::vector<QStringList> rows;
        double sumX = 0, sumZ = 0;
        for (const SeismicMode& m : modes.modes) {
            sumX += m.massX.value_or(0);
            sumZ += m.massZ.value_or(0);
            const auto share = [&](const std::optional<double>& mass) {
                return mass && shares ? Number(*mass / modes.totalMass * 100, 2) : QStringLiteral("—");
            };
            rows.push_back({QString::number(m.number), Number(m.frequency, 3), Number(m.period, 3), Number(m.alpha, 4),
                            Optional(m.participationX, 1), share(m.massX), Optional(m.participationZ, 1), share(m.massZ)});
        }
        if (shares)
            rows.push_back({QStringLiteral("合计"), QString(), QString(), QString(), QString(),
                            Number(sumX / modes.totalMass * 100, 2), QString(), Number(sumZ / modes.totalMass * 100, 2)});
        w.Table({{QStringLiteral("阶次"), 1, Qt::AlignHCenter},
                 {QStringLiteral("频率 (Hz)"), 1.6, Qt::AlignRight},
                 {QStringLiteral("周期 T (s)"), 1.6, Qt::AlignRight},
                 {QStringLiteral("α(T)"), 1.5, Qt::AlignRight},
                 {QStringLiteral("参与系数 Γx"), 1.8, Qt::AlignRight},
                 {QStringLiteral("有效质量占比 x (%)"), 2.2, Qt::AlignRight},
                 {QStringLiteral("参与系数 Γz"), 1.8, Qt::AlignRight},
                 {QStringLiteral("有效质量占比 z (%)"), 2.2, Qt::AlignRight}},
                rows, {}, 7.5);
    }
    const auto ratioX = f.AssessNumber(assess::kSeismicMassRatioX), ratioZ = f.AssessNumber(assess::kSeismicMassRatioZ);
    if (ratioX && ratioZ)
        w.Paragraph(QStringLiteral("求解所取振型的有效质量之和占结构质量之比：水平 x 向 %1%，竖向 z 向 %2%。")
                        .arg(Number(*ratioX * 100, 1), Number(*ratioZ * 100, 1)));
    // The modes not computed, as the residual-mass correction adds them.
    const auto missingX = f.AssessNumber(assess::kSeismicMissingMassX), missingZ = f.AssessNumber(assess::kSeismicMissingMassZ);
    const auto residualAlpha = f.AssessNumber(assess::kSeismicResidualAlpha);
    if (missingX && missingZ && residualAlpha)
        w.Paragraph(QStringLiteral("未计算振型的质量（水平 x 向 %1%，竖向 z 向 %2%，竖向仅在计算竖向地震时计入）按剩余质量修正"
                                   "计入：结构在 1 g 均匀加速度下的静力响应减去所取振型的部分，按刚性响应取周期 0 至最短计算"
                                   "周期内的最大地震影响系数 α = %3，与各振型的 CQC 组合按平方和开方合成，偏于安全。")
                        .arg(Number(*missingX * 100, 1), Number(*missingZ * 100, 1), Number(*residualAlpha, 4)));

    w.Heading(number + QStringLiteral(".2 基底剪力与弯矩"), 2);
    const auto shear = f.AssessNumber(assess::kSeismicBaseShearX), moment = f.AssessNumber(assess::kSeismicBaseMomentX);
    const auto windShear = f.AssessNumber(assess::Reaction(Info(LoadCase::Wind).key, "x")), windMoment = f.AssessNumber(assess::Reaction(Info(LoadCase::Wind).key, "my"));
    auto magnitude = [](const std::optional<double>& v) { return v ? std::optional<double>(std::abs(*v)) : v; };
    auto ratio = [](const std::optional<double>& a, const std::optional<double>& b) {
        return a && b && *b != 0 ? Number(*a / std::abs(*b), 3) : QStringLiteral("—");
    };
    w.Table({{QStringLiteral("项目"), 4}, {QStringLiteral("水平地震作用（x 向）"), 3, Qt::AlignRight},
             {QStringLiteral("风荷载（正对支柱对）"), 3, Qt::AlignRight}, {QStringLiteral("地震/风"), 2, Qt::AlignRight}},
            {{QStringLiteral("基底剪力 (kN)"), Optional(shear, 1), Optional(magnitude(windShear), 1), ratio(shear, windShear)},
             {QStringLiteral("基底弯矩 (kN·m)"), Optional(moment, 1), Optional(magnitude(windMoment), 1),
              ratio(moment, windMoment)}},
            {}, 8.5);
    if (!shear || !moment)
        w.Paragraph(QStringLiteral("求解结果中没有地震作用的基底剪力与弯矩，地震作用未经计算。"));
    else
        w.Paragraph(QStringLiteral("地震作用为标准值（未乘分项系数）；风荷载为标准值作用下的支座反力。"));

    w.Heading(number + QStringLiteral(".3 抗震验算"), 2);
    std::vector<QStringList> rows;
    std::vector<bool> fail;
    for (const CheckLine& c : f.checks) {
        const QString name = QString::fromStdString(c.check);
        // The seismic lines, the share of the mass the modes carry (振型参与质量) and the
        // time-history analysis a large tower asks for (时程分析补充计算).
        if (!name.contains(QStringLiteral("地震")) && !name.contains(QStringLiteral("抗震")) &&
            !name.startsWith(QStringLiteral("振型")) && !name.startsWith(QStringLiteral("时程分析")))
            continue;
        rows.push_back({name, Number(c.value, 3), Number(c.limit, 3), QString::fromStdString(c.unit),
                        Number(c.utilisation, 3), c.passes ? QStringLiteral("通过") : QStringLiteral("不通过")});
        fail.push_back(!c.passes);
    }
    if (rows.empty()) {
        w.Paragraph(QStringLiteral("（验算结果中没有抗震验算。）"));
        return;
    }
    w.Paragraph(QStringLiteral("构件各项为只计地震组合时的最大利用率（计算需要与全部组合下的实配之比）；"
                               "其余为振型所计质量、地基抗震承载力与抗震构造要求。"));
    w.Table({{QStringLiteral("验算项目"), 5}, {QStringLiteral("计算值"), 1.7, Qt::AlignRight},
             {QStringLiteral("限值"), 1.7, Qt::AlignRight}, {QStringLiteral("单位"), 1.2},
             {QStringLiteral("利用率"), 1.3, Qt::AlignRight}, {QStringLiteral("结论"), 1.2, Qt::AlignHCenter}},
            rows, fail, 8);
}

}  // namespace corvex::report
