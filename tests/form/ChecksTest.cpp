// The two proportion warnings on leaving the top-angle and the tower-height fields.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

#include "FormTestSupport.h"

namespace corvex::formtest {
namespace {

const QString kWarningText = QStringLiteral("表9.3.1-双曲线型风筒壳体几何尺寸");
const QString kWarningCaption = QStringLiteral("《火力发电厂水工设计规范》");

void ExpectOneWarning(const AnsweredDialogs& dialogs) {
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text, kWarningText);
    EXPECT_EQ(dialogs.boxes[0].caption, kWarningCaption);
    EXPECT_EQ(dialogs.boxes[0].icon, QMessageBox::NoIcon);
}

TEST(ProportionChecks, WarnOutsideTheTableRangesAndKeepTheValue) {
    const struct {
        int field;
        const char* bottomDiameter;
        const char* text;
        bool warns;
    } cases[] = {
        {form::kTopAngleField, "28.7", "5.9", true},  {form::kTopAngleField, "28.7", "6", false},
        {form::kTopAngleField, "28.7", "8", false},   {form::kTopAngleField, "28.7", "8.1", true},
        {form::kTopAngleField, "28.7", "-7", true},   {form::kTowerHeightField, "40", "47", true},
        {form::kTowerHeightField, "40", "48", false}, {form::kTowerHeightField, "40", "64", false},
        {form::kTowerHeightField, "40", "65", true},  {form::kTowerHeightField, "0", "40", true},
        {form::kTowerHeightField, "0", "0", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.field) + " " + c.text + " over " + c.bottomDiameter);
        AnsweredDialogs dialogs;
        auto dialog = ShowForm();
        Ctl<QLineEdit>(*dialog, form::kBottomDiameterField)
            ->setText(QString::fromUtf8(c.bottomDiameter));
        Ctl<QLineEdit>(*dialog, c.field)->setText(QString::fromUtf8(c.text));
        TabOutOf(dialog->Control(c.field));
        if (c.warns) {
            ExpectOneWarning(dialogs);
        } else {
            EXPECT_TRUE(dialogs.boxes.empty());
        }
        EXPECT_EQ(Ctl<QLineEdit>(*dialog, c.field)->text(), QString::fromUtf8(c.text));
        const double value = c.field == form::kTopAngleField ? dialog->Record().m_TopAngle
                                                             : dialog->Record().m_TowerHeight;
        EXPECT_EQ(value, std::stod(c.text));
    }
}

TEST(ProportionChecks, StaySilentForTheDefaultsAndEveryStandardSize) {
    AnsweredDialogs dialogs;
    auto dialog = ShowForm();
    for (int row = 0; row < 28; ++row) {
        if (row > 0) ChooseEntry(dialog->m_SprayAreaCombo, row);
        TabOutOf(dialog->Control(form::kTopAngleField));
        TabOutOf(dialog->Control(form::kTowerHeightField));
        ASSERT_TRUE(dialogs.boxes.empty()) << "row " << row;
    }
}

TEST(ProportionChecks, LeavingTheBottomDiameterChecksNothing) {
    AnsweredDialogs dialogs;
    auto dialog = ShowForm();
    Ctl<QLineEdit>(*dialog, form::kBottomDiameterField)->setText(QStringLiteral("10"));
    TabOutOf(dialog->Control(form::kBottomDiameterField));
    EXPECT_TRUE(dialogs.boxes.empty());
    TabOutOf(dialog->Control(form::kTowerHeightField));
    ExpectOneWarning(dialogs);
}

TEST(ProportionChecks, AnEmptiedTopAngleGetsThePromptAndTheFocusAndNoWarning) {
    AnsweredDialogs dialogs;
    auto dialog = ShowForm();
    Ctl<QLineEdit>(*dialog, form::kTopAngleField)->setText(QString());
    TabOutOf(dialog->Control(form::kTopAngleField));
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text, QStringLiteral("请输入一个数字。"));
    EXPECT_EQ(QApplication::focusWidget(), dialog->Control(form::kTopAngleField));
    EXPECT_EQ(dialog->Record().m_TopAngle, 6);
}

TEST(ProportionChecks, TheRefreshAfterAWarningShowsTextTakenFromOtherFields) {
    AnsweredDialogs dialogs;
    auto dialog = ShowForm();
    Ctl<QLineEdit>(*dialog, form::kWindPressureField)->setText(QStringLiteral("3e1"));
    Ctl<QLineEdit>(*dialog, form::kTopAngleField)->setText(QStringLiteral("8.1"));
    TabOutOf(dialog->Control(form::kTopAngleField));
    ExpectOneWarning(dialogs);
    EXPECT_EQ(Ctl<QLineEdit>(*dialog, form::kWindPressureField)->text(), QStringLiteral("30"));
    EXPECT_EQ(dialog->Record().m_WindPressure, 30);
}

// Alt takes the keyboard to the menu bar and Escape brings it back: the field was not left, so no
// check runs, and the form stays open.
TEST(ProportionChecks, AltToTheMenuBarAndEscapeBackAreNotLeavingTheField) {
    const struct {
        int field;
        const char* text;
    } cases[] = {{form::kTopAngleField, "5"}, {form::kTowerHeightField, "65"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        AnsweredDialogs dialogs;
        auto dialog = ShowForm();
        QWidget* field = dialog->Control(c.field);
        Ctl<QLineEdit>(*dialog, c.field)->setText(QString::fromUtf8(c.text));
        field->setFocus(Qt::TabFocusReason);
        QTest::keyPress(field, Qt::Key_Alt, Qt::AltModifier);
        QTest::keyRelease(field, Qt::Key_Alt);
        EXPECT_EQ(QApplication::focusWidget(), dialog->findChild<QMenuBar*>());
        EXPECT_TRUE(dialogs.boxes.empty());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_EQ(QApplication::focusWidget(), field);
        EXPECT_TRUE(dialogs.boxes.empty());
        EXPECT_TRUE(dialog->isVisible());
        QTest::keyClick(field, Qt::Key_Tab);
        ExpectOneWarning(dialogs);
    }
}

// The box of one check takes the focus away from the other checked field: that must not start
// the other check inside the first.
TEST(ProportionChecks, AFocusMoveWhileABoxIsOpenStartsNoSecondCheck) {
    AnsweredDialogs dialogs;
    auto dialog = ShowForm();
    Ctl<QLineEdit>(*dialog, form::kBottomDiameterField)->setText(QStringLiteral("40"));
    Ctl<QLineEdit>(*dialog, form::kTowerHeightField)->setText(QStringLiteral("65"));
    Ctl<QLineEdit>(*dialog, form::kTopAngleField)->setText(QStringLiteral("5"));
    dialog->Control(form::kTopAngleField)->setFocus(Qt::TabFocusReason);
    dialogs.whileOpen = [&](const ShownBox&) {
        dialog->Control(form::kInletHeightField)->setFocus(Qt::TabFocusReason);
    };
    dialog->Control(form::kTowerHeightField)->setFocus(Qt::MouseFocusReason);
    ExpectOneWarning(dialogs);
    dialogs.whileOpen = nullptr;
    // Once the box is gone, leaving the tower height checks it as usual.
    TabOutOf(dialog->Control(form::kTowerHeightField));
    EXPECT_EQ(dialogs.boxes.size(), 2u);
}

// The same with the platform's own boxes, which take the activation from the form while open.
TEST(ProportionChecks, RealWarningBoxesComeOncePerFieldLeft) {
    auto dialog = ShowForm();
    Ctl<QLineEdit>(*dialog, form::kBottomDiameterField)->setText(QStringLiteral("40"));
    Ctl<QLineEdit>(*dialog, form::kTowerHeightField)->setText(QStringLiteral("65"));
    Ctl<QLineEdit>(*dialog, form::kTopAngleField)->setText(QStringLiteral("5"));
    dialog->Control(form::kTopAngleField)->setFocus(Qt::TabFocusReason);
    QStringList seen;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            seen << box->windowTitle() + QStringLiteral(": ") + box->text();
            EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
            box->button(QMessageBox::Ok)->click();
        }
    });
    closer.start(5);
    dialog->Control(form::kTowerHeightField)->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(seen.size(), 1);
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    EXPECT_EQ(QApplication::focusWidget(), dialog->Control(form::kTowerHeightField));
    QTest::keyClick(dialog->Control(form::kTowerHeightField), Qt::Key_Tab);
    ASSERT_EQ(seen.size(), 2);
    EXPECT_EQ(seen[1], kWarningCaption + QStringLiteral(": ") + kWarningText);
    EXPECT_TRUE(dialog->isVisible());
}

}  // namespace
}  // namespace corvex::formtest
