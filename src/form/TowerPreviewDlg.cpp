// The tower preview window: a canvas over the report's tower drawing, and its three outputs.
#include "form/TowerPreviewDlg.h"

#include <QFile>
#include <QHBoxLayout>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPushButton>
#include <QSvgGenerator>
#include <QVBoxLayout>
#include <utility>

#include "cad/TowerDxf.h"
#include "form/UserDialogs.h"

using corvex::form::UserDialogs;

namespace {

const char* const kPreviewCaption = "塔形预览";
const char* const kOutputErrorCaption = "文件错误";

// The drawing, filling the widget.
class TowerCanvas : public QWidget {
public:
    TowerCanvas(const CTowerPreviewDlg& owner, QWidget* parent) : QWidget(parent), m_owner(owner) {
        setObjectName(QStringLiteral("towerCanvas"));
        setMinimumSize(480, 320);
        setAutoFillBackground(true);
        QPalette palette = this->palette();
        palette.setColor(QPalette::Window, Qt::white);
        setPalette(palette);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        m_owner.Paint(painter, QRectF(rect()));
    }

private:
    const CTowerPreviewDlg& m_owner;
};

// A page area with a margin, in the device's own units.
QRectF PageArea(const QPaintDevice& device) {
    const double margin = 0.03 * std::min(device.width(), device.height());
    return QRectF(margin, margin, device.width() - 2 * margin, device.height() - 2 * margin);
}

}  // namespace

CTowerPreviewDlg::CTowerPreviewDlg(QWidget* owner, std::function<std::filesystem::path()> folder)
    : QDialog(owner), m_folder(std::move(folder)) {
    setObjectName(QStringLiteral("CTowerPreviewDlg"));
    setWindowTitle(QString::fromUtf8(kPreviewCaption));
    setModal(false);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMaximizeButtonHint);
    auto* layout = new QVBoxLayout(this);
    m_canvas = new TowerCanvas(*this, this);
    layout->addWidget(m_canvas, 1);
    auto* buttons = new QHBoxLayout;
    m_print = new QPushButton(QStringLiteral("打印(&P)..."), this);
    m_pdf = new QPushButton(QStringLiteral("保存为 PDF..."), this);
    m_svg = new QPushButton(QStringLiteral("保存为 SVG..."), this);
    m_dxf = new QPushButton(QStringLiteral("导出 DXF..."), this);
    for (QPushButton* b : {m_print, m_pdf, m_svg, m_dxf}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    m_print->setObjectName(QStringLiteral("printButton"));
    m_pdf->setObjectName(QStringLiteral("pdfButton"));
    m_svg->setObjectName(QStringLiteral("svgButton"));
    m_dxf->setObjectName(QStringLiteral("dxfButton"));
    buttons->addStretch(1);
    layout->addLayout(buttons);
    connect(m_print, &QPushButton::clicked, this, &CTowerPreviewDlg::OnPrint);
    connect(m_pdf, &QPushButton::clicked, this, &CTowerPreviewDlg::OnSavePdf);
    connect(m_svg, &QPushButton::clicked, this, &CTowerPreviewDlg::OnSaveSvg);
    connect(m_dxf, &QPushButton::clicked, this, &CTowerPreviewDlg::OnSaveDxf);
    resize(720, 520);
}

CTowerPreviewDlg::~CTowerPreviewDlg() = default;

void CTowerPreviewDlg::ShowDesign(const corvex::DesignRecord& record) {
    corvex::Result<corvex::TowerOutline> outline = corvex::ComputeTowerOutline(record);
    if (!outline) {
        ShowReason(QString::fromStdString(outline.error()));
        return;
    }
    m_geometry = std::make_unique<corvex::TowerOutline>(std::move(*outline));
    m_reason.clear();
    ++m_redraws;
    for (QPushButton* b : {m_print, m_pdf, m_svg, m_dxf}) b->setEnabled(true);
    m_canvas->update();
}

void CTowerPreviewDlg::ShowReason(const QString& reason) {
    m_geometry.reset();
    m_reason = reason;
    ++m_redraws;
    for (QPushButton* b : {m_print, m_pdf, m_svg, m_dxf}) b->setEnabled(false);
    m_canvas->update();
}

const corvex::TowerOutline* CTowerPreviewDlg::Geometry() const { return m_geometry.get(); }

void CTowerPreviewDlg::Paint(QPainter& painter, const QRectF& area) const {
    if (m_geometry) {
        corvex::report::PaintTowerDrawing(painter, *m_geometry, area,
                                          corvex::report::TowerView::ElevationAndPlan);
    } else {
        corvex::report::PaintDrawingRefusal(painter, area, m_reason);
    }
}

QString CTowerPreviewDlg::SaveAsPdf(const QString& path) const {
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageOrientation(QPageLayout::Landscape);
    writer.setResolution(300);
    writer.setTitle(QString::fromUtf8(kPreviewCaption));
    writer.setCreator(QStringLiteral("Corvex"));
    QPainter painter;
    if (!painter.begin(&writer)) return QStringLiteral("无法写入文件“%1”").arg(path);
    Paint(painter, PageArea(writer));
    painter.end();
    return {};
}

QString CTowerPreviewDlg::SaveAsSvg(const QString& path) const {
    QFile probe(path);  // the generator does not tell why it could not write
    if (!probe.open(QIODevice::WriteOnly)) return QStringLiteral("无法写入文件“%1”：%2").arg(path, probe.errorString());
    probe.close();
    QSvgGenerator generator;
    generator.setFileName(path);
    const QSize size(1400, 900);
    generator.setSize(size);
    generator.setViewBox(QRect(QPoint(0, 0), size));
    generator.setTitle(QString::fromUtf8(kPreviewCaption));
    QPainter painter;
    if (!painter.begin(&generator)) return QStringLiteral("无法写入文件“%1”").arg(path);
    Paint(painter, QRectF(0, 0, size.width(), size.height()));
    painter.end();
    return {};
}

QString CTowerPreviewDlg::SaveAsDxf(const QString& path) const {
    if (!m_geometry) return m_reason;
    const corvex::Status written = corvex::cad::WriteTowerDxf(*m_geometry, path.toStdString());
    return written ? QString() : QString::fromStdString(written.error());
}

QString CTowerPreviewDlg::AskTarget(const QString& filter, const QString& suffix) const {
    corvex::form::SaveFileRequest request;
    request.initialName = QStringLiteral("塔形.") + suffix;
    request.filter = filter;
    request.defaultSuffix = suffix;
    request.confirmOverwrite = true;
    if (m_folder) request.folder = QString::fromStdString(m_folder().string());
    return UserDialogs::Current().AskSaveFileName(request);
}

void CTowerPreviewDlg::OnPrint() {
    if (!m_geometry) return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    if (!UserDialogs::Current().AskPrinter(this, printer)) return;
    QPainter painter;
    if (!painter.begin(&printer)) {
        UserDialogs::Current().ShowMessage(this, QMessageBox::Critical, QStringLiteral("打印"),
                                           QStringLiteral("无法开始打印。"));
        return;
    }
    Paint(painter, PageArea(printer));
    painter.end();
}

void CTowerPreviewDlg::OnSavePdf() {
    if (!m_geometry) return;
    const QString path = AskTarget(QStringLiteral("PDF 文件 (*.pdf)"), QStringLiteral("pdf"));
    if (path.isEmpty()) return;
    const QString error = SaveAsPdf(path);
    if (!error.isEmpty())
        UserDialogs::Current().ShowMessage(this, QMessageBox::Critical,
                                           QString::fromUtf8(kOutputErrorCaption), error);
}

void CTowerPreviewDlg::OnSaveSvg() {
    if (!m_geometry) return;
    const QString path = AskTarget(QStringLiteral("SVG 文件 (*.svg)"), QStringLiteral("svg"));
    if (path.isEmpty()) return;
    const QString error = SaveAsSvg(path);
    if (!error.isEmpty())
        UserDialogs::Current().ShowMessage(this, QMessageBox::Critical,
                                           QString::fromUtf8(kOutputErrorCaption), error);
}

void CTowerPreviewDlg::OnSaveDxf() {
    if (!m_geometry) return;
    const QString path = AskTarget(QStringLiteral("DXF 文件 (*.dxf)"), QStringLiteral("dxf"));
    if (path.isEmpty()) return;
    const QString error = SaveAsDxf(path);
    if (!error.isEmpty())
        UserDialogs::Current().ShowMessage(this, QMessageBox::Critical,
                                           QString::fromUtf8(kOutputErrorCaption), error);
}
