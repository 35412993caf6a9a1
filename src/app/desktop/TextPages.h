// The text laid out on pages, for printing and the PDF export: the editor's font at its size on
// screen, lines broken between words (Thai words too, through the same line breaking as the
// editor's wrap), and a header on every page with the document's name and the page number.
#pragma once

#include <QFont>
#include <QString>

class QPagedPaintDevice;

namespace quenra {

// Paints `text` (lines separated by "\n") on `device`, page after page, with `font` as it shows
// on a screen; `title` heads every page beside "page N of M".  Returns the number of pages.
int PaintTextPages(QPagedPaintDevice& device, const QString& text, const QFont& font,
                   const QString& title);

// The header of one page.
QString PageHeaderText(const QString& title, int page, int pages);

// `font` with a size in points, as a screen of 96 dots per inch shows it: a font sized in pixels
// would shrink to a dot on a printer's resolution.
QFont FontForPaper(const QFont& font);

}  // namespace quenra
