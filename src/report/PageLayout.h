// The pages of the calculation report: A4 pages laid out from the top down (headings, text,
// tables with their header repeated, plots side by side, a drawing on the rest of a page), each
// with its running head and page number, written into a PDF file under a temporary name first.
#pragma once

#include <QFont>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "base/Result.h"

class QChart;
class QPainter;
class QPdfWriter;

namespace corvex::report {

// Dots per inch of the page's coordinates.
inline constexpr int kPageResolution = 300;

// A length on the page in its coordinates.
double Mm(double mm);

// The report's font at that size.
QFont PageFont(double points, bool bold = false);

struct TableColumn {
    QString title;
    double weight;  // share of the width
    Qt::Alignment align = Qt::AlignLeft;
};

// A heading as the table of contents lists it.
struct ContentsEntry {
    QString text;
    int level = 1;
    int page = 0;
};

// Lays out headings, text, tables and plots from the top of a page down, breaking pages. The
// first page is bare (a cover); the running head and the page number start with the first
// SetRunningHead, and each page drawn after it carries them.
class PageWriter {
public:
    // `contents`: the headings of an earlier layout of the same pages, for the table of contents;
    // `pages`: how many pages that layout had, for the footer's "第 N 页 共 M 页" (0: not known
    // yet, the footer gives the page alone).
    PageWriter(QPdfWriter& writer, QPainter& painter, std::vector<ContentsEntry> contents = {}, int pages = 0);

    QPainter& Painter() { return painter_; }
    double Width() const { return area_.width(); }
    double Left() const { return area_.left(); }
    double Remaining() const { return area_.bottom() - y_; }

    void NewPage();
    int Page() const { return page_; }
    // The running head of this page and the following ones.
    void SetRunningHead(const QString& text);
    // The page's full printable area (the cover is drawn in it).
    QRectF PageArea() const { return area_; }
    // The headings laid out so far, and those of the earlier layout.
    const std::vector<ContentsEntry>& Contents() const { return contents_; }
    const std::vector<ContentsEntry>& EarlierContents() const { return earlier_; }
    // A new page unless `height` still fits on this one (or nothing is on it yet).
    void Need(double height);
    void Space(double mm);

    void Title(const QString& text, const QString& subtitle);
    void Heading(const QString& text, int level = 1);
    void Paragraph(const QString& text, double points = 9.5, Qt::Alignment align = Qt::AlignLeft);
    // A table with a header row repeated on every page it spans; `fail` marks rows drawn in red.
    void Table(const std::vector<TableColumn>& columns, const std::vector<QStringList>& rows,
               const std::vector<bool>& fail = {}, double points = 8);
    // Plots side by side in one band of the given height.
    void Charts(std::vector<std::unique_ptr<QChart>> charts, double heightMm);
    // The rest of the page as a drawing area; the next item starts on a new page.
    QRectF TakeRestOfPage();
    // A band of the full width and the given height for a drawing, on a new page when it does not fit.
    QRectF TakeBand(double heightMm);

private:
    void DecoratePage();

    QPdfWriter& writer_;
    QPainter& painter_;
    QRectF area_;
    double y_ = 0;
    int page_ = 1;
    int pages_ = 0;
    QString head_;
    std::vector<ContentsEntry> contents_, earlier_;
};

// Writes the pages that `draw` lays out into `file` (a PDF titled `title`): laid out twice, the
// first time only to learn on which page each heading lands (the table of contents) and how many
// pages there are (the footer), drawn in memory, then
// through platform::ReplaceFile (a new temporary beside it, flushed to disk, renamed over `file`),
// so a failed write leaves no half-written file and an earlier one as it was. Needs the
// program's QApplication.
Status WriteReportPages(const std::filesystem::path& file, const QString& title,
                        const std::function<void(PageWriter&)>& draw);

}  // namespace corvex::report
