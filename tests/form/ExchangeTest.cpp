// The exchange between the form and the record: reading in binding order, the prompts, the focus,
// the number reading and the refresh format.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <clocale>
#include <string>

#include "FormTestSupport.h"

namespace corvex::formtest {
namespace {

const QString kNumberPrompt = QStringLiteral("请输入一个数字。");
const QString kIntegerPrompt = QStringLiteral("请输入一个整数。");

// A field that cannot be read stops the read there: the fields before it are taken into the
// record, it and the fields after it keep their members, its prompt shows and it takes the focus.
TEST(Exchange, ReadStopsAtTheFirstUnreadableFieldWithItsPromptAndFocus) {
    const struct {
        const char* name;
        int failing;
        const char* text;
        const QString& prompt;
        double DesignRecord::*before;  // a member bound at an earlier position, or nullptr
        int beforeField;
        double DesignRecord::*after;  // a member bound at a later position
        int afterField;
    } cases[] = {
        {"first number emptied", 1002, "", kNumberPrompt, nullptr, 0,
         &DesignRecord::m_ThroatDiameter, 1005},
        {"letters in column pairs", 1015, "abc", kNumberPrompt, &DesignRecord::m_BottomDiameter,
         1002, &DesignRecord::m_ColumnDiameter, 1016},
        {"blanks only in the last load", 1035, "   ", kNumberPrompt, &DesignRecord::m_WindPressure,
         1032, &DesignRecord::m_ShellMinRebarRatio, 1027},
        {"sign without digits", 1030, "-", kNumberPrompt, &DesignRecord::m_SoilModulusH, 1062,
         &DesignRecord::m_TopThickness, 1020},
        {"spelled infinity", 1007, "inf", kNumberPrompt, &DesignRecord::m_InletHeight, 1004,
         &DesignRecord::m_BottomAngle, 1008},
        {"letters in a cover", 1051, "mm", kIntegerPrompt, &DesignRecord::m_FillTopHeight, 1035,
         &DesignRecord::m_FootingMinRebarRatio, 1054},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AnsweredDialogs dialogs;
        auto dialog = ShowForm();
        if (c.before) Ctl<QLineEdit>(*dialog, c.beforeField)->setText(QStringLiteral("77"));
        Ctl<QLineEdit>(*dialog, c.afterField)->setText(QStringLiteral("88"));
        Ctl<QLineEdit>(*dialog, c.failing)->setText(QString::fromUtf8(c.text));
        const DesignRecord held = *dialog;

        EXPECT_FALSE(dialog->UpdateData(true));

        ASSERT_EQ(dialogs.boxes.size(), 1u);
        EXPECT_EQ(dialogs.boxes[0].text, c.prompt);
        EXPECT_EQ(dialogs.boxes[0].caption, QStringLiteral("Corvex"));
        EXPECT_EQ(dialogs.boxes[0].icon, QMessageBox::Warning);
        EXPECT_EQ(QApplication::focusWidget(), dialog->Control(c.failing));
        if (c.before) {
            EXPECT_EQ(dialog.get()->*c.before, 77);
        }
        EXPECT_EQ(dialog.get()->*c.after, held.*c.after);
        EXPECT_EQ(dialog->m_ShellCover, held.m_ShellCover);
    }
}

TEST(Exchange, ReadsANumberAfterBlanksAndBeforeOtherTextAndShowsItBackPlainly) {
    const struct {
        int field;
        const char* text;
        double DesignRecord::*member;
        double value;
        const char* shownAgain;
    } cases[] = {
        {1002, "12.5abc", &DesignRecord::m_BottomDiameter, 12.5, "12.5"},
        {1002, "  12.5", &DesignRecord::m_BottomDiameter, 12.5, "12.5"},
        {1004, "3e1", &DesignRecord::m_InletHeight, 30, "30"},
        {1015, "24.5", &DesignRecord::m_ColumnPairs, 24.5, "24.5"},
        {1030, "-2.75", &DesignRecord::m_FootingTopLevel, -2.75, "-2.75"},
        {1063, "6e7", &DesignRecord::m_SoilModulusV, 60000000, "60000000"},
        {1032, "0.1234567890123456789", &DesignRecord::m_WindPressure, 0.1234567890123456789,
         "0.123456789012346"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        AnsweredDialogs dialogs;
        CCorvexDlg dialog;
        Ctl<QLineEdit>(dialog, c.field)->setText(QString::fromUtf8(c.text));
        EXPECT_TRUE(dialog.UpdateData(true));
        EXPECT_EQ(dialog.*c.member, c.value);
        dialog.UpdateData(false);
        EXPECT_EQ(Ctl<QLineEdit>(dialog, c.field)->text(), QString::fromUtf8(c.shownAgain));
        EXPECT_TRUE(dialogs.boxes.empty());
    }
}

TEST(Exchange, ValuesBeyondFifteenDigitsComeBackRoundedAfterARefreshAndARead) {
    AnsweredDialogs dialogs;
    CCorvexDlg dialog;
    dialog.m_ThroatDiameter = 0.1 + 0.2;  // 0.30000000000000004
    dialog.m_ShellCover = -7;
    dialog.UpdateData(false);
    EXPECT_EQ(Ctl<QLineEdit>(dialog, 1005)->text(), QStringLiteral("0.3"));
    EXPECT_EQ(Ctl<QLineEdit>(dialog, 1028)->text(), QStringLiteral("-7"));
    EXPECT_TRUE(dialog.UpdateData(true));
    EXPECT_EQ(dialog.m_ThroatDiameter, 0.3);
    EXPECT_EQ(dialog.m_ShellCover, -7);
    // Read-only fields give back what they show.
    EXPECT_EQ(dialog.m_ColumnCover, 35);
    EXPECT_EQ(dialog.m_FootingMinRebarRatio, 0.2);
}

// Without answers installed, the prompt is the platform's own modal box, owned by the form.
TEST(Exchange, ThePromptIsAModalBoxWithItsTextCaptionIconAndOneButton) {
    auto dialog = ShowForm();
    Ctl<QLineEdit>(*dialog, 1016)->setText(QStringLiteral("x"));
    QStringList seen;
    AnswerModal(QStringLiteral("the prompt box"), [&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr) << modal->metaObject()->className();
        seen << box->text() << box->windowTitle() << QString::number(box->icon());
        for (QAbstractButton* button : box->buttons()) seen << button->text();
        EXPECT_EQ(box->parentWidget(), dialog.get());
        box->button(QMessageBox::Ok)->click();
    });
    EXPECT_FALSE(dialog->UpdateData(true));
    EXPECT_EQ(seen, QStringList({kNumberPrompt, QStringLiteral("Corvex"),
                                 QString::number(QMessageBox::Warning), QStringLiteral("确定")}));
    EXPECT_EQ(dialog->focusWidget(), dialog->Control(1016));
}

// The application takes the process locale from the environment; the form's numbers must not.
TEST(Exchange, NumbersKeepTheirPointUnderACommaLocale) {
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) {
        CORVEX_CANNOT_RUN_HERE("no de_DE.UTF-8 locale");
    }
    AnsweredDialogs dialogs;
    CCorvexDlg dialog;
    EXPECT_EQ(Ctl<QLineEdit>(dialog, 1009)->text(), QStringLiteral("0.3"));
    Ctl<QLineEdit>(dialog, 1002)->setText(QStringLiteral("12,5"));
    Ctl<QLineEdit>(dialog, 1005)->setText(QStringLiteral("7.25"));
    EXPECT_TRUE(dialog.UpdateData(true));
    std::setlocale(LC_ALL, previous.c_str());
    EXPECT_EQ(dialog.m_BottomDiameter, 12);
    EXPECT_EQ(dialog.m_ThroatDiameter, 7.25);
}

}  // namespace
}  // namespace corvex::formtest
