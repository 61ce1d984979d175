// The solve's failures: corvex-generate --solve with no solver on the PATH, a solver that
// rejects the deck and one that runs out of time ends with exit 7 and a clear reason, the
// data files and the deck stay and no result of an earlier solve is left beside them; and the
// through-thickness formulas on a known linear stress.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "analysis/Results.h"
#include "analysis/Solver.h"
#include "platform/ChildProcess.h"

namespace corvex {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Folder {
    explicit Folder(const std::string& name) {
        path = fs::temp_directory_path() / ("corvex-solve-" + std::to_string(::getpid()) + "-" + name);
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~Folder() { fs::remove_all(path); }
    fs::path path;
};

struct FailureCase {
    const char* name;
    const char* fakeSolver;  // the script of a stand-in ccx; nullptr: none on the PATH
    const char* options;
    const char* reason;      // in the message
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class SolveFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(SolveFailure, EndsWithExitSevenAndKeepsTheEarlierFiles) {
    const FailureCase& c = GetParam();
    Folder bin("bin"), out("out"), logs("logs");
    if (c.fakeSolver) {
        std::ofstream(bin.path / "ccx") << "#!/bin/sh\n" << c.fakeSolver;
        fs::permissions(bin.path / "ccx", fs::perms::owner_all);
    }
    // The PATH holds the stand-in's folder and the system's tools, never the real solver's.
    const std::string command = "PATH='" + bin.path.string() + "' '" CORVEX_GENERATE_TOOL "' --solve --out '" +
                                out.path.string() + "' " + c.options + " > '" + (logs.path / "out").string() +
                                "' 2> '" + (logs.path / "err").string() + "'";
    ASSERT_FALSE(fs::exists(bin.path / "sh"));
    // An earlier solve's results in the folder, which belong to another deck.
    for (const char* file : {kShellForcesFile, kColumnForcesFile, "Design.csv", "Checks.csv", "计算书.pdf"})
        std::ofstream(out.path / file) << "earlier\n";
    const int raw = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    const std::string err = ReadFile(logs.path / "err");
    EXPECT_EQ(WEXITSTATUS(raw), 7) << err;
    EXPECT_NE(err.find(c.reason), std::string::npos) << err;
    for (const char* file : {"Input1.Data", "Input2.Data", "Input3.Data", "Tower.inp", "Tower_Geom.inp", "Assess.txt"})
        EXPECT_GT(fs::file_size(out.path / file), 0u) << file;
    for (const char* file : {kShellForcesFile, kColumnForcesFile, kFoundationForcesFile, "Design.csv", "Checks.csv", "计算书.pdf"})
        EXPECT_FALSE(fs::exists(out.path / file)) << file;
}

INSTANTIATE_TEST_SUITE_P(
    Solve, SolveFailure,
    ::testing::Values(
        FailureCase{"Missing", nullptr, "", "calculix-ccx"},
        FailureCase{"Rejected", "echo ' *ERROR reading *STEP: the deck has no end'\nexit 201\n", "",
                    "*ERROR reading *STEP: the deck has no end"},
        FailureCase{"NoResults", "echo ' Job finished'\n", "", "Tower.dat"},
        FailureCase{"OutOfTime", "echo ' STEP 1'\nexec /bin/sleep 60\n", "--solve-timeout 1", "时间限制 1 秒"}),
    [](const auto& info) { return std::string(info.param.name); });

// The real solver on a deck it cannot read: its own error line is the reason.
TEST(Solver, QuotesTheSolversErrorLine) {
    if (!FindProgram(kSolverProgram)) {
        if (std::getenv("CI")) FAIL() << "ccx is missing";
        GTEST_SKIP() << "ccx is missing";
    }
    Folder folder("rejected");
    std::ofstream(folder.path / "Tower.inp") << "*NODE\n1, 0, 0, 0\n*STEP\n*STATIC\n*CLOAD\n7, 1, 1.\n*END STEP\n";
    SolveRequest request;
    request.folder = folder.path;
    const Result<SolveRun> result = RunSolver(request);
    ASSERT_FALSE(result);
    EXPECT_NE(result.error().find("*ERROR"), std::string::npos) << result.error();
    EXPECT_TRUE(fs::exists(folder.path / "Tower.inp"));
}

// A stress linear through the wall, σ(ζ) = σ0 + σ1·ζ, sampled at ζ = ∓t/(2√3): the formulas give
// back n = σ0·t and m = σ1·t³/12, positive when the outer face is in tension.
TEST(ThroughThickness, RecoversALinearStressExactly) {
    struct Case { double t, s0, s1; } cases[] = {{0.12, -2.0e6, 0}, {0.3, 0, 5.0e7}, {0.2, 1.5e6, -3.0e7}};
    for (const Case& c : cases) {
        const double zeta = c.t / (2 * std::sqrt(3.0));
        const SectionForce f = ThroughThickness(c.t, c.s0 - c.s1 * zeta, c.s0 + c.s1 * zeta);
        EXPECT_NEAR(f.n, c.s0 * c.t, 1e-9 * std::abs(c.s0 * c.t) + 1e-9);
        EXPECT_NEAR(f.m, c.s1 * c.t * c.t * c.t / 12, 1e-9 * std::abs(c.s1) + 1e-9);
    }
}

}  // namespace
}  // namespace corvex
