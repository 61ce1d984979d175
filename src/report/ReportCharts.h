// The plots of the calculation report, as Qt Charts builders: the report paints them into its
// pages, and a window can show the same chart in a QChartView (which takes ownership).
#pragma once

#include <QChart>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "design/Combinations.h"
#include "design/Seismic.h"
#include "report/ReportData.h"

namespace corvex::report {

// The font family of every text in the report and its plots (embedded into the PDF).
QString ReportFontFamily();

// A shell quantity plotted over the height.
enum class ShellQuantity { NPhi, NTheta, MPhi, MTheta };
QString QuantityTitle(ShellQuantity q);  // "经向薄膜力 nφ (kN/m)"
// The quantity's value in a line of the shell's section forces.
double QuantityValue(const ShellForce& f, ShellQuantity q);

// The windward or the leeward meridian of a load case: for the wind from +x the meridians at 0°
// and 180°; for the wind between two pairs they turn by `windMidDirection` (degrees).
enum class Meridian { Windward, Leeward };

// One load combination: a factor per static case, as the design combines them.
using Combination = design::Combination;

// The combinations the envelopes are taken over when no other list is given: self-weight alone and
// with each other case at its characteristic value.
std::vector<Combination> CharacteristicCombinations();

// The value of a quantity at each shell row on one meridian (z ascending), for a case or a
// combination; an element's row and angle come from ShellElements.csv.
struct HeightCurve {
    QString name;
    std::vector<std::pair<double, double>> points;  // (value, z)
};
std::vector<HeightCurve> MeridianCurves(const ResultFiles& files, ShellQuantity q, Meridian m,
                                        double windMidDirection,
                                        const std::vector<Combination>& combinations);

// The builders. Each returns a new chart the caller owns.
// A quantity over the height on one meridian: a curve per case and the envelope (max, min) of
// the combinations.
QChart* ShellForceChart(const ResultFiles& files, ShellQuantity q, Meridian m, double windMidDirection,
                        const std::vector<Combination>& combinations);
// The meridian of the mid-surface with the inner and outer faces and the element rows.
QChart* MeshChart(const ResultFiles& files);
// The wind: the pressure coefficient around the circumference, and the pressure over the height
// on the windward meridian. The inputs are those of the deck's wind load.
struct WindLoad {
    double w0 = 0;            // basic wind pressure, kN/m²
    double beta = 0;          // wind vibration factor (the terrain factor of the form)
    double interference = 1;  // interference factor C
    double towerHeight = 0;   // m
    double baseLevel = 0;     // m, the ring beam's bottom
};
QChart* WindCircumferenceChart(const WindLoad& wind);
QChart* WindHeightChart(const WindLoad& wind);
// The required and chosen reinforcement of the shell over the height for one direction
// ("meridional" or "hoop"), the largest of each ring, inner and outer face.
QChart* ReinforcementChart(const ResultFiles& files, const std::string& direction);
// The soil pressure under the ring foundation around the circumference, one curve per case.
QChart* SoilPressureChart(const ResultFiles& files);
// The ring foundation's bending moments around the circumference, one curve per case.
QChart* FoundationMomentChart(const ResultFiles& files);

// The earthquake's influence coefficient α(T) from 0 to 6 s, with the tower's periods marked on it.
QChart* SeismicSpectrumChart(const design::SeismicInput& input, const std::vector<double>& periods);

// Paints a chart into `target` of a painter (vector output on a PDF painter); the chart is laid out
// at `layoutSize` (pixels of the chart's own fonts) and scaled to the target. Takes ownership.
void PaintChart(QPainter& painter, std::unique_ptr<QChart> chart, const QRectF& target,
                const QSizeF& layoutSize);

}  // namespace corvex::report
