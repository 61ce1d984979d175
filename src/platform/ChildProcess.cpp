// Child processes through fork and execve: the program found on PATH by us, once, as an absolute
// file (so a missing program is told apart from one that fails, and the file that runs is the one
// that was looked at, whatever folder the child starts in), its own process group (so a time limit
// or a cancel ends the solver's helpers too), ended by the system when we are (so a killed run
// leaves no solver writing into its folder), both output streams read through pipes with poll.
#include "platform/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace corvex {

namespace {

using Clock = std::chrono::steady_clock;

bool IsExecutableFile(const std::filesystem::path& path) {
    struct stat status;
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}

// Splits a pipe's bytes into lines; a line end is LF, a CR before it is dropped.
class LineSplitter {
public:
    LineSplitter(const ChildRequest& request, bool fromError) : request_(request), fromError_(fromError) {}

    void Add(const char* data, std::size_t size) {
        for (std::size_t i = 0; i < size; ++i) {
            if (data[i] == '\n') {
                Emit();
            } else {
                pending_.push_back(data[i]);
            }
        }
    }
    void Finish() {
        if (!pending_.empty()) Emit();
    }

private:
    void Emit() {
        while (!pending_.empty() && pending_.back() == '\r') pending_.pop_back();  // a terminal writes CR CR LF for CR LF
        if (request_.onLine) request_.onLine(pending_, fromError_);
        pending_.clear();
    }

    const ChildRequest& request_;
    bool fromError_;
    std::string pending_;
};

struct Pipe {
    int read = -1, write = -1;
    ~Pipe() {
        if (read >= 0) ::close(read);
        if (write >= 0) ::close(write);
    }
};

bool OpenPipe(Pipe& pipe) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return false;
    pipe.read = fds[0];
    pipe.write = fds[1];
    return true;
}

// Our environment with the request's variables set on top.
std::vector<std::string> ChildEnvironment(const ChildRequest& request) {
    std::vector<std::string> result;
    for (char** entry = environ; entry && *entry; ++entry) {
        const std::string text = *entry;
        const std::string name = text.substr(0, text.find('='));
        bool replaced = false;
        for (const auto& [key, value] : request.environment) replaced = replaced || key == name;
        if (!replaced) result.push_back(text);
    }
    for (const auto& [key, value] : request.environment) result.push_back(key + "=" + value);
    return result;
}

std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> result;
    for (std::string& s : strings) result.push_back(s.data());
    result.push_back(nullptr);
    return result;
}

// What the child is given in place of our standard streams, and where it starts.
struct StartFiles {
    int out = -1, err = -1;               // become its standard output and error
    const char* workingDir = nullptr;     // none: ours
};

// The child's end when a step before the program failed: the step's errno to the parent.
[[noreturn]] void ReportAndExit(int report) {
    const int error = errno;
    [[maybe_unused]] const ssize_t written = ::write(report, &error, sizeof error);
    ::_exit(127);
}

// The child's side between fork and execve: only calls that are safe after fork in a program with
// threads (no memory is allocated, no lock taken). A failure is written as its errno into
// `report`, which execve closes when it succeeds.
[[noreturn]] void BecomeChild(const char* program, char* const* argv, char* const* envp,
                              const StartFiles& files, pid_t parent, int report) {
    const auto fail = [report] { ReportAndExit(report); };
    ::setpgid(0, 0);
    // Ended when the thread that started it ends (with the process, however it ends, kill -9
    // included). A parent that is already gone before this call would never send it: then the
    // child is no longer ours, and it ends here instead.
    if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0) fail();
    if (::getppid() != parent) ::_exit(127);
    struct sigaction defaultAction {};
    defaultAction.sa_handler = SIG_DFL;
    sigemptyset(&defaultAction.sa_mask);
    for (const int signal : {SIGTERM, SIGINT, SIGPIPE, SIGHUP, SIGQUIT}) ::sigaction(signal, &defaultAction, nullptr);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    // Above the three standard numbers first, so that no dup2 below overwrites the other's source.
    const int out = ::fcntl(files.out, F_DUPFD_CLOEXEC, 3);
    const int err = ::fcntl(files.err, F_DUPFD_CLOEXEC, 3);
    const int in = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (out < 0 || err < 0 || in < 0) fail();
    if (::dup2(in, STDIN_FILENO) < 0 || ::dup2(out, STDOUT_FILENO) < 0 || ::dup2(err, STDERR_FILENO) < 0)
        fail();
    if (files.workingDir != nullptr && ::chdir(files.workingDir) != 0) fail();
    ::execve(program, argv, envp);
    ReportAndExit(report);
}

// Starts `program` (an absolute file) as a child in its own process group; 0 and its pid, or the
// errno of the step that failed (the child's own, when it could not run the program).
int StartChild(const std::filesystem::path& program, char* const* argv, char* const* envp,
               const StartFiles& files, pid_t& pid) {
    Pipe report;
    if (!OpenPipe(report)) return errno;
    const pid_t parent = ::getpid();
    pid = ::fork();
    if (pid < 0) return errno;
    if (pid == 0) BecomeChild(program.c_str(), argv, envp, files, parent, report.write);
    ::close(report.write);
    report.write = -1;
    int childError = 0;
    ssize_t n;
    while ((n = ::read(report.read, &childError, sizeof childError)) < 0 && errno == EINTR) {
    }
    if (n == static_cast<ssize_t>(sizeof childError)) {
        while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
        pid = -1;
        return childError != 0 ? childError : ECHILD;
    }
    return 0;  // execve closed the pipe: the program runs
}

}  // namespace

std::optional<std::filesystem::path> FindProgram(const std::string& name) {
    if (name.empty()) return std::nullopt;
    std::error_code error;
    if (name.find('/') != std::string::npos) {
        // Named from the folder we are in now, not from the one the child will start in.
        const std::filesystem::path absolute = std::filesystem::absolute(name, error);
        if (!error && IsExecutableFile(absolute)) return absolute.lexically_normal();
        return std::nullopt;
    }
    const char* path = std::getenv("PATH");
    const std::string folders = path ? path : "/usr/local/bin:/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= folders.size()) {
        std::size_t end = folders.find(':', start);
        if (end == std::string::npos) end = folders.size();
        const std::filesystem::path folder = folders.substr(start, end - start);
        // An empty entry means the current folder, and a relative one a folder below it: habits
        // we do not follow, since the current folder may be the output folder, whose files anyone
        // who writes data there can plant. The solver is looked for in absolute folders only.
        if (folder.is_absolute()) {
            const std::filesystem::path candidate = (folder / name).lexically_normal();
            if (IsExecutableFile(candidate)) return candidate;
        }
        start = end + 1;
    }
    return std::nullopt;
}

int UsableProcessorCount() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) == 0) {
        const int count = CPU_COUNT(&set);
        if (count > 0) return count;
    }
    const long online = ::sysconf(_SC_NPROCESSORS_ONLN);
    return online > 0 ? static_cast<int>(online) : 1;
}

ChildResult RunChildProcess(const ChildRequest& request) {
    ChildResult result;
    const std::optional<std::filesystem::path> program = FindProgram(request.program);
    if (!program) {
        result.end = ChildEnd::NotFound;
        result.message = std::strerror(ENOENT);
        return result;
    }
    result.program = *program;

    Pipe out, err;
    std::string terminalName;
    if (request.outputOnTerminal) {
        out.read = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        char name[128];
        if (out.read < 0 || ::grantpt(out.read) != 0 || ::unlockpt(out.read) != 0 ||
            ::ptsname_r(out.read, name, sizeof name) != 0) {
            result.message = std::strerror(errno);
            return result;
        }
        terminalName = name;
        // Kept open here until the child has it, so that the terminal is not hung up before.
        out.write = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (out.write < 0) {
            result.message = std::strerror(errno);
            return result;
        }
    } else if (!OpenPipe(out)) {
        result.message = std::strerror(errno);
        return result;
    }
    if (!OpenPipe(err)) {
        result.message = std::strerror(errno);
        return result;
    }
    std::vector<std::string> argumentText{request.program};
    argumentText.insert(argumentText.end(), request.arguments.begin(), request.arguments.end());
    std::vector<std::string> environmentText = ChildEnvironment(request);
    std::vector<char*> argv = Pointers(argumentText);
    std::vector<char*> envp = Pointers(environmentText);
    StartFiles files;
    files.out = out.write;
    files.err = err.write;
    files.workingDir = request.workingDir.empty() ? nullptr : request.workingDir.c_str();

    const Clock::time_point started = Clock::now();
    pid_t pid = -1;
    const int startError = StartChild(*program, argv.data(), envp.data(), files, pid);
    ::close(out.write);
    ::close(err.write);
    out.write = err.write = -1;
    if (startError != 0) {
        result.message = std::strerror(startError);
        return result;
    }

    // A limit beyond a year stands for none: compared with the clock's nanoseconds, a larger one
    // would overflow and end the child at once.
    const bool limited = request.timeLimit && *request.timeLimit <= std::chrono::hours(24 * 365);
    const std::chrono::milliseconds timeLimit = limited ? *request.timeLimit : std::chrono::milliseconds::zero();
    LineSplitter outLines(request, false), errLines(request, true);
    std::array<pollfd, 2> fds = {{{out.read, POLLIN, 0}, {err.read, POLLIN, 0}}};
    std::optional<ChildEnd> endedByUs;
    Clock::time_point killAt = Clock::time_point::max();  // SIGKILL when the group outlives SIGTERM
    bool exited = false;
    int status = 0;
    rusage usage{};
    char buffer[65536];

    auto stopGroup = [&](ChildEnd why) {
        if (endedByUs) return;
        endedByUs = why;
        ::kill(-pid, SIGTERM);
        killAt = Clock::now() + std::chrono::seconds(1);
    };

    // Read until both pipes are closed and the child has ended; a helper of the child that
    // keeps a pipe open is ended with the group once the child is gone.
    Clock::time_point drainUntil = Clock::time_point::max();
    while (fds[0].fd >= 0 || fds[1].fd >= 0 || !exited) {
        const Clock::time_point now = Clock::now();
        if (!endedByUs && !exited) {
            if (request.cancel && request.cancel->load()) stopGroup(ChildEnd::Cancelled);
            else if (limited && now - started >= timeLimit) stopGroup(ChildEnd::TimedOut);
        }
        if (now >= killAt) {
            ::kill(-pid, SIGKILL);
            killAt = Clock::time_point::max();
        }
        if (!exited) {
            const pid_t done = ::wait4(pid, &status, WNOHANG, &usage);
            if (done == pid) {
                exited = true;
                drainUntil = Clock::now() + std::chrono::seconds(1);
            }
        }
        if (exited && Clock::now() >= drainUntil) {
            ::kill(-pid, SIGKILL);
            for (pollfd& fd : fds)
                if (fd.fd >= 0) fd.fd = -1;
            break;
        }
        if (fds[0].fd < 0 && fds[1].fd < 0) {
            if (!exited) ::usleep(20000);
            continue;
        }
        const int ready = ::poll(fds.data(), fds.size(), 50);
        if (ready < 0 && errno != EINTR) break;
        for (std::size_t i = 0; i < fds.size(); ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                (i == 0 ? outLines : errLines).Add(buffer, static_cast<std::size_t>(n));
            } else if (n == 0 || errno != EINTR) {  // EIO: the terminal's last user is gone
                fds[i].fd = -1;
            }
        }
    }
    if (!exited) {
        while (::wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
        }
    }
    outLines.Finish();
    errLines.Finish();
    result.seconds = std::chrono::duration<double>(Clock::now() - started).count();
    result.peakMemoryKiB = usage.ru_maxrss;
    if (endedByUs) {
        result.end = *endedByUs;
    } else if (WIFEXITED(status)) {
        result.end = ChildEnd::Exited;
        result.exitCode = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        result.end = ChildEnd::Signalled;
        result.signal = WTERMSIG(status);
    }
    return result;
}

}  // namespace corvex
