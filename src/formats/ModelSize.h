// The size of the finite-element model the stages build from a design, bounded from above before
// any file is written, and the limits beyond which a design is refused as absurdly large.
#pragma once

#include <cstdint>
#include <string_view>

namespace corvex {

// The shell's circumferential grid, as the stages build it: at least this many elements around
// (five degrees each, to resolve the wind's eight-term series), and no element wider at the ring
// beam than this many times the meridional length of a row of quadratic elements (two segments).
inline constexpr int kMinElementsAround = 72;
inline constexpr double kMaxElementAspect = 2.5;

// The limits. The standard sizes reach 139 stations, 96 elements around and about 54 000 shell
// nodes by the bound below (21 504 in the model); halving the formwork height and growing the
// tower by half triples the stations, growing the pairs or the base by half widens the ring by
// half: all of it stays well inside. The stages refuse more than 1000 column pairs themselves
// (two elements around per pair at least), so the ring's limit leaves them room to say so. At the
// node limit the stages hold a few hundred megabytes and node numbers stay far below 2^31.
inline constexpr int kStationLimit = 1000;
inline constexpr std::int64_t kElementsAroundLimit = 2500;
inline constexpr std::int64_t kShellNodeLimit = 1'000'000;

struct ModelSize {
    int stations = 0;                 // rows of Input1.Data
    std::int64_t elementsAround = 0;  // shell elements in one ring, at most
    std::int64_t shellNodes = 0;      // nodes of the shell, at most
};

// Bounds from above what the stages build from the station table (Input1.Data's text, rows of
// number, height, thickness, radius) and the column pairs: `columnPairs` sectors each split into
// the pair's gap and equal parts at the first station's radius (the gap taken as nothing, which
// only adds parts), rows as long as two median segments, and at most one added middle ring per
// segment with every ring carrying corner and mid-side nodes. A pair count or a segment that
// gives no finite grid gives bounds beyond every limit.
ModelSize BoundModelSize(std::string_view stationTable, double columnPairs);

}  // namespace corvex
