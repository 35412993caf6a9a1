// The main window's view of the text: go to line, zoom, the gutter of line numbers, whitespace
// marks, and what the status bar tells beyond the designed panels (the line ends, notes that
// leave the panels in sight, the character at the caret).
#include <QAction>
#include <QActionGroup>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStatusBar>
#include <QTextBlock>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "adapters/LinePieces.h"
#include "adapters/PlainTextEditControl.h"
#include "desktop/Dialogs.h"
#include "desktop/StandardShortcuts.h"
#include "documents/CurrentFile.h"
#include "documents/DocumentFiles.h"
#include "editing/LineRequest.h"
#include "encoding/Codecs.h"
#include "text/CharacterInfo.h"
#include "widgets/MemoEdit.h"
#include "windows/FormGeometry.h"
#include "windows/Forms.h"
#include "windows/Taccent2form.h"
#include "windows/Taccentform.h"
#include "windows/Tthaikeybform.h"
#include "windows/Tthaikeyform.h"
#include "windows/TForm1.h"
#include "windows/Tsearchform.h"

namespace quenra {

namespace {

// The sizes zoom steps through, in percent of the font's own.
constexpr int kZoomLevels[] = {50, 67, 80, 90, 100, 110, 125, 150, 175, 200, 250, 300, 400};

constexpr const char* kZoomKey = "Zoom";
constexpr const char* kLineNumbersKey = "LineNumbers";
constexpr const char* kShowWhitespaceKey = "ShowWhitespace";

// A line longer than this before the caret is not counted in characters: the count would cost
// more than a glance at the status bar is worth.
constexpr qsizetype kColumnCountLimit = 1 << 20;
// How much of the text after the caret is read to find the character there.
constexpr qsizetype kCharacterLookAhead = 64;

std::u16string_view View(const QString& text) {
    return {reinterpret_cast<const char16_t*>(text.utf16()), std::size_t(text.size())};
}

// The status-bar name of line ends.  A text whose lines end in several ways would be named
// "mixed" here once the document keeps each line's own end.
QString LineEndsText(LineEnds ends) {
    switch (ends) {
        case LineEnds::CrLf:
            return QStringLiteral("CR LF");
        case LineEnds::Lf:
            return QStringLiteral("LF");
        case LineEnds::Cr:
            return QStringLiteral("CR");
    }
    return {};
}

// The text of line `line` (its pieces joined), at most `limit` units of it.
QString LineText(QTextDocument* document, int line, qsizetype limit) {
    const LinePieceIndex& pieces = LinePieceIndex::Of(document);
    QTextBlock block = document->findBlockByNumber(pieces.FirstBlockOfLine(line));
    QString text = block.text();
    for (block = block.next(); ContinuesLine(block) && text.size() < limit; block = block.next())
        text += block.text();
    return text.left(limit);
}

}  // namespace

void TForm1::BuildViewCommands() {
    const auto bind = [](QAction* action, ShortcutCommand command) {
        action->setShortcuts(ShortcutsFor(command));
        action->setShortcutContext(Qt::WindowShortcut);
    };
    bind(gotoline1, ShortcutCommand::GoToLine);
    bind(zoomin1, ShortcutCommand::ZoomIn);
    bind(zoomout1, ShortcutCommand::ZoomOut);
    bind(zoomreset1, ShortcutCommand::ZoomReset);
    bind(characterinfo1, ShortcutCommand::CharacterInfo);
    linenumbers1->setCheckable(true);
    showwhitespace1->setCheckable(true);

    auto* memo = static_cast<MemoEdit*>(Memo1);
    memo->OnZoomWheel = [this](int steps) { ZoomBy(steps); };
    // Text from the clipboard or a drop moved the caret: the panel follows it.
    memo->OnTextInserted = [this] { Memo1KeyUp(); };

    statusNote_ = new QLabel(StatusBar1);
    statusNote_->setObjectName(QStringLiteral("StatusNote"));
    statusNote_->hide();
    StatusBar1->addPermanentWidget(statusNote_);
    statusNoteTimer_ = new QTimer(this);
    statusNoteTimer_->setSingleShot(true);
    connect(statusNoteTimer_, &QTimer::timeout, this, [this] {
        statusNote_->clear();
        statusNote_->hide();
    });

    // Clicking the encoding or the line ends: the file read again in another encoding, or
    // other line ends for the next save.
    FileFormatMenu = new QMenu(this);
    FileFormatMenu->setObjectName(QStringLiteral("FileFormatMenu"));
    ReopenMenu->setTitle(reopenwithencoding1->text());
    FileFormatMenu->addMenu(ReopenMenu);
    FileFormatMenu->addSection(QStringLiteral("line ends for the next save"));
    auto* group = new QActionGroup(FileFormatMenu);
    for (int i = 0; i < kLineEndsCount; ++i) {
        const auto ends = static_cast<LineEnds>(i);
        auto* action = FileFormatMenu->addAction(LineEndsText(ends));
        action->setObjectName(QStringLiteral("saveLineEnds%1").arg(i));
        action->setCheckable(true);
        action->setActionGroup(group);
        connect(action, &QAction::triggered, this, [this, ends] {
            documents_->SetLineEndsForNextSave(ends);
            ShowLineEnds();
        });
    }
    connect(FileFormatMenu, &QMenu::aboutToShow, this, [this] {
        const int current = int(TheCurrentFile().format.lineEnds);
        for (QAction* action : FileFormatMenu->actions())
            if (action->objectName() == QStringLiteral("saveLineEnds%1").arg(current))
                action->setChecked(true);
    });
    panels_[3]->installEventFilter(this);
    lineEndsPanel_->installEventFilter(this);
    panels_[1]->installEventFilter(this);
    panels_[3]->setCursor(Qt::PointingHandCursor);
    lineEndsPanel_->setCursor(Qt::PointingHandCursor);
    ShowLineEnds();

    // The character window: the caret's place and character, kept up to date while it shows.
    auto* window = new QWidget(this, Qt::Tool);
    window->setObjectName(QStringLiteral("characterinfo"));
    // The keyboard stays in the text, whose caret the window follows.
    window->setAttribute(Qt::WA_ShowWithoutActivating);
    window->setWindowTitle(QStringLiteral("character at the caret"));
    auto* layout = new QVBoxLayout(window);
    auto* label = new QLabel(window);
    label->setObjectName(QStringLiteral("CharacterInfoText"));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setTextFormat(Qt::PlainText);
    layout->addWidget(label);
    characterInfo_ = window;
    connect(Memo1, &QPlainTextEdit::cursorPositionChanged, this, &TForm1::RefreshCharacterInfo);
    connect(Memo1, &QPlainTextEdit::textChanged, this, &TForm1::RefreshCharacterInfo);
}

// --- go to line ---

void TForm1::gotoline1Click() {
    const CaretLineCol at = memo_->CaretPosition();
    const std::optional<QString> request = Dialogs().GetText(
        QStringLiteral("go to line"),
        QStringLiteral("line (1 - %1), or line:column").arg(memo_->LineCount()),
        QString::number(at.line + 1));
    if (request) GoToLine(*request);
}

bool TForm1::GoToLine(const QString& request) {
    const std::optional<LineRequest> asked = ParseLineRequest(request.toStdString());
    if (!asked) {
        ShowStatusNote(QStringLiteral("go to line: \"%1\" is no line number").arg(request));
        return false;
    }
    QTextDocument* document = Memo1->document();
    const LineTarget target =
        ClampLineRequest(*asked, memo_->LineCount(), [document](std::int64_t line) {
            return std::int64_t(CharacterColumn(View(LineText(document, int(line), kColumnCountLimit))));
        });
    Position offset = 0;
    if (target.column > 0) {
        const QString text = LineText(document, int(target.line), kColumnCountLimit);
        offset = Position(OffsetOfCharacterColumn(View(text), std::size_t(target.column)));
    }
    memo_->SetSelStart(memo_->LineStart(int(target.line)) + offset);
    Memo1->ensureCursorVisible();
    Memo1KeyUp();
    if (target.clamped) {
        ShowStatusNote(QStringLiteral("go to line: went to line %1, column %2, the nearest there is")
                           .arg(target.line + 1)
                           .arg(target.column + 1));
    }
    return true;
}

// --- zoom ---

void TForm1::ZoomBy(int steps) {
    const auto* begin = std::begin(kZoomLevels);
    const auto* end = std::end(kZoomLevels);
    // The level at or next above the present size, then the steps from there.
    qsizetype at = std::lower_bound(begin, end, zoomPercent_) - begin;
    if (steps < 0 && (at == qsizetype(std::size(kZoomLevels)) || kZoomLevels[at] != zoomPercent_))
        ++steps;  // between two levels a step down goes to the lower one
    at = std::clamp<qsizetype>(at + steps, 0, qsizetype(std::size(kZoomLevels)) - 1);
    SetZoomPercent(kZoomLevels[at]);
}

void TForm1::SetZoomPercent(int percent) {
    percent = std::clamp(percent, kZoomLevels[0], kZoomLevels[std::size(kZoomLevels) - 1]);
    const bool changed = percent != zoomPercent_;
    zoomPercent_ = percent;
    ApplyZoom();
    ShowStatusNote(QStringLiteral("zoom: %1% (%2 px)")
                       .arg(zoomPercent_)
                       .arg(QFontInfo(Memo1->font()).pixelSize()));
    if (changed) SavePreferences();
}

void TForm1::ApplyZoom() {
    QFont font = baseFont_;
    const double scale = zoomPercent_ / 100.0;
    if (baseFont_.pixelSize() > 0) {
        font.setPixelSize(std::max(1, int(std::lround(baseFont_.pixelSize() * scale))));
    } else if (baseFont_.pointSizeF() > 0) {
        font.setPointSizeF(baseFont_.pointSizeF() * scale);
    }
    Memo1->setFont(font);
    if (searchform) searchform->FollowZoom(Memo1->font(), zoomPercent_);
}

// --- gutter and whitespace ---

void TForm1::linenumbers1Click() {
    SetLineNumbers(linenumbers1->isChecked());
    SavePreferences();
}

void TForm1::showwhitespace1Click() {
    SetShowWhitespace(showwhitespace1->isChecked());
    SavePreferences();
}

void TForm1::SetLineNumbers(bool on) {
    static_cast<MemoEdit*>(Memo1)->SetLineNumbers(on);
    linenumbers1->setChecked(on);
}

void TForm1::SetShowWhitespace(bool on) {
    static_cast<MemoEdit*>(Memo1)->SetShowWhitespace(on);
    showwhitespace1->setChecked(on);
}

void TForm1::LoadViewPreferences() {
    const auto flag = [this](const char* key) {
        const std::optional<std::string> stored = prefs_.Get(key);
        return stored && *stored == "1";
    };
    SetLineNumbers(flag(kLineNumbersKey));
    SetShowWhitespace(flag(kShowWhitespaceKey));
    zoomPercent_ = 100;
    if (const std::optional<std::string> stored = prefs_.Get(kZoomKey)) {
        bool ok = false;
        const int percent = QString::fromStdString(*stored).toInt(&ok);
        if (ok) zoomPercent_ = std::clamp(percent, kZoomLevels[0], kZoomLevels[std::size(kZoomLevels) - 1]);
    }
    ApplyZoom();
}

void TForm1::StoreViewPreferences() {
    prefs_.Set(kLineNumbersKey, linenumbers1->isChecked() ? "1" : "0");
    prefs_.Set(kShowWhitespaceKey, showwhitespace1->isChecked() ? "1" : "0");
    prefs_.Set(kZoomKey, std::to_string(zoomPercent_));
}

// --- the status bar ---

void TForm1::ShowStatusNote(const QString& text, int ms) {
    statusNote_->setText(text);
    statusNote_->show();
    statusNoteTimer_->start(ms);
}

QString TForm1::StatusNoteText() const {
    return statusNote_->isVisible() || statusNoteTimer_->isActive() ? statusNote_->text()
                                                                    : QString();
}

void TForm1::ShowLineEnds() {
    if (lineEndsPanel_ == nullptr) return;
    lineEndsPanel_->setText(LineEndsText(TheCurrentFile().format.lineEnds));
    lineEndsPanel_->setToolTip(QStringLiteral("line ends of the next save (click to change)"));
}

void TForm1::ShowFileFormatMenu(const QPoint& globalPos) {
    FileFormatMenu->popup(globalPos);
}

QString TForm1::CaretCharacterText() const {
    const CaretLineCol at = memo_->CaretPosition();
    QStringList lines;
    lines << LineColText(at.line, at.column);

    // The line before the caret (its pieces included) and a little of what follows it.
    const QTextCursor cursor = Memo1->textCursor();
    QTextBlock block = cursor.block();
    QString before = block.text().left(cursor.positionInBlock());
    for (QTextBlock piece = block; ContinuesLine(piece) && before.size() <= kColumnCountLimit;) {
        piece = piece.previous();
        before.prepend(piece.text());
    }
    QString after = block.text().mid(cursor.positionInBlock(), kCharacterLookAhead);
    for (QTextBlock next = block.next(); after.size() < kCharacterLookAhead && ContinuesLine(next);
         next = next.next())
        after += next.text().left(kCharacterLookAhead);
    if (before.size() <= kColumnCountLimit) {
        lines << QStringLiteral("column in characters: %1").arg(CharacterColumn(View(before)) + 1);
    }

    const std::u16string_view ahead = View(after);
    const std::size_t clusterUnits = OffsetOfCharacterColumn(ahead, 1);
    if (clusterUnits == 0) {
        lines << (block.next().isValid() ? QStringLiteral("end of the line")
                                         : QStringLiteral("end of the text"));
        return lines.join(QLatin1Char('\n'));
    }
    const SaveEncoding encoding = TheCurrentFile().format.encoding;
    const QString encodingName = QString::fromLatin1(CodecOf(encoding).displayName);
    for (std::size_t i = 0; i < clusterUnits;) {
        const CaretCharacter character = *CharacterAt(ahead, i);
        QString line = QString::fromStdString(CodePointText(character.codePoint));
        const std::string name = UnicodeName(character.codePoint);
        if (!name.empty()) line += QStringLiteral("  ") + QString::fromStdString(name);
        const std::optional<std::string> bytes = CharacterBytes(character.codePoint, encoding);
        line += QStringLiteral("  ") + encodingName + QStringLiteral(": ") +
                (bytes ? QString::fromStdString(HexBytes(*bytes)) : QStringLiteral("none"));
        lines << line;
        i += character.units;
    }
    return lines.join(QLatin1Char('\n'));
}

void TForm1::characterinfo1Click() {
    if (characterInfo_->isVisible()) {
        characterInfo_->hide();
        return;
    }
    characterInfo_->show();
    RefreshCharacterInfo();
    characterInfo_->adjustSize();
    // Beside the main window, clear of its text and of the helper windows that are up, where
    // the screen has the room.
    if (const QScreen* screen = this->screen()) {
        QList<QRect> others;
        for (const QWidget* other : {static_cast<const QWidget*>(thaikeybform),
                                     static_cast<const QWidget*>(thaikeyform),
                                     static_cast<const QWidget*>(accentform),
                                     static_cast<const QWidget*>(accent2form)}) {
            if (other != nullptr && other->isVisible()) others.append(other->frameGeometry());
        }
        characterInfo_->move(PlaceBeside(frameGeometry(), characterInfo_->frameGeometry().size(),
                                         screen->availableGeometry(), others));
    }
}

void TForm1::RefreshCharacterInfo() {
    if (characterInfo_ == nullptr || !characterInfo_->isVisible()) return;
    characterInfo_->findChild<QLabel*>(QStringLiteral("CharacterInfoText"))
        ->setText(CaretCharacterText());
    // A longer name than before widens the window; a shorter one leaves it as it is.
    characterInfo_->resize(characterInfo_->size().expandedTo(characterInfo_->sizeHint()));
}

}  // namespace quenra
