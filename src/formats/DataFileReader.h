// Reading the three data files the generation run leaves in the working folder, and the basis file
// beside them: what the stages build the deck from and the report draws.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "base/Result.h"
#include "formats/DataFileFields.h"
#include "formats/StageBasis.h"

namespace corvex::formats {

// One row of Input1.Data: a station of the shell meridian.
struct Station {
    int number = 0;
    double z = 0;  // height above the base level, m
    double t = 0;  // wall thickness, m
    double r = 0;  // radius, m
};

// Input2.Data: columns, ring foundation, materials, soil (the fields of DataFileFields.h).
struct ColumnData {
    int segments = 0;
    double columnPairs = 0;
    double pairTopAngle = 0;      // degrees at the axis between one pair's top ends
    double nodeAngle = 0;         // degrees at the axis between two converging columns' node points
    double nodeRadius = 0;        // m
    double nodeLevel = 0;         // m
    double footingBaseRadius = 0; // m
    double footingMidLevel = 0;   // m
    double columnDiameter = 0;    // m
    double shellE = 0;            // Pa
    double columnE = 0;           // Pa
    double footingE = 0;          // Pa
    double footingWidth = 0;      // m
    double footingThickness = 0;  // m
    double shellPoisson = 0;
    double columnPoisson = 0;
    double soilModulusV = 0;      // Pa
    double soilModulusH = 0;      // Pa
};

// Input3.Data: loads and climate (the fields of DataFileFields.h).
struct LoadData {
    int segments = 0;
    double columnPairs = 0;
    double interference = 0;      // the factor C
    double pairTopAngle = 0;      // degrees
    double inletHeight = 0;       // m
    double fillBottom = 0;        // m
    double fillTop = 0;           // m
    double minTemperature = 0;    // degrees Celsius
    double wallTempDiff = 0;      // K
    double terrainFactor = 0;     // the factor beta
    double windPressure = 0;      // N/m²
    double towerHeight = 0;       // m
};

// Each file is read into its values, or refused with the reason (a Chinese message naming the
// file and the field or line).
Result<std::vector<Station>> ParseStationTable(const std::string& text);
Result<ColumnData> ParseColumnData(const std::string& text);
Result<LoadData> ParseLoadData(const std::string& text);

// Refuses a file whose segment count is not the station table's.
Status CheckSegmentCount(const char* file, int segments, const std::vector<Station>& stations);

// The file's bytes, or nullopt when it cannot be opened.
std::optional<std::string> ReadWholeFile(const std::string& path);

// Reads and parses from the working folder; the error names the file.
Result<std::vector<Station>> ReadStationTable();
Result<ColumnData> ReadColumnData();
Result<LoadData> ReadLoadData();
// The small basis file beside the data files: the defaults when it is absent.
Result<StageBasis> ReadStageBasis();

// FNV-1a of a file's bytes, as 16 hex digits ("" when the file cannot be read): stamps each part of
// the deck with the data it was made from.
std::string Fingerprint(const std::string& path);

inline constexpr const char* kStationFile = kStationTableFile;
inline constexpr const char* kColumnFile = kColumnDataFile;
inline constexpr const char* kLoadFile = kLoadDataFile;
inline constexpr const char* kBasisFile = kStageBasisFile;

}  // namespace corvex::formats
