// Child processes through fork and exec: the program found on PATH by us (so a missing program is
// told apart from one that fails), its own process group (so a time limit or a cancel ends the
// solver's helpers too), both output streams read through pipes with poll.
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

// Forks and runs the program in the child: standard input from /dev/null, output into the
// given descriptors, its own process group, the default handling of the signals a time limit
// sends, and with `endWithParent` a SIGKILL when the thread that started it ends (so a solver
// never outlives a run that was killed). Between fork and exec only async-signal-safe calls;
// a failure there comes back through a pipe that closes on exec. The child's id, or -1 with the
// system's reason in `message`.
pid_t StartChild(const std::filesystem::path& program, const ChildRequest& request, int outFd, int errFd,
                 const std::vector<char*>& argv, const std::vector<char*>& envp, std::string& message) {
    Pipe failure;
    if (!OpenPipe(failure)) {
        message = std::strerror(errno);
        return -1;
    }
    const pid_t parent = ::getpid();
    const char* dir = request.workingDir.empty() ? nullptr : request.workingDir.c_str();
    const pid_t pid = ::fork();
    if (pid == 0) {
        auto fail = [&] {
            const int error = errno;
            (void)!::write(failure.write, &error, sizeof error);
            ::_exit(127);
        };
        if (request.endWithParent && (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || ::getppid() != parent)) fail();
        ::setpgid(0, 0);
        struct sigaction defaults {};
        defaults.sa_handler = SIG_DFL;
        for (int signal : {SIGTERM, SIGINT, SIGPIPE}) ::sigaction(signal, &defaults, nullptr);
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        const int input = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        if (input < 0 || ::dup2(input, STDIN_FILENO) < 0 || ::dup2(outFd, STDOUT_FILENO) < 0 ||
            ::dup2(errFd, STDERR_FILENO) < 0)
            fail();
        if (dir && ::chdir(dir) != 0) fail();
        ::execve(program.c_str(), argv.data(), envp.data());
        fail();
    }
    if (pid < 0) {
        message = std::strerror(errno);
        return -1;
    }
    ::setpgid(pid, pid);  // also here, so that the group is there before we might signal it
    ::close(failure.write);
    failure.write = -1;
    int error = 0;
    ssize_t n;
    while ((n = ::read(failure.read, &error, sizeof error)) < 0 && errno == EINTR) {
    }
    if (n <= 0) return pid;  // closed by the exec
    while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
    message = std::strerror(error);
    return -1;
}

}  // namespace

std::optional<std::filesystem::path> FindProgram(const std::string& name) {
    if (name.empty()) return std::nullopt;
    if (name.find('/') != std::string::npos) {
        if (IsExecutableFile(name)) return std::filesystem::path(name);
        return std::nullopt;
    }
    const char* path = std::getenv("PATH");
    const std::string folders = path ? path : "/usr/local/bin:/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= folders.size()) {
        std::size_t end = folders.find(':', start);
        if (end == std::string::npos) end = folders.size();
        const std::string folder = folders.substr(start, end - start);
        // An empty entry means the current folder, a habit we do not follow: the solver is
        // looked for in the system's folders only.
        if (!folder.empty()) {
            const std::filesystem::path candidate = std::filesystem::path(folder) / name;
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

    const Clock::time_point started = Clock::now();
    const pid_t pid = StartChild(*program, request, out.write, err.write, argv, envp, result.message);
    ::close(out.write);
    ::close(err.write);
    out.write = err.write = -1;
    if (pid < 0) return result;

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
            else if (request.timeLimit && now - started >= *request.timeLimit) stopGroup(ChildEnd::TimedOut);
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
