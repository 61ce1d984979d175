// The batch tool's terminal: whether standard error is one, and Ctrl-C as a cancel request.
#pragma once

#include <atomic>

namespace corvex {

// True when standard error is a terminal (progress lines may then be rewritten in place).
bool StandardErrorIsTerminal();

// Installs handlers for SIGINT and SIGTERM that set the returned flag instead of ending the
// process, so a running solver (in a process group of its own, out of reach of the terminal's
// Ctrl-C) is ended by the run and the files of the earlier phases stay. A second signal of the
// same kind ends the process as usual.
const std::atomic<bool>* CancelOnInterrupt();

}  // namespace corvex
