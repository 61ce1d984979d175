// The design of solved towers (the real stages and solver): every element's bars against its
// requirement and minimum, and the design answering a change of one input the right way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "TestSupport.h"
#include "formats/ResultFiles.h"
#include "design/DesignFiles.h"
#include "design/RunDesign.h"
#include "run/Run.h"
#include "sizes/StandardSizes.h"

namespace corvex::design {
namespace {

namespace fs = std::filesystem;

struct Line {
    std::string member, id, direction, face, verdict;
    double asRequired = 0, asMin = 0, asChosen = 0, utilisation = 0, n = 0;
};

// Design.csv by its header's column names, keyed "member id direction face" (a foundation
// element's second bending line gets " 2").
std::map<std::string, Line> ReadDesign(const fs::path& file) {
    EXPECT_EQ(test::ReadFile(file).substr(0, kDesignTable.Header().size() + 1), kDesignTable.Header() + "\n");
    CsvFile csv(file);
    const int member = csv.Column("member"), id = csv.Column("id"), direction = csv.Column("direction"),
              face = csv.Column("face"), verdict = csv.Column("verdict"), required = csv.Column("As_required"),
              minimum = csv.Column("As_min"), chosen = csv.Column("As_chosen"), utilisation = csv.Column("utilisation"),
              n = csv.Column("N");
    std::map<std::string, Line> lines;
    while (csv.Next()) {
        Line l{std::string(csv.Text(member)), std::string(csv.Text(id)), std::string(csv.Text(direction)),
               std::string(csv.Text(face)),   std::string(csv.Text(verdict)), csv.Number(required),
               csv.Number(minimum),           csv.Number(chosen),            csv.Number(utilisation)};
        l.n = csv.Number(n);
        const std::string key = l.member + " " + l.id + " " + l.direction + " " + l.face;
        if (l.member == "foundation" && lines.count(key)) {
            lines[key + " 2"] = l;  // the second bending line
        } else {
            lines[key] = l;
        }
    }
    EXPECT_TRUE(csv.Ok()) << csv.Error();
    return lines;
}

// A solved run of a record in a folder of its own.
struct Solved {
    test::ScratchDir dir;
    RunOutcome outcome;
    explicit Solved(DesignRecord record) {
        RunOptions options;
        options.outputDir = dir.path();
        options.libraryDir = CORVEX_STAGE_DIR;
        options.solve = true;
        outcome = RunTower(record, options);
    }
    // The default tower as its fixture solved it (analysis.SolveDefault, corvex-generate --solve),
    // copied into a folder of its own, where the tests may design it again.
    Solved() {
        const fs::path solved = fs::path(CORVEX_SOLVED_DIR) / "Default";
        std::error_code error;
        fs::copy(solved, dir.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing, error);
        if (error || !fs::exists(dir / kDesignFile)) {
            outcome.status = RunStatus::FileError;
            outcome.message = "no solved default tower in " + solved.string() + " " + error.message();
        }
    }
    std::map<std::string, Line> Design() const { return ReadDesign(dir / kDesignFile); }
};

// The line of the meridional bars at the outer face of the shell's lowest band on the windward
// meridian (θ = 0), where the wind's overturning moment pulls the shell.
Line WindwardBase(const fs::path& dir) {
    const Result<SolveResults> read = ReadSolveResults(dir);
    EXPECT_TRUE(read) << read.error();
    std::string element;
    if (read)
        for (const ShellElementRow& e : read->shellElements)
            if (e.row == 2 && e.theta == 0) element = std::to_string(e.element);
    EXPECT_FALSE(element.empty());
    return ReadDesign(dir / kDesignFile).at("shell " + element + " meridional outer");
}

void ExpectSound(const std::map<std::string, Line>& lines) {
    ASSERT_FALSE(lines.empty());
    for (const auto& [key, l] : lines) {
        EXPECT_GE(l.asChosen + 0.05, l.asRequired) << key;
        EXPECT_GE(l.asChosen + 0.05, l.asMin) << key;
        EXPECT_EQ(l.verdict, l.utilisation <= 1 ? "pass" : "fail") << key;
    }
}

class SolvedDesign : public ::testing::Test {
protected:
    static void SetUpTestSuite() { base_ = new Solved(); }
    static void TearDownTestSuite() {
        delete base_;
        base_ = nullptr;
    }
    static Solved* base_;
};
Solved* SolvedDesign::base_ = nullptr;

TEST_F(SolvedDesign, TheDefaultTowerIsDesignedAndSound) {
    ASSERT_EQ(base_->outcome.status, RunStatus::Done) << base_->outcome.message;
    ExpectSound(base_->Design());
    const std::string checks = test::ReadFile(base_->dir / kChecksFile);
    EXPECT_EQ(checks.substr(0, kChecksTable.Header().size()), kChecksTable.Header());
    for (const char* name : {"壳体整体稳定", "壳体局部稳定", "线性屈曲特征值", "斜支柱纵筋", "斜支柱轴心受压稳定",
                             "环基受弯配筋", "环基平均地基压力", "环基无风组合最大节点地基压力",
                             "环基有风组合最大（边缘）地基压力"})
        EXPECT_NE(checks.find(name), std::string::npos) << name;
    // The columns' inclination in their pair's plane is measured from ends that give the solved
    // columns' own length (4.945 m): the line has a value, not the reason it has none. By hand
    // from the form's geometry: pair 1's tops on the ring beam's 13.390 m at ±1.284°, 3 m up; its
    // node points on 14.927 m at ±6.286°, 1.535 m below the ground. By symmetry the plane's own
    // vertical is the bisector of the two axes, half the angle between them: 15.66°, above the
    // detailing's 11°.
    const auto at = checks.find("抗震构造：斜支柱在支柱对平面内的倾角,");
    ASSERT_NE(at, std::string::npos);
    const std::string line = checks.substr(at, checks.find('\n', at) - at);
    EXPECT_NE(line.find(",15.6"), std::string::npos) << line;
    EXPECT_NE(line.find(",pass"), std::string::npos) << line;
}

// A thicker shell's weight holds the windward base down: less meridional tension there under
// the governing G+1.5Wm (26.1 against 46.9 kN/m). Its area does not fall with it: the stiffer
// wall takes more bending (4.54 against 1.09 kN·m/m), and by hand (bars 41 mm in from each face)
// 26.1e3 · (174 + 179 − 41) / (360 · 276) = 82 against 46.9e3 · (23 + 136.5 − 41) / (360 · 191)
// = 81 mm²/m, both far below the least area of the face.
TEST_F(SolvedDesign, AThickerShellHasLessMeridionalTensionAtTheWindwardBase) {
    ASSERT_EQ(base_->outcome.status, RunStatus::Done) << base_->outcome.message;
    DesignRecord record;
    record.m_MaxThickness = 0.4;
    const Solved thicker(record);
    ASSERT_EQ(thicker.outcome.status, RunStatus::Done) << thicker.outcome.message;
    ExpectSound(thicker.Design());
    const Line thick = WindwardBase(thicker.dir.path()), base = WindwardBase(base_->dir.path());
    EXPECT_GT(base.n, 0);
    EXPECT_LT(thick.n, base.n);
}

TEST_F(SolvedDesign, AHigherWindPressureNeedsMoreMeridionalSteelAtTheWindwardBase) {
    ASSERT_EQ(base_->outcome.status, RunStatus::Done) << base_->outcome.message;
    DesignRecord record;
    record.m_WindPressure = 0.8;
    const Solved windier(record);
    ASSERT_EQ(windier.outcome.status, RunStatus::Done) << windier.outcome.message;
    ExpectSound(windier.Design());
    EXPECT_GT(WindwardBase(windier.dir.path()).asRequired, WindwardBase(base_->dir.path()).asRequired);
}

// The same forces designed again: a weaker steel needs more in all, a larger minimum ratio
// raises the bars where the minimum governs.
TEST_F(SolvedDesign, SteelGradeAndMinimumRatioOnTheSameForces) {
    ASSERT_EQ(base_->outcome.status, RunStatus::Done) << base_->outcome.message;
    const std::map<std::string, Line> strong = base_->Design();

    ListSelections mild;
    mild.shellSteel = mild.columnSteel = mild.footingSteel = "HPB300";
    ASSERT_TRUE(RunDesign(base_->dir.path(), {}, mild, DefaultDesignBasis()));
    const std::map<std::string, Line> weak = base_->Design();
    double strongSum = 0, weakSum = 0;
    for (const auto& [key, l] : strong) {
        if (l.member != "shell") continue;
        strongSum += l.asRequired;
        weakSum += weak.at(key).asRequired;
    }
    EXPECT_GT(weakSum, 1.2 * strongSum);  // fy 360 / 270 = 1.33 where the bars yield

    DesignRecord more;
    more.m_ShellMinRebarRatio = 0.4;
    more.m_FootingMinRebarRatio = 0.4;
    ASSERT_TRUE(RunDesign(base_->dir.path(), more, {}, DefaultDesignBasis()));
    const std::map<std::string, Line> raised = base_->Design();
    int governed = 0;
    for (const auto& [key, l] : strong) {
        if (l.member == "column") continue;
        const Line& r = raised.at(key);
        if (l.asMin < l.asRequired || r.asMin <= l.asChosen) continue;
        ++governed;  // the new minimum is above the bars the old one gave
        EXPECT_GT(r.asChosen, l.asChosen) << key;
        EXPECT_GE(r.asChosen, r.asMin) << key;
    }
    EXPECT_GT(governed, 0);
}

// Every combination Design.csv names reads with its code's factors: GB 55001-2021 by default,
// self-weight 1.3 (1 favourable), the leading wind or temperature 1.5, the accompanying one
// 1.5 · 0.6 = 0.9; GB 50009-2012 chosen, 1.2 (1; 1.35 where the permanent load leads), 1.4 and
// 0.84. A crack width's characteristic combination has every factor 1, the accompanying 0.6.
// The shell's lines carry the forces of the combination they name, so the areas are those of
// the code's factors.
TEST_F(SolvedDesign, TheCombinationsNamedReadWithTheCodesFactors) {
    ASSERT_EQ(base_->outcome.status, RunStatus::Done) << base_->outcome.message;
    const struct {
        int code;
        std::set<double> self, variable;
    } cases[] = {{2021, {1.3, 1}, {1.5, 0.9}}, {2012, {1.2, 1, 1.35}, {1.4, 0.84}}};
    const Result<SolveResults> solved = ReadSolveResults(base_->dir.path());
    ASSERT_TRUE(solved) << solved.error();
    std::map<int, std::vector<const ShellForceRow*>> forces;
    for (const ShellForceRow& r : solved->shellForces) forces[r.element].push_back(&r);
    std::map<int, std::vector<const RingBeamForceRow*>> ring;
    for (const RingBeamForceRow& r : solved->ringBeamForces) ring[r.section].push_back(&r);
    ASSERT_FALSE(ring.empty());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        DesignBasis basis = DefaultDesignBasis();
        ApplyLoadCode(basis, c.code);
        ASSERT_TRUE(RunDesign(base_->dir.path(), {}, {}, basis));
        CsvFile csv(base_->dir / kDesignFile);
        const int combination = csv.Column("combination"), crack = csv.Column("crack_combination"),
                  member = csv.Column("member"), id = csv.Column("id"), direction = csv.Column("direction"),
                  face = csv.Column("face"), n = csv.Column("N"), m = csv.Column("M");
        std::set<std::string> names;
        while (csv.Next()) {
            names.insert(std::string(csv.Text(combination)));
            // A shell line's forces are its combination's, by hand from ShellForces.csv: the
            // face's n ± |n_φθ| and m ± |m_φθ| (+ outside, − inside).
            // A ring-beam line's are its combination's on one side of its section, from
            // RingBeamForces.csv: N, and My (vertical), Mz (horizontal) or the torsion's size (the
            // shear-torsion lines; a torsion line without torsion names the bending's combination).
            const std::string_view dir = csv.Text(direction);
            const bool bending = dir == "vertical" || dir == "horizontal";
            if (csv.Text(member) == "ringbeam" && (bending || csv.Number(m) != 0)) {
                const std::map<std::string, double> f = test::CombinationFactors(std::string(csv.Text(combination)));
                std::map<int, std::pair<double, double>> bySide;
                for (const RingBeamForceRow* r : ring[csv.Integer(id)])
                    if (f.count(r->loadCase)) {
                        bySide[r->side].first += f.at(r->loadCase) * r->n;
                        bySide[r->side].second += f.at(r->loadCase) * (dir == "vertical" ? r->my : dir == "horizontal" ? r->mz : r->t);
                    }
                const double lineN = csv.Number(n), lineM = csv.Number(m);
                EXPECT_TRUE(std::any_of(bySide.begin(), bySide.end(), [&](const auto& side) {
                    return std::abs(side.second.first - lineN) < 0.011 &&
                           std::abs((bending ? side.second.second : std::abs(side.second.second)) - lineM) < 0.011;
                })) << "ring beam section " << csv.Integer(id) << " " << dir << " " << lineN << " " << lineM;
            }
            if (csv.Text(member) == "shell") {
                const std::map<std::string, double> f = test::CombinationFactors(std::string(csv.Text(combination)));
                const bool hoop = csv.Text(direction) == "hoop", outer = csv.Text(face) == "outer";
                double sn = 0, snxy = 0, sm = 0, smxy = 0;
                for (const ShellForceRow* r : forces[csv.Integer(id)])
                    if (f.count(r->loadCase)) {
                        const double k = f.at(r->loadCase);
                        sn += k * (hoop ? r->nTheta : r->nPhi);
                        snxy += k * r->nPhiTheta;
                        sm += k * (hoop ? r->mTheta : r->mPhi);
                        smxy += k * r->mPhiTheta;
                    }
                const double lineN = csv.Number(n);
                EXPECT_TRUE(std::abs(lineN - (sn + std::abs(snxy))) < 0.011 || std::abs(lineN - (sn - std::abs(snxy))) < 0.011)
                    << csv.Integer(id) << " " << lineN << " " << sn << " ± " << snxy;
                EXPECT_NEAR(csv.Number(m), outer ? sm + std::abs(smxy) : sm - std::abs(smxy), 0.011) << csv.Integer(id);
            }
            const std::string k(csv.Text(crack));
            if (k.empty()) continue;
            for (const auto& [key, f] : test::CombinationFactors(k)) EXPECT_TRUE(f == 1 || f == 0.6) << k;
        }
        ASSERT_TRUE(csv.Ok()) << csv.Error();
        bool permanentLed = false;
        for (const std::string& name : names) {
            const std::map<std::string, double> factors = test::CombinationFactors(name);
            for (const auto& [key, f] : factors)
                EXPECT_TRUE(key == "selfweight" ? c.self.count(f) : c.variable.count(f)) << name;
            permanentLed |= factors.at("selfweight") == 1.35;
        }
        EXPECT_GT(names.size(), 3u);
        if (c.code == 2021) {
            EXPECT_FALSE(permanentLed) << "1.35G under the current code";
        }
    }
    ASSERT_TRUE(RunDesign(base_->dir.path(), {}, {}, DefaultDesignBasis()));  // as the fixture left it
}

}  // namespace
}  // namespace corvex::design
