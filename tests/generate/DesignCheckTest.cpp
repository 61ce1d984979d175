// Designs that the run refuses before any file is touched, and designs it accepts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>

#include "TestSupport.h"
#include "generate/DesignCheck.h"
#include "generate/Generation.h"
#include "run/Run.h"
#include "record/ChoiceTables.h"
#include "record/RecordFields.h"
#include "sizes/StandardSizes.h"

namespace corvex {
namespace {

struct RefusalCase {
    const char* name;
    std::function<void(DesignRecord&)> change;
    const char* label;        // a form label the message must name
    const char* says = "";    // and what else it must say (the range, the stage's reason)
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class Refusal : public ::testing::TestWithParam<RefusalCase> {};

// The steps of all the searches of a run of the defaults, the bound of a refusal's searches.
std::int64_t DefaultRunSteps() {
    DesignRecord record;
    std::int64_t steps = 0;
    EXPECT_TRUE(GenerateTexts(record, &steps));
    return steps;
}

TEST_P(Refusal, NamesAFieldTouchesNoFileAndAnswersAtOnce) {
    DesignRecord record;
    GetParam().change(record);
    const DesignRecord before = record;

    const Status checked = CheckDesign(record);
    ASSERT_FALSE(checked);
    const std::string& reason = checked.error();
    EXPECT_NE(reason.find(std::string("“") + GetParam().label + "”"), std::string::npos) << reason;
    EXPECT_NE(reason.find(GetParam().says), std::string::npos) << reason;

    // A refusal does not wait for a search: its searches take no more steps than an accepted run.
    DesignRecord copy = record;
    std::int64_t steps = 0;
    EXPECT_EQ(GenerateTexts(copy, &steps).error(), reason);
    static const std::int64_t kDefaultRunSteps = DefaultRunSteps();
    EXPECT_LE(steps, kDefaultRunSteps);

    test::ScratchDir dir;
    test::WriteFile(dir / "Input1.Data", "previous 1");
    test::WriteFile(dir / "Input3.Data", "previous 3");
    const auto files = test::Snapshot(dir.path());
    RunOptions options;
    options.outputDir = dir.path();
    const RunOutcome outcome = RunTower(record, options);
    EXPECT_EQ(outcome.status, RunStatus::Refused);
    EXPECT_EQ(outcome.message, reason);
    EXPECT_EQ(test::Snapshot(dir.path()), files);
    EXPECT_EQ(record.m_StationCount, before.m_StationCount);
}

const double kInf = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Designs, Refusal,
    ::testing::Values(
        RefusalCase{"TwoPairs", [](DesignRecord& r) { r.m_ColumnPairs = 2; }, "斜支柱对数"},
        RefusalCase{"OnePair", [](DesignRecord& r) { r.m_ColumnPairs = 1; }, "斜支柱对数"},
        RefusalCase{"NoPairs", [](DesignRecord& r) { r.m_ColumnPairs = 0; }, "斜支柱对数"},
        RefusalCase{"NegativePairs", [](DesignRecord& r) { r.m_ColumnPairs = -3; }, "斜支柱对数"},
        RefusalCase{"BarelyAboveTwoPairs", [](DesignRecord& r) { r.m_ColumnPairs = 2.0001; },
                    "斜支柱对数"},
        RefusalCase{"ThroatBelowRingBeam", [](DesignRecord& r) { r.m_ThroatDepth = 38; },
                    "喉部深度(m)"},
        RefusalCase{"ThroatAtRingBeam", [](DesignRecord& r) { r.m_InletHeight = 30; },
                    "进风口高度(m)"},
        RefusalCase{"TopAngleTooSteep", [](DesignRecord& r) { r.m_TopAngle = 20; }, "壳顶倾角(°)"},
        RefusalCase{"NegativeTopAngleTooSteep", [](DesignRecord& r) { r.m_TopAngle = -20; },
                    "壳顶倾角(°)"},
        RefusalCase{"TopAngleAtItsLimit", [](DesignRecord& r) { r.m_TopAngle = 15.3954; },
                    "壳顶倾角(°)"},
        RefusalCase{"BottomAngleTooSteep", [](DesignRecord& r) { r.m_BottomAngle = 60; },
                    "壳底倾角(°)"},
        RefusalCase{"VerticalLowerShell", [](DesignRecord& r) { r.m_BottomAngle = 0; },
                    "壳底倾角(°)"},
        RefusalCase{"ThroatWiderThanRingBeam", [](DesignRecord& r) { r.m_ThroatDiameter = 40; },
                    "喉部直径(m)"},
        RefusalCase{"UpperSpacingBeyondRingBeam",
                    [](DesignRecord& r) { r.m_UpperHalfSpacing = 20; },
                    "斜支柱与下环梁上交点距离之半(m)"},
        RefusalCase{"FeetGapSpoilsTheNodes", [](DesignRecord& r) { r.m_LowerHalfSpacing = 5; },
                    "斜支柱与环基下交点距离之半(m)"},
        RefusalCase{"HugeFormwork", [](DesignRecord& r) { r.m_FormHeight = 1e9; }, "模板高度(m)"},
        RefusalCase{"HugeNegativeRingBeam", [](DesignRecord& r) { r.m_RingBeamHeight = -1e9; },
                    "下环梁高度(m)"},
        RefusalCase{"HugeTower", [](DesignRecord& r) { r.m_TowerHeight = 1e9; }, "冷却塔总高(m)"},
        RefusalCase{"InfiniteField", [](DesignRecord& r) { r.m_SoilModulusV = kInf; },
                    "垂直弹性模量"},
        RefusalCase{"ThicknessOverflow", [](DesignRecord& r) { r.m_ThicknessExponent = -1e300; },
                    "壳体厚度指数"},
        RefusalCase{"WindOverflow", [](DesignRecord& r) { r.m_WindPressure = 1e306; },
                    "基本风压Wo"}));

// Values the arithmetic survives but no tower has, or that would reach a deck as "nan" or "inf":
// each refused by its range, named by its form label (or its list), before any file is touched.
INSTANTIATE_TEST_SUITE_P(
    OutOfRange, Refusal,
    ::testing::Values(
        RefusalCase{"TerrainFactorHuge", [](DesignRecord& r) { r.m_TerrainFactor = 1e308; }, "地面粗糙度类别",
                    "为 1e+308，超出范围：应在 1 至 3 之间。"},
        RefusalCase{"TerrainFactorZero", [](DesignRecord& r) { r.m_TerrainFactor = 0; }, "地面粗糙度类别",
                    "应在 1 至 3 之间"},
        RefusalCase{"VerticalSoilHuge", [](DesignRecord& r) { r.m_SoilModulusV = 1e308; }, "垂直弹性模量",
                    "应在 100000 至 1e+12 之间"},
        RefusalCase{"HorizontalSoilHuge", [](DesignRecord& r) { r.m_SoilModulusH = 1e307; }, "水平弹性模量",
                    "应在 100000 至 1e+12 之间"},
        RefusalCase{"NoSoil", [](DesignRecord& r) { r.m_SoilModulusV = 0; }, "垂直弹性模量", "为 0，超出范围"},
        RefusalCase{"SoilBelowTheFilesDecimals", [](DesignRecord& r) { r.m_SoilModulusH = 1e-4; }, "水平弹性模量",
                    "超出范围"},
        RefusalCase{"WallDifferenceHuge", [](DesignRecord& r) { r.m_WallTempDiff = 1e308; }, "0°处的壁面温差",
                    "应在 -100 至 100 之间"},
        RefusalCase{"ColdHuge", [](DesignRecord& r) { r.m_MinTemperature = -1e308; }, "30年极低气温(C°)",
                    "应在 -100 至 100 之间"},
        RefusalCase{"ShellModulusHuge", [](DesignRecord& r) { r.m_ShellConcreteE = 1e308; }, "砼强度等级（壳体）",
                    "应在 1e+10 至 1e+11 之间"},
        RefusalCase{"FootingModulusZero", [](DesignRecord& r) { r.m_FootingConcreteE = 0; },
                    "砼强度等级（环基基础）", "超出范围"},
        RefusalCase{"NoWind", [](DesignRecord& r) { r.m_WindPressure = 0; }, "基本风压Wo", "应在 0.1 至 5 之间"},
        RefusalCase{"HalfAPair", [](DesignRecord& r) { r.m_ColumnPairs = 24.5; }, "斜支柱对数",
                    "应为 3 至 1000 之间的整数"},
        RefusalCase{"MorePairsThanTheStagesTake", [](DesignRecord& r) { r.m_ColumnPairs = 1400; }, "斜支柱对数",
                    "应为 3 至 1000 之间的整数"},
        RefusalCase{"NoFormwork", [](DesignRecord& r) { r.m_FormHeight = 0; }, "模板高度(m)",
                    "应在 0.1 至 10 之间"},
        RefusalCase{"NegativeFormwork", [](DesignRecord& r) { r.m_FormHeight = -1.3; }, "模板高度(m)",
                    "应在 0.1 至 10 之间"},
        RefusalCase{"NoColumns", [](DesignRecord& r) { r.m_ColumnDiameter = 0; }, "支柱直径(m)", "超出范围"},
        RefusalCase{"NoFooting", [](DesignRecord& r) { r.m_FootingWidth = 0; }, "环基宽度(m)", "超出范围"},
        RefusalCase{"NegativeCover", [](DesignRecord& r) { r.m_ShellCover = -7; }, "保护层厚度(mm)（壳体）",
                    "应为 10 至 200 之间的整数"},
        RefusalCase{"RebarRatioHuge", [](DesignRecord& r) { r.m_FootingMinRebarRatio = 1e300; },
                    "最小配筋率(%)（环基基础）", "应在 0 至 5 之间"}));

// Values within their ranges that the stages would still refuse in the files written from them:
// refused first, by the fields that set them, with the stage's own reason.
INSTANTIATE_TEST_SUITE_P(
    StageInputs, Refusal,
    ::testing::Values(
        RefusalCase{"PairWiderThanItsSector", [](DesignRecord& r) { r.m_UpperHalfSpacing = 3; },
                    "斜支柱与下环梁上交点距离之半(m)", "不小于每对斜支柱所占的扇区（360°/24 = 15°）"},
        RefusalCase{"NodesWiderThanTheirSector",
                    [](DesignRecord& r) {
                        r.m_ColumnPairs = 150, r.m_UpperHalfSpacing = 0.05, r.m_LowerHalfSpacing = 0.01;
                    },
                    "斜支柱与环基下交点距离之半(m)", "一对斜支柱节点的夹角（2.92986°）不小于每对斜支柱所占的扇区"},
        RefusalCase{"NodesAboveTheRingBeam", [](DesignRecord& r) { r.m_LowerHalfSpacing = 2; },
                    "斜支柱与环基下交点距离之半(m)", "不低于下环梁（标高 3 m）"},
        RefusalCase{"FootingAboveTheRingBeam", [](DesignRecord& r) { r.m_FootingTopLevel = 10; }, "环基顶标高(m)",
                    "环基中面（标高 9.4 m）不低于下环梁"}));

// The upper search sees the top angle's tangent squared, so the way out of a too steep negative
// angle is a smaller size, not a smaller value.
TEST(DesignCheck, ATooSteepTopAngleIsToldWhichWayToGo) {
    for (const double angle : {20.0, -20.0}) {
        DesignRecord r;
        r.m_TopAngle = angle;
        const Status reason = CheckDesign(r);
        ASSERT_FALSE(reason);
        EXPECT_EQ(reason.error().find("的绝对值") != std::string::npos, angle < 0) << reason.error();
    }
}

// The ranges hold every tower the form offers: the defaults and the 28 standard sizes, with each
// grade and terrain of the lists.
TEST(DesignCheck, TheDefaultsAndEveryStandardSizeLieWithinTheRanges) {
    std::vector<DesignRecord> designs = {DesignRecord{}};
    for (int row = 0; row < kStandardSizeCount; ++row) designs.push_back(test::StandardSize(row));
    for (int i = 0; i < 5; ++i) {
        DesignRecord r;
        r.m_ShellConcreteE = r.m_ColumnConcreteE = *ConcreteGradeModulus(i);
        r.m_FootingConcreteE = *FootingGradeModulus(i);
        if (i < 3) r.m_TerrainFactor = *TerrainFactorOf(i);
        designs.push_back(r);
    }
    for (const DesignRecord& r : designs)
        for (const RecordField& field : RecordFields()) {
            const double value = field.number ? r.*field.number : r.*field.integer;
            EXPECT_TRUE(field.range.Contains(value)) << field.name << " = " << value;
        }
}

TEST(DesignCheck, AcceptsTheDefaultsAndEveryStandardSize) {
    EXPECT_TRUE(CheckDesign(DesignRecord{}));
    for (int row = 0; row < kStandardSizeCount; ++row) {
        const Status checked = CheckDesign(test::StandardSize(row));
        EXPECT_TRUE(checked) << "row " << row << ": " << checked.error();
    }
}

TEST(DesignCheck, AcceptsOddButHarmlessDesigns) {
    const std::function<void(DesignRecord&)> changes[] = {
        [](DesignRecord& r) { r.m_TopAngle = 0; },        // the upper search ends at once
        [](DesignRecord& r) { r.m_TopAngle = 15; },       // near its limit, still in reach
        [](DesignRecord& r) { r.m_ColumnPairs = 3; },     // the fewest pairs that have feet
        [](DesignRecord& r) { r.m_FormHeight = 0.1; },    // the least formwork: stations 0.3 m apart
    };
    for (std::size_t i = 0; i < std::size(changes); ++i) {
        DesignRecord r;
        changes[i](r);
        const Status checked = CheckDesign(r);
        EXPECT_TRUE(checked) << "change " << i << ": " << checked.error();
    }
}

// Columns steeper in their pair's plane than a recommended limit: a design the run accepts, told
// with the angle and the fields that widen a pair; at the limit or flatter, nothing.
TEST(DesignCheck, SteepColumnsAreWarnedOfNotRefused) {
    DesignRecord r;
    r.m_ColumnPairs = 36;  // 8.775° (15.656° with the 24 pairs of the defaults)
    EXPECT_TRUE(CheckDesign(r));
    const double R = RingBeamRadius(r);
    const ColumnGeometry g = ComputeColumnGeometry(r, R);
    const std::optional<std::string> warning = SteepColumnsWarning(r, g, R, 11, "限值");
    ASSERT_TRUE(warning.has_value());
    for (const char* says : {"倾角（自竖直线量起）为 8.775°，小于限值的 11°", "“斜支柱对数”",
                             "“斜支柱与下环梁上交点距离之半(m)”", "“斜支柱与环基下交点距离之半(m)”"})
        EXPECT_NE(warning->find(says), std::string::npos) << says << "\n" << *warning;
    const double angle = ColumnInclination(r, g, R);
    EXPECT_EQ(SteepColumnsWarning(r, g, R, angle, "限值"), std::nullopt);
    const DesignRecord defaults;
    const double defaultR = RingBeamRadius(defaults);
    EXPECT_EQ(SteepColumnsWarning(defaults, ComputeColumnGeometry(defaults, defaultR), defaultR, 11, "限值"), std::nullopt);
}

// Designs edited at random, a few geometry fields at a time, in size, sign and magnitude: each
// is either refused with a message naming a field or written without a value that is not finite.
TEST(DesignCheck, RandomDesignsAreRefusedOrWrittenFinite) {
    using R = DesignRecord;
    double R::*const geometry[] = {
        &R::m_BottomDiameter,   &R::m_ThroatDiameter,    &R::m_ThroatDepth,
        &R::m_TowerHeight,      &R::m_InletHeight,       &R::m_TopAngle,
        &R::m_BottomAngle,      &R::m_MaxThickness,      &R::m_MinThickness,
        &R::m_FormHeight,       &R::m_RingBeamHeight,    &R::m_ColumnPairs,
        &R::m_ColumnDiameter,   &R::m_ThicknessExponent, &R::m_FootingThickness,
        &R::m_UpperHalfSpacing, &R::m_LowerHalfSpacing,  &R::m_FootingTopLevel};
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> unit(-1, 1);
    int refused = 0;
    for (int i = 0; i < 1500; ++i) {
        DesignRecord record = test::StandardSize(static_cast<int>(random() % kStandardSizeCount));
        std::string edits;
        for (int k = 1 + static_cast<int>(random() % 3); k > 0; --k) {
            double R::*member = geometry[random() % std::size(geometry)];
            double& value = record.*member;
            switch (random() % 4) {
                case 0: value *= 1 + 0.5 * unit(random); break;
                case 1: value *= std::pow(10.0, 3 * unit(random)); break;
                case 2: value = -value; break;
                default: value = std::pow(10.0, 8 * unit(random)) * (unit(random) < 0 ? -1 : 1);
            }
            edits += std::string(FindRecordField(member)->name) + "=" + std::to_string(value) + " ";
        }
        const Result<GeneratedTexts> texts = GenerateTexts(record);
        if (!texts) {
            ++refused;
            EXPECT_NE(texts.error().find("“"), std::string::npos) << edits << texts.error();
            continue;
        }
        for (const std::string* text : {&texts->stationTable, &texts->columnData, &texts->loadData})
            EXPECT_EQ(text->find_first_of("ain"), std::string::npos) << edits << *text;
    }
    // Both outcomes occur often enough for the test to mean something.
    EXPECT_GT(refused, 150);
    EXPECT_LT(refused, 1350);
}

}  // namespace
}  // namespace corvex
