// The report's pages: the layout from the top of a page down, the running head and page number,
// and the PDF drawn in memory and written through the crash-safe replace.
#include "report/PageLayout.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <string>
#include <string_view>

#include "platform/FileSet.h"
#include "report/ReportCharts.h"

namespace corvex::report {

namespace {

constexpr double kPageWidthMm = 210, kPageHeightMm = 297;
constexpr double kMarginMm = 18;

}  // namespace

double Mm(double mm) { return mm * kPageResolution / 25.4; }

QFont PageFont(double points, bool bold) {
    QFont f(ReportFontFamily());
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

PageWriter::PageWriter(QPdfWriter& writer, QPainter& painter, std::vector<ContentsEntry> contents, int pages)
    : writer_(writer), painter_(painter),
      area_(Mm(kMarginMm), Mm(kMarginMm + 6), Mm(kPageWidthMm - 2 * kMarginMm),
            Mm(kPageHeightMm - 2 * kMarginMm - 12)),
      pages_(pages) {
    y_ = area_.top();
    earlier_ = std::move(contents);
}

void PageWriter::SetRunningHead(const QString& text) { head_ = text; }

void PageWriter::NewPage() {
    writer_.newPage();
    ++page_;
    y_ = area_.top();
    DecoratePage();
}

void PageWriter::Need(double height) {
    if (y_ + height > area_.bottom() && y_ > area_.top()) NewPage();
}

void PageWriter::Space(double mm) { y_ += Mm(mm); }

void PageWriter::Title(const QString& text, const QString& subtitle) {
    painter_.setFont(PageFont(20, true));
    const QRectF r(area_.left(), y_, area_.width(), Mm(12));
    painter_.drawText(r, Qt::AlignHCenter | Qt::AlignVCenter, text);
    y_ += Mm(13);
    Paragraph(subtitle, 10, Qt::AlignHCenter);
    Space(3);
}

void PageWriter::Heading(const QString& text, int level) {
    Need(Mm(level == 1 ? 30 : 20));
    if (y_ > area_.top()) Space(level == 1 ? 4 : 2);
    contents_.push_back({text, level, page_});
    painter_.setFont(PageFont(level == 1 ? 14 : 11, true));
    const double h = Mm(level == 1 ? 8 : 6.5);
    painter_.drawText(QRectF(area_.left(), y_, area_.width(), h), Qt::AlignLeft | Qt::AlignVCenter, text);
    y_ += h;
    if (level == 1) {
        painter_.save();
        painter_.setPen(QPen(Qt::black, Mm(0.3)));
        painter_.drawLine(QPointF(area_.left(), y_), QPointF(area_.right(), y_));
        painter_.restore();
        Space(2);
    }
}

void PageWriter::Paragraph(const QString& text, double points, Qt::Alignment align) {
    painter_.setFont(PageFont(points));
    const int flags = int(align) | Qt::TextWordWrap;
    const QRectF bound = painter_.boundingRect(QRectF(area_.left(), 0, area_.width(), 1e6), flags, text);
    Need(bound.height());
    painter_.drawText(QRectF(area_.left(), y_, area_.width(), bound.height()), flags, text);
    y_ += bound.height() + Mm(1.5);
}

void PageWriter::Table(const std::vector<TableColumn>& columns, const std::vector<QStringList>& rows,
                       const std::vector<bool>& fail, double points) {
    double total = 0;
    for (const TableColumn& c : columns) total += c.weight;
    std::vector<double> widths;
    for (const TableColumn& c : columns) widths.push_back(area_.width() * c.weight / total);
    const double pad = Mm(1);

    auto rowHeight = [&](const QStringList& cells, const QFont& font) {
        painter_.setFont(font);
        double h = 0;
        for (int i = 0; i < cells.size() && i < int(widths.size()); ++i) {
            const QRectF b = painter_.boundingRect(QRectF(0, 0, widths[i] - 2 * pad, 1e6),
                                                   Qt::TextWordWrap, cells[i]);
            h = std::max(h, b.height());
        }
        return h + 2 * pad;
    };
    auto drawRow = [&](const QStringList& cells, const QFont& font, double h, const QColor& fill,
                       const QColor& ink) {
        painter_.save();
        painter_.setFont(font);
        double x = area_.left();
        painter_.setPen(QPen(QColor(0x80, 0x80, 0x80), Mm(0.1)));
        for (std::size_t i = 0; i < widths.size(); ++i) {
            const QRectF cell(x, y_, widths[i], h);
            painter_.fillRect(cell, fill);
            painter_.drawRect(cell);
            x += widths[i];
        }
        painter_.setPen(ink);
        x = area_.left();
        for (std::size_t i = 0; i < widths.size(); ++i) {
            const QString text = int(i) < cells.size() ? cells[int(i)] : QString();
            painter_.drawText(QRectF(x + pad, y_ + pad, widths[i] - 2 * pad, h - 2 * pad),
                              int(columns[i].align | Qt::AlignVCenter) | Qt::TextWordWrap, text);
            x += widths[i];
        }
        painter_.restore();
        y_ += h;
    };

    QStringList header;
    for (const TableColumn& c : columns) header << c.title;
    const QFont headFont = PageFont(points, true), bodyFont = PageFont(points);
    const double headH = rowHeight(header, headFont);
    bool headerDrawn = false;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const double h = rowHeight(rows[r], bodyFont);
        if (!headerDrawn || y_ + h > area_.bottom()) {
            if (headerDrawn || y_ + headH + h > area_.bottom()) NewPage();
            drawRow(header, headFont, headH, QColor(0xe4, 0xe8, 0xee), Qt::black);
            headerDrawn = true;
        }
        const bool bad = r < fail.size() && fail[r];
        drawRow(rows[r], bodyFont, h, bad ? QColor(0xfd, 0xe2, 0xe2) : (r % 2 ? QColor(0xf7, 0xf7, 0xf7) : Qt::white),
                bad ? QColor(0xb0, 0x00, 0x00) : Qt::black);
    }
    if (!headerDrawn) drawRow(header, headFont, headH, QColor(0xe4, 0xe8, 0xee), Qt::black);
    Space(2.5);
}

void PageWriter::Charts(std::vector<std::unique_ptr<QChart>> charts, double heightMm) {
    const double h = Mm(heightMm);
    Need(h);
    const double gap = Mm(4);
    const double w = (area_.width() - gap * double(charts.size() - 1)) / double(charts.size());
    double x = area_.left();
    for (auto& chart : charts) {
        const QRectF target(x, y_, w, h);
        // Laid out a little larger than the page (96 pixels an inch would keep the fonts' points),
        // so the legend of seven curves fits the width.
        const QSizeF layout(w / kPageResolution * 96 * 1.2, h / kPageResolution * 96 * 1.2);
        PaintChart(painter_, std::move(chart), target, layout);
        x += w + gap;
    }
    y_ += h + Mm(3);
}

QRectF PageWriter::TakeRestOfPage() {
    const QRectF r(area_.left(), y_, area_.width(), area_.bottom() - y_);
    y_ = area_.bottom();
    return r;
}

QRectF PageWriter::TakeBand(double heightMm) {
    const double h = std::min(Mm(heightMm), area_.height());
    Need(h);
    const QRectF r(area_.left(), y_, area_.width(), h);
    y_ += h + Mm(3);
    return r;
}

void PageWriter::DecoratePage() {
    if (head_.isEmpty()) return;
    painter_.save();
    painter_.setFont(PageFont(8));
    painter_.setPen(QColor(0x60, 0x60, 0x60));
    const QRectF head(area_.left(), Mm(kMarginMm - 2), area_.width(), Mm(5));
    painter_.drawText(head, Qt::AlignLeft | Qt::AlignVCenter, head_);
    painter_.drawText(head, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Corvex"));
    painter_.setPen(QPen(QColor(0x90, 0x90, 0x90), Mm(0.15)));
    painter_.drawLine(QPointF(area_.left(), head.bottom() + Mm(0.5)), QPointF(area_.right(), head.bottom() + Mm(0.5)));
    painter_.setPen(QColor(0x60, 0x60, 0x60));
    painter_.drawText(QRectF(area_.left(), Mm(kPageHeightMm - kMarginMm), area_.width(), Mm(5)),
                      Qt::AlignHCenter | Qt::AlignVCenter,
                      pages_ > 0 ? QStringLiteral("第 %1 页 共 %2 页").arg(page_).arg(pages_)
                                 : QStringLiteral("第 %1 页").arg(page_));
    painter_.restore();
}

Status WriteReportPages(const std::filesystem::path& file, const QString& title,
                        const std::function<void(PageWriter&)>& draw) {
    // The pages are laid out once to learn the headings' pages and the number of pages, then drawn
    // into memory, then the whole file goes through the crash-safe replace. The second layout
    // breaks its pages where the first did: the contents take one page either way, and the
    // footer's text takes no height.
    std::vector<ContentsEntry> contents;
    int pages = 0;
    QBuffer pdf;
    for (int pass = 0; pass < 2; ++pass) {
        pdf.close();
        pdf.setData(QByteArray());
        pdf.open(QIODevice::WriteOnly);
        QPdfWriter writer(&pdf);
        writer.setResolution(kPageResolution);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Corvex"));
        QPainter painter;
        if (!painter.begin(&writer)) return Fail("无法写入计算书 " + file.string());
        painter.setRenderHint(QPainter::Antialiasing);
        PageWriter w(writer, painter, contents, pages);
        draw(w);
        contents = w.Contents();
        pages = w.Page();
        if (!painter.end()) return Fail("无法写入计算书 " + file.string());
    }
    const QByteArray& bytes = pdf.data();
    if (const auto failure = platform::ReplaceFile(
            file, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))))
        return Fail("无法写入计算书 " + file.string() + "：" + failure->error.message());
    return {};
}

}  // namespace corvex::report
