// The design run: the core's run with the solver, the design and the report, and the result files
// read back, on a worker thread. The report's plots are Qt Charts in a graphics scene, which
// belong to the thread of the application's objects: its step posts the drawing to the form's
// thread and waits for it.
#include "form/DesignRun.h"

#include <QMetaObject>
#include <QTimer>
#include <exception>
#include <future>
#include <memory>

#include "analysis/Solver.h"
#include "form/FormRuns.h"
#include "report/Report.h"

namespace corvex::form {

namespace {

// How often the waiting worker looks at the cancel flag.
constexpr auto kCancelPoll = std::chrono::milliseconds(100);

}  // namespace

DesignRun::DesignRun(const DesignRecord& record, RunOptions options, QObject* parent)
    : QObject(parent), m_record(record), m_options(std::move(options)) {
    m_options.solve = true;
    m_options.runStages = true;
    m_options.cancel = &m_cancel;
    // Progress arrives on the worker; the signal is queued to the receivers in the form's thread.
    m_options.progress = [this](const std::string& line) {
        emit Progress(QString::fromStdString(line));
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
    using Written = corvex::Result<std::filesystem::path>;
    auto promise = std::make_shared<std::promise<Written>>();
    std::future<Written> written = promise->get_future();
    // Posted to the form's thread; dropped unrun if this run is destroyed first. The progress
    // window shows the phase before the report takes the form's thread.
    QMetaObject::invokeMethod(
        this,
        [this, promise, request] {
            QTimer::singleShot(kRepaintMs, this, [this, promise, request] {
                if (m_cancel.load()) {
                    promise->set_value(Fail("运行已取消"));
                    return;
                }
                try {
                    promise->set_value(report::WriteReport(request));
                } catch (const std::exception& e) {
                    promise->set_value(Fail(std::string("意外的故障：") + e.what()));
                } catch (...) {
                    promise->set_value(Fail("意外的故障"));
                }
            });
        },
        Qt::QueuedConnection);
    // The form's thread may be waiting for this worker (the run being destroyed): never wait
    // for it without looking at the cancel flag.
    while (written.wait_for(kCancelPoll) != std::future_status::ready) {
        if (m_cancel.load()) return Fail("运行已取消");
    }
    Written result = written.get();
    Tell(result ? "计算书已生成" : "计算书未能生成：" + result.error());
    return result;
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
            report::ReadResults read = report::ReadResultFiles(m_options.outputDir);
            m_result.files = std::move(read.files);
            m_result.readError = std::move(read.error);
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
