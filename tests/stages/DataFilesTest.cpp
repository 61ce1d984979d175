// Reading the data files: what is accepted, what is refused and what the refusal says; and what a
// stage leaves behind when one of its files is missing, cut short or holds a non-number.
#include <gtest/gtest.h>

#include <string>

#include "StageHarness.h"
#include "common/Formats.h"

namespace corvex::stages {
namespace {

using stagetest::ReadText;
using stagetest::WriteText;

const std::string kStations =
    "1   3.000   0.300   13.390\r\n2   3.477   0.300   13.238\r\n3   4.717   0.273   12.857\r\n";
const std::string kColumns =
    "2,24.000,2.568,2.429,14.927,-1.535,15.507,-2.600,0.250,30000000000.000,30000000000.000,"
    "28000000000.000,3.000,1.200,0.200,0.200,50000000.000,35000000.000,";
const std::string kLoads = "2,24.000,1.050,2.568,3.000,3.500,7.300,-10.000,15.000,1.900,550.000,10.000";

std::string Replace(std::string text, const std::string& from, const std::string& to) {
    return text.replace(text.find(from), from.size(), to);
}

struct Case {
    const char* name;
    std::string text;
    const char* refusal;  // a part of the message, or nullptr when the text is accepted
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class StationTableText : public ::testing::TestWithParam<Case> {};

TEST_P(StationTableText, IsReadOrRefusedWithItsReason) {
    Result<std::vector<Station>> r = ParseStationTable(GetParam().text);
    if (!GetParam().refusal) {
        ASSERT_TRUE(r) << r.error();
        EXPECT_EQ(r->size(), 3u);
        EXPECT_DOUBLE_EQ(r->back().r, 12.857);
    } else {
        EXPECT_FALSE(r);
        EXPECT_NE(r.error().find(GetParam().refusal), std::string::npos) << r.error();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Stages, StationTableText,
    ::testing::Values(
        Case{"WithCrLf", kStations, nullptr},
        Case{"WithLfOnly", "1   3.000   0.300   13.390\n2   3.477   0.300   13.238\n3   4.717   0.273   12.857\n", nullptr},
        Case{"CutInsideALine", kStations.substr(0, kStations.size() - 9), "第 3 行没有行结束符"},
        Case{"ThreeFields", Replace(kStations, "   0.273", ""), "第 3 行 应有 4 个字段"},
        Case{"NonNumber", Replace(kStations, "0.273", "0.2x3"), "第 3 行 的厚度不是有限的数: “0.2x3”"},
        Case{"NotANumberText", Replace(kStations, "12.857", "nan"), "的半径不是有限的数"},
        Case{"ExponentForm", Replace(kStations, "12.857", "1.2857e1"), "的半径不是有限的数"},
        Case{"TabSeparated", Replace(kStations, "2   3.477", "2\t3.477"), "第 2 行 应有 4 个字段"},
        Case{"NumberingGap", Replace(kStations, "3   4.717", "4   4.717"), "的序号应为 3"},
        Case{"HeightNotRising", Replace(kStations, "3.477", "2.900"), "第 2 行 的标高不高于上一行"},
        Case{"ZeroThickness", Replace(kStations, "0.273", "0.000"), "厚度和半径必须大于 0"},
        Case{"TwoStations", kStations.substr(0, kStations.find("3   4.717")), "至少要有 3 个截面"},
        Case{"Empty", "", "至少要有 3 个截面"}),
    [](const auto& info) { return std::string(info.param.name); });

class ColumnDataText : public ::testing::TestWithParam<Case> {};

TEST_P(ColumnDataText, IsReadOrRefusedWithItsReason) {
    Result<ColumnData> r = ParseColumnData(GetParam().text);
    if (!GetParam().refusal) {
        ASSERT_TRUE(r) << r.error();
        EXPECT_EQ(r->segments, 2);
        EXPECT_DOUBLE_EQ(r->columnDiameter, 0.25);
        EXPECT_DOUBLE_EQ(r->shellE, 3e10);
        EXPECT_DOUBLE_EQ(r->soilModulusH, 3.5e7);
    } else {
        EXPECT_FALSE(r);
        EXPECT_NE(r.error().find(GetParam().refusal), std::string::npos) << r.error();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Stages, ColumnDataText,
    ::testing::Values(
        Case{"AsWritten", kColumns, nullptr},
        Case{"WithALineEnd", kColumns + "\r\n", nullptr},
        Case{"NoFinalComma", kColumns.substr(0, kColumns.size() - 1), "最后一个字段后缺少逗号"},
        Case{"Truncated", kColumns.substr(0, 60), "最后一个字段后缺少逗号"},
        Case{"SeventeenFields", Replace(kColumns, "0.200,0.200,", "0.200,"), "应有 18 个字段, 实际有 17 个"},
        Case{"NineteenFields", kColumns + "1.000,", "应有 18 个字段, 实际有 19 个"},
        Case{"NonNumber", Replace(kColumns, "0.250", "abc"), "第 9 个字段(支柱直径(m))不是有限的数: “abc”"},
        Case{"FractionalSegments", Replace(kColumns, "2,24.000", "2.5,24.000"), "第 1 个字段(分段数)不是整数"},
        Case{"PlusSign", Replace(kColumns, "3.000,1.200", "+3.000,1.200"), "第 13 个字段(环基宽度(m))"},
        Case{"Empty", "", "是空文件"},
        Case{"FractionalPairs", Replace(kColumns, "24.000", "24.500"), "斜支柱对数必须是不小于 3 的整数"},
        Case{"TooManyPairs", Replace(kColumns, "24.000", "1001.000"), "斜支柱对数不能超过 1000"},
        Case{"NoDiameter", Replace(kColumns, "0.250", "0.000"), "支柱直径(m)必须大于 0"},
        Case{"PairWiderThanSector", Replace(kColumns, "2.568", "15.000"), "一对斜支柱顶端夹角不小于"},
        Case{"PoissonOutOfRange", Replace(kColumns, "0.200,0.200", "0.500,0.200"), "泊松比必须在 0 与 0.5 之间"}),
    [](const auto& info) { return std::string(info.param.name); });

class LoadDataText : public ::testing::TestWithParam<Case> {};

TEST_P(LoadDataText, IsReadOrRefusedWithItsReason) {
    Result<LoadData> r = ParseLoadData(GetParam().text);
    if (!GetParam().refusal) {
        ASSERT_TRUE(r) << r.error();
        EXPECT_DOUBLE_EQ(r->interference, 1.05);
        EXPECT_DOUBLE_EQ(r->minTemperature, -10);
        EXPECT_DOUBLE_EQ(r->windPressure, 550);
        EXPECT_DOUBLE_EQ(r->towerHeight, 10);
    } else {
        EXPECT_FALSE(r);
        EXPECT_NE(r.error().find(GetParam().refusal), std::string::npos) << r.error();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Stages, LoadDataText,
    ::testing::Values(
        Case{"AsWritten", kLoads, nullptr},
        Case{"TrailingComma", kLoads + ",", "应有 12 个字段, 实际有 13 个"},
        Case{"Truncated", kLoads.substr(0, 30), "应有 12 个字段"},
        Case{"NonNumber", Replace(kLoads, "550.000", "5S0.000"), "第 11 个字段(基本风压Wo)不是有限的数"},
        Case{"EmptyField", Replace(kLoads, "1.900", ""), "第 10 个字段(地面粗糙度系数)"},
        Case{"NegativeWind", Replace(kLoads, "550.000", "-550.000"), "基本风压Wo不能为负"},
        Case{"NoTerrainFactor", Replace(kLoads, "1.900", "0.000"), "地面粗糙度系数必须大于 0"}),
    [](const auto& info) { return std::string(info.param.name); });

// What each stage leaves when one data file is bad. Every stage that reads the file logs the file
// by name and leaves none of its parts; the stages that do not read it write theirs as usual; the
// master deck is never written, and a deck from an earlier run does not survive.
struct Fault {
    const char* name;
    const char* file;
    enum Kind { Missing, Truncated, NonNumber } kind;
};

void PrintTo(const Fault& f, std::ostream* os) { *os << f.name; }

class BadDataFile : public ::testing::TestWithParam<Fault> {};

TEST_P(BadDataFile, LeavesNoDeckAndLogsTheFile) {
    const Fault& fault = GetParam();
    stagetest::ScratchFolder dir(std::string("bad-") + fault.name);
    stagetest::CopyHandMadeData(dir.path());
    stagetest::CallAllStages();  // a good run first: its deck must not outlive the bad one
    ASSERT_TRUE(stagetest::fs::exists("Tower.inp"));

    const std::string text = ReadText(fault.file);
    switch (fault.kind) {
        case Fault::Missing: stagetest::fs::remove(fault.file); break;
        case Fault::Truncated: WriteText(fault.file, text.substr(0, text.size() / 2)); break;
        case Fault::NonNumber: WriteText(fault.file, Replace(text, ".0", ".O")); break;
    }
    stagetest::CallAllStages();

    struct StageParts { const char* stage; std::vector<const char*> reads, parts; };
    const StageParts stages[] = {
        {"Geom", {"Input1.Data", "Input2.Data"}, {"Tower_Geom.inp"}},
        {"Force",
         {"Input1.Data", "Input3.Data"},
         {"Tower_SelfWeight.inp", "Tower_Wind.inp", "Tower_WindMid.inp", "Tower_Winter.inp", "Tower_Sunshine.inp"}},
        {"Assess", {"Input1.Data", "Input2.Data", "Input3.Data"}, {"Tower.inp", "Assess.txt"}},
    };
    const std::string log = ReadText("Stages.log");
    for (const StageParts& s : stages) {
        const bool reads = std::find_if(s.reads.begin(), s.reads.end(), [&](const char* f) {
                               return std::string(f) == fault.file;
                           }) != s.reads.end();
        const std::string logged = std::string(s.stage) + ": 错误: ";
        const std::size_t at = log.find(logged);
        if (reads) {
            ASSERT_NE(at, std::string::npos) << s.stage << " logged no error:\n" << log;
            const std::string line = log.substr(at, log.find('\n', at) - at);
            EXPECT_NE(line.find(fault.file), std::string::npos) << line;
        }
        for (const char* part : s.parts)
            EXPECT_EQ(stagetest::fs::exists(part), !reads) << s.stage << " " << part << "\n" << log;
    }
    for (const auto& entry : stagetest::fs::directory_iterator(dir.path()))
        EXPECT_NE(entry.path().extension(), ".part") << entry.path();
}

INSTANTIATE_TEST_SUITE_P(
    Stages, BadDataFile,
    ::testing::Values(Fault{"StationsMissing", "Input1.Data", Fault::Missing},
                      Fault{"StationsTruncated", "Input1.Data", Fault::Truncated},
                      Fault{"StationsNonNumber", "Input1.Data", Fault::NonNumber},
                      Fault{"ColumnsMissing", "Input2.Data", Fault::Missing},
                      Fault{"ColumnsTruncated", "Input2.Data", Fault::Truncated},
                      Fault{"ColumnsNonNumber", "Input2.Data", Fault::NonNumber},
                      Fault{"LoadsMissing", "Input3.Data", Fault::Missing},
                      Fault{"LoadsTruncated", "Input3.Data", Fault::Truncated},
                      Fault{"LoadsNonNumber", "Input3.Data", Fault::NonNumber}),
    [](const auto& info) { return std::string(info.param.name); });

// A deck part made from other data than the files now in the folder is not assembled.
TEST(StageParts, FromOtherDataAreNotAssembled) {
    stagetest::ScratchFolder dir("stale");
    stagetest::CopyHandMadeData(dir.path());
    stagetest::CallAllStages();
    WriteText("Input3.Data", Replace(ReadText("Input3.Data"), "550.000", "600.000"));
    ASSERT_TRUE(stagetest::CallStage("Assess.dll", "ASSESS"));
    EXPECT_FALSE(stagetest::fs::exists("Tower.inp"));
    EXPECT_NE(ReadText("Stages.log").find("Tower_SelfWeight.inp 不是由当前的数据文件生成的"), std::string::npos);
}

// The split decks hold the whole deck's steps, each after the same model and initial
// temperatures, in its order: solved side by side they solve what Tower.inp solves.
TEST(StageParts, SplitDecksHoldTheWholeDecksSteps) {
    stagetest::ScratchFolder dir("split");
    stagetest::CopyHandMadeData(dir.path());
    stagetest::CallAllStages();
    const std::string whole = ReadText("Tower.inp");
    // The model and its initial conditions, then the steps.
    auto split = [](const std::string& deck) {
        const std::size_t steps = deck.find("**\n** ", deck.find("*INITIAL CONDITIONS"));
        return std::pair{deck.substr(deck.find("*INCLUDE"), steps - deck.find("*INCLUDE")), deck.substr(steps)};
    };
    const auto [model, steps] = split(whole);
    std::string joined;
    for (const char* file : {"Tower_Static.inp", "Tower_Buckle.inp", "Tower_Freq.inp"}) {
        SCOPED_TRACE(file);
        const std::string deck = ReadText(file);
        ASSERT_NE(deck.find("*STEP"), std::string::npos);
        EXPECT_EQ(split(deck).first, model);
        joined += split(deck).second;
    }
    EXPECT_EQ(joined, steps);
    // The static cases all in one deck: a static step's beam section forces depend on the step
    // before it, so a case that began another deck would not give the whole deck's results.
    int decksWithStatics = 0;
    for (const char* file : {"Tower_Static.inp", "Tower_Buckle.inp", "Tower_Freq.inp"})
        decksWithStatics += ReadText(file).find("*STATIC") != std::string::npos;
    EXPECT_EQ(decksWithStatics, 1);
    EXPECT_NE(ReadText("Tower_Buckle.inp").find("*BUCKLE"), std::string::npos);
    EXPECT_NE(ReadText("Tower_Freq.inp").find("*FREQUENCY"), std::string::npos);
}

// The frequency step follows the design: ten modes and their shapes without seismic design, thirty
// with their own forces (the shell's printed stresses, the beams' section forces and the ground's
// reactions) for a seismic one, in the whole deck as in the frequency deck.
TEST(StageParts, FrequencyStepFollowsTheSeismicDesign) {
    stagetest::ScratchFolder dir("modes");
    stagetest::CopyHandMadeData(dir.path());
    struct Case {
        const char* basis;
        const char* modes;
        bool forces;
    };
    for (const Case& c : {Case{"", "*FREQUENCY\n10\n", false}, Case{"seismic_acceleration = 0\n", "*FREQUENCY\n10\n", false},
                          Case{"seismic_acceleration = 0.2\n", "*FREQUENCY\n28\n", true}}) {
        SCOPED_TRACE(c.basis);
        WriteText("Basis.Data", c.basis);
        stagetest::CallAllStages();
        for (const char* file : {"Tower.inp", "Tower_Freq.inp"}) {
            const std::string deck = ReadText(file);
            const std::size_t step = deck.find("*FREQUENCY");
            ASSERT_NE(step, std::string::npos) << file;
            const std::string frequency = deck.substr(step, deck.find("*END STEP", step) - step);
            EXPECT_EQ(frequency.rfind(c.modes, 0), 0u) << frequency;
            EXPECT_EQ(frequency.find("*EL PRINT, ELSET=SHELLALL, GLOBAL=YES\nS\n") != std::string::npos, c.forces) << frequency;
            EXPECT_EQ(frequency.find("U, RF\n") != std::string::npos, c.forces) << frequency;
            EXPECT_EQ(frequency.find("SECTION FORCES, NSET=BEAMNODES\nS\n") != std::string::npos, c.forces) << frequency;
            // The residual-mass correction's unit accelerations, after the modes, each ending
            // the thermal cases' temperatures; the nodes whose section forces they write.
            for (const char* accel : {"** CASE accel_x\n", "** CASE accel_mid\n"}) {
                const std::size_t at = deck.find(accel);
                EXPECT_EQ(at != std::string::npos, c.forces) << file << " " << accel;
                if (at == std::string::npos) continue;
                EXPECT_GT(at, step) << file << " " << accel;
                const std::string body = deck.substr(at, deck.find("*END STEP", at) - at);
                EXPECT_NE(body.find("*TEMPERATURE, OP=NEW\nNALL, 0.0\n*DLOAD, OP=NEW\nSTRUCTURE, GRAV, 9.81, "),
                          std::string::npos) << body;
            }
            EXPECT_EQ(deck.find("*NSET, NSET=BEAMNODES\n") != std::string::npos, c.forces) << file;
        }
    }
}

// The two files that both carry the segment count and the column pairs must agree with the table.
TEST(StageParts, SegmentCountMustMatchTheStations) {
    stagetest::ScratchFolder dir("segments");
    stagetest::CopyHandMadeData(dir.path());
    std::string columns = ReadText("Input2.Data");
    columns[0] = '5';
    WriteText("Input2.Data", columns);
    stagetest::CallAllStages();
    EXPECT_FALSE(stagetest::fs::exists("Tower_Geom.inp"));
    EXPECT_TRUE(stagetest::fs::exists("Tower_Wind.inp"));
    EXPECT_NE(ReadText("Stages.log").find("Geom: 错误: Input2.Data 的分段数 5 与 Input1.Data 的 7 个截面不符"),
              std::string::npos)
        << ReadText("Stages.log");
}

// The small basis file: keys in any order, unknown keys and comments passed over, defaults for
// what is missing; a value that is not a plain decimal number, out of range or given twice is
// refused with its line and key.
TEST(StageBasisFile, ReadsKeysAndRefusesBadValues) {
    struct Case {
        const char* text;
        int errorLine;
        const char* errorKey;
        double inside, inner, sun;
        double ringBeamWidth = 0;
        double seismicAcceleration = 0;
    };
    const StageBasis d;
    const Case cases[] = {
        {"", 0, "", d.winterInsideAir, d.innerHeatTransfer, d.sunAzimuth},
        {"\xEF\xBB\xBFsun_azimuth = -30.5\r\n# note\r\nwinter_inside_air_temperature=18\r\nwhatever = x\r\n", 0, "",
         18, d.innerHeatTransfer, -30.5},
        {"inner_heat_transfer = 9.\n", 0, "", d.winterInsideAir, 9, d.sunAzimuth},
        {"sun_azimuth = 0\ninner_heat_transfer = 8,7\n", 2, "inner_heat_transfer", 0, 0, 0},
        {"inner_heat_transfer = 8.7e0\n", 1, "inner_heat_transfer", 0, 0, 0},
        {"outer_heat_transfer = +23\n", 1, "outer_heat_transfer", 0, 0, 0},
        {"concrete_conductivity = nan\n", 1, "concrete_conductivity", 0, 0, 0},
        {"concrete_conductivity = 0\n", 1, "concrete_conductivity", 0, 0, 0},
        {"sun_azimuth =\n", 1, "sun_azimuth", 0, 0, 0},
        {"sun_azimuth = 1\nsun_azimuth = 2\n", 2, "sun_azimuth", 0, 0, 0},
        {"\nsun azimuth 10\n", 2, "", 0, 0, 0},
        // The ring beam's width: given, above zero, once.
        {"ring_beam_width = 0.7\nsun_azimuth = 5\n", 0, "", d.winterInsideAir, d.innerHeatTransfer, 5, 0.7},
        {"ring_beam_width = 0\n", 1, "ring_beam_width", 0, 0, 0},
        {"ring_beam_width = -0.5\n", 1, "ring_beam_width", 0, 0, 0},
        {"ring_beam_width = 0.5\nring_beam_width = 0.5\n", 2, "ring_beam_width", 0, 0, 0},
        // The seismic design's ground acceleration: 0 (none) to 1 g, once.
        {"seismic_acceleration = 0.2\n", 0, "", d.winterInsideAir, d.innerHeatTransfer, d.sunAzimuth, 0, 0.2},
        {"seismic_acceleration = 0\n", 0, "", d.winterInsideAir, d.innerHeatTransfer, d.sunAzimuth, 0, 0},
        {"seismic_acceleration = -0.1\n", 1, "seismic_acceleration", 0, 0, 0},
        {"seismic_acceleration = 1.5\n", 1, "seismic_acceleration", 0, 0, 0},
        {"seismic_acceleration = 0.2g\n", 1, "seismic_acceleration", 0, 0, 0},
        {"seismic_acceleration = 0.1\nseismic_acceleration = 0.1\n", 2, "seismic_acceleration", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const StageBasisRead r = ParseStageBasis(c.text);
        EXPECT_EQ(r.errorLine, c.errorLine);
        EXPECT_EQ(r.errorKey, c.errorKey);
        if (c.errorLine) {
            EXPECT_NE(r.message.find("Basis.Data 第 " + std::to_string(c.errorLine) + " 行"), std::string::npos) << r.message;
            EXPECT_NE(r.message.find(c.errorKey), std::string::npos) << r.message;
            continue;
        }
        EXPECT_EQ(r.basis.winterInsideAir, c.inside);
        EXPECT_EQ(r.basis.innerHeatTransfer, c.inner);
        EXPECT_EQ(r.basis.sunAzimuth, c.sun);
        EXPECT_EQ(r.basis.ringBeamWidth, c.ringBeamWidth);
        EXPECT_EQ(r.basis.seismicAcceleration, c.seismicAcceleration);
    }
    // The text the run writes reads back to the same values.
    StageBasis b;
    b.winterInsideAir = -2.25;
    b.concreteConductivity = 1.5;
    b.sunAzimuth = 135;
    b.ringBeamWidth = 0.65;
    b.seismicAcceleration = 0.15;
    const StageBasisRead back = ParseStageBasis(StageBasisText(b));
    ASSERT_EQ(back.errorLine, 0) << StageBasisText(b);
    EXPECT_EQ(back.basis.ringBeamWidth, b.ringBeamWidth);
    EXPECT_EQ(back.basis.seismicAcceleration, b.seismicAcceleration);
    // Without a seismic design the file has no such line, as before there was one.
    EXPECT_EQ(StageBasisText(StageBasis{}).find("seismic"), std::string::npos);
    for (std::size_t k = 0; k < kStageBasisKeys.size(); ++k) EXPECT_EQ(back.basis[k], b[k]) << kStageBasisKeys[k].key;
}

// The model and the loads read the basis file beside the data files: a bad value stops them and
// the deck with the key and the line in the log; a changed file makes the earlier parts stale.
TEST(StageBasisFile, BadValueStopsTheLoadsAndAChangeMakesThemStale) {
    stagetest::ScratchFolder dir("basis");
    stagetest::CopyHandMadeData(dir.path());
    WriteText("Basis.Data", "sun_azimuth = 90\nconcrete_conductivity = 1,74\n");
    stagetest::CallAllStages();
    const std::string log = ReadText("Stages.log");
    EXPECT_NE(log.find("Geom: 错误: Basis.Data 第 2 行 concrete_conductivity"), std::string::npos) << log;
    EXPECT_NE(log.find("Force: 错误: Basis.Data 第 2 行 concrete_conductivity"), std::string::npos) << log;
    EXPECT_FALSE(stagetest::fs::exists("Tower_Geom.inp"));
    EXPECT_FALSE(stagetest::fs::exists("Tower_Winter.inp"));
    EXPECT_FALSE(stagetest::fs::exists("Tower.inp"));

    WriteText("Basis.Data", "sun_azimuth = 90\n");
    stagetest::CallAllStages();
    ASSERT_TRUE(stagetest::fs::exists("Tower.inp")) << ReadText("Stages.log");
    WriteText("Basis.Data", "sun_azimuth = 45\n");
    ASSERT_TRUE(stagetest::CallStage("Assess.dll", "ASSESS"));
    EXPECT_FALSE(stagetest::fs::exists("Tower.inp"));
}

}  // namespace
}  // namespace corvex::stages
