// Child processes: output line by line from both streams, the working folder and environment,
// a missing program, and a time limit or a cancel that end the child and what it started.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <thread>

#include "TestSupport.h"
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

// Sets an environment variable for the scope of the object.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedVariable() {
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

using test::InFolder;

// PATH's empty and relative entries name the current folder, which for a run is the output folder:
// a program planted there is never found, and a relative name is the file in the folder it was
// named from, not the one of the same name in the child's working folder.
TEST(ChildProcess, RunsOnlyTheFileItFoundInAnAbsoluteFolder) {
    ScriptFolder here("prog", "echo here\n");
    // The child's working folder, below, with a program of the same name.
    const fs::path there = here / "out";
    fs::create_directory(there);
    std::ofstream(there / "prog") << "#!/bin/sh\necho planted > ran-planted\n";
    fs::permissions(there / "prog", fs::perms::owner_all);
    for (const char* path : {".", "", ":", "sub/..", ".:/nonexistent"}) {
        SCOPED_TRACE(std::string("PATH=") + path);
        const ScopedVariable variable("PATH", path);
        InFolder(here.path(), [&] { EXPECT_FALSE(FindProgram("prog")); });
    }
    const ScopedVariable variable("PATH", "/nonexistent:" + here.path().string());
    const std::optional<fs::path> found = FindProgram("prog");
    ASSERT_TRUE(found);
    EXPECT_EQ(*found, here / "prog");

    InFolder(here.path(), [&] {
        ChildRequest request;
        request.program = "./prog";
        request.workingDir = there;
        Captured captured;
        const ChildResult result = RunCapturing(request, captured);
        EXPECT_EQ(result.end, ChildEnd::Exited);
        EXPECT_EQ(result.program, here / "prog");
        EXPECT_EQ(captured.out, std::vector<std::string>{"here"});
    });
    EXPECT_FALSE(fs::exists(there / "ran-planted"));
}

// A limit too large for the clock's nanoseconds is no limit, not an instant time-out.
TEST(ChildProcess, AHugeTimeLimitLetsTheChildFinish) {
    ScriptFolder folder("done", "echo done\n");
    ChildRequest request;
    request.program = (folder / "done").string();
    request.timeLimit = std::chrono::milliseconds(10'000'000'000'000);
    Captured captured;
    const ChildResult result = RunCapturing(request, captured);
    EXPECT_EQ(result.end, ChildEnd::Exited);
    EXPECT_EQ(captured.out, std::vector<std::string>{"done"});
}

// A program that is there but cannot be started says why.
TEST(ChildProcess, AFileThatCannotRunIsAStartFailure) {
    ScriptFolder folder("bad", "");
    std::ofstream(folder / "bad", std::ios::trunc) << "#!/nonexistent/interpreter\n";
    ChildRequest request;
    request.program = (folder / "bad").string();
    Captured captured;
    const ChildResult result = RunCapturing(request, captured);
    EXPECT_EQ(result.end, ChildEnd::StartFailed);
    EXPECT_FALSE(result.message.empty());
}

// A process that runs a child and is killed with SIGKILL (no chance to end it) takes the child
// with it: the child is not left writing into the output folder.
TEST(ChildProcess, TheChildEndsWhenItsParentIsKilled) {
    ScriptFolder folder("sleeper", "echo $$ > child.pid\nexec sleep 60\n");
    const pid_t parent = ::fork();
    ASSERT_GE(parent, 0);
    if (parent == 0) {
        ChildRequest request;
        request.program = (folder / "sleeper").string();
        request.workingDir = folder.path();
        RunChildProcess(request);
        ::_exit(0);
    }
    const int child = test::WaitForPidFile(folder / "child.pid");
    ::kill(parent, SIGKILL);
    ::waitpid(parent, nullptr, 0);
    ASSERT_GT(child, 0);
    EXPECT_TRUE(test::EndsSoon(child)) << "the child " << child << " outlived its killed parent";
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
        EXPECT_TRUE(test::EndsSoon(helper)) << "the helper " << helper << " outlived its group";
    }
}

}  // namespace
}  // namespace corvex
