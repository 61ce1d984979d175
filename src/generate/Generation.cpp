// The three data-file texts of a design: each search after the checks that say it will end.
#include "generate/Generation.h"

#include "generate/DesignCheck.h"

namespace corvex {

std::optional<std::string> GenerateTexts(DesignRecord& record, GeneratedTexts& texts) {
    const DesignRecord& r = record;
    if (auto refusal = CheckFields(r)) return refusal;

    const double ringBeamRadius = RingBeamRadius(r);
    if (auto refusal = CheckLowerSemiAxis(r, ringBeamRadius)) return refusal;
    SearchSteps lowerSteps;
    const double lowerA = FindLowerSemiAxis(ringBeamRadius, r.m_InletHeight, r.m_ThroatDiameter,
                                            r.m_ThroatDepth, r.m_BottomAngle, r.m_TowerHeight,
                                            &lowerSteps);
    if (auto refusal = CheckUpperSemiAxis(r, lowerA, LowerSemiAxisB(r, ringBeamRadius, lowerA)))
        return refusal;
    if (auto refusal = CheckColumnFeet(r, ringBeamRadius)) return refusal;

    MeridianSearchSteps meridianSteps;
    GeneratedTexts out;
    out.meridian = ComputeShellMeridian(r, &meridianSteps);
    SearchSteps footSteps;
    out.columns = ComputeColumnGeometry(r, out.meridian.ringBeamRadius, &footSteps);
    if (auto refusal = CheckSearchesEnded(meridianSteps, footSteps)) return refusal;
    if (auto refusal = CheckColumnValues(r, out.columns, out.meridian.ringBeamRadius)) return refusal;

    DesignRecord marched = record;
    marched.m_StationCount = 3;
    MarchReport march;
    out.stationTable = StationTableText(marched, out.meridian, &march);
    if (auto refusal = CheckMarch(march)) return refusal;
    if (auto refusal = CheckDataFileValues({marched, out.columns})) return refusal;
    out.columnData = ColumnDataText(marched, out.columns);
    out.loadData = LoadDataText(marched, out.columns.pairTopAngle);
    record.m_StationCount = marched.m_StationCount;
    texts = std::move(out);
    return std::nullopt;
}

}  // namespace corvex
