// The three data-file texts of a design: each search after the checks that say it will end.
#include "generate/Generation.h"

#include "generate/DesignCheck.h"

namespace corvex {

namespace {

std::optional<std::string> Generate(DesignRecord& record, GeneratedTexts& texts,
                                    std::int64_t& searchSteps) {
    const DesignRecord& r = record;
    if (auto refusal = CheckFields(r)) return refusal;

    const double ringBeamRadius = RingBeamRadius(r);
    if (auto refusal = CheckLowerSemiAxis(r, ringBeamRadius)) return refusal;
    GeneratedTexts out;
    SearchSteps lower, upper, feet;
    out.meridian = ComputeLowerMeridian(r, &lower);
    searchSteps += lower.steps;
    if (auto refusal = CheckUpperSemiAxis(r, out.meridian.lowerBranch.a, out.meridian.lowerBranch.b))
        return refusal;
    if (auto refusal = CheckColumnFeet(r, ringBeamRadius)) return refusal;

    AddUpperBranch(r, out.meridian, &upper);
    out.columns = ComputeColumnGeometry(r, out.meridian.ringBeamRadius, &feet);
    searchSteps += upper.steps + feet.steps;
    if (auto refusal = CheckSearchesEnded({lower, upper}, feet)) return refusal;
    if (auto refusal = CheckColumnValues(r, out.columns, out.meridian.ringBeamRadius)) return refusal;

    DesignRecord marched = record;
    marched.m_StationCount = 3;
    MarchReport march;
    out.stationTable = StationTableText(marched, out.meridian, &march, &out.stations);
    searchSteps += march.searchSteps;
    if (auto refusal = CheckMarch(march)) return refusal;
    if (auto refusal = CheckModelSize(out.stationTable, r)) return refusal;
    if (auto refusal = CheckDataFileValues({marched, out.columns})) return refusal;
    out.columnData = ColumnDataText(marched, out.columns);
    out.loadData = LoadDataText(marched, out.columns.pairTopAngle);
    if (auto refusal = CheckStageInputs(out.stationTable, out.columnData, out.loadData)) return refusal;
    record.m_StationCount = marched.m_StationCount;
    texts = std::move(out);
    return std::nullopt;
}

}  // namespace

std::optional<std::string> GenerateTexts(DesignRecord& record, GeneratedTexts& texts,
                                         std::int64_t* searchSteps) {
    std::int64_t steps = 0;
    std::optional<std::string> refusal = Generate(record, texts, steps);
    if (searchSteps) *searchSteps = steps;
    return refusal;
}

}  // namespace corvex
