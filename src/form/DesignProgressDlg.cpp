// The design run's progress window: not modal, so that the form stays usable beside it.
#include "form/DesignProgressDlg.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {
constexpr int kLogLines = 5000;  // the oldest solver steps drop out of a long run's log
}

CDesignProgressDlg::CDesignProgressDlg(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("CDesignProgressDlg"));
    setWindowTitle(QStringLiteral("结构计算与配筋"));
    setModal(false);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // It comes up beside the form without taking the keyboard from it.
    setAttribute(Qt::WA_ShowWithoutActivating);
    auto* layout = new QVBoxLayout(this);
    m_phase = new QLabel(QStringLiteral("正在启动…"), this);
    m_phase->setObjectName(QStringLiteral("phaseLabel"));
    m_phase->setWordWrap(true);
    layout->addWidget(m_phase);
    m_busy = new QProgressBar(this);
    m_busy->setRange(0, 0);  // the run's length is not known in advance
    m_busy->setTextVisible(false);
    layout->addWidget(m_busy);
    m_log = new QPlainTextEdit(this);
    m_log->setObjectName(QStringLiteral("progressLog"));
    m_log->setReadOnly(true);
    m_log->setMaximumBlockCount(kLogLines);
    m_log->setLineWrapMode(QPlainTextEdit::NoWrap);
    layout->addWidget(m_log, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_cancel = new QPushButton(QStringLiteral("取消"), this);
    m_cancel->setObjectName(QStringLiteral("cancelButton"));
    m_cancel->setAutoDefault(false);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);
    connect(m_cancel, &QPushButton::clicked, this, &CDesignProgressDlg::OnCancel);
    resize(560, 360);
}

void CDesignProgressDlg::AddLine(const QString& line) {
    m_phase->setText(line);
    m_log->appendPlainText(line);
}

void CDesignProgressDlg::SetSteps(int finished, int total, const QString& step) {
    if (total <= 0) {
        m_busy->setRange(0, 0);
        m_busy->setTextVisible(false);
        return;
    }
    m_busy->setRange(0, total);
    m_busy->setValue(std::clamp(finished, 0, total));
    m_busy->setTextVisible(true);
    m_busy->setFormat(step.isEmpty() ? QStringLiteral("求解 %v/%m 步") : QStringLiteral("求解 %v/%m 步：") + step);
}

void CDesignProgressDlg::SetEnded() {
    m_ended = true;
    if (m_busy->maximum() == 0) {  // never known: the busy bar stops full
        m_busy->setRange(0, 1);
        m_busy->setValue(1);
    }
    m_cancel->setEnabled(false);
}

QString CDesignProgressDlg::Phase() const { return m_phase->text(); }

QString CDesignProgressDlg::Log() const { return m_log->toPlainText(); }

void CDesignProgressDlg::OnCancel() {
    if (m_ended || !m_cancel->isEnabled()) return;
    m_cancel->setEnabled(false);
    m_cancel->setText(QStringLiteral("正在取消…"));
    AddLine(QStringLiteral("正在取消：求解器将被终止，已写入的数据文件和命令流文件保留"));
    emit CancelRequested();
}

void CDesignProgressDlg::closeEvent(QCloseEvent* event) {
    if (m_ended) {
        QDialog::closeEvent(event);
        return;
    }
    // The window stays until the run has ended; closing it asks the run to stop.
    event->ignore();
    OnCancel();
}

void CDesignProgressDlg::reject() {
    if (m_ended) {
        QDialog::reject();
        return;
    }
    OnCancel();
}
