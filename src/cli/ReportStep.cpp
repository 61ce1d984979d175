// The report step of corvex-generate.
#include "ReportStep.h"

#include <ostream>

#include "CommandLine.h"
#include "report/Report.h"

namespace corvex {

int WriteReportAfterSolve(const DesignRecord& record, const GenerationOptions& options, std::ostream& out,
                          std::ostream& err) {
    report::EnsureReportApplication();
    const report::ReportOutcome outcome = report::WriteRunReport(record, options);
    if (!outcome.ok) {
        err << "corvex-generate: 计算书未能生成：" << outcome.message << "（其余结果文件已保留）\n";
        return kExitFileError;
    }
    out << "计算书已写入 " << outcome.file.string() << "\n";
    return kExitDone;
}

}  // namespace corvex
