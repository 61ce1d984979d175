// Running a helper program (the solver) as a child process: no shell, its output line by line,
// a time limit and a cancel flag that end it and everything it started.
#pragma once

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace corvex {

struct ChildRequest {
    std::string program;                 // a bare name is looked up on PATH; a name with '/' is used as is
    std::vector<std::string> arguments;  // after the program's name
    std::filesystem::path workingDir;    // empty: the current folder
    std::vector<std::pair<std::string, std::string>> environment;  // set on top of ours
    // Each line the child writes (without its line end); fromError for its standard error.
    std::function<void(const std::string& line, bool fromError)> onLine;
    std::optional<std::chrono::milliseconds> timeLimit;
    // Standard output on a pseudo-terminal instead of a pipe, so that a program whose C library
    // buffers its output in blocks when writing into a pipe passes on each line as it is written.
    bool outputOnTerminal = false;
    const std::atomic<bool>* cancel = nullptr;  // set from another thread to end the child
    // The child gets SIGKILL when the thread that started it ends, as when our process is killed.
    bool endWithParent = false;
};

enum class ChildEnd {
    Exited,      // exitCode holds its status
    Signalled,   // ended by a signal of its own (signal holds it)
    NotFound,    // no such program on PATH
    StartFailed, // found but could not be started (message holds why)
    TimedOut,    // ended by us at the time limit
    Cancelled,   // ended by us when the cancel flag was set
};

struct ChildResult {
    ChildEnd end = ChildEnd::StartFailed;
    int exitCode = -1;
    int signal = 0;
    std::string message;            // the system's reason when it could not start
    std::filesystem::path program;  // the file that ran
    double seconds = 0;             // wall time from start to end
    long peakMemoryKiB = 0;         // the child's largest resident set
};

// The executable file `name` resolves to on PATH (the program name as given when it holds a
// '/'), or nullopt.
std::optional<std::filesystem::path> FindProgram(const std::string& name);

// Starts the program in its own process group and waits for it, passing its output on line by
// line as it comes. At the time limit or when *cancel becomes true the whole group gets SIGTERM,
// and SIGKILL a second later if it is still there.
ChildResult RunChildProcess(const ChildRequest& request);

// The number of processors this process may run on (at least 1).
int UsableProcessorCount();

}  // namespace corvex
