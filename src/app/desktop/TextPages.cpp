/*
 * Lays the text out in a QTextDocument measured for the paint device, then draws one page-high
 * slice of it per sheet beneath a header. Body and header fonts both derive from the point size
 * made for paper, and the header's height comes off the page before the document is paginated, so
 * page count and slices agree.
 */
#include "desktop/TextPages.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextDocument>
#include <QTextOption>

namespace quenra {

namespace {

// The screen resolution a font sized in pixels is read against.
constexpr double kScreenDotsPerInch = 96.0;

}  // namespace

QString PageHeaderText(const QString& title, int page, int pages) {
    return QStringLiteral("%1    page %2 of %3").arg(title).arg(page).arg(pages);
}

QFont FontForPaper(const QFont& font) {
    QFont paper = font;
    // 16 pixels become 16 * 72 / 96 = 12 points; a font sized in points has a pixelSize() of -1
    // and passes unchanged.
    if (font.pixelSize() > 0) paper.setPointSizeF(font.pixelSize() * 72.0 / kScreenDotsPerInch);
    return paper;
}

int PaintTextPages(QPagedPaintDevice& device, const QString& text, const QFont& font,
                   const QString& title) {
    QPainter painter;
    if (!painter.begin(&device)) return 0;
    const QRectF page = QRectF(QPointF(0, 0), device.pageLayout()
                                                  .paintRectPixels(device.logicalDpiX())
                                                  .size());
    const QFont bodyFont = FontForPaper(font);
    QFont headerFont = bodyFont;
    // A 12-point body gives an 8.4-point header; a 9-point one would give 6.3 and is held at 7.
    headerFont.setPointSizeF(std::max(7.0, bodyFont.pointSizeF() * 0.7));
    const QFontMetricsF headerMetrics(headerFont, &device);
    const double headerHeight = headerMetrics.height() * 2;
    const QSizeF body(page.width(), std::max(1.0, page.height() - headerHeight));

    QTextDocument document;
    document.documentLayout()->setPaintDevice(&device);
    document.setDefaultFont(bodyFont);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document.setDefaultTextOption(option);
    document.setDocumentMargin(0);
    document.setPlainText(text);
    document.setPageSize(body);
    const int pages = std::max(1, document.pageCount());

    for (int i = 0; i < pages; ++i) {
        // The device starts on its first page, so a call for page 0 would leave a blank sheet.
        if (i > 0) device.newPage();
        painter.save();
        painter.setFont(headerFont);
        painter.setPen(Qt::black);
        painter.drawText(QRectF(0, 0, page.width(), headerHeight), Qt::AlignLeft | Qt::AlignTop,
                         PageHeaderText(title, i + 1, pages));
        // With a header of 100 and a body of 900, page index 2 shifts by 100 - 1800, so the
        // document's y of 1800 lands just below the header.
        painter.translate(0, headerHeight - i * body.height());
        document.drawContents(&painter, QRectF(QPointF(0, i * body.height()), body));
        painter.restore();
    }
    painter.end();
    return pages;
}

}  // namespace quenra
