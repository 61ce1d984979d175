// Refusing designs whose searches would not end, or whose data files would carry values that are
// not finite, before any file is touched.
//
// The closed forms of the two semi-axis searches tell in advance whether they end and after how
// many steps; the column-foot search ends within a reach when the spread of the feet there has
// passed the sector already (the spread grows with the radius); the station march is bounded by
// the chord lengths and the height it climbs. Everything else is computed and looked at.
#include "generate/DesignCheck.h"

#include <cmath>
#include <initializer_list>
#include <string>

#include "generate/Generation.h"
#include "base/Text.h"
#include "formats/DataFileReader.h"
#include "formats/ModelSize.h"
#include "record/RecordFields.h"

namespace corvex {

namespace {

// A number for a message: up to six significant digits.
std::string Num(double value) { return text::General(value, 6); }

using R = DesignRecord;

// “label” of a record field, or of the list it comes from for the members without a field.
std::string Label(const RecordField* field) {
    static const struct {
        const RecordField* field;
        const char* label;
    } kListMembers[] = {{FindRecordField(&R::m_ShellConcreteE), "砼强度等级（壳体）"},
                        {FindRecordField(&R::m_ColumnConcreteE), "砼强度等级（斜支柱）"},
                        {FindRecordField(&R::m_FootingConcreteE), "砼强度等级（环基基础）"},
                        {FindRecordField(&R::m_TerrainFactor), "地面粗糙度类别"},
                        {FindRecordField(&R::m_ShellCover), "保护层厚度(mm)（壳体）"},
                        {FindRecordField(&R::m_ColumnCover), "保护层厚度(mm)（斜支柱）"},
                        {FindRecordField(&R::m_FootingCover), "保护层厚度(mm)（环基基础）"},
                        {FindRecordField(&R::m_ShellMinRebarRatio), "最小配筋率(%)（壳体）"},
                        {FindRecordField(&R::m_ColumnMinRebarRatio), "最小配筋率(%)（斜支柱）"},
                        {FindRecordField(&R::m_FootingMinRebarRatio), "最小配筋率(%)（环基基础）"}};
    for (const auto& m : kListMembers)
        if (field == m.field) return std::string("“") + m.label + "”";
    return std::string("“") + (field ? field->label : "") + "”";
}

std::string Label(double R::*member) { return Label(FindRecordField(member)); }

std::string Labels(std::initializer_list<double R::*> members) {
    std::string text;
    std::size_t i = 0;
    for (double R::*member : members) {
        if (i > 0) text += (i + 1 == members.size()) ? "或" : "、";
        text += Label(member);
        ++i;
    }
    return text;
}

// The station march climbs from the ring beam to the throat and the top in chords of the
// ring-beam and formwork heights, each search at most one chord long.
Status CheckMarchBounds(const DesignRecord& r) {
    for (double R::*member : {&R::m_RingBeamHeight, &R::m_FormHeight}) {
        const double chord = r.*member;
        if (std::fabs(chord) > kChordLimit)
            return Fail(Label(member) + " " + Num(chord) + " m 过大：测站之间的弦长不能超过 " +
                        Num(kChordLimit) + " m。");
    }
    const double top = std::fmax(r.m_TowerHeight, r.m_TowerHeight - r.m_ThroatDepth);
    if (top - r.m_InletHeight > kMarchSpanLimit)
        return Fail("壳体从下环梁到塔顶（或喉部）的高度 " + Num(top - r.m_InletHeight) +
                    " m 过大，超过 " + Num(kMarchSpanLimit) + " m：请检查" +
                    Labels({&R::m_TowerHeight, &R::m_ThroatDepth, &R::m_InletHeight}) + "。");
    return {};
}

}  // namespace

// The lower semi-axis search: F(a) >= 1 once (2D + W) a + D (D + W) >= 0.
Status CheckLowerSemiAxis(const DesignRecord& r, double ringBeamRadius) {
    const double T = std::tan(DataFileRadians(r.m_BottomAngle));
    const double v = (r.m_InletHeight - r.m_TowerHeight) + r.m_ThroatDepth;
    const double F0 = LowerSemiAxisTest(ringBeamRadius, r.m_ThroatDiameter, T, v, kSemiAxisStep);
    const double D = ringBeamRadius - 0.5 * r.m_ThroatDiameter;
    if (!(D > 0))
        return Fail(Label(&R::m_ThroatDiameter) + " " + Num(r.m_ThroatDiameter) +
                    " m 不小于下环梁处的壳体直径（" + Num(2 * ringBeamRadius) +
                    " m）：壳体须从下环梁向喉部收窄。请减小" + Label(&R::m_ThroatDiameter) +
                    "、增大" + Label(&R::m_BottomDiameter) + "，或减小" + Label(&R::m_BottomAngle) +
                    "。");
    if (!(F0 < 1)) return {};  // ends at the first trial
    const double W = T * v;
    const double slope = 2 * D + W;
    const double root = -D * (D + W) / slope;
    if (slope > 0 && root <= kSemiAxisLimit) return {};
    std::string why =
        slope > 0 ? "壳体下部双曲线的实半轴将超过 " + Num(kSemiAxisLimit) + " m（约 " + Num(root) + " m）"
                  : "壳体下部双曲线无解";
    return Fail(why + "：下环梁半径（" + Num(ringBeamRadius) + " m）与喉部半径（" +
                Num(0.5 * r.m_ThroatDiameter) + " m）之差为 " + Num(D) + " m，按" +
                Label(&R::m_BottomAngle) + " " + Num(r.m_BottomAngle) +
                "° 的倾角，从下环梁到喉部（高差 " + Num(-v) + " m）无法以双曲线收至喉部。请增大" +
                Label(&R::m_BottomDiameter) + "、减小" + Label(&R::m_ThroatDiameter) + "，或减小" +
                Label(&R::m_BottomAngle) + "。");
}

// The upper semi-axis search: G(m) grows toward ht^2 / (Tt^2 beta^2), beta = bL^2 / aL.
Status CheckUpperSemiAxis(const DesignRecord& r, double aL, double bL) {
    const double ht = r.m_ThroatDepth;
    const double Tt = std::tan(DataFileRadians(r.m_TopAngle));
    const double G0 = UpperSemiAxisFirstTest(aL, bL, ht, Tt);
    if (!(G0 < 1)) return {};  // ends at the first trial
    if (std::isinf(bL))
        return Fail(Label(&R::m_BottomAngle) + "为 " + Num(r.m_BottomAngle) +
                    "° 时壳体下部是竖直的圆筒，喉部没有曲率，上部双曲线无法求出：请把" +
                    Label(&R::m_BottomAngle) + "设为一个正的角度。");
    if (!(bL > 0 && aL > 0))
        return Fail("壳体下部双曲线退化，上部双曲线无法按喉部曲率求出：请调整" +
                    Labels({&R::m_BottomAngle, &R::m_BottomDiameter, &R::m_ThroatDiameter}) + "。");
    const double beta = bL * bL / aL;
    const double limit = ht * ht / (Tt * Tt * beta * beta);  // G as the semi-axis grows
    const double root = ht * ht / beta / (limit - 1);
    if (limit > 1 && std::isfinite(limit) && root <= kSemiAxisLimit) return {};
    const double steepest = DataFileDegrees(std::atan(std::fabs(ht) * aL / (bL * bL)));
    std::string why = limit > 1 ? Label(&R::m_TopAngle) + " " + Num(r.m_TopAngle) +
                                      "° 太接近上部双曲线所能达到的最大倾角（约 " + Num(steepest) +
                                      "°），其实半轴将超过 " + Num(kSemiAxisLimit) + " m"
                                : Label(&R::m_TopAngle) + " " + Num(r.m_TopAngle) +
                                      "° 过陡：在喉部曲率下，上部双曲线在塔顶的倾角只能小于约 " +
                                      Num(steepest) + "°";
    // The search sees the top angle's tangent squared: a negative angle is as steep as its size.
    return Fail(why + "。请减小" + Label(&R::m_TopAngle) + (r.m_TopAngle < 0 ? "的绝对值" : "") +
                "，或增大" + Label(&R::m_ThroatDepth) + "。");
}

// The foot search steps outward while one pair's spread of feet plus a gap stays below the
// sector of a pair; past the first trial that spread grows with the radius toward 180 degrees.
Status CheckColumnFeet(const DesignRecord& r, double ringBeamRadius) {
    if (!(r.m_ColumnPairs > kMinColumnPairs))
        return Fail(
            "“斜支柱对数”为 " + Num(r.m_ColumnPairs) +
            "：每对斜支柱占 360°/对数 的扇区，对数不大于 2 时柱脚位置无解。请至少设 3 对斜支柱。");
    const double footConeRadius =
        FootConeRadius(ringBeamRadius, r.m_BottomAngle, r.m_InletHeight, r.m_FootingTopLevel);
    const double sector = 360 / r.m_ColumnPairs;
    auto spread = [&](double x) { return FootSpread(footConeRadius, r.m_LowerHalfSpacing, x); };
    if (!(sector > spread(footConeRadius))) return {};  // ends at the first trial
    if (!(sector > spread(footConeRadius + kFootRadiusReach))) return {};
    return Fail("斜支柱柱脚位置无法在合理范围内求出：柱脚将落在锥面半径以外 " +
                Num(kFootRadiusReach) + " m 之外。请增加“斜支柱对数”，或调整" +
                Labels({&R::m_LowerHalfSpacing, &R::m_FootingTopLevel, &R::m_BottomAngle}) + "。");
}

// The column values written to Input2.Data and Input3.Data.
Status CheckColumnValues(const DesignRecord& r, const ColumnGeometry& g, double ringBeamRadius) {
    if (!std::isfinite(g.pairTopAngle))
        return Fail(Label(&R::m_UpperHalfSpacing) + " " + Num(r.m_UpperHalfSpacing) +
                    " m 大于下环梁半径（" + Num(ringBeamRadius) +
                    " m），斜支柱顶端无法落在下环梁上。请减小该值，或增大" +
                    Label(&R::m_BottomDiameter) + "。");
    const struct {
        double value;
        const char* what;
    } values[] = {{g.nodeAngle, "节点夹角"},       {g.nodeRadius, "节点半径"},
                  {g.nodeLevel, "节点标高"},       {g.footingBaseRadius, "环基底面半径"},
                  {g.footingMidLevel, "环基中面标高"}};
    for (const auto& v : values) {
        if (std::isfinite(v.value)) continue;
        return Fail(std::string("斜支柱与环基的几何关系无解（") + v.what + "不是有限数）：请检查" +
                    Labels({&R::m_UpperHalfSpacing, &R::m_LowerHalfSpacing, &R::m_ColumnPairs,
                            &R::m_ColumnDiameter, &R::m_FootingTopLevel, &R::m_FootingThickness}) +
                    "。");
    }
    // Each pair has its sector of the ring, 360°/pairs; the stages refuse a pair's top ends or
    // its node points spread wider than that, where neighbouring pairs would cross.
    const double sector = 360 / r.m_ColumnPairs;
    const std::string share = "每对斜支柱所占的扇区（360°/" + Num(r.m_ColumnPairs) + " = " + Num(sector) + "°）";
    if (!(g.pairTopAngle < sector))
        return Fail("一对斜支柱顶端的夹角（" + Num(g.pairTopAngle) + "°）不小于" + share +
                    "，相邻两对斜支柱将交叉：请减小" + Label(&R::m_UpperHalfSpacing) + "、减少" +
                    Label(&R::m_ColumnPairs) + "，或增大" + Label(&R::m_BottomDiameter) + "。");
    if (!(g.nodeAngle < sector))
        return Fail("一对斜支柱节点的夹角（" + Num(g.nodeAngle) + "°）不小于" + share +
                    "，相邻两对斜支柱将交叉：请减小" +
                    Labels({&R::m_LowerHalfSpacing, &R::m_ColumnDiameter}) + "，或减少" +
                    Label(&R::m_ColumnPairs) + "。");
    return {};
}

Status CheckFields(const DesignRecord& r) {
    for (const RecordField& field : RecordFields()) {
        if (field.number && !std::isfinite(r.*field.number))
            return Fail(Label(&field) + "的值不是有限数，请输入一个数值。");
    }
    for (const RecordField& field : RecordFields()) {
        const double value = field.number ? r.*field.number : r.*field.integer;
        if (!field.range.Contains(value))
            return Fail(Label(&field) + "为 " + text::General(value, 15) + "，超出范围：应" +
                        RangeText(field.range) + "。");
    }
    if (r.m_TowerHeight - r.m_ThroatDepth <= r.m_InletHeight)
        return Fail("喉部（" + Label(&R::m_TowerHeight) + "减" + Label(&R::m_ThroatDepth) + "，" +
                    Num(r.m_TowerHeight - r.m_ThroatDepth) + " m）不高于下环梁（" +
                    Label(&R::m_InletHeight) + "，" + Num(r.m_InletHeight) +
                    " m），壳体下部双曲线无解：请调整" +
                    Labels({&R::m_TowerHeight, &R::m_ThroatDepth, &R::m_InletHeight}) + "。");
    return CheckMarchBounds(r);
}

Status CheckSearchesEnded(const MeridianSearchSteps& meridian, const SearchSteps& feet) {
    if (meridian.lower.capped || meridian.upper.capped || feet.capped)
        return Fail(std::string("几何求解超出步数上限：请检查") +
                    Labels({&R::m_TopAngle, &R::m_BottomAngle, &R::m_ColumnPairs}) + "。");
    return {};
}

Status CheckMarch(const MarchReport& march) {
    if (march.capped)
        return Fail("测站推进超出步数上限：请检查" +
                    Labels({&R::m_FormHeight, &R::m_RingBeamHeight, &R::m_TowerHeight}) + "。");
    if (march.firstNonFiniteRow == 0) return {};
    const std::string where = "第 " + std::to_string(march.firstNonFiniteRow) + " 个测站的";
    if (march.nonFiniteThickness)
        return Fail(where + "壳体厚度不是有限数：请检查" +
                    Labels({&R::m_MaxThickness, &R::m_MinThickness, &R::m_ThicknessExponent,
                            &R::m_ThroatDiameter}) +
                    "。");
    return Fail(where + "高度或半径不是有限数，壳体子午线无解：请检查" +
                Labels({&R::m_BottomDiameter, &R::m_ThroatDiameter, &R::m_ThroatDepth,
                        &R::m_TowerHeight, &R::m_InletHeight, &R::m_BottomAngle}) +
                "。");
}

Status CheckDataFileValues(const DataFileInputs& inputs) {
    for (auto fields : {ColumnDataFields(), LoadDataFields()}) {
        for (const DataField& field : fields) {
            if (std::isfinite(field.value(inputs))) continue;
            return Fail((field.member ? Label(field.member) : std::string("数据文件中的一个值")) +
                        "过大，写入数据文件的值不是有限数，请减小它。");
        }
    }
    return {};
}

// The stages read the files back with the same reader and refuse what it refuses, and Geom.dll
// wants the column nodes and the ring foundation below the ring beam: the same, told by the
// fields that set the values, before anything is written.
Status CheckStageInputs(std::string_view stationTable, std::string_view columnData,
                        std::string_view loadData) {
    auto refused = [](const std::string& reason, std::initializer_list<double R::*> members) {
        return Fail("按此设计写出的数据文件会被阶段库拒绝（" + reason + "）：请检查" +
                    Labels(members) + "。");
    };
    const auto stations = formats::ParseStationTable(std::string(stationTable));
    if (!stations)
        return refused(stations.error(), {&R::m_MaxThickness, &R::m_MinThickness, &R::m_ThicknessExponent,
                                          &R::m_FormHeight, &R::m_RingBeamHeight, &R::m_TowerHeight});
    const auto columns = formats::ParseColumnData(std::string(columnData));
    if (!columns)
        return refused(columns.error(), {&R::m_UpperHalfSpacing, &R::m_LowerHalfSpacing, &R::m_ColumnPairs,
                                         &R::m_ColumnDiameter, &R::m_BottomDiameter, &R::m_FootingTopLevel});
    const auto loads = formats::ParseLoadData(std::string(loadData));
    if (!loads)
        return refused(loads.error(), {&R::m_UpperHalfSpacing, &R::m_ColumnPairs, &R::m_BottomDiameter});
    const double ringBeamLevel = stations->front().z;
    if (!(columns->nodeLevel < ringBeamLevel && columns->footingMidLevel < ringBeamLevel))
        return Fail("斜支柱节点（标高 " + Num(columns->nodeLevel) + " m）或环基中面（标高 " +
                    Num(columns->footingMidLevel) + " m）不低于下环梁（标高 " + Num(ringBeamLevel) +
                    " m），斜支柱无法落在环基上：请减小" +
                    Labels({&R::m_LowerHalfSpacing, &R::m_ColumnDiameter}) + "、降低" +
                    Label(&R::m_FootingTopLevel) + "，或增大" + Label(&R::m_InletHeight) + "。");
    return {};
}

Status CheckDesign(const DesignRecord& record) {
    DesignRecord copy = record;
    const Result<GeneratedTexts> texts = GenerateTexts(copy);
    if (!texts) return texts.failure();
    return {};
}

Status CheckModelSize(std::string_view stationTable, const DesignRecord& r) {
    const ModelSize size = BoundModelSize(stationTable, r.m_ColumnPairs);
    if (size.stations > kStationLimit)
        return Fail("壳体将有 " + std::to_string(size.stations) + " 个测站，超过 " +
                    std::to_string(kStationLimit) + " 个，计算模型过大：请增大" +
                    Label(&R::m_FormHeight) + "，或检查" +
                    Labels({&R::m_TowerHeight, &R::m_ThroatDepth, &R::m_InletHeight}) + "。");
    if (size.elementsAround > kElementsAroundLimit)
        return Fail("壳体每圈将有约 " + std::to_string(size.elementsAround) + " 个单元，超过 " +
                    std::to_string(kElementsAroundLimit) + " 个，计算模型过大：请减少" +
                    Label(&R::m_ColumnPairs) + "，或增大" + Label(&R::m_FormHeight) + "。");
    if (size.shellNodes > kShellNodeLimit)
        return Fail("壳体模型将有约 " + std::to_string(size.shellNodes) + " 个节点，超过 " +
                    std::to_string(kShellNodeLimit) + " 个，计算模型过大：请增大" +
                    Label(&R::m_FormHeight) + "，或减少" + Label(&R::m_ColumnPairs) + "。");
    return {};
}

std::optional<std::string> SteepColumnsWarning(const DesignRecord& r, const ColumnGeometry& columns,
                                               double ringBeamRadius, double leastDegrees,
                                               const std::string& limit) {
    const double angle = ColumnInclination(r, columns, ringBeamRadius);
    if (!std::isfinite(angle) || !(angle < leastDegrees)) return std::nullopt;
    // Fewer pairs (a wider sector) and closer ends at the top or at the foot widen a pair.
    return "斜支柱在支柱对平面内的倾角（自竖直线量起）为 " + text::Fixed(angle, 3).value_or("") + "°，小于" + limit +
           "的 " + Num(leastDegrees) + "°：斜支柱过陡。可减少" + Label(&R::m_ColumnPairs) + "，或减小" +
           Labels({&R::m_UpperHalfSpacing, &R::m_LowerHalfSpacing}) + "。";
}

}  // namespace corvex
