// The whole design of the tower from the form: the run (data files, stages, solve, design and
// report) on a worker thread, on a copy of the form's record, with progress lines and a cancel
// flag; the report's drawing itself on the form's thread.
#pragma once

#include <QObject>
#include <QString>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "run/Run.h"
#include "record/DesignRecord.h"
#include "report/ReportData.h"

namespace corvex::form {

// How a design run ended.
struct DesignRunResult {
    RunOutcome outcome;      // the data files, stages, solve and design
    bool cancelled = false;  // the cancel flag was set before the run ended
    bool reportWritten = false;
    std::string reportError;  // why the report could not be written (the other files stay)
    std::filesystem::path reportFile;
    // The result files read back for the results window; nullopt before the design was made.
    std::optional<report::ResultFiles> files;
    std::string readError;  // why the result files could not be read back
};

class DesignRun : public QObject {
    Q_OBJECT

public:
    // `record` and `options` are copies: the form may change while the run goes on. The progress
    // and cancel members of `options` are set by the run.
    DesignRun(const DesignRecord& record, RunOptions options, QObject* parent = nullptr);
    // Sets the cancel flag and waits for the worker (the solver ends within about a second).
    ~DesignRun() override;
    DesignRun(const DesignRun&) = delete;
    DesignRun& operator=(const DesignRun&) = delete;

    void Start();
    // Asks the worker to stop: the solver is ended and the run ends as cancelled. Other phases
    // finish their step first and the run stops before the next (the data files and the deck
    // stay).
    void Cancel();
    bool CancelRequested() const { return m_cancel.load(); }
    // True from Start until Finished has been delivered.
    bool Running() const { return m_running; }

    // The record the run worked on and its options, as given.
    const DesignRecord& Record() const { return m_record; }
    const RunOptions& Options() const { return m_options; }
    // Valid once Finished has been emitted.
    const DesignRunResult& Result() const { return m_result; }

signals:
    // A line of progress: a phase or a solver step, with the time since the start.
    void Progress(const QString& line);
    // Where the solve stands: steps finished of all its processes' steps (0: not known), and the
    // Chinese name of the step that started or finished last.
    void SolverSteps(int finished, int total, const QString& step);
    // The run has ended (done, failed or cancelled); Result() holds how.
    void Finished();

private:
    void Work();
    void OnWorkerDone();
    // The run's report step, called on the worker: the report is drawn on the form's thread
    // while the worker waits, or gives up waiting when the run is cancelled.
    corvex::Result<std::filesystem::path> ReportOnFormThread(const ReportRequest& request);
    // A progress line of the run's own, with the time since the start.
    void Tell(const std::string& line);

    static constexpr int kRepaintMs = 50;

    DesignRecord m_record;
    RunOptions m_options;
    DesignRunResult m_result;
    std::atomic<bool> m_cancel{false};
    std::thread m_thread;
    std::chrono::steady_clock::time_point m_started;
    bool m_running = false;
};

}  // namespace corvex::form
