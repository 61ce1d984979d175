// The solved 16000 m² tower of the benchmarks: reused from the tests' fixture, or solved once.
#include "SolvedTower.h"

#include <chrono>
#include <random>
#include <system_error>

#include "platform/ChildProcess.h"

namespace corvex::bench {

namespace fs = std::filesystem;

namespace {

// A fresh folder under the system's temporary folder, removed at exit.
class ScratchFolder {
public:
    ScratchFolder() {
        std::mt19937_64 random(std::random_device{}() ^
                               static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
        do {
            path_ = fs::temp_directory_path() / ("corvex-bench-16000-" + std::to_string(random() % 1000000000));
        } while (fs::exists(path_));
        fs::create_directories(path_);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// The files a design or a report reads: the data files, the result tables and Assess.txt.
bool Wanted(const fs::path& file) {
    const std::string ext = file.extension().string();
    return ext == ".csv" || ext == ".Data" || file.filename() == "Assess.txt";
}

bool solved = false;  // the folder holds a whole solved run

}  // namespace

const fs::path& LargestTowerFolder() {
    static const ScratchFolder folder;
    return folder.path();
}

bool SolveLargestTower() {
    ChildRequest request;
    request.program = CORVEX_GENERATE_TOOL;
    request.arguments = {"--out", LargestTowerFolder().string(), "--size", "16000", "--solve"};
    request.onLine = [](const std::string&, bool) {};
    const ChildResult result = RunChildProcess(request);
    solved = result.end == ChildEnd::Exited && result.exitCode == 0;
    return solved;
}

std::optional<fs::path> SolvedLargestTower(std::string* error) {
    const fs::path fixture = fs::path(CORVEX_SOLVED_DIR) / "Area16000";
    if (!solved && fs::exists(fixture / "Design.csv") && fs::exists(fixture / "Assess.txt")) {
        std::error_code failed;
        for (const auto& entry : fs::directory_iterator(fixture, failed))
            if (!failed && entry.is_regular_file() && Wanted(entry.path()))
                fs::copy_file(entry.path(), LargestTowerFolder() / entry.path().filename(),
                              fs::copy_options::overwrite_existing, failed);
        solved = !failed;
    }
    if (!solved && !SolveLargestTower()) {
        if (error) *error = "corvex-generate --solve --size 16000 did not finish";
        return std::nullopt;
    }
    return LargestTowerFolder();
}

}  // namespace corvex::bench
