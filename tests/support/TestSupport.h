// What the tests of every folder share: scratch folders, whole files, the stage loader, the
// default texts, and the rule for a test that cannot run on this machine.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "project/ProjectFile.h"
#include "record/DesignRecord.h"

namespace corvex::platform {
class WorkingFolderScope;
}

namespace corvex::test {

// A fresh empty folder under the system's temporary folder, optionally the working folder for the
// object's life. Removed afterwards, unless the test has failed: then it is kept and named.
class ScratchDir {
public:
    enum class Use { Plain, AsWorkingFolder };
    explicit ScratchDir(Use use = Use::Plain);
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
    std::unique_ptr<platform::WorkingFolderScope> scope_;
};

std::string ReadFile(const std::filesystem::path& path);

// Files a reader must refuse at once with a reason instead of hanging, eating memory or reading
// nothing: a FIFO no one writes into, /dev/zero, a file whose read fails (/proc/self/mem), a
// folder, and a plain file of 2 MB (beyond the bound of a file a user hands us). Made in `dir`.
struct HostileFile {
    const char* name;
    std::filesystem::path path;
    const char* says;  // what the refusal must say besides the file's name
};
std::vector<HostileFile> HostileFiles(const std::filesystem::path& dir);

// Runs `body` with `dir` as the working folder, then returns to the previous one.
template <class Body>
void InFolder(const std::filesystem::path& dir, Body body) {
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    body();
    std::filesystem::current_path(previous);
}

// The process number a program wrote into `file`, waited for up to 10 s; 0 when none came.
int WaitForPidFile(const std::filesystem::path& file);

// Whether process `pid` has ended (or is a zombie on its way out) within 2 s. One that has not
// is killed, so that a failing test leaves nothing running.
bool EndsSoon(int pid);
void WriteFile(const std::filesystem::path& path, const std::string& text);

// Every entry of a folder, name to contents ("<dir>" for a folder).
std::map<std::string, std::string> Snapshot(const std::filesystem::path& dir);

// Loads a stage library (Geom.dll, ...) from `folder` and calls its entry point in the working
// folder, the way the run does. False, with the reason, when the library or its entry point
// cannot be found.
bool CallStage(const std::string& file, const std::string& entry,
               const std::filesystem::path& folder, std::string* error = nullptr);

// True when the environment variable CI is set: a test that cannot run here must fail there.
bool InCi();

// The record of a standard size row.
DesignRecord StandardSize(int row);

// A load combination's name read back into its factors by the cases' keys in the result files:
// "1.3G+1.5W+0.9Tw" gives selfweight 1.3, wind 1.5, winter 0.9 (a factor 1 is written bare). An
// unknown symbol is a test failure.
std::map<std::string, double> CombinationFactors(const std::string& name);

// A project and its name, for tables of cases.
struct NamedProject {
    std::string name;
    Project project;
};

// The defaults, then every standard size with its spray area chosen in the list.
std::vector<NamedProject> DefaultsAndStandardSizes();

// The three default texts, as an engineer checks them by hand.
extern const char* const kDefaultColumnData;
extern const char* const kDefaultLoadData;

}  // namespace corvex::test

// Skips a test that cannot run on this machine (a locale, translations or libraries missing),
// but fails it when CI is set, where everything it needs must be there.
#define CORVEX_CANNOT_RUN_HERE(why)                                               \
    do {                                                                          \
        if (::corvex::test::InCi()) {                                             \
            FAIL() << "cannot run, and CI is set: " << why;                       \
        } else {                                                                  \
            GTEST_SKIP() << why;                                                  \
        }                                                                         \
    } while (0)
