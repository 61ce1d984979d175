// The design run: the core's generation with the solver and the design, and the result files read
// back, on a worker thread; then the report on the form's thread, since its plots are Qt Charts
// in a graphics scene, which belong to the thread of the application's objects.
#include "form/DesignRun.h"

#include <QMetaObject>
#include <QTimer>
#include <exception>
#include <new>

#include "analysis/Solver.h"
#include "report/Report.h"

namespace corvex::form {

DesignRun::DesignRun(const DesignRecord& record, GenerationOptions options, QObject* parent)
    : QObject(parent), m_record(record), m_options(std::move(options)) {
    m_options.solve = true;
    m_options.runStages = true;
    m_options.cancel = &m_cancel;
    // Progress arrives on the worker; the signal is queued to the receivers in the form's thread.
    m_options.progress = [this](const std::string& line) {
        emit Progress(QString::fromStdString(line));
    };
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

void DesignRun::Work() {
    // Nothing may leave the worker: a fault is the run's failure, told like any other.
    try {
        m_result.outcome = RunGeneration(m_record, m_options);
        if (m_result.outcome.status == RunStatus::Done) {
            auto read = report::ReadResultFiles(m_options.outputDir);
            if (read) m_result.files = std::move(*read);
            else m_result.readError = read.error();
        }
    } catch (const std::bad_alloc&) {
        m_result.outcome = {RunStatus::FileError, "内存不足，运行中止。"};
    } catch (const std::exception& e) {
        m_result.outcome = {RunStatus::FileError, std::string("意外的故障，运行中止：") + e.what()};
    } catch (...) {
        m_result.outcome = {RunStatus::FileError, "意外的故障，运行中止。"};
    }
    m_result.cancelled = m_cancel.load() && m_result.outcome.status == RunStatus::SolverFailed;
    QMetaObject::invokeMethod(this, &DesignRun::OnWorkerDone, Qt::QueuedConnection);
}

void DesignRun::OnWorkerDone() {
    if (m_thread.joinable()) m_thread.join();
    if (m_result.outcome.status != RunStatus::Done || !m_result.files) {
        m_running = false;
        emit Finished();
        return;
    }
    Tell("生成计算书");
    // The progress window shows the phase before the report takes the form's thread.
    QTimer::singleShot(kRepaintMs, this, &DesignRun::WriteReportStep);
}

void DesignRun::WriteReportStep() {
    try {
        const report::ReportOutcome written = report::WriteRunReport(m_record, m_options);
        m_result.reportWritten = written.ok;
        m_result.reportError = written.message;
        m_result.reportFile = written.file;
    } catch (const std::exception& e) {
        m_result.reportError = std::string("意外的故障：") + e.what();
    } catch (...) {
        m_result.reportError = "意外的故障";
    }
    Tell(m_result.reportWritten ? "计算书已生成" : "计算书未能生成：" + m_result.reportError);
    m_running = false;
    emit Finished();
}

}  // namespace corvex::form
