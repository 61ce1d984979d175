// The results window: a table of the checks over a grid of the report's own height plots.
#include "form/ResultsDlg.h"

#include <QChart>
#include <QChartView>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "form/UserDialogs.h"
#include "report/Report.h"
#include "report/ReportText.h"

using corvex::form::UserDialogs;
using corvex::report::FixedText;
using corvex::report::PlainText;

namespace {

constexpr int kChartColumns = 2;
constexpr int kChartHeight = 320;
constexpr int kTableHeight = 260;  // some eight rows of checks above the plots
constexpr int kColumns = 7;

QTableWidgetItem* Cell(const QString& text,
                       Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setTextAlignment(align);
    return item;
}

}  // namespace

CResultsDlg::CResultsDlg(QWidget* owner, const corvex::report::ResultFiles& files,
                         const corvex::design::DesignBasis& basis,
                         const std::filesystem::path& outputDir,
                         const std::filesystem::path& reportFile)
    : QDialog(owner), m_reportFile(reportFile) {
    setObjectName(QStringLiteral("CResultsDlg"));
    setWindowTitle(QStringLiteral("计算结果"));
    setModal(false);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMaximizeButtonHint);
    auto* layout = new QVBoxLayout(this);

    const auto failed =
        std::count_if(files.checks.begin(), files.checks.end(),
                      [](const corvex::report::CheckLine& c) { return !c.passes; });
    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("resultsSummary"));
    m_summary->setWordWrap(true);
    m_summary->setText(
        (failed == 0
             ? QStringLiteral("全部 %1 项验算通过。").arg(files.checks.size())
             : QStringLiteral("%1 项验算中有 %2 项不通过。").arg(files.checks.size()).arg(failed)) +
        QStringLiteral("结果文件位于 %1").arg(QString::fromStdString(outputDir.string())));
    layout->addWidget(m_summary);

    auto* splitter = new QSplitter(Qt::Vertical, this);
    layout->addWidget(splitter, 1);

    m_outOfDate = new QLabel(this);
    m_outOfDate->setObjectName(QStringLiteral("outOfDateNote"));
    m_outOfDate->setWordWrap(true);
    m_outOfDate->setText(QStringLiteral("参数表在本次计算之后已修改，以下结果不再对应参数表，请重新计算。"));
    m_outOfDate->setStyleSheet(QStringLiteral("QLabel { color: #a00000; font-weight: bold; }"));
    m_outOfDate->hide();
    layout->addWidget(m_outOfDate);

    m_checks = new QTableWidget(static_cast<int>(files.checks.size()), kColumns, splitter);
    m_checks->setObjectName(QStringLiteral("checksTable"));
    m_checks->setHorizontalHeaderLabels({QStringLiteral("验算项目"), QStringLiteral("计算值"),
                                         QStringLiteral("限值"), QStringLiteral("单位"),
                                         QStringLiteral("利用率"), QStringLiteral("结论"),
                                         QStringLiteral("位置")});
    m_checks->verticalHeader()->setVisible(false);
    m_checks->verticalHeader()->setDefaultSectionSize(m_checks->fontMetrics().height() + 8);
    m_checks->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_checks->setSelectionBehavior(QAbstractItemView::SelectRows);
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    for (int row = 0; row < static_cast<int>(files.checks.size()); ++row) {
        const corvex::report::CheckLine& c = files.checks[static_cast<std::size_t>(row)];
        const bool pass = c.passes;
        m_checks->setItem(row, 0, Cell(QString::fromStdString(c.check)));
        m_checks->setItem(row, 1, Cell(PlainText(c.value), right));
        m_checks->setItem(row, 2, Cell(corvex::report::LimitText(c), right));
        m_checks->setItem(row, 3, Cell(QString::fromStdString(c.unit)));
        m_checks->setItem(row, 4, Cell(FixedText(c.utilisation, 3), right));
        m_checks->setItem(
            row, 5,
            Cell(pass ? QStringLiteral("通过") : QStringLiteral("不通过"), Qt::AlignCenter));
        m_checks->setItem(row, 6, Cell(corvex::report::PlaceText(c)));
        if (!pass)
            for (int column = 0; column < kColumns; ++column)
                m_checks->item(row, column)->setBackground(QColor(255, 220, 220));
    }
    m_checks->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column = 1; column < kColumns; ++column)
        m_checks->horizontalHeader()->setSectionResizeMode(column, QHeaderView::ResizeToContents);

    // The plots, two abreast, scrolled.
    auto* scroll = new QScrollArea(splitter);
    scroll->setObjectName(QStringLiteral("chartsArea"));
    scroll->setWidgetResizable(true);
    auto* grid = new QWidget(scroll);
    auto* gridLayout = new QGridLayout(grid);
    int index = 0;
    for (std::unique_ptr<QChart>& chart : corvex::report::HeightCharts(files, basis)) {
        auto* view = new QChartView(chart.release(), grid);  // the view owns its chart
        view->setRenderHint(QPainter::Antialiasing);
        view->setMinimumHeight(kChartHeight);
        gridLayout->addWidget(view, index / kChartColumns, index % kChartColumns);
        m_charts.push_back(view);
        ++index;
    }
    scroll->setWidget(grid);
    splitter->addWidget(m_checks);
    splitter->addWidget(scroll);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 2);
    splitter->setSizes({kTableHeight, 2 * kChartHeight});

    auto* buttons = new QHBoxLayout;
    m_openReport = new QPushButton(QStringLiteral("打开计算书"), this);
    m_openReport->setObjectName(QStringLiteral("openReportButton"));
    m_openReport->setAutoDefault(false);
    m_openReport->setEnabled(!m_reportFile.empty());
    auto* close = new QPushButton(QStringLiteral("关闭"), this);
    close->setAutoDefault(false);
    buttons->addWidget(m_openReport);
    buttons->addStretch(1);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(m_openReport, &QPushButton::clicked, this, &CResultsDlg::OnOpenReport);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    resize(980, 760);
}

QString CResultsDlg::Summary() const { return m_summary->text(); }

void CResultsDlg::SetOutOfDate(bool outOfDate) {
    m_outOfDate->setVisible(outOfDate);
    setWindowTitle(outOfDate ? QStringLiteral("计算结果（已过期）") : QStringLiteral("计算结果"));
}

bool CResultsDlg::OutOfDate() const { return !m_outOfDate->isHidden(); }

void CResultsDlg::OnOpenReport() {
    const QString path = QString::fromStdString(m_reportFile.string());
    if (m_reportFile.empty() || !QFileInfo::exists(path)) {
        UserDialogs::Current().ShowMessage(this, QMessageBox::Warning, QStringLiteral("打开计算书"),
                                           QStringLiteral("计算书“%1”不存在。").arg(path));
        return;
    }
    if (!UserDialogs::Current().OpenDocument(path))
        UserDialogs::Current().ShowMessage(
            this, QMessageBox::Warning, QStringLiteral("打开计算书"),
            QStringLiteral("没有能打开计算书“%1”的程序。").arg(path));
}
