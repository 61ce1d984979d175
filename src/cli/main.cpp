// corvex-generate: writes the three data files of a tower design and runs the stage libraries,
// and with --solve the solver, the design and the report.
#include <QApplication>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <memory>
#include <new>

#include "CommandLine.h"
#include "base/Text.h"
#include "report/Report.h"

namespace {

// The batch tool prints only its own lines: Qt's notes and warnings (an unset runtime folder on a
// server, a chart's point it passes over) are no message of the run, whose report step says
// itself when it fails. Qt's critical and fatal messages still reach stderr, escaped.
void QtMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type != QtCriticalMsg && type != QtFatalMsg) return;
    std::cerr << "corvex-generate: Qt：" << corvex::text::Shown(message.toStdString(), 1000) << "\n";
}

}  // namespace

int main(int argc, char** argv) {
    // The report's plots need a QApplication: made when the run reaches the report, on the
    // offscreen platform unless QT_QPA_PLATFORM says otherwise (no display needed), and ended
    // with main. It sees only the program's name, never the options.
    int qtArgc = 1;
    char qtName[] = "corvex-generate";
    char* qtArgv[] = {qtName, nullptr};
    std::unique_ptr<QApplication> application;
    const corvex::ReportStep report = [&](const corvex::ReportRequest& request) {
        if (!application) {
            if (std::getenv("QT_QPA_PLATFORM") == nullptr) qputenv("QT_QPA_PLATFORM", "offscreen");
            qInstallMessageHandler(QtMessages);
            application = std::make_unique<QApplication>(qtArgc, qtArgv);
        }
        return corvex::report::WriteReport(request);
    };
    // Nothing escapes: a fault the run did not foresee still ends with a reason and a status.
    try {
        return corvex::RunCommandLine(std::vector<std::string>(argv + 1, argv + argc), std::cout,
                                      std::cerr, report);
    } catch (const std::bad_alloc&) {
        std::cerr << "corvex-generate: 内存不足，运行中止\n";
    } catch (const std::exception& e) {
        std::cerr << "corvex-generate: 意外的故障，运行中止：" << e.what() << "\n";
    } catch (...) {
        std::cerr << "corvex-generate: 意外的故障，运行中止\n";
    }
    return corvex::kExitFault;
}
