// What the tests of every folder share.
#include "TestSupport.h"

#include <signal.h>
#include <sys/stat.h>

#include <stdlib.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <algorithm>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "formats/LoadCases.h"
#include "platform/Library.h"
#include "platform/WorkingFolder.h"
#include "sizes/StandardSizes.h"

namespace corvex::test {

ScratchDir::ScratchDir(Use use) {
    std::string pattern = (std::filesystem::temp_directory_path() / "corvex-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
    if (use == Use::AsWorkingFolder) {
        scope_ = std::make_unique<platform::WorkingFolderScope>(path_);
        if (scope_->enterError()) throw std::runtime_error("cannot enter " + path_.string());
    }
}

ScratchDir::~ScratchDir() {
    scope_.reset();
    if (::testing::Test::HasFailure()) {
        std::cerr << "kept the scratch folder of a failed test: " << path_.string() << "\n";
        return;
    }
    std::error_code error;
    std::filesystem::remove_all(path_, error);
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<HostileFile> HostileFiles(const std::filesystem::path& dir) {
    const std::filesystem::path fifo = dir / "fifo.txt";
    EXPECT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::filesystem::path large = dir / "large.txt";
    WriteFile(large, std::string(2 << 20, '#'));
    return {
        {"a FIFO", fifo, "不是普通文件"},
        {"/dev/zero", "/dev/zero", "不是普通文件"},
        {"a failing read", "/proc/self/mem", "出错"},
        {"a folder", dir, "无法读取"},
        {"2 MB", large, "过大"},
    };
}

int WaitForPidFile(const std::filesystem::path& file) {
    int pid = 0;
    for (int i = 0; i < 1000 && pid == 0; ++i) {
        std::ifstream(file) >> pid;
        if (pid == 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return pid;
}

bool EndsSoon(int pid) {
    for (int i = 0; i < 200; ++i) {
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string number, name, state;
        if (!(stat >> number >> name >> state) || state == "Z") return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(pid, SIGKILL);
    return false;
}

void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

std::map<std::string, std::string> Snapshot(const std::filesystem::path& dir) {
    std::map<std::string, std::string> entries;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        entries[entry.path().filename().string()] =
            entry.is_directory() ? "<dir>" : ReadFile(entry.path());
    return entries;
}

bool CallStage(const std::string& file, const std::string& entry,
               const std::filesystem::path& folder, std::string* error) {
    const std::filesystem::path folders[] = {std::filesystem::absolute(folder)};
    const platform::Library library = platform::Library::Open(file, folders);
    if (!library.loaded()) {
        if (error) *error = file + " not loaded from " + folder.string() + ": " + library.loadError();
        return false;
    }
    void* symbol = library.Symbol(entry.c_str());
    if (symbol == nullptr) {
        if (error) *error = file + " has no entry point " + entry;
        return false;
    }
    reinterpret_cast<void (*)()>(symbol)();
    return true;
}

bool InCi() {
    const char* ci = std::getenv("CI");
    return ci != nullptr && *ci != '\0';
}

DesignRecord StandardSize(int row) {
    DesignRecord record;
    ApplyStandardSize(record, row);
    return record;
}

std::map<std::string, double> CombinationFactors(const std::string& name) {
    std::map<std::string, double> factors;
    std::size_t start = 0;
    while (start < name.size()) {
        std::size_t end = name.find('+', start);
        if (end == std::string::npos) end = name.size();
        const std::string term = name.substr(start, end - start);
        const std::size_t symbol = std::min(term.size(), term.find_first_not_of("0123456789."));
        const LoadCaseInfo* known = nullptr;
        for (const LoadCaseInfo& k : kLoadCases)
            if (term.substr(symbol) == k.symbol) known = &k;
        EXPECT_TRUE(known) << "no case “" << term.substr(symbol) << "” in " << name;
        if (known) factors[known->key] = symbol == 0 ? 1.0 : std::stod(term.substr(0, symbol));
        start = end + 1;
    }
    return factors;
}

std::vector<NamedProject> DefaultsAndStandardSizes() {
    std::vector<NamedProject> projects = {{"defaults", Project{}}};
    for (int row = 0; row < kStandardSizeCount; ++row) {
        Project p;
        p.record = StandardSize(row);
        p.selections.sprayArea = kSprayAreas[row];
        projects.push_back({std::string("size ") + kSprayAreas[row], p});
    }
    return projects;
}

const char* const kDefaultColumnData =
    "29,24.000,2.568,2.429,14.927,-1.535,15.507,-2.600,0.250,30000000000.000,30000000000.000,"
    "28000000000.000,3.000,1.200,0.200,0.200,50000000.000,35000000.000,";
const char* const kDefaultLoadData =
    "29,24.000,1.050,2.568,3.000,3.500,7.300,-10.000,15.000,1.900,550.000,40.000";

}  // namespace corvex::test
