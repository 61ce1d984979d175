// The shapes of the loads on the tower: the wind pressure over the height and around the
// circumference, and the temperature difference through the wall.
#include "formats/LoadShapes.h"

#include <algorithm>
#include <cmath>

namespace corvex::formats {

Terrain TerrainOf(double beta, bool* exact) {
    struct Row { double beta; Terrain t; };
    static const Row kRows[] = {{1.6, Terrain::A}, {1.9, Terrain::B}, {2.3, Terrain::C}};
    const Row* best = &kRows[0];
    for (const Row& r : kRows)
        if (std::abs(r.beta - beta) < std::abs(best->beta - beta)) best = &r;
    if (exact) *exact = std::abs(best->beta - beta) < 1e-9;
    return best->t;
}

const char* TerrainName(Terrain t) {
    switch (t) {
        case Terrain::A: return "A";
        case Terrain::B: return "B";
        case Terrain::C: return "C";
    }
    return "?";
}

double HeightFactor(Terrain t, double z) {
    // mu_z = k (z/10)^a between the floor height and the gradient height, constant outside.
    struct Profile { double k, a, floor, top; };
    static const Profile kA{1.284, 0.24, 5, 300}, kB{1.000, 0.30, 10, 350}, kC{0.544, 0.44, 15, 450};
    const Profile& p = t == Terrain::A ? kA : t == Terrain::B ? kB : kC;
    const double h = std::clamp(z, p.floor, p.top);
    return p.k * std::pow(h / 10, p.a);
}

double PressureCoefficient(double theta) {
    double cp = 0;
    for (std::size_t k = 0; k < kPressureSeries.size(); ++k) cp += kPressureSeries[k] * std::cos(double(k) * theta);
    return cp;
}

double MeanPressureCoefficient(double a, double b) {
    double cp = kPressureSeries[0];
    for (std::size_t k = 1; k < kPressureSeries.size(); ++k)
        cp += kPressureSeries[k] * (std::sin(double(k) * b) - std::sin(double(k) * a)) / (double(k) * (b - a));
    return cp;
}

double WinterWallDifference(double insideAir, double outsideAir, const StageBasis& basis, double t) {
    // One heat flux q through the three resistances in series: q = (Ti - To) / (1/hi + t/k + 1/ho);
    // the concrete's share of the fall is q t/k.
    const double wall = t / basis.concreteConductivity;
    const double total = 1 / basis.innerHeatTransfer + wall + 1 / basis.outerHeatTransfer;
    return (insideAir - outsideAir) * wall / total;
}

double SunshineWallDifference(double dt0, double theta, double sunAzimuth) {
    const double c = std::cos(theta - sunAzimuth);
    return c > 0 ? dt0 * c : 0.0;
}

}  // namespace corvex::formats
