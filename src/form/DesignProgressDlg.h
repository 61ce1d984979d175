// The progress window of the design run: the phase now, a bar over the solver's steps (of all its
// processes together, once their count is known), every progress line of the run (the solver's
// steps among them, named in Chinese), and a button that cancels the run.
#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

class CDesignProgressDlg : public QDialog {
    Q_OBJECT

public:
    explicit CDesignProgressDlg(QWidget* owner);

    // A line of the run: shown as the phase now and added to the log.
    void AddLine(const QString& line);
    // The solve has finished `finished` of its `total` steps (0: not known: the bar only shows that
    // the run is busy); `step` names the one that started or finished last.
    void SetSteps(int finished, int total, const QString& step);
    // The run has ended: the window may close.
    void SetEnded();

    QString Phase() const;
    QString Log() const;
    QPushButton* CancelButton() const { return m_cancel; }
    QProgressBar* StepsBar() const { return m_busy; }

signals:
    // The user asked to stop the run (the button or the close box).
    void CancelRequested();

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;  // Escape: the same as the cancel button

private:
    void OnCancel();

    QLabel* m_phase = nullptr;
    QProgressBar* m_busy = nullptr;
    QPlainTextEdit* m_log = nullptr;
    QPushButton* m_cancel = nullptr;
    bool m_ended = false;
};
