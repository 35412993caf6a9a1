// The main editor's handling of long lines held as pieces, its gutter of line numbers and its
// whitespace marks.
#include "widgets/MemoEdit.h"

#include <algorithm>

#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QScopeGuard>
#include <QTextBlock>
#include <QTextLayout>
#include <QWheelEvent>

#include "adapters/LinePieces.h"
#include "adapters/PlainTextEditControl.h"

namespace quenra {

namespace {

// The block that is left when the cursor's selection has gone.
QTextBlock BlockAfterRemoval(const QTextCursor& cursor) {
    return cursor.document()->findBlock(cursor.selectionStart());
}

// The gap between the numbers and the text.
constexpr int kGutterPadding = 6;

}  // namespace

// The gutter paints through its editor, which knows the blocks on screen.
class LineNumberGutter final : public QWidget {
  public:
    explicit LineNumberGutter(MemoEdit* memo) : QWidget(memo), memo_(memo) {
        setObjectName(QStringLiteral("LineNumberGutter"));
    }

  protected:
    void paintEvent(QPaintEvent* event) override { memo_->PaintGutter(event); }

  private:
    MemoEdit* memo_;
};

MemoEdit::MemoEdit(QWidget* parent) : QPlainTextEdit(parent) {
    // The gutter follows the text as it scrolls and as lines come and go; both signals belong to
    // the widget, so they hold whatever document it is given.
    connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect&, int dy) {
        if (gutter_ == nullptr) return;
        if (dy != 0) {
            gutter_->scroll(0, dy);
            return;
        }
        // A key repaints the text around it, most often with every number where it was; when
        // one moved, the ones below it moved too.
        if (VisibleLineNumbers() != gutterRows_) gutter_->update();
    });
    connect(this, &QPlainTextEdit::blockCountChanged, this, [this] { UpdateGutterWidth(); });
}

void MemoEdit::SetLineNumbers(bool on) {
    if (on == LineNumbers()) return;
    if (on) {
        gutter_ = new LineNumberGutter(this);
        gutter_->show();
    } else {
        delete gutter_;
        gutter_ = nullptr;
    }
    UpdateGutterWidth();
}

int MemoEdit::GutterWidth() const {
    if (gutter_ == nullptr) return 0;
    // Room for the number of the last line; the count is cheap: blocks less pieces.
    const int lines = std::max(1, document()->blockCount() - LinePieceIndex::Of(document()).Count());
    int digits = 1;
    for (int rest = lines; rest >= 10; rest /= 10) ++digits;
    digits = std::max(digits, 2);
    return fontMetrics().horizontalAdvance(QLatin1Char('9')) * digits + 2 * kGutterPadding;
}

void MemoEdit::UpdateGutterWidth() {
    const int width = GutterWidth();
    if (viewportMargins().left() != width) setViewportMargins(width, 0, 0, 0);
    PlaceGutter();
}

void MemoEdit::PlaceGutter() {
    if (gutter_ == nullptr) return;
    const QRect area = contentsRect();
    gutter_->setGeometry(area.left(), area.top(), GutterWidth(), area.height());
    gutter_->update();
}

void MemoEdit::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    PlaceGutter();
}

void MemoEdit::changeEvent(QEvent* event) {
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange) UpdateGutterWidth();
}

std::vector<MemoEdit::GutterRow> MemoEdit::VisibleLineNumbers() const {
    std::vector<GutterRow> rows;
    QTextBlock block = firstVisibleBlock();
    if (!block.isValid()) return rows;
    const LinePieceIndex& pieces = LinePieceIndex::Of(document());
    // Block b is on line b - (pieces up to b): one look-up for the first block on screen, then
    // every block that starts a line adds one.
    const int first = block.blockNumber();
    int line = first - (pieces.Count() > 0 ? pieces.UpToBlock(first) : 0);
    const int bottom = viewport()->height();
    // The widget finds a block's place by adding up the heights from the first one on screen:
    // asked for each block, that is a sum for each; added up here, it is one.
    qreal top = blockBoundingGeometry(block).translated(contentOffset()).top();
    for (bool firstBlock = true; block.isValid() && top <= bottom;
         top += blockBoundingRect(block).height(), block = block.next(), firstBlock = false) {
        const bool piece = ContinuesLine(block);
        if (!firstBlock && !piece) ++line;
        if (!block.isVisible() || piece) continue;
        const QTextLayout* layout = block.layout();
        const qreal ascent = layout != nullptr && layout->lineCount() > 0
                                 ? layout->lineAt(0).y() + layout->lineAt(0).ascent()
                                 : fontMetrics().ascent();
        rows.push_back({line + 1, int(top), int(top + ascent)});
    }
    return rows;
}

void MemoEdit::PaintGutter(QPaintEvent* event) {
    QPainter painter(gutter_);
    const QPalette colours = palette();
    painter.fillRect(event->rect(), colours.color(QPalette::Window));
    QColor number = colours.color(QPalette::Text);
    number.setAlpha(140);
    painter.setPen(number);
    painter.setFont(font());
    const QFontMetrics metrics = fontMetrics();
    const int right = gutter_->width() - kGutterPadding;
    // The viewport starts below the frame; the gutter starts with it.
    const int shift = viewport()->geometry().top() - gutter_->geometry().top();
    gutterRows_ = VisibleLineNumbers();
    for (const GutterRow& row : gutterRows_) {
        // On the baseline of the line's text, which a Thai line's marks may set lower.
        const int baseline = row.baseline + shift;
        if (baseline - metrics.ascent() > event->rect().bottom() ||
            baseline + metrics.descent() < event->rect().top())
            continue;
        const QString number = QString::number(row.line);
        painter.drawText(QPoint(right - metrics.horizontalAdvance(number), baseline), number);
    }
}

void MemoEdit::SetShowWhitespace(bool on) {
    showWhitespace_ = on;
    QTextOption option = document()->defaultTextOption();
    QTextOption::Flags flags = option.flags();
    flags.setFlag(QTextOption::ShowTabsAndSpaces, on);
    if (flags == option.flags()) {
        viewport()->update();
        return;
    }
    option.setFlags(flags);
    document()->setDefaultTextOption(option);
    viewport()->update();
}

void MemoEdit::wheelEvent(QWheelEvent* event) {
    if ((event->modifiers() & Qt::ControlModifier) && OnZoomWheel) {
        const int steps = event->angleDelta().y() / 120;
        if (steps != 0) OnZoomWheel(steps);
        event->accept();
        return;
    }
    QPlainTextEdit::wheelEvent(event);
}

void MemoEdit::keyPressEvent(QKeyEvent* event) {
    QTextCursor cursor = textCursor();
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const bool plain = modifiers == Qt::NoModifier;
    const bool shifted = modifiers == Qt::ShiftModifier;
    if (isReadOnly() || (!plain && !shifted)) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // A new block takes the format of the one it is split from: a break made inside a
            // continuation piece must be made plain.
            if (plain && ContinuesLine(BlockAfterRemoval(cursor))) {
                InsertLineBreak(cursor);
                setTextCursor(cursor);
                ensureCursorVisible();
                event->accept();
                return;
            }
            break;
        case Qt::Key_Backspace:
        case Qt::Key_Left:
        case Qt::Key_Delete:
        case Qt::Key_Right: {
            // Where a piece ends, the unit before the caret is the one before the separator and
            // the unit after it the one after the separator: the caret steps over the separator
            // first, and the key acts from there.  Without Shift, Left and Right with a
            // selection only collapse it, and Backspace and Delete delete it.
            const bool arrow = event->key() == Qt::Key_Left || event->key() == Qt::Key_Right;
            if (!(arrow || plain) || (cursor.hasSelection() && !(arrow && shifted))) break;
            const bool back = event->key() == Qt::Key_Left || event->key() == Qt::Key_Backspace;
            const auto mode = shifted ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor;
            const auto atSeparator = [&] {
                return back ? cursor.atBlockStart() && ContinuesLine(cursor.block())
                            : cursor.atBlockEnd() && ContinuesLine(cursor.block().next());
            };
            if (!atSeparator()) break;
            while (atSeparator()) cursor.setPosition(cursor.position() + (back ? -1 : 1), mode);
            setTextCursor(cursor);
            break;
        }
        default:
            break;
    }
    QPlainTextEdit::keyPressEvent(event);
}

QMimeData* MemoEdit::createMimeDataFromSelection() const {
    const QTextCursor cursor = textCursor();
    const int from = cursor.selectionStart();
    const int to = cursor.selectionEnd();
    LinePieceIndex& pieces = LinePieceIndex::Of(document());
    const int soft = pieces.Count() > 0 ? pieces.NextSoftSeparator(from) : -1;
    if (soft < 0 || soft >= to) return QPlainTextEdit::createMimeDataFromSelection();
    // The selection passes the end of a piece: the separators there are no text.
    const QString raw = cursor.selectedText();
    QString text;
    text.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw[i] != QChar::ParagraphSeparator) {
            text.append(raw[i]);
        } else if (!pieces.IsSoftSeparator(from + int(i))) {
            text.append(QLatin1Char('\n'));
        }
    }
    auto* data = new QMimeData;
    data->setText(text);
    return data;
}

bool MemoEdit::Allows(TextAddition how, const QString& text, std::int64_t replacedUnits) const {
    return !MayInsert ||
           MayInsert(how,
                     std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                         std::size_t(text.size())),
                     replacedUnits);
}

std::int64_t MemoEdit::SelectedUnits() const {
    const QTextCursor cursor = textCursor();
    return cursor.selectionEnd() - cursor.selectionStart();
}

void MemoEdit::dropEvent(QDropEvent* event) {
    const QMimeData* data = event->mimeData();
    // Text moved within the editor takes no more room than it had.
    const bool moved = (event->source() == this || event->source() == viewport()) &&
                       event->dropAction() == Qt::MoveAction;
    if (!isReadOnly() && data != nullptr && data->hasText() && !moved) {
        // The text goes in where it is dropped, taking the place of nothing.
        if (!Allows(TextAddition::Drop, data->text(), 0)) {
            event->ignore();
            return;
        }
    }
    dropJudged_ = true;
    const auto judged = qScopeGuard([this] { dropJudged_ = false; });
    QPlainTextEdit::dropEvent(event);
}

void MemoEdit::inputMethodEvent(QInputMethodEvent* event) {
    if (!isReadOnly() && !event->commitString().isEmpty() &&
        !Allows(TextAddition::Typing, event->commitString(), SelectedUnits())) {
        // The composition ends without its text.
        QInputMethodEvent cleared;
        QPlainTextEdit::inputMethodEvent(&cleared);
        event->accept();
        return;
    }
    QPlainTextEdit::inputMethodEvent(event);
}

void MemoEdit::insertFromMimeData(const QMimeData* source) {
    InsertFromMimeDataChecked(source);
    if (OnTextInserted) OnTextInserted();
}

void MemoEdit::InsertFromMimeDataChecked(const QMimeData* source) {
    if (isReadOnly() || !source->hasText()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    const QString text = source->text();
    if (!dropJudged_ && !Allows(TextAddition::Paste, text, SelectedUnits())) return;
    QTextCursor cursor = textCursor();
    const bool breaks = text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')) ||
                        text.contains(QChar::ParagraphSeparator);
    if (!(breaks && ContinuesLine(BlockAfterRemoval(cursor))) &&
        text.size() + BlockAfterRemoval(cursor).length() <= kLongLineUnits) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    // Breaks pasted into a piece, or a line that grows long: written as the text control writes.
    const QString written = PlainTextEditControl::DocumentText(
        std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), std::size_t(text.size())));
    cursor.beginEditBlock();
    RemoveSelectedText(cursor);
    InsertDocumentText(cursor, written);
    cursor.endEditBlock();
    setTextCursor(cursor);
    ensureCursorVisible();
}

void MemoEdit::SetMarks(MarkLayer layer, QList<QTextEdit::ExtraSelection> marks) {
    layers_.at(std::size_t(layer)) = std::move(marks);
    QList<QTextEdit::ExtraSelection> all;
    // The first layers draw over the later ones: the composition shows over a spelling mark.
    // Marks made in a document the editor no longer shows (one replaced by a load, or deleted,
    // whose cursors then point nowhere) are dropped.
    for (auto it = layers_.rbegin(); it != layers_.rend(); ++it) {
        it->removeIf([this](const QTextEdit::ExtraSelection& mark) {
            return mark.cursor.document() != document();
        });
        all += *it;
    }
    setExtraSelections(all);
}

void MemoEdit::SwitchDocument(QTextDocument* document) {
    for (auto& layer : layers_) layer.clear();
    // While the document before is still there: the widget looks at the marks it drops.
    setExtraSelections({});
    setDocument(document);
}

QList<QTextBlock> MemoEdit::VisibleBlocks() const {
    QList<QTextBlock> blocks;
    const qreal bottom = viewport()->height();
    const QPointF offset = contentOffset();
    for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
        if (!block.isVisible()) continue;
        // The layout lays a block out when asked for its geometry.
        if (blockBoundingGeometry(block).translated(offset).top() > bottom) break;
        blocks << block;
    }
    return blocks;
}

void MemoEdit::paintEvent(QPaintEvent* event) {
    QPlainTextEdit::paintEvent(event);
    if (LinePieceIndex::Of(document()).Count() > 0) PaintPieceEnds();
    if (showWhitespace_) PaintLineEnds();
}

// A pilcrow after the last character of every line that a line break ends (the end of a piece
// has its own mark).
void MemoEdit::PaintLineEnds() {
    QPainter painter(viewport());
    QColor color = palette().color(QPalette::Text);
    color.setAlpha(110);
    painter.setPen(color);
    painter.setFont(font());
    const QPointF offset = contentOffset();
    const int bottom = viewport()->height();
    QTextBlock block = firstVisibleBlock();
    if (!block.isValid()) return;
    // Each block's place added up from the first one's, as for the gutter.
    qreal top = blockBoundingGeometry(block).translated(offset).top();
    for (; block.isValid() && top <= bottom; top += blockBoundingRect(block).height(),
                                               block = block.next()) {
        const QRectF area(offset.x(), top, 0, 0);
        const QTextBlock next = block.next();
        if (!block.isVisible() || !next.isValid() || ContinuesLine(next)) continue;
        const QTextLayout* layout = block.layout();
        if (layout == nullptr || layout->lineCount() == 0) continue;
        const QTextLine line = layout->lineAt(layout->lineCount() - 1);
        const QPointF at(area.left() + line.x() + line.naturalTextWidth() + 1,
                         area.top() + line.y() + line.ascent());
        painter.drawText(at, QString(QChar(0x00B6)));
    }
}

// A small hooked arrow after the last character of every piece that the line goes on from.
void MemoEdit::PaintPieceEnds() {
    QPainter painter(viewport());
    QColor color = palette().color(QPalette::Text);
    color.setAlpha(110);
    painter.setPen(QPen(color, 1));
    const QPointF offset = contentOffset();
    const int bottom = viewport()->height();
    const qreal unit = std::max(4, fontMetrics().averageCharWidth());
    for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
        const QRectF area = blockBoundingGeometry(block).translated(offset);
        if (area.top() > bottom) break;
        if (!block.isVisible() || !ContinuesLine(block.next())) continue;
        const QTextLayout* layout = block.layout();
        if (layout == nullptr || layout->lineCount() == 0) continue;
        const QTextLine line = layout->lineAt(layout->lineCount() - 1);
        const qreal x = area.left() + line.x() + line.naturalTextWidth() + 2;
        const qreal y = area.top() + line.y() + line.height() / 2;
        const qreal h = line.height() / 4;
        painter.drawLine(QPointF(x, y), QPointF(x + unit, y));
        painter.drawLine(QPointF(x + unit, y), QPointF(x + unit, y + h));
        painter.drawLine(QPointF(x + unit, y + h), QPointF(x + unit - h / 2, y + h / 2));
        painter.drawLine(QPointF(x + unit, y + h), QPointF(x + unit + h / 2, y + h / 2));
    }
}

}  // namespace quenra
