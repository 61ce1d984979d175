// The three data-file texts of a design: each search after the checks that say it will end.
#include "generate/Generation.h"

#include "generate/DesignCheck.h"

namespace corvex {

namespace {

Result<GeneratedTexts> Generate(DesignRecord& record, std::int64_t& searchSteps) {
    const DesignRecord& r = record;
    if (Status checked = CheckFields(r); !checked) return checked.failure();

    const double ringBeamRadius = RingBeamRadius(r);
    if (Status checked = CheckLowerSemiAxis(r, ringBeamRadius); !checked) return checked.failure();
    GeneratedTexts out;
    SearchSteps lower, upper, feet;
    out.meridian = ComputeLowerMeridian(r, &lower);
    searchSteps += lower.steps;
    if (Status checked =
            CheckUpperSemiAxis(r, out.meridian.lowerBranch.a, out.meridian.lowerBranch.b);
        !checked)
        return checked.failure();
    if (Status checked = CheckColumnFeet(r, ringBeamRadius); !checked) return checked.failure();

    AddUpperBranch(r, out.meridian, &upper);
    out.columns = ComputeColumnGeometry(r, out.meridian.ringBeamRadius, &feet);
    searchSteps += upper.steps + feet.steps;
    if (Status checked = CheckSearchesEnded({lower, upper}, feet); !checked)
        return checked.failure();
    if (Status checked = CheckColumnValues(r, out.columns, out.meridian.ringBeamRadius); !checked)
        return checked.failure();

    DesignRecord marched = record;
    marched.m_StationCount = 3;
    MarchReport march;
    out.stationTable = StationTableText(marched, out.meridian, &march, &out.stations);
    searchSteps += march.searchSteps;
    if (Status checked = CheckMarch(march); !checked) return checked.failure();
    if (Status checked = CheckModelSize(out.stationTable, r); !checked) return checked.failure();
    if (Status checked = CheckDataFileValues({marched, out.columns}); !checked)
        return checked.failure();
    out.columnData = ColumnDataText(marched, out.columns);
    out.loadData = LoadDataText(marched, out.columns.pairTopAngle);
    if (Status checked = CheckStageInputs(out.stationTable, out.columnData, out.loadData); !checked)
        return checked.failure();
    record.m_StationCount = marched.m_StationCount;
    return out;
}

}  // namespace

Result<GeneratedTexts> GenerateTexts(DesignRecord& record, std::int64_t* searchSteps) {
    std::int64_t steps = 0;
    Result<GeneratedTexts> texts = Generate(record, steps);
    if (searchSteps) *searchSteps = steps;
    return texts;
}

}  // namespace corvex
