// Bounding the stages' model from the station table and the column pairs.
#include "formats/ModelSize.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

#include "base/Angles.h"

namespace corvex {

namespace {

struct StationPoint {
    double z = 0, r = 0;
};

// The height and radius of each row: "number height thickness radius", spaces between.
std::vector<StationPoint> ReadStations(std::string_view text) {
    std::vector<StationPoint> points;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        double values[4] = {};
        int count = 0;
        while (count < 4) {
            const std::size_t start = line.find_first_not_of(" \r");
            if (start == std::string_view::npos) break;
            line.remove_prefix(start);
            const auto result = std::from_chars(line.data(), line.data() + line.size(), values[count]);
            if (result.ec != std::errc()) break;
            line.remove_prefix(static_cast<std::size_t>(result.ptr - line.data()));
            ++count;
        }
        if (count == 4) points.push_back({values[1], values[3]});
    }
    return points;
}

}  // namespace

ModelSize BoundModelSize(std::string_view stationTable, double columnPairs) {
    constexpr double kBeyond = 1e18;  // stands for a count that would not fit
    const std::vector<StationPoint> stations = ReadStations(stationTable);
    ModelSize size;
    size.stations = static_cast<int>(stations.size());
    double around = kBeyond;
    const double pairs = std::ceil(columnPairs);
    if (stations.size() >= 2 && pairs >= 1 && pairs < kBeyond) {
        std::vector<double> segments;
        for (std::size_t i = 1; i < stations.size(); ++i)
            segments.push_back(std::hypot(stations[i].r - stations[i - 1].r,
                                          stations[i].z - stations[i - 1].z));
        std::nth_element(segments.begin(), segments.begin() + segments.size() / 2, segments.end());
        const double rowLength = 2 * segments[segments.size() / 2];
        const double sectorArc = 2 * kPi * std::fabs(stations.front().r) / pairs;
        // Parts of a sector beside the gap: enough for the resolution, narrow enough at the ring
        // beam, at least one; then one more for the gap.
        const double forResolution = std::ceil(kMinElementsAround / pairs) - 1;
        const double forAspect = std::ceil(sectorArc / (kMaxElementAspect * rowLength));
        const double parts = std::fmax(1.0, std::fmax(forResolution, forAspect));
        if (std::isfinite(parts)) around = pairs * (1 + parts);
    }
    // Station rings and one middle ring per segment at most, each with corner and mid-side nodes.
    const double rings = 2.0 * static_cast<double>(stations.size()) - 1;
    const double nodes = rings * 2 * around;
    size.elementsAround = static_cast<std::int64_t>(std::fmin(around, kBeyond));
    size.shellNodes = static_cast<std::int64_t>(std::fmin(nodes, kBeyond));
    return size;
}

}  // namespace corvex
