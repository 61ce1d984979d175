// The small basis file the generation run writes beside the data files, Basis.Data: the few
// design-basis values the stage libraries need that the three data files do not carry (the
// winter heat flow through the wall, the sun's direction), and the one value of the form the
// model needs that they do not carry either (the lower ring beam's width). Lines `key = value`, any order; a
// missing file or key gives the default below, an unknown key is ignored, a value that is not a
// plain decimal number (or outside its range) is refused with the key and the line.
// Header-only: included by the stages, by the design basis that gives the values and by the run
// that writes the file.
#pragma once

#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "base/Text.h"
#include "base/ValueRange.h"

namespace corvex {

inline constexpr const char* kStageBasisFile = "Basis.Data";

struct StageBasisKey {
    const char* key;
    const char* unit;
    double defaultValue;
    const char* note;  // where the default comes from, or what is assumed
    ValueRange range;  // what a tower's climate and concrete can have
};

// The order of the keys is the order of the fields of StageBasis.
inline constexpr std::array<StageBasisKey, 5> kStageBasisKeys{{
    {"winter_inside_air_temperature", "°C", 15.0,
     "air inside the shell above the fill in winter operation, near the cold-water temperature; assumed",
     Between(-100, 100)},
    {"inner_heat_transfer", "W/m²K", 8.7,
     "inner surface heat-transfer coefficient of a wall in still air (GB 50176 thermal design code value); "
     "assumed for the moist air inside the tower",
     Between(1, 100)},
    {"outer_heat_transfer", "W/m²K", 23.0,
     "outer surface heat-transfer coefficient in winter (GB 50176 thermal design code value); assumed",
     Between(1, 100)},
    {"concrete_conductivity", "W/m·K", 1.74,
     "thermal conductivity of reinforced concrete (GB 50176 thermal design code value); assumed",
     Between(0.1, 10)},
    {"sun_azimuth", "deg", 0.0,
     "angle from +x of the meridian facing the sun; default the +x meridian, where the wind's pressure peaks",
     Between(-360, 360)},
}};

// The lower ring beam's radial width (m), the form's "下环梁宽度(m)": the thickness of the ring
// beam's row of shell. Its height is the first segment of the station table. Not a design-basis
// value: the run writes the record's, and a file without it gives the ring beam the first
// station's thickness.
inline constexpr StageBasisKey kRingBeamWidthKey{"ring_beam_width", "m", 0.0,
                                                 "the form's lower ring beam width", Between(0.01, 20)};

// The design ground acceleration of a seismic design (g), which sets how many natural modes the
// frequency step computes and whether it writes each mode's stresses. Not a value of its own
// either: the run writes the design basis's, and a file without it (or 0) is a tower without
// seismic design.
inline constexpr StageBasisKey kSeismicAccelerationKey{"seismic_acceleration", "g", 0.0,
                                                       "the design basis's seismic intensity as its design ground acceleration",
                                                       Between(0, 1)};

struct StageBasis {
    double ringBeamWidth = 0;  // m; 0: not given, the ring beam as thick as the first station
    double seismicAcceleration = 0;  // g; 0: no seismic design
    double winterInsideAir = kStageBasisKeys[0].defaultValue;      // °C
    double innerHeatTransfer = kStageBasisKeys[1].defaultValue;    // W/m²K
    double outerHeatTransfer = kStageBasisKeys[2].defaultValue;    // W/m²K
    double concreteConductivity = kStageBasisKeys[3].defaultValue; // W/m·K
    double sunAzimuth = kStageBasisKeys[4].defaultValue;           // degrees from +x

    double& operator[](std::size_t i) {
        double* fields[] = {&winterInsideAir, &innerHeatTransfer, &outerHeatTransfer, &concreteConductivity,
                            &sunAzimuth};
        return *fields[i];
    }
    double operator[](std::size_t i) const { return const_cast<StageBasis&>(*this)[i]; }
};

// The file's text read into values, or the first line that could not be read.
struct StageBasisRead {
    StageBasis basis;
    int errorLine = 0;     // 1-based; 0 when the text was read
    std::string errorKey;  // the key of that line ("" when the line has no key)
    std::string message;   // Chinese, naming the file, the line and the key
};

namespace stagebasis_detail {

// A plain decimal number: optional minus, digits, optional point and digits; no exponent, no
// plus sign, no nan or inf.
inline std::optional<double> PlainNumber(std::string_view s) {
    if (s.empty()) return std::nullopt;
    std::size_t i = s[0] == '-' ? 1 : 0, digits = 0;
    for (std::size_t k = i; k < s.size(); ++k) {
        if (s[k] >= '0' && s[k] <= '9') ++digits;
        else if (s[k] != '.' || s.find('.', k + 1) != std::string_view::npos) return std::nullopt;
    }
    if (digits == 0) return std::nullopt;
    double v = 0;
    auto res = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::fixed);
    if (res.ec != std::errc() || res.ptr != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

}  // namespace stagebasis_detail

inline StageBasisRead ParseStageBasis(std::string_view text) {
    using namespace stagebasis_detail;
    StageBasisRead out;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    bool seen[kStageBasisKeys.size()] = {};
    bool seenWidth = false, seenSeismic = false;
    int lineNo = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text::Trim(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++lineNo;
        if (line.empty() || line.front() == '#') continue;
        auto fail = [&](std::string key, const std::string& why) {
            out.errorLine = lineNo;
            out.errorKey = key;
            out.message = std::string(kStageBasisFile) + " 第 " + std::to_string(lineNo) + " 行" +
                          (key.empty() ? "" : " " + key) + ": " + why;
            return out;
        };
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos) return fail("", "不是“键 = 值”的形式");
        const std::string_view key = text::Trim(line.substr(0, eq));
        const std::string_view value = text::Trim(line.substr(eq + 1));
        if (key == kRingBeamWidthKey.key) {
            if (seenWidth) return fail(std::string(key), "重复给出");
            seenWidth = true;
            const std::optional<double> v = PlainNumber(value);
            if (!v) return fail(std::string(key), "“" + std::string(value) + "”不是数");
            if (!(*v > 0)) return fail(std::string(key), "应大于 0");
            if (!kRingBeamWidthKey.range.Contains(*v)) return fail(std::string(key), "应" + RangeText(kRingBeamWidthKey.range));
            out.basis.ringBeamWidth = *v;
        }
        if (key == kSeismicAccelerationKey.key) {
            if (seenSeismic) return fail(std::string(key), "重复给出");
            seenSeismic = true;
            const std::optional<double> v = PlainNumber(value);
            if (!v) return fail(std::string(key), "“" + std::string(value) + "”不是数");
            if (!kSeismicAccelerationKey.range.Contains(*v))
                return fail(std::string(key), "应" + RangeText(kSeismicAccelerationKey.range));
            out.basis.seismicAcceleration = *v;
        }
        for (std::size_t k = 0; k < kStageBasisKeys.size(); ++k) {
            if (key != kStageBasisKeys[k].key) continue;
            if (seen[k]) return fail(std::string(key), "重复给出");
            seen[k] = true;
            const std::optional<double> v = PlainNumber(value);
            if (!v) return fail(std::string(key), "“" + std::string(value) + "”不是数");
            if (!kStageBasisKeys[k].range.Contains(*v))
                return fail(std::string(key), "应" + RangeText(kStageBasisKeys[k].range));
            out.basis[k] = *v;
        }
    }
    return out;
}

// The file's text for a basis: every key, one line each, shortest decimal text of the value; the
// ring beam's width first when it is given, the seismic acceleration last when there is one.
inline std::string StageBasisText(const StageBasis& basis) {
    std::string text;
    if (basis.ringBeamWidth != 0)
        text += std::string(kRingBeamWidthKey.key) + " = " + text::ShortestFixed(basis.ringBeamWidth).value_or("nan") + "\n";
    for (std::size_t k = 0; k < kStageBasisKeys.size(); ++k) {
        // The basis refuses values that are not finite; "nan" stands for one all the same.
        text += std::string(kStageBasisKeys[k].key) + " = " + text::ShortestFixed(basis[k]).value_or("nan") + "\n";
    }
    if (basis.seismicAcceleration != 0)
        text += std::string(kSeismicAccelerationKey.key) + " = " +
                text::ShortestFixed(basis.seismicAcceleration).value_or("nan") + "\n";
    return text;
}

}  // namespace corvex
