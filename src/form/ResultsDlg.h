// The results window of a design run: the checks of Checks.csv in a table (each limit with its
// sign, each check's place on the tower), the report's plots of
// the shell's forces and reinforcement over the height, and a button that opens the report.
#pragma once

#include <QDialog>
#include <QString>
#include <filesystem>
#include <vector>

#include "design/DesignBasis.h"
#include "report/ReportData.h"

class QChartView;
class QLabel;
class QPushButton;
class QTableWidget;

class CResultsDlg : public QDialog {
    Q_OBJECT

public:
    // `reportFile` empty: no report was written, and the button is disabled.
    CResultsDlg(QWidget* owner, const corvex::report::ResultFiles& files,
                const corvex::design::DesignBasis& basis, const std::filesystem::path& outputDir,
                const std::filesystem::path& reportFile);

    QTableWidget* ChecksTable() const { return m_checks; }
    const std::vector<QChartView*>& ChartViews() const { return m_charts; }
    QPushButton* OpenReportButton() const { return m_openReport; }
    QString Summary() const;

    // The form has changed since the run these results are of: a note above the checks and the
    // title say so (and go once the form is as it was).
    void SetOutOfDate(bool outOfDate);
    bool OutOfDate() const;

    // Opens 计算书.pdf with the desktop's viewer; a box says so when it cannot be opened.
    void OnOpenReport();

private:
    QLabel* m_summary = nullptr;
    QLabel* m_outOfDate = nullptr;
    QTableWidget* m_checks = nullptr;
    std::vector<QChartView*> m_charts;
    QPushButton* m_openReport = nullptr;
    std::filesystem::path m_reportFile;
};
