// The design run: the core's run with the solver, the design and the report, and the result files
// read back, on a worker thread. The report's plots are Qt Charts in a graphics scene, which
// belong to the thread of the application's objects: its step is drawn on the form's thread
// (CallOnThreadOf) while the worker waits.
#include "form/DesignRun.h"

#include <QMetaObject>
#include <exception>

#include "analysis/Solver.h"
#include "form/FormRuns.h"
#include "form/ThreadCall.h"
#include "report/Report.h"

namespace corvex::form {

DesignRun::DesignRun(const DesignRecord& record, RunOptions options, QObject* parent)
    : QObject(parent), m_record(record), m_options(std::move(options)) {
    m_options.solve = true;
    m_options.runStages = true;
    m_options.cancel = &m_cancel;
    // Progress arrives on the worker; the signal is queued to the receivers in the form's thread.
    m_options.progress = [this](const std::string& line) {
        emit Progress(QString::fromStdString(line));
    };
    m_options.solverSteps = [this](const SolveSteps& steps) {
        emit SolverSteps(steps.finished, steps.total, QString::fromStdString(steps.step));
    };
    m_options.report = [this](const ReportRequest& request) { return ReportOnFormThread(request); };
}

void DesignRun::Tell(const std::string& line) { emit Progress(QString::fromStdString(TimedLine(m_started, line))); }

DesignRun::~DesignRun() {
    m_cancel = true;
    if (m_thread.joinable()) m_thread.join();
}

void DesignRun::Start() {
    if (m_running || m_thread.joinable()) return;
    m_running = true;
    m_started = std::chrono::steady_clock::now();
    m_thread = std::thread([this] { Work(); });
}

void DesignRun::Cancel() { m_cancel = true; }

corvex::Result<std::filesystem::path> DesignRun::ReportOnFormThread(const ReportRequest& request) {
    Tell("生成计算书");
    // The progress window shows the phase before the report takes the form's thread.
    corvex::Result<std::filesystem::path> written = CallOnThreadOf<std::filesystem::path>(
        this, [request] { return report::WriteReport(request); }, m_cancel, kRepaintMs);
    if (m_cancel.load() && !written) return written;
    Tell(written ? "计算书已生成" : "计算书未能生成：" + written.error());
    return written;
}

void DesignRun::Work() {
    // Nothing may leave the worker: a fault is the run's failure, told like any other.
    try {
        m_result.outcome = RunTower(m_record, m_options);
        // A report that could not be written leaves the run's other results: they are shown,
        // with the report's failure beside them.
        if (m_result.outcome.status == RunStatus::ReportFailed) {
            m_result.reportError = std::move(m_result.outcome.message);
            m_result.outcome = RunOutcome{};
        } else if (m_result.outcome.status == RunStatus::Done) {
            m_result.reportWritten = true;
            m_result.reportFile = m_result.outcome.reportFile;
        }
        if (m_result.outcome.status == RunStatus::Done) {
            auto read = report::ReadResultFiles(m_options.outputDir);
            if (read) m_result.files = std::move(*read);
            else m_result.readError = read.error();
        }
    } catch (...) {
        m_result.outcome = {RunStatus::FileError, RunFaultText()};
    }
    m_result.cancelled = m_cancel.load() && m_result.outcome.status == RunStatus::SolverFailed;
    QMetaObject::invokeMethod(this, &DesignRun::OnWorkerDone, Qt::QueuedConnection);
}

void DesignRun::OnWorkerDone() {
    if (m_thread.joinable()) m_thread.join();
    m_running = false;
    emit Finished();
}

}  // namespace corvex::form
