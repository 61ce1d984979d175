// The keys and the ways out of the form: Escape and Enter do nothing, "退出", the space bar on it
// and the close box end it without reading the form.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "FormTestSupport.h"

namespace corvex::formtest {
namespace {

TEST(FormKeys, EscapeAndEnterNeitherCloseTheFormNorStartARun) {
    const struct {
        int focused;
        Qt::Key key;
    } cases[] = {
        {form::kFinishButton, Qt::Key_Return},        {form::kFinishButton, Qt::Key_Enter},
        {form::kExitButton, Qt::Key_Return},          {form::kBottomDiameterField, Qt::Key_Return},
        {form::kSprayAreaList, Qt::Key_Return},       {form::kShellGradeList, Qt::Key_Enter},
        {form::kBottomDiameterField, Qt::Key_Escape}, {form::kExitButton, Qt::Key_Escape},
        {form::kTerrainList, Qt::Key_Escape},
    };
    ScratchWorkingFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.focused) + " key " + std::to_string(c.key));
        AnsweredDialogs dialogs;
        auto dialog = ShowForm();
        dialog->Control(c.focused)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), c.key);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->result(), 0);
        EXPECT_TRUE(dialogs.boxes.empty());
        EXPECT_FALSE(folder.Has(QStringLiteral("Input1.Data")));
        EXPECT_EQ(dialog->m_SprayAreaCombo->count(), 28);
    }
}

TEST(FormKeys, ExitTheSpaceBarOnExitAndTheCloseBoxEndTheFormWithoutReadingIt) {
    const struct {
        const char* way;
        void (*close)(CCorvexDlg&);
    } ways[] = {
        {"click",
         [](CCorvexDlg& d) { static_cast<QPushButton*>(d.Control(form::kExitButton))->click(); }},
        {"space bar",
         [](CCorvexDlg& d) {
             d.Control(form::kExitButton)->setFocus(Qt::TabFocusReason);
             QTest::keyClick(d.Control(form::kExitButton), Qt::Key_Space);
         }},
        {"close box", [](CCorvexDlg& d) { d.close(); }},
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.way);
        AnsweredDialogs dialogs;
        auto dialog = ShowForm();
        Ctl<QLineEdit>(*dialog, form::kBottomDiameterField)->setText(QStringLiteral("99"));
        Ctl<QLineEdit>(*dialog, form::kTowerHeightField)->setText(QString());
        w.close(*dialog);
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(dialog->result(), QDialog::Rejected);
        EXPECT_EQ(dialog->Record().m_BottomDiameter, 28.7);
        EXPECT_TRUE(dialogs.boxes.empty());
    }
}

}  // namespace
}  // namespace corvex::formtest
