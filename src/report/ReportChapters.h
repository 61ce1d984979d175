// The chapters of the calculation report that describe the project and the model, list the
// combinations and close the report: 工程概况, 计算模型说明, the combinations and their uses, and
// 结论与建议.
#pragma once

#include <QString>
#include <optional>

#include "analysis/DeckModel.h"
#include "report/Report.h"

namespace corvex::report {

class PageWriter;

// 工程概况: the tower, its main sizes, the materials, the site, the seismic intensity and the soil,
// from the design record, the list selections and the design basis, each with its unit.
void OverviewSection(PageWriter& w, const ReportRequest& r, const QString& number);

// 计算模型说明: the elements of each part of the model, the joints, the soil springs with their
// values, the boundary conditions and how each load reaches the model, as the deck in the output
// folder has them (`model`: the deck's model part; without it the parts are described from the
// record alone and the report says that the deck could not be read).
void ModelDescription(PageWriter& w, const ReportRequest& r, const std::optional<DeckModel>& model,
                      bool seismic, const QString& number);

// The combinations the design used, every one by its name, in four groups (ultimate, characteristic,
// and for a seismic design with the earthquake's cases solved the seismic ultimate and the seismic
// characteristic ones), each group with the checks that take it.
void CombinationsSection(PageWriter& w, const ReportRequest& r, const ResultFiles& f, const QString& number);

// 结论与建议: whether the design stands, every failed check with its value against its limit and
// what to change (the check's own words where its name gives them, else the usual remedy of that
// kind of check), the members' lines that fail, and the checks that passed.
void ConclusionSection(PageWriter& w, const ResultFiles& f, const QString& number);

// What to change for a failed check, by its name: the advice its name carries ("请加厚筒壁",
// "应加大下环梁宽度或高度"), else the usual remedy of its kind; empty when there is none.
QString CheckAdvice(const std::string& check);

// The soil springs of a model by direction (1 x, 2 y, 3 z): how many, the least and the largest
// node spring (N/m) and the line stiffness, their sum over the length of the ring foundation's
// elements (N/m per m of ring).
struct SpringSummary {
    int count = 0;
    double least = 0, largest = 0;
    double lineStiffness = 0;
};
SpringSummary SoilSprings(const DeckModel& model, int dof);

}  // namespace corvex::report
