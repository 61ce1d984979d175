// The tower preview: a window beside the form with the tower drawn to scale from the form's
// values, or the reason it cannot be drawn; it prints and saves the drawing as PDF and SVG, and
// exports it for CAD as DXF.
#pragma once

#include <QDialog>
#include <QString>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "record/DesignRecord.h"
#include "report/TowerDrawing.h"

class QPainter;
class QPushButton;

class CTowerPreviewDlg : public QDialog {
    Q_OBJECT

public:
    // `folder` tells, each time a save dialog opens, the folder it starts in: the project's.
    // None: the toolkit's choice.
    explicit CTowerPreviewDlg(QWidget* owner, std::function<std::filesystem::path()> folder = {});
    ~CTowerPreviewDlg() override;

    // Draws this design, or the run's reason for refusing it.
    void ShowDesign(const corvex::DesignRecord& record);
    // Shows a reason in place of the drawing (a field of the form that cannot be read).
    void ShowReason(const QString& reason);

    // The geometry drawn now, or nullptr while a reason is shown.
    const corvex::TowerOutline* Geometry() const;
    const QString& Reason() const { return m_reason; }
    // How often the drawing has been made anew.
    int RedrawCount() const { return m_redraws; }
    // The canvas the drawing is painted on.
    QWidget* Canvas() const { return m_canvas; }

    // Paints what the window shows into `area` of any device.
    void Paint(QPainter& painter, const QRectF& area) const;

    // Writes the drawing as a PDF page or an SVG picture; the reason of a failure, or empty.
    QString SaveAsPdf(const QString& path) const;
    QString SaveAsSvg(const QString& path) const;
    // Writes the drawing as a DXF file in metres, for CAD; the reason of a failure, or empty.
    QString SaveAsDxf(const QString& path) const;

    void OnPrint();
    void OnSavePdf();
    void OnSaveSvg();
    void OnSaveDxf();

private:
    QString AskTarget(const QString& filter, const QString& suffix) const;

    std::function<std::filesystem::path()> m_folder;
    QWidget* m_canvas = nullptr;
    QPushButton* m_print = nullptr;
    QPushButton* m_pdf = nullptr;
    QPushButton* m_svg = nullptr;
    QPushButton* m_dxf = nullptr;
    std::unique_ptr<corvex::TowerOutline> m_geometry;
    QString m_reason;
    int m_redraws = 0;
};
