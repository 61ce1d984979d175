// The report step of corvex-generate.
#include "ReportStep.h"

#include <ostream>

#include "CommandLine.h"
#include "report/Report.h"

namespace corvex {

int WriteReportAfterSolve(const DesignRecord& record, const GenerationOptions& options, std::ostream& out,
                          std::ostream& err) {
    const Result<std::filesystem::path> report = report::WriteRunReport(record, options);
    if (!report) {
        err << "corvex-generate: 计算书未能生成：" << report.error() << "（其余结果文件已保留）\n";
        return kExitFileError;
    }
    out << "计算书已写入 " << report->string() << "\n";
    return kExitDone;
}

}  // namespace corvex
