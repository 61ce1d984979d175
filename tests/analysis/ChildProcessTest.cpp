// Child processes: output line by line from both streams, the working folder and environment,
// a missing program, and a time limit or a cancel that end the child and what it started.
#include <gtest/gtest.h>

#include <signal.h>

#include <fstream>
#include <thread>

#include "platform/ChildProcess.h"

namespace corvex {
namespace {

namespace fs = std::filesystem;

// A folder of its own with a shell script named `name` in it.
class ScriptFolder {
public:
    ScriptFolder(const std::string& name, const std::string& body) {
        path_ = fs::temp_directory_path() / ("corvex-child-" + std::to_string(::getpid()) + "-" + name);
        fs::remove_all(path_);
        fs::create_directories(path_);
        std::ofstream(path_ / name) << "#!/bin/sh\n" << body;
        fs::permissions(path_ / name, fs::perms::owner_all);
    }
    ~ScriptFolder() { fs::remove_all(path_); }
    fs::path operator/(const std::string& name) const { return path_ / name; }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

struct Captured {
    std::vector<std::string> out, err;
};

ChildResult RunCapturing(ChildRequest request, Captured& captured) {
    request.onLine = [&](const std::string& line, bool fromError) {
        (fromError ? captured.err : captured.out).push_back(line);
    };
    return RunChildProcess(request);
}

TEST(ChildProcess, PassesEachStreamOnLineByLineWithItsExitStatus) {
    for (const bool terminal : {false, true}) {
        ScriptFolder folder("talk", "printf 'one\\r\\ntwo\\n'\necho oops >&2\nprintf 'last'\nexit 3\n");
        ChildRequest request;
        request.program = (folder / "talk").string();
        request.outputOnTerminal = terminal;
        Captured captured;
        const ChildResult result = RunCapturing(request, captured);
        EXPECT_EQ(result.end, ChildEnd::Exited);
        EXPECT_EQ(result.exitCode, 3);
        EXPECT_EQ(captured.out, (std::vector<std::string>{"one", "two", "last"})) << "terminal " << terminal;
        EXPECT_EQ(captured.err, std::vector<std::string>{"oops"});
    }
}

TEST(ChildProcess, RunsInItsFolderWithTheExtraEnvironmentAndNoShellBetween) {
    ScriptFolder folder("where", "pwd\necho \"$CORVEX_TEST_VALUE\"\necho \"$1\"\n");
    ChildRequest request;
    request.program = (folder / "where").string();
    request.arguments = {"a b; echo injected"};
    request.workingDir = folder.path();
    request.environment = {{"CORVEX_TEST_VALUE", "4"}};
    Captured captured;
    const ChildResult result = RunCapturing(request, captured);
    ASSERT_EQ(result.end, ChildEnd::Exited);
    ASSERT_EQ(captured.out.size(), 3u);
    EXPECT_EQ(fs::canonical(captured.out[0]), fs::canonical(folder.path()));
    EXPECT_EQ(captured.out[1], "4");
    EXPECT_EQ(captured.out[2], "a b; echo injected");
}

TEST(ChildProcess, FindsProgramsOnPathOnly) {
    EXPECT_TRUE(FindProgram("sh"));
    EXPECT_FALSE(FindProgram("corvex-no-such-program"));
    ChildRequest request;
    request.program = "corvex-no-such-program";
    Captured captured;
    EXPECT_EQ(RunCapturing(request, captured).end, ChildEnd::NotFound);
    EXPECT_GE(UsableProcessorCount(), 1);
}

// The script starts a helper in the background and waits; ending the child must end the helper.
TEST(ChildProcess, TimeLimitAndCancelEndTheWholeGroup) {
    for (const bool cancel : {false, true}) {
        ScriptFolder folder("wait", "sleep 60 &\necho $! > helper.pid\necho started\nwait\n");
        std::atomic<bool> flag{false};
        ChildRequest request;
        request.program = (folder / "wait").string();
        request.workingDir = folder.path();
        if (cancel) {
            request.cancel = &flag;
        } else {
            request.timeLimit = std::chrono::milliseconds(500);
        }
        request.onLine = [&](const std::string& line, bool) {
            if (line == "started") flag = true;
        };
        const ChildResult result = RunChildProcess(request);
        EXPECT_EQ(result.end, cancel ? ChildEnd::Cancelled : ChildEnd::TimedOut);
        int helper = 0;
        std::ifstream(folder / "helper.pid") >> helper;
        ASSERT_GT(helper, 0);
        // Gone, or at most a zombie of the ended group on its way out.
        bool gone = false;
        for (int i = 0; i < 100 && !gone; ++i) {
            std::ifstream stat("/proc/" + std::to_string(helper) + "/stat");
            std::string pid, name, state;
            gone = !(stat >> pid >> name >> state) || state == "Z";
            if (!gone) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        EXPECT_TRUE(gone) << "the helper " << helper << " outlived its group";
    }
}

}  // namespace
}  // namespace corvex
