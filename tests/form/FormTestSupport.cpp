// Shared pieces of the form's tests, and their main: a headless application.
#include "FormTestSupport.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "form/DialogUnits.h"
#include "form/FormLayout.h"

namespace corvex::formtest {

void AnsweredDialogs::ShowMessage(QWidget*, QMessageBox::Icon icon, const QString& caption,
                                  const QString& text) {
    boxes.push_back({icon, caption, text});
    if (whileOpen) {
        whileOpen(boxes.back());
    }
}

form::SaveChoice AnsweredDialogs::AskSaveChanges(QWidget*, const QString& caption, const QString& text) {
    saveQuestions.push_back({QMessageBox::Question, caption, text});
    if (saveAnswers.empty()) {
        return form::SaveChoice::Discard;
    }
    const form::SaveChoice answer = saveAnswers.front();
    saveAnswers.erase(saveAnswers.begin());
    return answer;
}

QString AnsweredDialogs::AskSaveFileName(const form::SaveFileRequest& request) {
    fileRequests.push_back(request);
    if (fileAnswers.empty()) {
        return {};
    }
    QString answer = fileAnswers.front();
    fileAnswers.erase(fileAnswers.begin());
    return answer;
}

form::ExistingChoice AnsweredDialogs::AskExistingFile(QWidget*, const QString& caption, const QString& text) {
    existingQuestions.push_back({QMessageBox::Question, caption, text});
    if (existingAnswers.empty()) {
        return form::ExistingChoice::Cancel;
    }
    const form::ExistingChoice answer = existingAnswers.front();
    existingAnswers.erase(existingAnswers.begin());
    return answer;
}

QString AnsweredDialogs::AskOpenFileName(QWidget*, const QString&, const QString& filter,
                                         const QString& folder) {
    openFilters.push_back(filter);
    openFolders.push_back(folder);
    if (openAnswers.empty()) {
        return {};
    }
    QString answer = openAnswers.front();
    openAnswers.erase(openAnswers.begin());
    return answer;
}

bool AnsweredDialogs::AskPrinter(QWidget*, QPrinter& printer) {
    return printerAnswer && printerAnswer(printer);
}

bool AnsweredDialogs::OpenDocument(const QString& path) {
    openedDocuments.push_back(path);
    return true;
}

std::unique_ptr<CCorvexDlg> ShowForm() {
    auto dialog = std::make_unique<CCorvexDlg>();
    dialog->show();
    dialog->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(dialog.get(), kWindowWaitMs))
        << "the main form did not become the active window within " << kWindowWaitMs << " ms";
    return dialog;
}

void AnswerModal(const QString& what, std::function<void(QWidget* modal)> answer) {
    auto* poll = new QTimer(qApp);
    auto* clock = new QElapsedTimer;
    clock->start();
    QObject::connect(poll, &QTimer::timeout, poll, [poll, clock, what, answer] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr && clock->elapsed() < kWindowWaitMs) return;
        poll->stop();
        poll->deleteLater();
        delete clock;
        if (modal == nullptr) {
            ADD_FAILURE() << what.toStdString() << " did not open within " << kWindowWaitMs << " ms";
            return;
        }
        answer(modal);
    });
    poll->start(5);
}

void StartModalWatchdog() {
    static QPointer<QWidget> watched;
    static QElapsedTimer openFor;
    auto* watchdog = new QTimer(qApp);
    QObject::connect(watchdog, &QTimer::timeout, [] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal != watched) {
            watched = modal;
            openFor.start();
            return;
        }
        if (modal == nullptr || openFor.elapsed() < 2 * kWindowWaitMs) return;
        ADD_FAILURE() << "the modal window \"" << modal->windowTitle().toStdString() << "\" ("
                      << modal->metaObject()->className() << ") stayed open for "
                      << 2 * kWindowWaitMs << " ms; closing it";
        if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            dialog->reject();
        } else {
            modal->close();
        }
        openFor.start();
    });
    watchdog->start(100);
}

void TabOutOf(QWidget* field) {
    field->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(field->hasFocus());
    QTest::keyClick(field, Qt::Key_Tab);
}

void ChooseEntry(QWidget* widget, int index) {
    auto* list = qobject_cast<QComboBox*>(widget);
    ASSERT_NE(list, nullptr);
    list->setFocus(Qt::TabFocusReason);
    while (list->currentIndex() < index) {
        QTest::keyClick(list, Qt::Key_Down);
    }
    while (list->currentIndex() > index) {
        QTest::keyClick(list, Qt::Key_Up);
    }
}

QByteArray ScratchWorkingFolder::Read(const QString& name) const {
    QFile file(QDir(Path()).filePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TriggerDesignRun(CCorvexDlg& form) {
    auto* item = form.findChild<QAction*>(QStringLiteral("cmd%1").arg(form::kDesignRunCommand));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), QStringLiteral("结构计算与配筋(&C)"));
    item->trigger();
}

bool WaitForDesignRunEnd(const CCorvexDlg& form, int ms) {
    return QTest::qWaitFor([&] { return form.DesignRunning() == nullptr; }, ms);
}

}  // namespace corvex::formtest

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    QApplication::setFont(corvex::form::DialogFont(9));
    // The recent projects and other settings go to a folder of the test's own, never the user's.
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
    ::testing::InitGoogleTest(&argc, argv);
    corvex::formtest::StartModalWatchdog();
    return RUN_ALL_TESTS();
}
