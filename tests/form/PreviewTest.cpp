// "塔形预览(&P)": the drawing window follows the form, shows reasons, prints and saves.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include "FormTestSupport.h"
#include "form/FormLayout.h"
#include "form/TowerPreviewDlg.h"
#include "sizes/StandardSizes.h"

namespace corvex::formtest {
namespace {

CTowerPreviewDlg* OpenPreview(CCorvexDlg& form) {
    form.findChild<QAction*>(QStringLiteral("cmd%1").arg(form::kTowerPreviewCommand))->trigger();
    CTowerPreviewDlg* preview = form.TowerPreview();
    EXPECT_NE(preview, nullptr);
    return preview;
}

TEST(TowerPreview, OpensBesideTheFormWithoutBlockingIt) {
    AnsweredDialogs dialogs;
    auto form = ShowForm();
    CTowerPreviewDlg* preview = OpenPreview(*form);
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->isVisible());
    EXPECT_FALSE(preview->isModal());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // Inside the screen, and on the form's right where the screen has room for it there.
    const QRect screen = form->screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(preview->frameGeometry()));
    if (screen.right() - form->frameGeometry().right() > preview->frameGeometry().width() + 8) {
        EXPECT_GE(preview->x(), form->frameGeometry().right());
    }
    ASSERT_NE(preview->Geometry(), nullptr);
    EXPECT_EQ(preview->Geometry()->record.m_TowerHeight, 40);
    // A second choice of the item shows the same window again.
    preview->close();
    EXPECT_EQ(OpenPreview(*form), preview);
    EXPECT_TRUE(preview->isVisible());
    EXPECT_TRUE(dialogs.boxes.empty());
}

// Leaving a field or choosing an entry redraws from the form's values, never with a prompt.
TEST(TowerPreview, FollowsTheFormsFieldsAndLists) {
    AnsweredDialogs dialogs;
    auto form = ShowForm();
    CTowerPreviewDlg* preview = OpenPreview(*form);
    ASSERT_NE(preview, nullptr);

    int redraws = preview->RedrawCount();
    auto* throat = Ctl<QLineEdit>(*form, form::kThroatDiameterField);
    throat->setFocus(Qt::TabFocusReason);
    throat->selectAll();
    QTest::keyClicks(throat, QStringLiteral("16"));
    TabOutOf(throat);
    EXPECT_GT(preview->RedrawCount(), redraws);
    ASSERT_NE(preview->Geometry(), nullptr);
    EXPECT_EQ(preview->Geometry()->meridian.throatRadius, 8);
    EXPECT_EQ(form->Record().m_ThroatDiameter,
              14.7);  // the record is read only by the form's own steps

    // Text that is not a number: the reason, naming the field, in place of the drawing.
    throat->setText(QStringLiteral("十六"));
    TabOutOf(throat);
    EXPECT_EQ(preview->Geometry(), nullptr);
    EXPECT_TRUE(preview->Reason().contains(QStringLiteral("喉部直径(m)"))) << preview->Reason().toStdString();

    // A design the run refuses: its reason.
    throat->setText(QStringLiteral("14.7"));
    auto* pairs = Ctl<QLineEdit>(*form, form::kColumnPairsField);
    pairs->setText(QStringLiteral("2"));
    TabOutOf(pairs);
    EXPECT_EQ(preview->Geometry(), nullptr);
    EXPECT_TRUE(preview->Reason().contains(QStringLiteral("斜支柱对数"))) << preview->Reason().toStdString();

    // A spray area's standard size: drawn at once.
    pairs->setText(QStringLiteral("24"));
    redraws = preview->RedrawCount();
    ChooseEntry(form->m_SprayAreaCombo, 11);
    EXPECT_GT(preview->RedrawCount(), redraws);
    ASSERT_NE(preview->Geometry(), nullptr);
    DesignRecord expected;
    ApplyStandardSize(expected, 11);
    EXPECT_EQ(preview->Geometry()->record.m_TowerHeight, expected.m_TowerHeight);
    EXPECT_EQ(preview->Geometry()->record.m_BottomDiameter, expected.m_BottomDiameter);
    EXPECT_TRUE(dialogs.boxes.empty());
}

// PDF and SVG through their buttons, and the print dialog's printer.
TEST(TowerPreview, PrintsAndSavesAsPdfAndSvg) {
    QTemporaryDir dir;
    AnsweredDialogs dialogs;
    auto form = ShowForm();
    CTowerPreviewDlg* preview = OpenPreview(*form);
    ASSERT_NE(preview, nullptr);
    const QString pdf = QDir(dir.path()).filePath(QStringLiteral("塔形.pdf"));
    const QString svg = QDir(dir.path()).filePath(QStringLiteral("塔形.svg"));
    const QString printed = QDir(dir.path()).filePath(QStringLiteral("printed.pdf"));
    dialogs.fileAnswers = {pdf, svg};
    preview->findChild<QPushButton*>(QStringLiteral("pdfButton"))->click();
    preview->findChild<QPushButton*>(QStringLiteral("svgButton"))->click();
    dialogs.printerAnswer = [&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printed);
        return true;
    };
    preview->findChild<QPushButton*>(QStringLiteral("printButton"))->click();
    ASSERT_EQ(dialogs.fileRequests.size(), 2u);
    EXPECT_EQ(dialogs.fileRequests[0].defaultSuffix, QStringLiteral("pdf"));
    EXPECT_EQ(dialogs.fileRequests[1].defaultSuffix, QStringLiteral("svg"));
    for (const QString& path : {pdf, printed}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        EXPECT_TRUE(file.readAll().startsWith("%PDF")) << path.toStdString();
    }
    QFile picture(svg);
    ASSERT_TRUE(picture.open(QIODevice::ReadOnly));
    const QByteArray text = picture.readAll();
    EXPECT_TRUE(text.contains("<svg"));
    EXPECT_TRUE(text.contains("<path") || text.contains("<polyline") || text.contains("<polygon"));
    EXPECT_TRUE(dialogs.boxes.empty());

    // A target that cannot be written: the reason, no crash.
    dialogs.fileAnswers = {dir.path()};
    preview->findChild<QPushButton*>(QStringLiteral("svgButton"))->click();
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].icon, QMessageBox::Critical);
}


// "导出 DXF...": the drawing of what the window shows, in metres, for CAD; disabled while a reason
// is shown; a target that cannot be written is a stop box that names it.
TEST(TowerPreview, ExportsTheDrawingAsDxf) {
    QTemporaryDir dir;
    AnsweredDialogs dialogs;
    auto form = ShowForm();
    CTowerPreviewDlg* preview = OpenPreview(*form);
    ASSERT_NE(preview, nullptr);
    auto* button = preview->findChild<QPushButton*>(QStringLiteral("dxfButton"));
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isEnabled());
    const QString dxf = QDir(dir.path()).filePath(QStringLiteral("塔形.dxf"));
    dialogs.fileAnswers = {dxf};
    button->click();
    ASSERT_EQ(dialogs.fileRequests.size(), 1u);
    EXPECT_EQ(dialogs.fileRequests[0].defaultSuffix, QStringLiteral("dxf"));
    QFile file(dxf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.contains("\nSECTION\n")) << text.left(40).toStdString();
    EXPECT_TRUE(text.contains("$INSUNITS\n 70\n6\n"));  // one unit a metre
    EXPECT_TRUE(text.contains("\nSHELL\n") && text.contains("\nCOLUMNS\n") && text.contains("\nDIMENSIONS\n"));
    EXPECT_TRUE(text.trimmed().endsWith("EOF"));
    EXPECT_TRUE(dialogs.boxes.empty());

    dialogs.fileAnswers = {QDir(dir.path()).filePath(QStringLiteral("没有此文件夹/塔形.dxf"))};
    button->click();
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].icon, QMessageBox::Critical);
    EXPECT_TRUE(dialogs.boxes[0].text.contains(QStringLiteral("塔形.dxf"))) << dialogs.boxes[0].text.toStdString();

    preview->ShowReason(QStringLiteral("喉部直径(m) 不是数字"));
    EXPECT_FALSE(button->isEnabled());
}

}  // namespace
}  // namespace corvex::formtest
