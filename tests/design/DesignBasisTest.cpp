// The design basis: its table, the override file and the stages' part of it.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "TestSupport.h"
#include "design/DesignBasis.h"
#include "design/DesignFiles.h"

namespace corvex::design {
namespace {

TEST(DesignBasis, EveryRowHasANameAUnitASourceAndAFiniteValue) {
    const DesignBasis basis = DefaultDesignBasis();
    std::set<std::string> keys;
    for (const BasisRow& row : basis.rows) {
        EXPECT_TRUE(keys.insert(row.key).second) << "twice: " << row.key;
        EXPECT_FALSE(row.name.empty()) << row.key;
        EXPECT_FALSE(row.unit.empty()) << row.key;
        EXPECT_EQ(row.source.rfind(kAssumed, 0), 0u) << row.key << ": no clause was confirmed";
        EXPECT_TRUE(std::isfinite(row.value)) << row.key;
        if (row.positive) {
            EXPECT_GT(row.value, 0) << row.key;
        }
    }
    // Every grade of the form's lists and every steel has its strengths.
    for (const char* grade : {"C25", "C30", "C35", "C40", "C45", "C50"})
        for (const char* q : {"fc", "ft", "ftk", "Ec"}) EXPECT_TRUE(basis.Find(std::string(q) + "_" + grade));
    for (const char* steel : {"HPB300", "HRB400"})
        for (const char* q : {"fy", "Es"}) EXPECT_TRUE(basis.Find(std::string(q) + "_" + steel));
    for (const StageBasisKey& k : kStageBasisKeys) {
        ASSERT_TRUE(basis.Find(k.key)) << k.key;
        EXPECT_EQ(basis.Value(k.key), k.defaultValue);
    }
    EXPECT_DOUBLE_EQ(basis.Material("fc", "C30"), 14.3);
    EXPECT_TRUE(std::isnan(basis.Value("no_such_key")));
}

TEST(DesignBasis, AFileOverridesTheDefaultsItNames) {
    const auto read = ReadDesignBasisText(
        "\xEF\xBB\xBF# site values\n"
        "\n"
        "soil_allowable_pressure = 250   # from the soil report\n"
        "  sun_azimuth=-30.5\r\n"
        "gamma_W = 1.5e0\n");
    ASSERT_TRUE(std::holds_alternative<DesignBasis>(read));
    const DesignBasis& basis = std::get<DesignBasis>(read);
    EXPECT_EQ(basis.Value("soil_allowable_pressure"), 250);
    EXPECT_EQ(basis.Value("sun_azimuth"), -30.5);
    EXPECT_EQ(basis.Value("gamma_W"), 1.5);
    EXPECT_EQ(basis.Find("gamma_W")->source, "设计依据文件");
    EXPECT_EQ(basis.Value("gamma_G"), DefaultDesignBasis().Value("gamma_G"));
}

TEST(DesignBasis, AFileIsRefusedAtItsFirstBadLine) {
    const struct {
        const char* text;
        int line;
        const char* message;
    } cases[] = {
        {"gamma_W = 1.4\n# ok\nwind_factor = 2\n", 3, "未知的设计依据项“wind_factor”"},
        {"gamma_W = 1,4\n", 1, "“gamma_W”的值“1,4”不是一个数"},
        {"\n\ngamma_W =\n", 3, "不是一个数"},
        {"gamma_W = nan\n", 1, "不是一个数"},
        {"gamma_W = 1e999\n", 1, "不是一个数"},
        {"gamma_W 1.4\n", 1, "应为“键 = 值”的形式"},
        {"fc_C30 = 0\n", 1, "应大于 0"},
        {"crack_limit = -0.2\nbogus = 1\n", 1, "应大于 0"},
        {"gamma_w = 1.4\n", 1, "未知的设计依据项"},  // keys are exact
    };
    for (const auto& c : cases) {
        const auto read = ReadDesignBasisText(c.text);
        ASSERT_TRUE(std::holds_alternative<BasisFileError>(read)) << c.text;
        const BasisFileError& error = std::get<BasisFileError>(read);
        EXPECT_EQ(error.line, c.line) << c.text;
        EXPECT_NE(error.message.find(c.message), std::string::npos) << error.message;
    }
}

TEST(DesignBasis, AMissingFileOrAFolderIsRefusedWithoutALine) {
    test::ScratchDir dir;
    for (const auto& path : {dir / "absent.txt", dir.path()}) {
        const auto read = ReadDesignBasisFile(path);
        ASSERT_TRUE(std::holds_alternative<BasisFileError>(read));
        EXPECT_EQ(std::get<BasisFileError>(read).line, 0);
    }
}

// Basis.Data carries the basis in force, and the stages read back what the design meant.
TEST(DesignBasis, TheStagesReadBackTheirPart) {
    auto read = ReadDesignBasisText("winter_inside_air_temperature = 12.5\nsun_azimuth = 90\n");
    ASSERT_TRUE(std::holds_alternative<DesignBasis>(read));
    const StageBasisRead back = ParseStageBasis(StageBasisText(StageBasisOf(std::get<DesignBasis>(read))));
    ASSERT_EQ(back.errorLine, 0) << back.message;
    EXPECT_EQ(back.basis.winterInsideAir, 12.5);
    EXPECT_EQ(back.basis.sunAzimuth, 90);
    EXPECT_EQ(back.basis.innerHeatTransfer, kStageBasisKeys[1].defaultValue);
}

TEST(DesignFiles, LinesInTheAgreedColumnsWithFixedDecimals) {
    DesignLine line;
    line.member = "shell";
    line.id = 17;
    line.direction = "meridional";
    line.face = "outer";
    line.z = 12.5;
    line.theta = -0.0;
    line.combination = "1.2G+1.4W";
    line.n = -123.456;
    line.m = 7.5;
    line.asRequired = 512.34;
    line.asMin = 500;
    line.asChosen = 523.6;
    line.bars = "10@150";
    line.crackWidth = 0.1234;
    line.crackLimit = 0.2;
    line.utilisation = 0.9786;
    DesignLine failed = line;
    failed.crackWidth.reset();
    failed.crackLimit.reset();
    failed.utilisation = 1.2;
    EXPECT_EQ(DesignText({line, failed}),
              std::string(kDesignHeader) +
                  "\nshell,17,meridional,outer,12.500,0.000,1.2G+1.4W,-123.46,7.50,512.3,500.0,523.6,"
                  "10@150,0.123,0.200,0.979,pass\n"
                  "shell,17,meridional,outer,12.500,0.000,1.2G+1.4W,-123.46,7.50,512.3,500.0,523.6,"
                  "10@150,,,1.200,fail\n");
    EXPECT_EQ(ChecksText({{"壳体局部稳定, 最不利单元", 6.25, 5, "-", 0.8, true}}),
              std::string(kChecksHeader) + "\n\"壳体局部稳定, 最不利单元\",6.250,5.000,-,0.800,pass\n");
}

}  // namespace
}  // namespace corvex::design
