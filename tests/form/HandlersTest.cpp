// The choice handlers: concrete grades to moduli, terrain to its factor, spray area to its row.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "FormTestSupport.h"
#include "form/FormLayout.h"
#include "record/FieldText.h"
#include "record/RecordFields.h"
#include "sizes/StandardSizes.h"

namespace corvex::formtest {
namespace {

// Every double and int member, and what each field of the form shows, equal to `expected`.
void ExpectRecordShown(const CCorvexDlg& dialog, const DesignRecord& expected) {
    for (const RecordField& f : RecordFields()) {
        SCOPED_TRACE(f.name);
        if (f.number) {
            EXPECT_EQ(dialog.Record().*(f.number), expected.*(f.number));
        } else {
            EXPECT_EQ(dialog.Record().*(f.integer), expected.*(f.integer));
        }
    }
    for (const form::ExchangeBinding& b : form::kExchangeOrder) {
        if (b.IsList()) continue;
        const std::string shown = b.number ? FormatFieldNumber(expected.*(b.number))
                                           : FormatFieldInteger(expected.*(b.integer));
        EXPECT_EQ(Ctl<QLineEdit>(dialog, b.id)->text().toStdString(), shown) << b.id;
    }
}

QStringList Selections(const CCorvexDlg& dialog) {
    QStringList all;
    for (QComboBox* list :
         {dialog.m_SprayAreaCombo, dialog.m_ShellGradeCombo, dialog.m_ColumnGradeCombo,
          dialog.m_FootingGradeCombo, dialog.m_TerrainCombo, dialog.m_ShellSteelCombo,
          dialog.m_ColumnSteelCombo, dialog.m_FootingSteelCombo}) {
        all << list->currentText();
    }
    return all;
}

TEST(ChoiceHandlers, AGradeChosenSetsItsModulusByTheEntryNotTheIndex) {
    const struct {
        int list;
        int index;
        const char* entry;
        double DesignRecord::*member;
        double modulus;
    } cases[] = {
        {form::kShellGradeList, 2, "C40", &DesignRecord::m_ShellConcreteE, 32500000000.0},
        {form::kFootingGradeList, 3, "C40", &DesignRecord::m_FootingConcreteE, 32500000000.0},
        {form::kColumnGradeList, 4, "C50", &DesignRecord::m_ColumnConcreteE, 34500000000.0},
        {form::kColumnGradeList, 1, "C35", &DesignRecord::m_ColumnConcreteE, 31500000000.0},
        {form::kFootingGradeList, 1, "C30", &DesignRecord::m_FootingConcreteE, 30000000000.0},
        {form::kFootingGradeList, 4, "C45", &DesignRecord::m_FootingConcreteE, 33500000000.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.list) + " " + c.entry);
        AnsweredDialogs dialogs;
        auto dialog = ShowForm();
        DesignRecord expected = dialog->Record();
        expected.*c.member = c.modulus;
        ChooseEntry(dialog->Control(c.list), c.index);
        EXPECT_EQ(Ctl<QComboBox>(*dialog, c.list)->currentText(), QString::fromUtf8(c.entry));
        ExpectRecordShown(*dialog, expected);
        // Back to the first entry: its modulus again.
        ChooseEntry(dialog->Control(c.list), 0);
        EXPECT_EQ(dialog->Record().*c.member,
                  c.list == form::kFootingGradeList ? 28000000000.0 : 30000000000.0);
        EXPECT_TRUE(dialogs.boxes.empty());
    }
}

TEST(ChoiceHandlers, TerrainClassesGiveTheirFactorsAndTypedTextChangesNothing) {
    AnsweredDialogs dialogs;
    auto dialog = ShowForm();
    const struct {
        int index;
        double factor;
    } choices[] = {{0, 1.6}, {2, 2.3}, {1, 1.9}};
    for (const auto& c : choices) {
        ChooseEntry(dialog->m_TerrainCombo, c.index);
        EXPECT_EQ(dialog->Record().m_TerrainFactor, c.factor) << c.index;
    }
    ChooseEntry(dialog->m_TerrainCombo, 2);
    QLineEdit* box = dialog->m_TerrainCombo->lineEdit();
    ASSERT_NE(box, nullptr);
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("A"));
    TabOutOf(dialog->m_TerrainCombo);
    EXPECT_EQ(dialog->Record().m_TerrainFactor, 2.3);
    EXPECT_EQ(dialog->m_TerrainCombo->currentIndex(), 2);
    EXPECT_EQ(dialog->m_TerrainCombo->count(), 3);
}

TEST(ChoiceHandlers, SelectionsMadeByTheProgramRaiseNoHandler) {
    AnsweredDialogs dialogs;
    auto dialog = ShowForm();
    const DesignRecord before = dialog->Record();
    dialog->m_SprayAreaCombo->setCurrentIndex(27);
    dialog->m_ShellGradeCombo->setCurrentIndex(4);
    dialog->m_ColumnGradeCombo->setCurrentIndex(4);
    dialog->m_FootingGradeCombo->setCurrentIndex(4);
    dialog->m_TerrainCombo->setCurrentIndex(0);
    ExpectRecordShown(*dialog, before);
}

TEST(SprayAreaChoice, AssignsTheRowAndRefreshesTheFormLeavingEverythingElse) {
    AnsweredDialogs dialogs;
    auto dialog = ShowForm();
    ChooseEntry(dialog->m_ShellGradeCombo, 3);
    ChooseEntry(dialog->m_TerrainCombo, 0);
    Ctl<QLineEdit>(*dialog, form::kSoilModulusVField)->setText(QStringLiteral("7e7"));
    EXPECT_TRUE(dialog->UpdateData(true));
    // Typed but not yet taken into the record: the refresh puts the record's value back.
    Ctl<QLineEdit>(*dialog, form::kWindPressureField)->setText(QStringLiteral("0.9"));
    dialog->Record().m_TopAngle = 7;  // a row sets it back to 6
    const DesignRecord before = dialog->Record();
    const QStringList selections = Selections(*dialog);

    for (int row : {27, 5, 0, 13}) {
        SCOPED_TRACE(row);
        DesignRecord expected = before;
        ASSERT_TRUE(ApplyStandardSize(expected, row));
        ChooseEntry(dialog->m_SprayAreaCombo, row);
        ExpectRecordShown(*dialog, expected);
        QStringList now = selections;
        now[0] = QString::fromUtf8(kSprayAreas[row]);
        EXPECT_EQ(Selections(*dialog), now);
    }
    EXPECT_TRUE(dialogs.boxes.empty());
}

TEST(SprayAreaChoice, AnotherAreaThenFiveHundredGivesRowZerosFoundation) {
    AnsweredDialogs dialogs;
    auto dialog = ShowForm();
    ChooseEntry(dialog->m_SprayAreaCombo, 1);
    ChooseEntry(dialog->m_SprayAreaCombo, 0);
    EXPECT_EQ(Ctl<QLineEdit>(*dialog, form::kFootingWidthField)->text(), QStringLiteral("2.4"));
    EXPECT_EQ(Ctl<QLineEdit>(*dialog, form::kFootingThicknessField)->text(), QStringLiteral("0.5"));
    EXPECT_EQ(Ctl<QLineEdit>(*dialog, form::kLowerHalfSpacingField)->text(),
              QStringLiteral("0.35"));
    DesignRecord expected;
    expected.m_FootingWidth = 2.4;
    expected.m_FootingThickness = 0.5;
    expected.m_LowerHalfSpacing = 0.35;
    ExpectRecordShown(*dialog, expected);
}

}  // namespace
}  // namespace corvex::formtest
