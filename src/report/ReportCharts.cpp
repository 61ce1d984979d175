// The report's plots built with Qt Charts from the result files.
#include "report/ReportCharts.h"

#include <QGraphicsScene>
#include <QLegendMarker>
#include <QLineSeries>
#include <QScatterSeries>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "base/Angles.h"
#include "formats/LoadShapes.h"

namespace corvex::report {

namespace {

// Angular distance of two angles in degrees, 0..180.
double AngleApart(double a, double b) {
    double d = std::fmod(std::fabs(a - b), 360.0);
    return d > 180 ? 360 - d : d;
}

QFont ChartFont(double pointSize, bool bold = false) {
    QFont f(ReportFontFamily());
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    return f;
}

// A chart with the report's fonts, no animation, legend below.
QChart* NewChart(const QString& title) {
    auto* chart = new QChart;
    chart->setTitle(title);
    chart->setTitleFont(ChartFont(9, true));
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setBackgroundRoundness(0);
    chart->setMargins(QMargins(4, 4, 4, 4));
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->legend()->setFont(ChartFont(7));
    return chart;
}

QValueAxis* NewAxis(const QString& title, double lo, double hi) {
    auto* axis = new QValueAxis;
    axis->setTitleText(title);
    axis->setTitleFont(ChartFont(8));
    axis->setLabelsFont(ChartFont(7));
    if (!(hi > lo)) {
        const double pad = std::max(1.0, std::fabs(lo) * 0.1);
        lo -= pad;
        hi += pad;
    }
    axis->setRange(lo, hi);
    axis->applyNiceNumbers();
    axis->setLabelFormat("%.4g");
    return axis;
}

// Attaches axes spanning every point of the chart's series: x from the series' x values.
void AttachAxes(QChart* chart, const QString& xTitle, const QString& yTitle) {
    double xlo = std::numeric_limits<double>::infinity(), xhi = -xlo, ylo = xlo, yhi = -xlo;
    for (QAbstractSeries* s : chart->series()) {
        const auto* xy = qobject_cast<QXYSeries*>(s);
        if (!xy) continue;
        for (const QPointF& p : xy->points()) {
            xlo = std::min(xlo, p.x());
            xhi = std::max(xhi, p.x());
            ylo = std::min(ylo, p.y());
            yhi = std::max(yhi, p.y());
        }
    }
    if (!std::isfinite(xlo)) xlo = xhi = ylo = yhi = 0;
    QValueAxis* ax = NewAxis(xTitle, xlo, xhi);
    QValueAxis* ay = NewAxis(yTitle, ylo, yhi);
    chart->addAxis(ax, Qt::AlignBottom);
    chart->addAxis(ay, Qt::AlignLeft);
    for (QAbstractSeries* s : chart->series()) {
        s->attachAxis(ax);
        s->attachAxis(ay);
    }
}

QLineSeries* Line(const QString& name, const QColor& color, qreal width = 1.2,
                  Qt::PenStyle style = Qt::SolidLine) {
    auto* s = new QLineSeries;
    s->setName(name);
    QPen pen(color);
    pen.setWidthF(width);
    pen.setStyle(style);
    s->setPen(pen);
    return s;
}

const QColor kCaseColors[] = {QColor(0x1f, 0x77, 0xb4), QColor(0xd6, 0x27, 0x28), QColor(0xff, 0x7f, 0x0e),
                              QColor(0x2c, 0xa0, 0x2c), QColor(0x94, 0x67, 0xbd), QColor(0x8c, 0x56, 0x4b)};

QColor CaseColor(std::size_t i) { return kCaseColors[i % std::size(kCaseColors)]; }

// The case keys present in a list of case-tagged lines, in the order of the case table (the
// static cases as the deck solves them, then the earthquake's), unknown ones last.
template <class Row>
std::vector<std::string> CasesOf(const std::vector<Row>& rows) {
    std::vector<std::string> keys;
    for (const CaseInfo& c : kCases)
        if (std::any_of(rows.begin(), rows.end(), [&](const Row& r) { return r.loadCase == c.key; }))
            keys.push_back(c.key);
    for (const Row& r : rows)
        if (!FindCase(r.loadCase) && std::find(keys.begin(), keys.end(), r.loadCase) == keys.end())
            keys.push_back(r.loadCase);
    return keys;
}

// A case's name in a legend: the short Chinese name of any case of the table, static or seismic.
QString CaseName(const std::string& key) {
    const CaseInfo* c = FindCase(key);
    return c ? QString::fromUtf8(c->shortName) : QString::fromStdString(key);
}

// A legend of one line per curve to the right of the plot: a row of seven or more names below it
// would be cut to their first characters.
void LegendBeside(QChart* chart) { chart->legend()->setAlignment(Qt::AlignRight); }

// A combination's factors by case key, in the order of the cases, without the cases it leaves out.
std::vector<std::pair<std::string, double>> FactorsOf(const Combination& c) {
    std::vector<std::pair<std::string, double>> factors;
    for (const LoadCaseInfo& k : kLoadCases)
        if (c.Factor(k.id) != 0) factors.emplace_back(k.key, c.Factor(k.id));
    return factors;
}

// Angle of the windward meridian of a case or combination.
double WindwardAngle(const std::vector<std::pair<std::string, double>>& factors, double windMid) {
    for (const auto& [key, factor] : factors)
        if (key == Info(LoadCase::WindMid).key && factor != 0) return windMid;
    return 0;
}

// Per shell row, the element nearest the angle; (z, element), z ascending.
std::vector<std::pair<double, int>> ElementsOnMeridian(const std::vector<ShellElement>& elements, double angle) {
    std::map<int, const ShellElement*> best;
    for (const ShellElement& e : elements) {
        auto [it, fresh] = best.emplace(e.row, &e);
        if (!fresh && AngleApart(e.theta, angle) < AngleApart(it->second->theta, angle)) it->second = &e;
    }
    std::vector<std::pair<double, int>> out;
    for (const auto& [row, e] : best) out.emplace_back(e->z, e->element);
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

QString ReportFontFamily() { return QStringLiteral("WenQuanYi Micro Hei"); }

double QuantityValue(const ShellForce& f, ShellQuantity q) {
    switch (q) {
        case ShellQuantity::NPhi: return f.nPhi;
        case ShellQuantity::NTheta: return f.nTheta;
        case ShellQuantity::MPhi: return f.mPhi;
        case ShellQuantity::MTheta: return f.mTheta;
    }
    return 0;
}

QString QuantityTitle(ShellQuantity q) {
    switch (q) {
        case ShellQuantity::NPhi: return QStringLiteral("经向薄膜力 nφ (kN/m)");
        case ShellQuantity::NTheta: return QStringLiteral("环向薄膜力 nθ (kN/m)");
        case ShellQuantity::MPhi: return QStringLiteral("经向弯矩 mφ (kN·m/m)");
        case ShellQuantity::MTheta: return QStringLiteral("环向弯矩 mθ (kN·m/m)");
    }
    return {};
}

std::vector<Combination> CharacteristicCombinations() {
    auto with = [](const std::string& name, std::initializer_list<LoadCase> cases) {
        Combination c;
        c.name = name;
        for (LoadCase k : cases) c.factor[Index(k)] = 1.0;
        c.withWind = c.Factor(LoadCase::Wind) != 0 || c.Factor(LoadCase::WindMid) != 0;
        return c;
    };
    const LoadCaseInfo& selfWeight = Info(LoadCase::SelfWeight);
    std::vector<Combination> list{with(selfWeight.name, {selfWeight.id})};
    for (const LoadCaseInfo& c : kLoadCases) {
        if (c.id == selfWeight.id) continue;
        list.push_back(with(std::string(selfWeight.name) + "+" + c.name, {selfWeight.id, c.id}));
    }
    return list;
}

std::vector<HeightCurve> MeridianCurves(const ResultFiles& files, ShellQuantity q, Meridian m,
                                        double windMid, const std::vector<Combination>& combinations) {
    // case -> element -> value
    std::map<std::string, std::map<int, double>> byCase;
    for (const ShellForce& f : files.shellForces) byCase[f.loadCase][f.element] = QuantityValue(f, q);
    const double turn = m == Meridian::Leeward ? 180 : 0;

    auto curveOf = [&](const QString& name, const std::vector<std::pair<std::string, double>>& factors) {
        HeightCurve curve{name, {}};
        for (const auto& [z, element] : ElementsOnMeridian(files.shellElements, WindwardAngle(factors, windMid) + turn)) {
            double v = 0;
            bool any = false;
            for (const auto& [key, factor] : factors) {
                const auto c = byCase.find(key);
                if (c == byCase.end()) continue;
                const auto e = c->second.find(element);
                if (e == c->second.end()) continue;
                v += factor * e->second;
                any = true;
            }
            if (any) curve.points.emplace_back(v, z);
        }
        return curve;
    };

    std::vector<HeightCurve> curves;
    for (const std::string& key : CasesOf(files.shellForces)) curves.push_back(curveOf(CaseName(key), {{key, 1.0}}));
    if (!combinations.empty()) {
        // Envelope by height: the largest and smallest value of the combinations at each row.
        std::map<double, std::pair<double, double>> env;
        for (const Combination& c : combinations)
            for (const auto& [v, z] : curveOf(QString(), FactorsOf(c)).points) {
                auto [it, fresh] = env.emplace(z, std::make_pair(v, v));
                if (!fresh) {
                    it->second.first = std::max(it->second.first, v);
                    it->second.second = std::min(it->second.second, v);
                }
            }
        HeightCurve hi{QStringLiteral("包络上限"), {}}, lo{QStringLiteral("包络下限"), {}};
        for (const auto& [z, range] : env) {
            hi.points.emplace_back(range.first, z);
            lo.points.emplace_back(range.second, z);
        }
        curves.push_back(hi);
        curves.push_back(lo);
    }
    return curves;
}

QChart* ShellForceChart(const ResultFiles& files, ShellQuantity q, Meridian m, double windMid,
                        const std::vector<Combination>& combinations) {
    const QString side = m == Meridian::Windward ? QStringLiteral("迎风子午线") : QStringLiteral("背风子午线");
    QChart* chart = NewChart(QuantityTitle(q).section(' ', 0, 0) + QStringLiteral("（") + side + QStringLiteral("）"));
    LegendBeside(chart);
    const std::vector<HeightCurve> curves = MeridianCurves(files, q, m, windMid, combinations);
    const std::size_t cases = curves.size() - (combinations.empty() ? 0 : 2);
    for (std::size_t i = 0; i < curves.size(); ++i) {
        const bool envelope = i >= cases;
        QLineSeries* s = envelope ? Line(curves[i].name, Qt::black, 1.6, i == cases ? Qt::DashLine : Qt::DotLine)
                                  : Line(curves[i].name, CaseColor(i));
        for (const auto& [v, z] : curves[i].points) s->append(v, z);
        chart->addSeries(s);
    }
    AttachAxes(chart, QuantityTitle(q), QStringLiteral("高度 z (m)"));
    return chart;
}

QChart* MeshChart(const ResultFiles& files) {
    QChart* chart = NewChart(QStringLiteral("壳体子午线与单元划分"));
    // One element per row on the +x meridian describes the row: its centre, radius and thickness.
    std::map<int, const ShellElement*> rows;
    for (const ShellElement& e : files.shellElements) {
        auto [it, fresh] = rows.emplace(e.row, &e);
        if (!fresh && AngleApart(e.theta, 0) < AngleApart(it->second->theta, 0)) it->second = &e;
    }
    QLineSeries* inner = Line(QStringLiteral("内表面"), QColor(0x1f, 0x77, 0xb4));
    QLineSeries* outer = Line(QStringLiteral("外表面"), QColor(0xd6, 0x27, 0x28));
    auto* centres = new QScatterSeries;
    centres->setName(QStringLiteral("单元中心（每行一个）"));
    centres->setMarkerSize(4);
    centres->setColor(Qt::black);
    centres->setBorderColor(Qt::black);
    for (const auto& [row, e] : rows) {
        // The faces lie half the thickness off the mid-surface, along the normal of the meridian.
        const double s = Radians(e->slopeDeg);
        const double dr = e->thickness / 2 * std::cos(s), dz = e->thickness / 2 * std::sin(s);
        inner->append(e->r - dr, e->z + dz);
        outer->append(e->r + dr, e->z - dz);
        centres->append(e->r, e->z);
    }
    chart->addSeries(inner);
    chart->addSeries(outer);
    chart->addSeries(centres);
    AttachAxes(chart, QStringLiteral("半径 r (m)"), QStringLiteral("高度 z (m)"));
    return chart;
}

QChart* WindCircumferenceChart(const WindLoad& w) {
    QChart* chart = NewChart(QStringLiteral("风压沿环向分布"));
    QLineSeries* cp = Line(QStringLiteral("外表面平均风压系数 Cp"), QColor(0x1f, 0x77, 0xb4), 1.6);
    QLineSeries* net = Line(QStringLiteral("计入内吸力的净系数 C·Cp − (−0.5)"), QColor(0xd6, 0x27, 0x28), 1.2,
                            Qt::DashLine);
    for (int deg = 0; deg <= 180; deg += 2) {
        const double c = formats::PressureCoefficient(Radians(deg));
        cp->append(deg, c);
        net->append(deg, w.interference * c - formats::kInternalSuction);
    }
    chart->addSeries(cp);
    chart->addSeries(net);
    AttachAxes(chart, QStringLiteral("距迎风子午线的角度 θ (°)"), QStringLiteral("风压系数"));
    return chart;
}

QChart* WindHeightChart(const WindLoad& w) {
    QChart* chart = NewChart(QStringLiteral("迎风子午线上的风压沿高度分布"));
    const formats::Terrain terrain = formats::TerrainOf(w.beta);
    QLineSeries* ext = Line(QStringLiteral("外表面风压 β·C·μz·Cp(0)·w0"), QColor(0x1f, 0x77, 0xb4), 1.6);
    QLineSeries* net = Line(QStringLiteral("净风压（计入内吸力）"), QColor(0xd6, 0x27, 0x28), 1.2, Qt::DashLine);
    const double cp0 = formats::PressureCoefficient(0);
    const int steps = 60;
    for (int i = 0; i <= steps; ++i) {
        const double z = w.baseLevel + (w.towerHeight - w.baseLevel) * i / steps;
        const double muz = formats::HeightFactor(terrain, z);
        const double e = w.beta * w.interference * muz * cp0 * w.w0;
        ext->append(e, z);
        net->append(e - w.beta * muz * formats::kInternalSuction * w.w0, z);
    }
    chart->addSeries(ext);
    chart->addSeries(net);
    AttachAxes(chart, QStringLiteral("风压 (kN/m²)"), QStringLiteral("高度 z (m)"));
    return chart;
}

QChart* ReinforcementChart(const ResultFiles& files, const std::string& direction) {
    const bool hoop = direction == "hoop";
    QChart* chart = NewChart(hoop ? QStringLiteral("环向钢筋沿高度") : QStringLiteral("经向钢筋沿高度"));
    // z -> largest area of the ring, per face, required and chosen
    struct Areas { double req = 0, chosen = 0; };
    std::map<double, Areas> inner, outer;
    for (const DesignLine& d : files.design) {
        if (d.member != "shell" || d.direction != direction) continue;
        auto& side = d.face == "outer" ? outer : inner;
        Areas& a = side[d.z];
        a.req = std::max(a.req, d.asRequired);
        a.chosen = std::max(a.chosen, d.asChosen);
    }
    struct S { const char* name; std::map<double, Areas>* side; bool chosen; QColor color; Qt::PenStyle style; };
    const S list[] = {{"内侧 计算需要", &inner, false, QColor(0x1f, 0x77, 0xb4), Qt::DashLine},
                      {"内侧 实配", &inner, true, QColor(0x1f, 0x77, 0xb4), Qt::SolidLine},
                      {"外侧 计算需要", &outer, false, QColor(0xd6, 0x27, 0x28), Qt::DashLine},
                      {"外侧 实配", &outer, true, QColor(0xd6, 0x27, 0x28), Qt::SolidLine}};
    for (const S& s : list) {
        QLineSeries* line = Line(QString::fromUtf8(s.name), s.color, 1.3, s.style);
        for (const auto& [z, a] : *s.side) line->append(s.chosen ? a.chosen : a.req, z);
        chart->addSeries(line);
    }
    AttachAxes(chart, QStringLiteral("钢筋面积 (mm²/m)"), QStringLiteral("高度 z (m)"));
    return chart;
}

namespace {

template <class Row, class Get>
QChart* AroundChart(const QString& title, const QString& yTitle, const std::vector<Row>& rows, Get get) {
    QChart* chart = NewChart(title);
    LegendBeside(chart);
    std::size_t i = 0;
    for (const std::string& key : CasesOf(rows)) {
        std::vector<std::pair<double, double>> points;
        for (const Row& r : rows)
            if (r.loadCase == key) points.emplace_back(r.theta, get(r));
        std::sort(points.begin(), points.end());
        QLineSeries* s = Line(CaseName(key), CaseColor(i++));
        for (const auto& [t, v] : points) s->append(t, v);
        chart->addSeries(s);
    }
    AttachAxes(chart, QStringLiteral("环向角度 θ (°)"), yTitle);
    return chart;
}

}  // namespace

QChart* SoilPressureChart(const ResultFiles& files) {
    return AroundChart(QStringLiteral("环基底面土压力"), QStringLiteral("土压力 p (kPa)"), files.foundationForces,
                       [](const FoundationForce& f) { return f.p; });
}

QChart* FoundationMomentChart(const ResultFiles& files) {
    return AroundChart(QStringLiteral("环基竖向弯矩 M2"), QStringLiteral("M2 (kN·m)"), files.foundationBeamForces,
                       [](const FoundationBeamForce& f) { return f.m2; });
}

void PaintChart(QPainter& painter, std::unique_ptr<QChart> chart, const QRectF& target, const QSizeF& layoutSize) {
    QGraphicsScene scene;
    QChart* c = chart.release();
    scene.addItem(c);  // the scene owns the chart from here
    c->setGeometry(QRectF(QPointF(0, 0), layoutSize));
    scene.setSceneRect(QRectF(QPointF(0, 0), layoutSize));
    painter.save();
    scene.render(&painter, target, scene.sceneRect(), Qt::KeepAspectRatio);
    painter.restore();
}

QChart* SeismicSpectrumChart(const design::SeismicInput& in, const std::vector<double>& periods) {
    QChart* chart = NewChart(QStringLiteral("地震影响系数曲线 α(T) 与塔的自振周期"));
    QLineSeries* curve = Line(QStringLiteral("α(T)（阻尼比 %1）").arg(in.damping), QColor(0x1f, 0x77, 0xb4), 1.6);
    constexpr int kSteps = 600;  // 0.01 s apart up to 6 s: the corners at 0.1 s, Tg and 5 Tg show
    for (int i = 0; i <= kSteps; ++i) {
        const double t = 6.0 * i / kSteps;
        curve->append(t, design::SeismicInfluence(t, in.alphaMax, in.characteristicPeriod, in.damping));
    }
    chart->addSeries(curve);
    auto* marks = new QScatterSeries;
    marks->setName(QStringLiteral("振型周期"));
    marks->setMarkerSize(6);
    marks->setColor(QColor(0xd6, 0x27, 0x28));
    marks->setBorderColor(QColor(0xd6, 0x27, 0x28));
    for (double t : periods)
        if (std::isfinite(t) && t >= 0 && t <= 6)
            marks->append(t, design::SeismicInfluence(t, in.alphaMax, in.characteristicPeriod, in.damping));
    chart->addSeries(marks);
    AttachAxes(chart, QStringLiteral("周期 T (s)"), QStringLiteral("地震影响系数 α"));
    return chart;
}

}  // namespace corvex::report
