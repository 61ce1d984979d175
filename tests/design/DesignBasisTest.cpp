// The design basis: its table, the override file and the stages' part of it.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>

#include "TestSupport.h"
#include "base/Text.h"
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
        // A source is "assumed", a clause read on a public copy of its code, or (the special
        // study's wind factors, 0 until given) the engineer's.
        const bool read = row.source.find("（公开文本）") != std::string::npos && row.source.find("第 ") != std::string::npos;
        const bool engineers = row.key.rfind("wind_study_", 0) == 0 && row.value == 0;
        EXPECT_TRUE(row.source.rfind(kAssumed, 0) == 0 || read || engineers) << row.key << ": " << row.source;
        EXPECT_TRUE(std::isfinite(row.value)) << row.key;
        // Every row has a bounded range, and its default lies within.
        EXPECT_TRUE(std::isfinite(row.range.low) && std::isfinite(row.range.high)) << row.key;
        EXPECT_TRUE(CheckRowValue(row, row.value)) << row.key;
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
    ASSERT_TRUE(read) << read.error();
    const DesignBasis& basis = *read;
    EXPECT_EQ(basis.Value("soil_allowable_pressure"), 250);
    EXPECT_EQ(basis.Value("sun_azimuth"), -30.5);
    EXPECT_EQ(basis.Value("gamma_W"), 1.5);
    EXPECT_EQ(basis.Find("gamma_W")->source, "设计依据文件");
    EXPECT_EQ(basis.Value("gamma_G"), DefaultDesignBasis().Value("gamma_G"));
}

// The default basis follows GB 55001-2021; a file's "load_code = 2012" brings GB 50009-2012's
// factors, yet a factor the file gives itself holds wherever it stands; another year is refused.
TEST(DesignBasis, TheLoadCodeBringsItsFactors) {
    const DesignBasis current = DefaultDesignBasis();
    EXPECT_EQ(current.Value("load_code"), 2021);
    EXPECT_EQ(LoadCodeName(current), "GB 55001-2021（与 GB 50068-2018）");
    const struct {
        const char* key;
        double current, legacy;
    } factors[] = {{"gamma_G", 1.3, 1.2},           {"gamma_G_favourable", 1.0, 1.0}, {"gamma_W", 1.5, 1.4},
                   {"gamma_T", 1.5, 1.4},           {"psi_T", 0.6, 0.6},              {"psi_W", 0.6, 0.6},
                   {"gamma_G_permanent_dominated", 0, 1.35}, {"importance_factor", 1.0, 1.0}};
    const auto legacy = ReadDesignBasisText("gamma_T = 1.3\nload_code = 2012\n");
    ASSERT_TRUE(legacy) << legacy.error();
    for (const auto& f : factors) {
        EXPECT_EQ(current.Value(f.key), f.current) << f.key;
        EXPECT_EQ(legacy->Value(f.key), std::string(f.key) == "gamma_T" ? 1.3 : f.legacy) << f.key;
    }
    EXPECT_EQ(LoadCodeName(*legacy), "GB 50009-2012");
    EXPECT_NE(legacy->Find("gamma_G")->source.find("GB 50009-2012"), std::string::npos);
    const auto refused = ReadDesignBasisText("load_code = 2018\n");
    ASSERT_FALSE(refused);
    EXPECT_NE(refused.error().find("第 1 行：“load_code”的值应为 2021"), std::string::npos) << refused.error();
}

// The rows whose clause was read at a public copy of the code carry the clause's value and name
// the clause; each value below is the one printed in that clause (GB 50009-2012 8.1.4: wind
// combination factor 0.6; GB 50191-2012 5.4.1: ψw 0.2 for tall structures, γG 1.2 in the seismic
// combination; 12.3.1: 0.2 % each layer and direction; 12.3.6: 11°; GB 50153-2008 4.3.1: 1.20,
// 1.35, 1.00, 1.40, 1.40; GB 50068-2018's preface: the permanent-load-led combination dropped;
// GB 50010-2010 4.1.3 to 4.1.5: the concrete's strengths, Ec of C45 and C50, Poisson's ratio 0.2).
TEST(DesignBasis, RowsReadAtTheirSourceHoldTheValueOfTheClauseTheyName) {
    struct Read {
        std::string key;
        double value;
        const char* clause;
    };
    const Read current[] = {
        {"psi_W", 0.6, "GB 50009-2012 第 8.1.4 条"},
        {"psi_W_seismic", 0.2, "GB 50191-2012 第 5.4.1 条"},
        {"gamma_G_permanent_dominated", 0, "GB 50068-2018 前言"},
        {"seismic_shell_layer_min_ratio", 0.2, "GB 50191-2012 第 12.3.1 条"},
        {"seismic_column_min_inclination", 11, "GB 50191-2012 第 12.3.6 条"},
        {"time_history_area_8", 9000, "GB 50191-2012 第 12.2.6 条"},
        {"concrete_poisson", 0.2, "GB 50010-2010 第 4.1.5 条"},
        {"Ec_C45", 3.35e4, "GB 50010-2010 第 4.1.5 条"},
        {"Ec_C50", 3.45e4, "GB 50010-2010 第 4.1.5 条"},
    },
      legacy[] = {
          {"gamma_G", 1.2, "GB 50153-2008 第 4.3.1 条"},
          {"gamma_G_favourable", 1.0, "GB 50153-2008 第 4.3.1 条"},
          {"gamma_G_permanent_dominated", 1.35, "GB 50153-2008 第 4.3.1 条"},
          {"gamma_W", 1.4, "GB 50153-2008 第 4.3.1 条"},
          {"gamma_T", 1.4, "GB 50153-2008 第 4.3.1 条"},
          {"psi_W", 0.6, "GB 50009-2012 第 8.1.4 条"},
          {"gamma_G_seismic", 1.2, "GB 50191-2012 第 5.4.1 条"},
          {"psi_W_seismic", 0.2, "GB 50191-2012 第 5.4.1 条"},
      };
    const DesignBasis basis = DefaultDesignBasis();
    const auto older = ReadDesignBasisText("load_code = 2012\n");
    ASSERT_TRUE(older) << older.error();
    auto expectRead = [](const DesignBasis& b, const Read& row) {
        const BasisRow* found = b.Find(row.key);
        ASSERT_TRUE(found) << row.key;
        EXPECT_EQ(found->value, row.value) << row.key;
        EXPECT_EQ(found->source.rfind(kAssumed, 0), std::string::npos) << row.key << ": " << found->source;
        EXPECT_EQ(found->source.rfind(row.clause, 0), 0u) << row.key << ": " << found->source;
        EXPECT_NE(found->source.find("（公开文本）"), std::string::npos) << row.key;
    };
    for (const auto& row : current) expectRead(basis, row);
    for (const auto& row : legacy) expectRead(*older, row);
    // GB 50010-2010 tables 4.1.4-1, 4.1.4-2 and 4.1.3-2 as printed, C25 to C50.
    const char* grades[] = {"C25", "C30", "C35", "C40", "C45", "C50"};
    const struct {
        const char* quantity;
        const char* clause;
        double printed[6];
    } tables[] = {{"fc", "GB 50010-2010 第 4.1.4 条表 4.1.4-1", {11.9, 14.3, 16.7, 19.1, 21.1, 23.1}},
                  {"ft", "GB 50010-2010 第 4.1.4 条表 4.1.4-2", {1.27, 1.43, 1.57, 1.71, 1.80, 1.89}},
                  {"ftk", "GB 50010-2010 第 4.1.3 条表 4.1.3-2", {1.78, 2.01, 2.20, 2.39, 2.51, 2.64}}};
    for (const auto& t : tables)
        for (int i = 0; i < 6; ++i)
            expectRead(basis, {std::string(t.quantity) + "_" + grades[i], t.printed[i], t.clause});
    // A clause read as a recommendation is written as one: 12.3.6 says "不宜", not "不应".
    EXPECT_NE(basis.Find("seismic_column_min_inclination")->source.find("不宜小于 11°"), std::string::npos);
}

// What a project keeps of a basis is its load code and the values that differ from that code's
// own table; they make the same basis again, marked as the project's, and a load code's factors
// do not pass over the values kept beside it. A kept value the table refuses ends the whole.
TEST(DesignBasis, AProjectKeepsTheChangedValuesAndGetsTheSameBasisBack) {
    EXPECT_TRUE(ChangedValues(DefaultDesignBasis()).empty());
    auto edited = ReadDesignBasisText("gamma_T = 1.3\nload_code = 2012\ncrack_limit = 0.25\nseismic_intensity = 8\n");
    ASSERT_TRUE(edited) << edited.error();
    const BasisTexts kept = ChangedValues(*edited);
    // The code by its year, not a copy of its factors; a choice by its name.
    EXPECT_EQ(kept, (BasisTexts{{"load_code", "2012"}, {"gamma_T", "1.3"}, {"crack_limit", "0.25"},
                                {"seismic_intensity", "8"}}));
    const auto back = BasisWithValues(kept);
    ASSERT_TRUE(back) << back.error();
    for (const BasisRow& row : back->rows) EXPECT_EQ(row.value, edited->Value(row.key)) << row.key;
    EXPECT_EQ(back->Value("gamma_T"), 1.3);
    EXPECT_EQ(back->Value("gamma_G"), 1.2);
    EXPECT_EQ(back->Find("crack_limit")->source, "工程文件");
    EXPECT_EQ(ChangedValues(*back), kept);

    const struct {
        BasisTexts values;
        const char* says;
    } refusals[] = {
        {{{"crack_limit", "0.25"}, {"wind_factor", "1"}}, "未知的设计依据项“wind_factor”"},
        {{{"concrete_poisson", "1"}}, "“concrete_poisson”（混凝土泊松比 ν）的值 1 超出范围"},
        {{{"crack_limit", "0.2x"}}, "“crack_limit”的值“0.2x”不是一个数"},
        {{{"load_code", "2018"}}, "“load_code”的值应为 2021"},
        {{{"crack_limit", "0.25"}, {"load_code", "2018"}}, "“load_code”的值应为 2021"},
    };
    for (const auto& r : refusals) {
        const auto refused = BasisWithValues(r.values);
        ASSERT_FALSE(refused) << r.says;
        EXPECT_NE(refused.error().find(r.says), std::string::npos) << refused.error();
    }
}

// A row of choices in a project reads as its message says: by the names it lists, "8" for the
// intensity 8 (0.20 g), blanks inside ignored; a number the file kept before the names were kept
// (the acceleration 0.2) still reads; anything else is refused with the names.
TEST(DesignBasis, AProjectsChoiceRowsReadByTheirNames) {
    const struct {
        const char *key, *text;
        double value;
    } accepted[] = {{"seismic_intensity", "8", 0.2},        {"seismic_intensity", "8(0.30g)", 0.3},
                    {"seismic_intensity", "7 (0.15g)", 0.15}, {"seismic_intensity", "0", 0},
                    {"seismic_intensity", "0.2", 0.2},      {"site_class", "III", 3},
                    {"site_class", "3", 3},                 {"seismic_vertical", "on", 1}};
    for (const auto& a : accepted) {
        const auto basis = BasisWithValues({{a.key, a.text}});
        ASSERT_TRUE(basis) << a.key << " = " << a.text << ": " << basis.error();
        EXPECT_EQ(basis->Value(a.key), a.value) << a.text;
    }
    for (const char* text : {"10", "0.25", "8度", "5"}) {
        const auto refused = BasisWithValues({{"seismic_intensity", text}});
        ASSERT_FALSE(refused) << text;
        EXPECT_NE(refused.error().find("应为 0、6、7、7(0.15g)、8、8(0.30g)、9 之一"), std::string::npos)
            << refused.error();
    }
}

// The factors a basis uses are its load code's unless the engineer set one by one, whichever way
// the basis was made: a project that kept a copy of its code's factors (as files did before the
// code was kept as one choice), run under the other code, takes that code's factors; a factor the
// engineer set holds and is told as departing from the code the basis names.
TEST(DesignBasis, AProjectsCodeIsOneChoiceAndItsOwnFactorsAreShownAsSuch) {
    // The text an earlier version kept for a project saved under GB 50009-2012.
    const BasisTexts copied = {{"load_code", "2012"},      {"gamma_G", "1.2"},        {"gamma_G_permanent_dominated", "1.35"},
                               {"gamma_W", "1.4"},         {"gamma_T", "1.4"},        {"gamma_G_seismic", "1.2"},
                               {"gamma_Eh", "1.3"},        {"gamma_Ev", "1.3"}};
    const DesignBasis current = DefaultDesignBasis();
    const struct {
        const char* name;
        BasisTexts values;
        int code;  // what --code-basis then chooses; 0: none
        double gammaG, gammaW;
        const char* departs;  // the departure told, "" for none
    } cases[] = {
        {"copied factors, run under 2021", copied, 2021, 1.3, 1.5, ""},
        {"copied factors, as saved", copied, 0, 1.2, 1.4, ""},
        {"the code alone, run under 2021", {{"load_code", "2012"}}, 2021, 1.3, 1.5, ""},
        {"the engineer's own gamma_G, run under 2021", {{"load_code", "2012"}, {"gamma_G", "1.25"}}, 2021, 1.25, 1.5,
         "γG = 1.25（用户指定，非 GB 55001-2021 取值）"},
        {"the engineer's own gamma_G under 2021", {{"gamma_G", "1.2"}}, 0, 1.2, 1.5,
         "γG = 1.2（用户指定，非 GB 55001-2021 取值）"},
        {"a 2021 value kept under 2012", {{"gamma_W", "1.5"}, {"load_code", "2012"}}, 0, 1.2, 1.5,
         "γW = 1.5（用户指定，非 GB 50009-2012 取值）"},
        {"a seismic factor", {{"gamma_Eh", "1.3"}}, 0, 1.3, 1.5, "γEh = 1.3（用户指定，非 GB 55002-2021 取值）"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto basis = BasisWithValues(c.values);
        ASSERT_TRUE(basis) << basis.error();
        if (c.code) ApplyLoadCode(*basis, c.code);
        EXPECT_EQ(basis->Value("gamma_G"), c.gammaG);
        EXPECT_EQ(basis->Value("gamma_W"), c.gammaW);
        const std::vector<CodeDeparture> departures = CodeDepartures(*basis);
        if (*c.departs == 0) {
            EXPECT_TRUE(departures.empty()) << DepartureText(departures.front());
            // Every factor is the named code's own, with that code's source.
            const DesignBasis code = CodeBasis(*basis);
            for (const BasisRow& row : code.rows)
                if (row.key != "load_code") {
                    EXPECT_EQ(basis->Value(row.key), row.value) << row.key;
                    EXPECT_EQ(basis->Find(row.key)->source, row.source) << row.key;
                }
        } else {
            ASSERT_EQ(departures.size(), 1u);
            EXPECT_EQ(DepartureText(departures[0]), c.departs);
            const BasisRow& row = *basis->Find(departures[0].key);
            EXPECT_EQ(BasisSourceText(*basis, row).rfind("工程文件：用户指定，非 ", 0), 0u) << BasisSourceText(*basis, row);
            // The project keeps the code and the engineer's value, nothing else of the factors.
            const BasisTexts kept = ChangedValues(*basis);
            EXPECT_LE(kept.size(), 2u);
            EXPECT_EQ(kept.back().first, departures[0].key);
        }
    }
    EXPECT_TRUE(CodeDepartures(current).empty());
    // A design-basis file's explicit factor is the engineer's under any code: it holds when the
    // command line chooses another and is then told as departing from that one.
    auto file = ReadDesignBasisText("load_code = 2012\ngamma_G = 1.2\n");
    ASSERT_TRUE(file) << file.error();
    EXPECT_TRUE(CodeDepartures(*file).empty());
    ApplyLoadCode(*file, 2021);
    EXPECT_EQ(file->Value("gamma_W"), 1.5);
    ASSERT_EQ(CodeDepartures(*file).size(), 1u);
    EXPECT_EQ(DepartureText(CodeDepartures(*file)[0]), "γG = 1.2（用户指定，非 GB 55001-2021 取值）");
    EXPECT_EQ(BasisSourceText(*file, *file->Find("gamma_G")), "设计依据文件：用户指定，非 GB 55001-2021 取值（该规范取 1.3）");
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
        {"fc_C30 = 0\n", 1, "应在 1 至 100 之间"},
        {"crack_limit = -0.2\nbogus = 1\n", 1, "应在 0.1 至 0.4 之间"},
        {"gamma_w = 1.4\n", 1, "未知的设计依据项"},  // keys are exact
        // Values no code or material has, which would reach the deck or the checks as nan or inf.
        {"concrete_poisson = 1\n", 1, "“concrete_poisson”（混凝土泊松比 ν）的值 1 超出范围：应大于 0 且不大于 0.4"},
        {"concrete_conductivity = 1e-308\n", 1, "（混凝土导热系数）的值 1e-308 超出范围：应在 0.1 至 10 之间"},
        {"winter_inside_air_temperature = 1e308\n", 1, "应在 -100 至 100 之间"},
        {"gamma_W = 1.4\ngamma_G = 100\n", 2, "应在 0.5 至 3 之间"},
        {"psi_T = 1.5\n", 1, "应大于 0 且不大于 1"},
        {"column_min_bars = 6.5\n", 1, "应为 4 至 100 之间的整数"},
        {"Ec_C30 = 3e10\n", 1, "应在 10000 至 100000 之间"},  // Pa where N/mm² is meant
    };
    for (const auto& c : cases) {
        const auto read = ReadDesignBasisText(c.text);
        ASSERT_FALSE(read) << c.text;
        const std::string line = "第 " + std::to_string(c.line) + " 行：";
        EXPECT_EQ(read.error().rfind(line, 0), 0u) << read.error();
        EXPECT_NE(read.error().find(c.message), std::string::npos) << read.error();
    }
}

TEST(DesignBasis, AMissingFileOrAFolderIsRefusedWithoutALine) {
    test::ScratchDir dir;
    for (const auto& path : {dir / "absent.txt", dir.path()}) {
        const auto read = ReadDesignBasisFile(path);
        ASSERT_FALSE(read);
        EXPECT_EQ(read.error(), "设计依据文件 “" + path.string() + "”：无法读取设计依据文件“" + path.string() + "”");
    }
}

// A FIFO or a device is never waited on or read, a failing read is not taken for an empty file
// (the defaults), and a file beyond the bound is refused before it is read.
TEST(DesignBasis, OnlyAPlainFileOfBoundedSizeIsRead) {
    test::ScratchDir dir;
    for (const test::HostileFile& file : test::HostileFiles(dir.path())) {
        SCOPED_TRACE(file.name);
        const auto read = ReadDesignBasisFile(file.path);
        ASSERT_FALSE(read);
        EXPECT_NE(read.error().find("无法读取设计依据文件“" + file.path.string() + "”"), std::string::npos)
            << read.error();
        EXPECT_NE(read.error().find(file.says), std::string::npos) << read.error();
    }
}

// A key, a value or a line of the file reaches the message escaped and cut.
TEST(DesignBasis, TextOfTheFileIsShownEscapedAndCut) {
    const struct {
        std::string text;
        const char* shows;
    } cases[] = {
        {"\x1b]0;title\x07 = 1\n", "未知的设计依据项“\\x1b]0;title\\x07”"},
        {"gamma_W = 1\x1b[31m\n", "“gamma_W”的值“1\\x1b[31m”不是一个数"},
        {"\x9b" "31m\n", "应为“键 = 值”的形式：“\\x9b31m”"},
        {std::string(500000, 'k') + " = 1\n", "“kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk…”"},
    };
    for (const auto& c : cases) {
        const auto read = ReadDesignBasisText(c.text);
        ASSERT_FALSE(read);
        EXPECT_NE(read.error().find(c.shows), std::string::npos) << read.error();
        EXPECT_EQ(read.error().find('\x1b'), std::string::npos);
        EXPECT_LT(read.error().size(), 400u);
    }
}

// A basis made in code passes the same ranges before the run touches a file; the stages refuse
// a basis file's value outside its range as the design basis does.
TEST(DesignBasis, ValuesOutsideTheirRangesAreRefusedWhereverTheyComeFrom) {
    EXPECT_TRUE(CheckDesignBasis(DefaultDesignBasis()));
    DesignBasis basis = DefaultDesignBasis();
    for (BasisRow& row : basis.rows)
        if (row.key == "concrete_poisson") row.value = 1;
    EXPECT_EQ(CheckDesignBasis(basis).error(),
              "设计依据“concrete_poisson”（混凝土泊松比 ν）的值 1 超出范围：应大于 0 且不大于 0.4。");

    const StageBasisRead read = ParseStageBasis("inner_heat_transfer = 8.7\nconcrete_conductivity = 0.00001\n");
    EXPECT_EQ(read.errorLine, 2);
    EXPECT_EQ(read.errorKey, "concrete_conductivity");
    EXPECT_NE(read.message.find("应在 0.1 至 10 之间"), std::string::npos) << read.message;
}

// scripts/basis-rows.tsv lists every row of the table for the fuzz driver, which spoils each row
// at its range's ends and just beyond them: the table builds rows from loops and tables, which no
// reading of this source finds reliably. A row added, renamed or given another range or factor
// fails here until the list is written again (the expected text is left beside the test).
TEST(DesignBasis, TheFuzzDriversListOfRowsIsTheTable) {
    auto number = [](double v) { return text::Shortest(v).value_or("?"); };
    const DesignBasis current = DefaultDesignBasis();
    DesignBasis legacy = DefaultDesignBasis();
    ApplyLoadCode(legacy, 2012);
    std::string expected =
        "# The design basis's rows, one a line: key, value under GB 55001-2021, value under GB 50009-2012,\n"
        "# range low, range high, flags (above: above low; whole: a whole number; off0: 0 switches the\n"
        "# row off; factor: a combination factor of the load code), choices name=value|...\n"
        "# Written from the table by the test DesignBasis.TheFuzzDriversListOfRowsIsTheTable.\n";
    for (const BasisRow& row : current.rows) {
        DesignBasis moved = current;
        for (BasisRow& r : moved.rows)
            if (r.key == row.key) r.value = row.value + 0.0625;
        bool factor = false;
        for (const CodeDeparture& d : CodeDepartures(moved)) factor = factor || d.key == row.key;
        std::string flags;
        for (const auto& [on, name] : {std::pair{row.range.aboveLow, "above"}, std::pair{row.range.whole, "whole"},
                                       std::pair{row.offAtZero, "off0"}, std::pair{factor, "factor"}})
            if (on) flags += (flags.empty() ? "" : ",") + std::string(name);
        std::string choices;
        for (const BasisChoice& c : row.choices) choices += (choices.empty() ? "" : "|") + c.text + "=" + number(c.value);
        expected += row.key + "\t" + number(row.value) + "\t" + number(legacy.Value(row.key)) + "\t" +
                    number(row.range.low) + "\t" + number(row.range.high) + "\t" + (flags.empty() ? "-" : flags) +
                    "\t" + (choices.empty() ? "-" : choices) + "\n";
    }
    const auto listed = test::ReadFile(CORVEX_BASIS_ROWS_FILE);
    if (listed != expected) {
        test::WriteFile("basis-rows.tsv", expected);
        ADD_FAILURE() << CORVEX_BASIS_ROWS_FILE << " is not the table's list of rows: copy "
                      << std::filesystem::absolute("basis-rows.tsv") << " over it";
    }
}

// Basis.Data carries the basis in force, and the stages read back what the design meant.
TEST(DesignBasis, TheStagesReadBackTheirPart) {
    auto read = ReadDesignBasisText("winter_inside_air_temperature = 12.5\nsun_azimuth = 90\n");
    ASSERT_TRUE(read) << read.error();
    const StageBasisRead back = ParseStageBasis(StageBasisText(StageBasisOf(*read)));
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
    line.crackCombination = "G+W+0.6Tw";
    DesignLine failed = line;
    failed.crackWidth.reset();
    failed.crackLimit.reset();
    failed.utilisation = 1.2;
    failed.crackCombination.clear();
    failed.phi = 0.6975;
    failed.mDesign = 12.345;
    DesignLine beam = line;
    beam.member = "ringbeam";
    beam.direction = "vertical";
    beam.face = "midspan";
    beam.mOther = -43.499;
    std::vector<DesignLine> lines{line, failed, beam};
    Judge(lines);
    EXPECT_EQ(DesignText(lines),
              "member,id,direction,face,z,theta,combination,N,M,As_required,As_min,As_chosen,bars,"
              "crack_width,crack_limit,utilisation,verdict,crack_combination,phi,M_design,M_other\n"
              "shell,17,meridional,outer,12.500,0.000,1.2G+1.4W,-123.46,7.50,512.3,500.0,523.6,"
              "10@150,0.123,0.200,0.979,pass,G+W+0.6Tw,,,\n"
              "shell,17,meridional,outer,12.500,0.000,1.2G+1.4W,-123.46,7.50,512.3,500.0,523.6,"
              "10@150,,,1.200,fail,,0.698,12.35,\n"
              "ringbeam,17,vertical,midspan,12.500,0.000,1.2G+1.4W,-123.46,7.50,512.3,500.0,523.6,"
              "10@150,0.123,0.200,0.979,pass,G+W+0.6Tw,,,-43.50\n");
    EXPECT_EQ(ChecksText({{"壳体局部稳定, 最不利单元", 6.25, 5, "-", 0.8, true, kAtLeast, 24.93749, -7.5},
                          {"斜支柱受剪", 0.5, 1, "-", 0.5, true, kAtMost, {}, {}}}),
              "check,value,limit,unit,utilisation,verdict,sense,z,theta\n"
              "\"壳体局部稳定, 最不利单元\",6.250,5.000,-,0.800,pass,>=,24.937,-7.500\n"
              "斜支柱受剪,0.500,1.000,-,0.500,pass,<=,,\n");
}

// What the design writes, the report reads back through the same columns: every field at the
// file's decimals, a missing crack width as none, a quoted name whole, the verdict as written
// (not recomputed: a line at 1.0004 reads 1.000 yet failed).
TEST(DesignFiles, LinesReadBackAsWritten) {
    DesignLine line;
    line.member = "column";
    line.id = 3;
    line.direction = "longitudinal";
    line.face = "all";
    line.z = 1.23449;
    line.theta = -7.5;
    line.combination = "1.2G+1.4W+0.84Tw";
    line.n = -2500.126;
    line.asChosen = 3015.9;
    line.bars = "12x25";
    line.crackWidth = 0.05;
    line.utilisation = 1.0004;
    line.passes = false;
    const std::vector<CheckLine> checks{{"环基平均地基压力（G+W, \"q\"）", 150, 200, "kPa", 0.75, true, kAtMost, {}, 90},
                                        {"x", 1, 0, "-", 2, false, kAtLeast, 12.5, -7.5}};
    test::ScratchDir dir;
    test::WriteFile(dir / kDesignFile, DesignText({line}));
    test::WriteFile(dir / kChecksFile, ChecksText(checks));

    const Result<std::vector<DesignLine>> design = ReadCsvTable(dir.path(), kDesignTable);
    ASSERT_TRUE(design) << design.error();
    ASSERT_EQ(design->size(), 1u);
    const DesignLine& back = design->front();
    EXPECT_EQ(back.member, "column");
    EXPECT_EQ(back.id, 3);
    EXPECT_EQ(back.face, "all");
    EXPECT_EQ(back.combination, line.combination);
    EXPECT_DOUBLE_EQ(back.z, 1.234);
    EXPECT_DOUBLE_EQ(back.n, -2500.13);
    EXPECT_DOUBLE_EQ(back.asChosen, 3015.9);
    EXPECT_EQ(back.bars, "12x25");
    EXPECT_EQ(back.crackWidth, 0.05);
    EXPECT_FALSE(back.crackLimit);
    EXPECT_DOUBLE_EQ(back.utilisation, 1.0);
    EXPECT_FALSE(back.passes);

    const Result<std::vector<CheckLine>> read = ReadCsvTable(dir.path(), kChecksTable);
    ASSERT_TRUE(read) << read.error();
    ASSERT_EQ(read->size(), 2u);
    EXPECT_EQ((*read)[0].check, checks[0].check);
    EXPECT_EQ((*read)[0].unit, "kPa");
    EXPECT_DOUBLE_EQ((*read)[0].utilisation, 0.75);
    EXPECT_TRUE((*read)[0].passes);
    EXPECT_FALSE((*read)[1].passes);
    EXPECT_EQ((*read)[0].sense, "<=");
    EXPECT_EQ((*read)[1].sense, ">=");
    EXPECT_FALSE((*read)[0].z);
    EXPECT_EQ((*read)[0].theta, 90);
    EXPECT_EQ((*read)[1].z, 12.5);
    EXPECT_EQ((*read)[1].theta, -7.5);
}

// A summary written before the checks said their sense and place reads with neither.
TEST(DesignFiles, AnOlderChecksFileReadsWithoutSenseOrPlace) {
    test::ScratchDir dir;
    test::WriteFile(dir / kChecksFile, "check,value,limit,unit,utilisation,verdict\n壳体,1,1,-,1,pass\n");
    const Result<std::vector<CheckLine>> checks = ReadCsvTable(dir.path(), kChecksTable);
    ASSERT_TRUE(checks) << checks.error();
    ASSERT_EQ(checks->size(), 1u);
    EXPECT_EQ((*checks)[0].sense, "");
    EXPECT_FALSE((*checks)[0].z);
    EXPECT_FALSE((*checks)[0].theta);
}

// A verdict other than pass or fail is refused with the line, and for a check with its name.
TEST(DesignFiles, AnUnknownVerdictIsRefused) {
    test::ScratchDir dir;
    test::WriteFile(dir / kChecksFile, "check,value,limit,unit,utilisation,verdict\n壳体,1,1,-,1,ok\n");
    const Result<std::vector<CheckLine>> checks = ReadCsvTable(dir.path(), kChecksTable);
    ASSERT_FALSE(checks);
    EXPECT_NE(checks.error().find("第 2 行“壳体”的结论既不是 pass 也不是 fail"), std::string::npos) << checks.error();
    test::WriteFile(dir / kDesignFile, DesignText({DesignLine{}}) + "shell,1,hoop,inner,0,0,G,0,0,0,0,0,-,,,0,maybe,,,\n");
    const Result<std::vector<DesignLine>> design = ReadCsvTable(dir.path(), kDesignTable);
    ASSERT_FALSE(design);
    EXPECT_NE(design.error().find("第 3 行的结论“maybe”既不是 pass 也不是 fail"), std::string::npos) << design.error();
}

}  // namespace
}  // namespace corvex::design
