// The values of the fields of Input2.Data and Input3.Data and the one loop that writes them.
#include "generate/DataFiles.h"

#include <algorithm>
#include <array>

#include "generate/FixedText.h"

namespace corvex {

namespace {

using In = const DataFileInputs&;
using R = DesignRecord;

// The number of shell segments between the stations of Input1.Data.
double SegmentCount(In in) { return static_cast<double>(in.record.m_StationCount) - 2; }

// A field that carries a record member as it is.
template <double R::*member>
constexpr DataField Carried() {
    return {member, [](In in) { return in.record.*member; }};
}

template <class Field>
using Values = std::array<DataField, kFieldCount<Field>>;

constexpr Values<ColumnDataField> kColumnValues = [] {
    using F = ColumnDataField;
    Values<F> v{};
    auto set = [&v](F field, DataField value) { v[FieldIndex(field)] = value; };
    set(F::Segments, {nullptr, SegmentCount});
    set(F::ColumnPairs, Carried<&R::m_ColumnPairs>());
    set(F::PairTopAngle, {nullptr, [](In in) { return in.columns.pairTopAngle; }});
    set(F::NodeAngle, {nullptr, [](In in) { return in.columns.nodeAngle; }});
    set(F::NodeRadius, {nullptr, [](In in) { return in.columns.nodeRadius; }});
    set(F::NodeLevel, {nullptr, [](In in) { return in.columns.nodeLevel; }});
    set(F::FootingBaseRadius, {nullptr, [](In in) { return in.columns.footingBaseRadius; }});
    set(F::FootingMidLevel, {nullptr, [](In in) { return in.columns.footingMidLevel; }});
    set(F::ColumnDiameter, Carried<&R::m_ColumnDiameter>());
    set(F::ShellE, Carried<&R::m_ShellConcreteE>());
    set(F::ColumnE, Carried<&R::m_ColumnConcreteE>());
    set(F::FootingE, Carried<&R::m_FootingConcreteE>());
    set(F::FootingWidth, Carried<&R::m_FootingWidth>());
    set(F::FootingThickness, Carried<&R::m_FootingThickness>());
    set(F::ShellPoisson, {nullptr, [](In) { return kShellPoisson; }});
    set(F::ColumnPoisson, {nullptr, [](In) { return kColumnPoisson; }});
    set(F::SoilModulusV, Carried<&R::m_SoilModulusV>());
    set(F::SoilModulusH, Carried<&R::m_SoilModulusH>());
    return v;
}();

constexpr Values<LoadDataField> kLoadValues = [] {
    using F = LoadDataField;
    Values<F> v{};
    auto set = [&v](F field, DataField value) { v[FieldIndex(field)] = value; };
    set(F::Segments, {nullptr, SegmentCount});
    set(F::ColumnPairs, Carried<&R::m_ColumnPairs>());
    set(F::Interference, {nullptr, [](In) { return kInterferenceFactor; }});
    set(F::PairTopAngle, {nullptr, [](In in) { return in.columns.pairTopAngle; }});
    set(F::InletHeight, Carried<&R::m_InletHeight>());
    set(F::FillBottom, Carried<&R::m_FillBottomHeight>());
    set(F::FillTop, Carried<&R::m_FillTopHeight>());
    set(F::MinTemperature, Carried<&R::m_MinTemperature>());
    set(F::WallTempDiff, Carried<&R::m_WallTempDiff>());
    set(F::TerrainFactor, Carried<&R::m_TerrainFactor>());
    set(F::WindPressure, {&R::m_WindPressure, [](In in) { return in.record.m_WindPressure * 1000.0; }});
    set(F::TowerHeight, Carried<&R::m_TowerHeight>());
    return v;
}();

constexpr bool EveryFieldHasAValue(std::span<const DataField> values) {
    return std::ranges::all_of(values, [](const DataField& f) { return f.value != nullptr; });
}
static_assert(EveryFieldHasAValue(kColumnValues) && EveryFieldHasAValue(kLoadValues));

std::string Text(std::span<const DataFileField> fields, std::span<const DataField> values, In in,
                 bool commaAfterLast) {
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const double value = values[i].value(in);
        if (fields[i].integer) AppendInteger(text, static_cast<int>(value));
        else AppendFixed3(text, value);
        if (commaAfterLast || i + 1 < values.size()) text += ',';
    }
    return text;
}

}  // namespace

std::span<const DataField> ColumnDataFields() { return kColumnValues; }
std::span<const DataField> LoadDataFields() { return kLoadValues; }

std::string ColumnDataText(const DesignRecord& record, const ColumnGeometry& columns) {
    return Text(kColumnDataFields, kColumnValues, {record, columns}, kColumnDataCommaAfterLast);
}

std::string LoadDataText(const DesignRecord& record, double pairTopAngle) {
    ColumnGeometry columns;  // the load file takes only the pair's top angle from the columns
    columns.pairTopAngle = pairTopAngle;
    return Text(kLoadDataFields, kLoadValues, {record, columns}, kLoadDataCommaAfterLast);
}

}  // namespace corvex
