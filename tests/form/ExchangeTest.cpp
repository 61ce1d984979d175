// The exchange between the form and the record: reading in binding order, the prompts, the focus,
// the number reading and the refresh format.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <clocale>
#include <set>
#include <string>

#include "FormTestSupport.h"
#include "form/FormLayout.h"
#include "record/RecordFields.h"

namespace corvex::formtest {
namespace {

const QString kNumberPrompt = QStringLiteral("请输入一个数字。");
const QString kIntegerPrompt = QStringLiteral("请输入一个整数。");

// Every control that takes a value is bound once; an edit field to the member whose label it
// shows (the record's label is the one the report and the preview's reasons name), a list to none.
TEST(Exchange, BindsEveryFieldOnceToTheMemberOfItsLabel) {
    std::set<int> bound;
    std::set<const void*> members;
    for (const form::ExchangeBinding& b : form::kExchangeOrder) {
        SCOPED_TRACE(b.id);
        EXPECT_TRUE(bound.insert(b.id).second);
        const form::FormControl* control = nullptr;
        for (const form::FormControl& c : form::kFormControls)
            if (c.id == b.id) control = &c;
        ASSERT_NE(control, nullptr);
        const bool list = control->kind == form::ControlKind::DropDown ||
                          control->kind == form::ControlKind::EditableDropDown;
        EXPECT_EQ(b.IsList(), list);
        if (b.IsList()) continue;
        const RecordField* field =
            b.number ? FindRecordField(b.number) : FindRecordField(b.integer);
        ASSERT_NE(field, nullptr);
        EXPECT_TRUE(members.insert(field).second) << field->name;
        EXPECT_STREQ(field->label, control->text) << field->name;
    }
    // Every control but the three buttons.
    EXPECT_EQ(bound.size(), form::kFormControls.size() - 3);
}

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
        {"first number emptied", form::kBottomDiameterField, "", kNumberPrompt, nullptr, 0,
         &DesignRecord::m_ThroatDiameter, form::kThroatDiameterField},
        {"letters in column pairs", form::kColumnPairsField, "abc", kNumberPrompt,
         &DesignRecord::m_BottomDiameter, form::kBottomDiameterField,
         &DesignRecord::m_ColumnDiameter, form::kColumnDiameterField},
        {"blanks only in the last load", form::kFillTopField, "   ", kNumberPrompt,
         &DesignRecord::m_WindPressure, form::kWindPressureField,
         &DesignRecord::m_ShellMinRebarRatio, form::kShellMinRebarField},
        {"sign without digits", form::kFootingTopLevelField, "-", kNumberPrompt,
         &DesignRecord::m_SoilModulusH, form::kSoilModulusHField, &DesignRecord::m_TopThickness,
         form::kTopThicknessField},
        {"spelled infinity", form::kTopAngleField, "inf", kNumberPrompt,
         &DesignRecord::m_InletHeight, form::kInletHeightField, &DesignRecord::m_BottomAngle,
         form::kBottomAngleField},
        {"letters in a cover", form::kColumnCoverField, "mm", kIntegerPrompt,
         &DesignRecord::m_FillTopHeight, form::kFillTopField, &DesignRecord::m_FootingMinRebarRatio,
         form::kFootingMinRebarField},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AnsweredDialogs dialogs;
        auto dialog = ShowForm();
        if (c.before) Ctl<QLineEdit>(*dialog, c.beforeField)->setText(QStringLiteral("77"));
        Ctl<QLineEdit>(*dialog, c.afterField)->setText(QStringLiteral("88"));
        Ctl<QLineEdit>(*dialog, c.failing)->setText(QString::fromUtf8(c.text));
        const DesignRecord held = dialog->Record();

        EXPECT_FALSE(dialog->UpdateData(true));

        ASSERT_EQ(dialogs.boxes.size(), 1u);
        EXPECT_EQ(dialogs.boxes[0].text, c.prompt);
        EXPECT_EQ(dialogs.boxes[0].caption, QStringLiteral("Corvex"));
        EXPECT_EQ(dialogs.boxes[0].icon, QMessageBox::Warning);
        EXPECT_EQ(QApplication::focusWidget(), dialog->Control(c.failing));
        if (c.before) {
            EXPECT_EQ(dialog->Record().*c.before, 77);
        }
        EXPECT_EQ(dialog->Record().*c.after, held.*c.after);
        EXPECT_EQ(dialog->Record().m_ShellCover, held.m_ShellCover);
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
        {form::kBottomDiameterField, "12.5abc", &DesignRecord::m_BottomDiameter, 12.5, "12.5"},
        {form::kBottomDiameterField, "  12.5", &DesignRecord::m_BottomDiameter, 12.5, "12.5"},
        {form::kInletHeightField, "3e1", &DesignRecord::m_InletHeight, 30, "30"},
        {form::kColumnPairsField, "24.5", &DesignRecord::m_ColumnPairs, 24.5, "24.5"},
        {form::kFootingTopLevelField, "-2.75", &DesignRecord::m_FootingTopLevel, -2.75, "-2.75"},
        {form::kSoilModulusVField, "6e7", &DesignRecord::m_SoilModulusV, 60000000, "60000000"},
        {form::kWindPressureField, "0.1234567890123456789", &DesignRecord::m_WindPressure,
         0.1234567890123456789, "0.123456789012346"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        AnsweredDialogs dialogs;
        CCorvexDlg dialog;
        Ctl<QLineEdit>(dialog, c.field)->setText(QString::fromUtf8(c.text));
        EXPECT_TRUE(dialog.UpdateData(true));
        EXPECT_EQ(dialog.Record().*c.member, c.value);
        dialog.UpdateData(false);
        EXPECT_EQ(Ctl<QLineEdit>(dialog, c.field)->text(), QString::fromUtf8(c.shownAgain));
        EXPECT_TRUE(dialogs.boxes.empty());
    }
}

TEST(Exchange, ValuesBeyondFifteenDigitsComeBackRoundedAfterARefreshAndARead) {
    AnsweredDialogs dialogs;
    CCorvexDlg dialog;
    dialog.Record().m_ThroatDiameter = 0.1 + 0.2;  // 0.30000000000000004
    dialog.Record().m_ShellCover = -7;
    dialog.UpdateData(false);
    EXPECT_EQ(Ctl<QLineEdit>(dialog, form::kThroatDiameterField)->text(), QStringLiteral("0.3"));
    EXPECT_EQ(Ctl<QLineEdit>(dialog, form::kShellCoverField)->text(), QStringLiteral("-7"));
    EXPECT_TRUE(dialog.UpdateData(true));
    EXPECT_EQ(dialog.Record().m_ThroatDiameter, 0.3);
    EXPECT_EQ(dialog.Record().m_ShellCover, -7);
    // Read-only fields give back what they show.
    EXPECT_EQ(dialog.Record().m_ColumnCover, 35);
    EXPECT_EQ(dialog.Record().m_FootingMinRebarRatio, 0.2);
}

// Without answers installed, the prompt is the platform's own modal box, owned by the form.
TEST(Exchange, ThePromptIsAModalBoxWithItsTextCaptionIconAndOneButton) {
    auto dialog = ShowForm();
    Ctl<QLineEdit>(*dialog, form::kColumnDiameterField)->setText(QStringLiteral("x"));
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
    EXPECT_EQ(dialog->focusWidget(), dialog->Control(form::kColumnDiameterField));
}

// The application takes the process locale from the environment; the form's numbers must not.
TEST(Exchange, NumbersKeepTheirPointUnderACommaLocale) {
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) {
        CORVEX_CANNOT_RUN_HERE("no de_DE.UTF-8 locale");
    }
    AnsweredDialogs dialogs;
    CCorvexDlg dialog;
    EXPECT_EQ(Ctl<QLineEdit>(dialog, form::kMaxThicknessField)->text(), QStringLiteral("0.3"));
    Ctl<QLineEdit>(dialog, form::kBottomDiameterField)->setText(QStringLiteral("12,5"));
    Ctl<QLineEdit>(dialog, form::kThroatDiameterField)->setText(QStringLiteral("7.25"));
    EXPECT_TRUE(dialog.UpdateData(true));
    std::setlocale(LC_ALL, previous.c_str());
    EXPECT_EQ(dialog.Record().m_BottomDiameter, 12);
    EXPECT_EQ(dialog.Record().m_ThroatDiameter, 7.25);
}

}  // namespace
}  // namespace corvex::formtest
