// Find/replace window: its controls as designed, the switch between finding and replacing, the
// keys of its two boxes and the requests it hands to the main window's search engine.
#include "windows/Tsearchform.h"

#include <algorithm>
#include <cmath>
#include <QKeyEvent>
#include <QPointer>
#include <QResizeEvent>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "desktop/AccessKeys.h"
#include "windows/AppState.h"
#include "desktop/Clipboard.h"
#include "windows/Forms.h"
#include "windows/KeyInput.h"
#include "windows/ModeTexts.h"
#include "windows/TForm1.h"
#include "widgets/WordKeys.h"
#include "adapters/LineEditControl.h"
#include "windows/FormGeometry.h"
#include "ime/InputMode.h"
#include "search/SearchRequest.h"

namespace quenra {
namespace {

constexpr int kDesignedWidth = 350;
constexpr QRect kLabel2Rect(18, 10, 33, 12);
// Beside the action button, so that the answer shows where the eye is after pressing it.
constexpr QRect kNotFoundRect(156, 170, 60, 12);
constexpr QRect kEdit1Rect(64, 32, 277, 27);
constexpr QRect kEdit2Rect(64, 98, 277, 27);
// The options stand in the gaps under the two boxes, "find previous" beside the action button,
// and the report of a run under that.
constexpr QRect kMatchCaseRect(64, 62, 130, 20);
constexpr QRect kWholeWordRect(200, 62, 141, 20);
constexpr QRect kRegexRect(64, 129, 130, 20);
constexpr QRect kLookAlikeRect(200, 129, 141, 20);
constexpr QRect kPreviousRect(230, 164, 111, 25);
constexpr QRect kWrapRect(64, 192, 90, 20);
constexpr QRect kMessageRect(156, 194, 186, 14);
constexpr QRect kButton1Rect(70, 164, 75, 25);
constexpr QRect kLabel1Rect(28, 194, 204, 12);
constexpr QRect kLabel4Rect(10, 106, 37, 12);
constexpr int kDesignedHeight = 244;
// The two boxes are anchored right: they keep this distance to the right edge.
constexpr int kEditRightMargin = kDesignedWidth - (64 + 277);

QFont DesignedEditFont() {
    QFont font(QStringLiteral("MS UI Gothic"));
    font.setPixelSize(19);
    return font;
}

// The key character of a box's key event.  A line feed is typed as Ctrl+Enter (or Ctrl+J); every
// other key is read as the main surface reads it.
std::optional<char> FindBoxKeyChar(const QKeyEvent& event) {
    const Qt::KeyboardModifiers mods = event.modifiers() & ~Qt::ShiftModifier & ~Qt::KeypadModifier;
    const int key = event.key();
    if (mods == Qt::ControlModifier &&
        (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_J)) {
        return kKeyLineFeed;
    }
    return KeyCharFromEvent(event);
}

// The boxes type by the main window's mode, layout and sequence check; without a main window,
// by those it starts with.
const KeyRouter& MainRouter() {
    static const KeyRouter startUp;
    return Form1 ? std::as_const(*Form1).Router() : startUp;
}

InputModeKind MainInputMode() {
    return MainRouter().InputMode();
}

}  // namespace

// Search options in preferences.ini, with their defaults.
struct OptionKey {
    const char* key;
    bool byDefault;
};
constexpr OptionKey kMatchCaseKey{"search.matchCase", false};
constexpr OptionKey kWholeWordKey{"search.wholeWord", false};
constexpr OptionKey kRegexKey{"search.regex", false};
constexpr OptionKey kLookAlikeKey{"search.lookAlike", true};
constexpr OptionKey kWrapKey{"search.wrap", true};
constexpr std::string_view kHistoryKey = "search.history.";

bool ReadOption(const Preferences& prefs, const OptionKey& option) {
    const std::optional<std::string> stored = prefs.Get(option.key);
    if (stored == "1") return true;
    if (stored == "0") return false;
    return option.byDefault;
}

// A history entry as one line: "\" and a line feed written as "\\" and "\n".
std::string EscapeLine(const QString& text) {
    std::string out;
    for (const char c : text.toStdString()) {
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c != '\r') {
            out += c;
        }
    }
    return out;
}

QString UnescapeLine(const std::string& line) {
    std::string out;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '\\' && i + 1 < line.size()) {
            out += line[i + 1] == 'n' ? '\n' : line[i + 1];
            ++i;
        } else {
            out += line[i];
        }
    }
    return QString::fromStdString(out);
}

QCheckBox* OptionBox(const QString& caption, const char* name, const QRect& place, QWidget* parent) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(QRect(place.topLeft(), place.size().expandedTo(box->sizeHint())));
    // A click sets the option and leaves the keyboard in the box, and Tab goes round the
    // designed controls alone.
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

Tsearchform::Tsearchform(QWidget* parent) : QWidget(parent, Qt::Tool) {
    setObjectName(QStringLiteral("searchform"));
    setWindowTitle(QStringLiteral("find (search) or replace"));
    resize(kDesignedWidth, 244);

    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    // The same access keys as the main window's mode items (Alt+T, Alt+H, Alt+N): in either box
    // they switch the mode and type nothing.
    const QStringList modeCaptions = AssignAccessKeys(
        {QStringLiteral("ThaiRomaIME"), QStringLiteral("ThaiDirectIME"), QStringLiteral("nonIME")});
    KoreaRomaIME1 = MainMenu1->addAction(modeCaptions.at(0));
    KoreaRomaIME1->setObjectName(QStringLiteral("KoreaRomaIME1"));
    KoreaDirectIME1 = MainMenu1->addAction(modeCaptions.at(1));
    KoreaDirectIME1->setObjectName(QStringLiteral("KoreaDirectIME1"));
    nonIME1 = MainMenu1->addAction(modeCaptions.at(2));
    nonIME1->setObjectName(QStringLiteral("nonIME1"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(MainMenu1);
    clientArea_ = new QWidget(this);
    layout->addWidget(clientArea_);

    Label2 = new QLabel(clientArea_);
    Label2->setObjectName(QStringLiteral("Label2"));
    FitLabel(Label2, kLabel2Rect);

    ComboBox1 = new QComboBox(clientArea_);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->addItems({QStringLiteral("Search"), QStringLiteral("Replace"),
                         QStringLiteral("Replace All"), QStringLiteral("Replace Selected area")});
    ComboBox1->setCurrentIndex(0);
    ComboBox1->setGeometry(172, 6, 171, 20);

    Label3 = new QLabel(QStringLiteral("search"), clientArea_);
    Label3->setObjectName(QStringLiteral("Label3"));
    FitLabel(Label3, QRect(10, 40, 34, 12));

    Edit1 = new QLineEdit(clientArea_);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(kEdit1Rect);
    Edit1->setFont(DesignedEditFont());

    Label4 = new QLabel(QStringLiteral("replace"), clientArea_);
    Label4->setObjectName(QStringLiteral("Label4"));
    FitLabel(Label4, QRect(10, 106, 37, 12));

    Edit2 = new QLineEdit(clientArea_);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setGeometry(kEdit2Rect);
    Edit2->setFont(DesignedEditFont());
    // Word moves and double-click find Thai and Japanese words in the boxes as in the text.
    new WordKeys(Edit1);
    new WordKeys(Edit2);

    Button1 = new QPushButton(QStringLiteral("Find"), clientArea_);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(70, 164, 75, 25);

    Label1 = new QLabel(QStringLiteral("Sorry. auto change to noWrapLine mode."), clientArea_);
    Label1->setObjectName(QStringLiteral("Label1"));
    FitLabel(Label1, QRect(28, 194, 204, 12));
    // A run gives word wrap back as it found it, so there is no change to own up to.
    Label1->hide();

    NotFoundLabel = new QLabel(QStringLiteral("not found"), clientArea_);
    NotFoundLabel->setObjectName(QStringLiteral("NotFoundLabel"));
    FitLabel(NotFoundLabel, kNotFoundRect);
    NotFoundLabel->hide();

    MatchCaseBox = OptionBox(QStringLiteral("match case"), "MatchCaseBox", kMatchCaseRect, clientArea_);
    WholeWordBox = OptionBox(QStringLiteral("whole word"), "WholeWordBox", kWholeWordRect, clientArea_);
    RegexBox = OptionBox(QStringLiteral("regular expression"), "RegexBox", kRegexRect, clientArea_);
    LookAlikeBox =
        OptionBox(QStringLiteral("look-alike forms"), "LookAlikeBox", kLookAlikeRect, clientArea_);
    LookAlikeBox->setToolTip(QStringLiteral(
        "\u0E33 = \u0E4D\u0E32, \u0E41 = \u0E40\u0E40, marks in either order; \u301C = \uFF5E; "
        "full-width = half-width"));
    LookAlikeBox->setChecked(kLookAlikeKey.byDefault);
    WrapBox = OptionBox(QStringLiteral("wrap around"), "WrapBox", kWrapRect, clientArea_);
    WrapBox->setChecked(kWrapKey.byDefault);
    PreviousButton = new QPushButton(QStringLiteral("find previous"), clientArea_);
    PreviousButton->setObjectName(QStringLiteral("PreviousButton"));
    PreviousButton->setGeometry(kPreviousRect);
    PreviousButton->setFocusPolicy(Qt::NoFocus);
    MessageLabel = new QLabel(clientArea_);
    MessageLabel->setObjectName(QStringLiteral("MessageLabel"));
    MessageLabel->setGeometry(kMessageRect);
    MessageLabel->setWordWrap(true);
    MessageLabel->hide();
    PlaceOptions(0);

    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    Cut1 = PopupMenu2->addAction(QStringLiteral("Cut"));
    Cut1->setObjectName(QStringLiteral("Cut1"));
    Copy1 = PopupMenu2->addAction(QStringLiteral("Copy"));
    Copy1->setObjectName(QStringLiteral("Copy1"));
    Past1 = PopupMenu2->addAction(QStringLiteral("Paste"));
    Past1->setObjectName(QStringLiteral("Past1"));
    Clear1 = PopupMenu2->addAction(QStringLiteral("Clear"));
    Clear1->setObjectName(QStringLiteral("Clear1"));
    SelectAll1 = PopupMenu2->addAction(QStringLiteral("Select All"));
    SelectAll1->setObjectName(QStringLiteral("SelectAll1"));
    N36 = PopupMenu2->addSeparator();
    N36->setObjectName(QStringLiteral("N36"));
    MenuItem1 = PopupMenu2->addAction(QStringLiteral("Thai Roma IME"));
    MenuItem1->setObjectName(QStringLiteral("MenuItem1"));
    MenuItem2 = PopupMenu2->addAction(QStringLiteral("Thai Direct IME"));
    MenuItem2->setObjectName(QStringLiteral("MenuItem2"));
    MenuItem3 = PopupMenu2->addAction(QStringLiteral("nonIME"));
    MenuItem3->setObjectName(QStringLiteral("MenuItem3"));

    TimerEdit = new QTimer(this);
    TimerEdit->setObjectName(QStringLiteral("TimerEdit"));
    TimerEdit->setSingleShot(true);
    TimerEdit->setInterval(500);

    setTabOrder(Edit1, Edit2);
    setTabOrder(Edit2, Button1);
    setTabOrder(Button1, ComboBox1);
    Edit1->setFocus();

    // The boxes start empty, and the replacement box waits for a replace mode.
    Edit1->clear();
    Edit2->clear();
    Edit2->setEnabled(false);

    connect(ComboBox1, &QComboBox::currentIndexChanged, this, &Tsearchform::ComboBox1Change);
    // "not found" was about the text searched for; another one has not been looked for yet.
    connect(Edit1, &QLineEdit::textChanged, NotFoundLabel, &QWidget::hide);
    connect(Edit1, &QLineEdit::textChanged, MessageLabel, &QWidget::hide);
    // Other options make another search, not yet looked for.
    for (QCheckBox* box : {MatchCaseBox, WholeWordBox, RegexBox, LookAlikeBox, WrapBox}) {
        connect(box, &QCheckBox::toggled, NotFoundLabel, &QWidget::hide);
        connect(box, &QCheckBox::toggled, MessageLabel, &QWidget::hide);
    }

    // Puts the menu bar and the client area in place now rather than at the first show, so that
    // the controls' places can be read before then.
    layout->activate();

    ConnectCommands();
}

void Tsearchform::FormCreate(const QFont& memoFont, int inputMode) {
    Edit1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Edit1, &QLineEdit::customContextMenuRequested, this, &Tsearchform::ShowEdit1ContextMenu,
            Qt::UniqueConnection);
    TimerEdit->stop();
    TimerEdit->setInterval(500);
    ShowModeName(inputMode);
    Edit1->setFont(memoFont);
    Edit2->setFont(memoFont);
    FitBoxesToFont();
}

void Tsearchform::FitBoxesToFont() {
    // Thai stacks a tone mark over an upper vowel and puts vowels below: the box must hold the
    // tallest such cluster, which the font's ascent and descent do not always cover.
    int height = kEdit1Rect.height();
    for (const QLineEdit* box : {Edit1, Edit2}) {
        const QFontMetrics metrics(box->font());
        const QRect tallest = metrics.boundingRect(
            QStringLiteral("\u0E1B\u0E34\u0E4B\u0E0E\u0E39\u0E0D\u0E38\u0E4C\u00C5g"));
        const int text = std::max(metrics.height(), tallest.height());
        height = std::max({height, box->minimumSizeHint().height(), text + 10});
    }
    const int d = height - kEdit1Rect.height();
    const int width = Edit1->width();
    Edit1->setGeometry(kEdit1Rect.left(), kEdit1Rect.top(), width, height);
    Label4->move(kLabel4Rect.topLeft() + QPoint(0, d));
    Edit2->setGeometry(kEdit2Rect.left(), kEdit2Rect.top() + d, width, height);
    Button1->move(kButton1Rect.topLeft() + QPoint(0, 2 * d));
    NotFoundLabel->move(kNotFoundRect.topLeft() + QPoint(0, 2 * d));
    Label1->move(kLabel1Rect.topLeft() + QPoint(0, 2 * d));
    PlaceOptions(d);
    resize(width + kEdit1Rect.left() + kEditRightMargin, kDesignedHeight + 2 * d);
}

void Tsearchform::PlaceOptions(int d) {
    // The second column of options starts where the widest of the first ends.
    const int left = std::max(MatchCaseBox->width(), RegexBox->width());
    const int right = std::max(kWholeWordRect.left(), kMatchCaseRect.left() + left + 6);
    MatchCaseBox->move(kMatchCaseRect.topLeft() + QPoint(0, d));
    WholeWordBox->move(right, kWholeWordRect.top() + d);
    RegexBox->move(kRegexRect.topLeft() + QPoint(0, 2 * d));
    LookAlikeBox->move(right, kLookAlikeRect.top() + 2 * d);
    PreviousButton->move(kPreviousRect.topLeft() + QPoint(0, 2 * d));
    WrapBox->move(kWrapRect.topLeft() + QPoint(0, 2 * d));
    // The report beside "wrap around", as far as the right edge.
    const int x = std::max(kMessageRect.left(), WrapBox->geometry().right() + 7);
    MessageLabel->setGeometry(x, kMessageRect.top() + 2 * d,
                              std::max(kMessageRect.right() - x + 1, 60), kMessageRect.height());
}

void Tsearchform::FollowZoom(const QFont& memoFont, int percent) {
    Edit1->setFont(memoFont);
    if (shownZoom_ > 0 && shownZoom_ != percent) {
        if (replaceUnzoomedPixels_ <= 0)
            replaceUnzoomedPixels_ = QFontInfo(Edit2->font()).pixelSize() * 100.0 / shownZoom_;
        QFont replaceFont = Edit2->font();
        replaceFont.setPixelSize(std::max(1, int(std::lround(replaceUnzoomedPixels_ * percent / 100))));
        Edit2->setFont(replaceFont);
    }
    // The first call tells the zoom the boxes were given their fonts at.
    shownZoom_ = percent;
    FitBoxesToFont();
}

void Tsearchform::ShowModeName(int inputMode) {
    Label2->setText(ModeName(inputMode));
    FitLabel(Label2, kLabel2Rect);
}

void Tsearchform::ShowOutcome(SearchOutcome outcome) {
    if (outcome == SearchOutcome::Found) {
        NotFoundLabel->hide();
    } else if (outcome == SearchOutcome::NotFound && isVisible()) {
        NotFoundLabel->show();
    }
}

void Tsearchform::ShowReport(SearchOutcome outcome, const SearchReport& report) {
    QString text;
    if (outcome == SearchOutcome::BadPattern) {
        text = QString::fromStdU16String(report.error);
    } else if (outcome == SearchOutcome::Found) {
        const int request = SearchRequest;
        if (request == ReplaceAll || request == ReplaceSelectedArea) {
            text = QStringLiteral("%1 replaced").arg(report.replaced);
        } else {
            if (report.index && report.total)
                text = QStringLiteral("%1 of %2").arg(*report.index).arg(*report.total);
            if (report.wrapped) {
                text = text.isEmpty() ? QStringLiteral("search wrapped to the top")
                                      : QStringLiteral("search wrapped to the top, ") + text;
            }
        }
    } else if (outcome == SearchOutcome::NotFound &&
               (SearchRequest == ReplaceAll || SearchRequest == ReplaceSelectedArea)) {
        text = QStringLiteral("0 replaced");
    }
    MessageLabel->setText(text);
    MessageLabel->setVisible(!text.isEmpty() && isVisible());
}

SearchOptions Tsearchform::Options() const {
    SearchOptions options;
    options.matchCase = MatchCaseBox->isChecked();
    options.wholeWord = WholeWordBox->isChecked();
    options.regex = RegexBox->isChecked();
    options.lookAlike = LookAlikeBox->isChecked();
    options.wrap = WrapBox->isChecked();
    return options;
}

void Tsearchform::LoadOptions(const Preferences& prefs) {
    MatchCaseBox->setChecked(ReadOption(prefs, kMatchCaseKey));
    WholeWordBox->setChecked(ReadOption(prefs, kWholeWordKey));
    RegexBox->setChecked(ReadOption(prefs, kRegexKey));
    LookAlikeBox->setChecked(ReadOption(prefs, kLookAlikeKey));
    WrapBox->setChecked(ReadOption(prefs, kWrapKey));
    history_.clear();
    for (int i = 1; i <= kHistoryLength; ++i) {
        const std::optional<std::string> entry =
            prefs.Get(std::string(kHistoryKey) + std::to_string(i));
        if (entry && !entry->empty()) history_.push_back(UnescapeLine(*entry));
    }
    historyAt_ = -1;
}

void Tsearchform::StoreOptions(Preferences& prefs) const {
    const auto put = [&](const OptionKey& option, const QCheckBox* box) {
        prefs.Set(option.key, box->isChecked() ? "1" : "0");
    };
    put(kMatchCaseKey, MatchCaseBox);
    put(kWholeWordKey, WholeWordBox);
    put(kRegexKey, RegexBox);
    put(kLookAlikeKey, LookAlikeBox);
    put(kWrapKey, WrapBox);
    for (int i = 1; i <= kHistoryLength; ++i) {
        const std::string key = std::string(kHistoryKey) + std::to_string(i);
        if (i <= int(history_.size())) {
            prefs.Set(key, EscapeLine(history_[std::size_t(i - 1)]));
        } else {
            prefs.Remove(key);
        }
    }
}

bool Tsearchform::RememberSearch() {
    const QString text = Edit1->text();
    historyAt_ = -1;
    if (text.isEmpty() || (!history_.empty() && history_.front() == text)) return false;
    std::erase(history_, text);
    history_.insert(history_.begin(), text);
    if (int(history_.size()) > kHistoryLength) history_.resize(std::size_t(kHistoryLength));
    return true;
}

void Tsearchform::WalkHistory(int step) {
    if (history_.empty()) return;
    const int at = std::clamp(historyAt_ + step, -1, int(history_.size()) - 1);
    if (at == historyAt_) return;
    historyAt_ = at;
    Edit1->setText(at < 0 ? QString() : history_[std::size_t(at)]);
    Edit1->selectAll();
    historyAt_ = at;  // the box's own change of text leaves the walk where it is
}

bool Tsearchform::NotFoundShown() const {
    return NotFoundLabel->isVisibleTo(this);
}

void Tsearchform::MoveOffMatch(const QRect& match) {
    const QRect frame = frameGeometry();
    if (!isVisible() || !frame.intersects(match)) return;
    constexpr int kGap = 8;
    const QRect area = screen() ? screen()->availableGeometry() : QRect();
    const int above = match.top() - kGap - frame.height();
    const int below = match.bottom() + 1 + kGap;
    if (area.isNull() || above >= area.top()) {
        move(frame.left(), above);
    } else if (below + frame.height() <= area.bottom() + 1) {
        move(frame.left(), below);
    }
}

void Tsearchform::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Shown afresh: the mode as it is now, and no answer left from an earlier search.
    ShowModeName(MainInputMode());
    NotFoundLabel->hide();
    MessageLabel->hide();
}

void Tsearchform::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // The marks of the matches go with the window.
    if (Form1) Form1->ShowMatchMarks();
}

void Tsearchform::FindPreviousKey() {
    if (Form1) Form1->FindPrevious1Click();
}

void Tsearchform::FindNextKey() {
    // Right after the window opened nothing has been asked yet; F3 here then means "find".
    if (SearchRequest == NoRequest && ComboBox1->currentIndex() == 0) SearchRequest = Search;
    if (Form1) Form1->NextFind1Click();
}

void Tsearchform::ComboBox1Change() {
    // Decided from the index, not read back from Edit2: isEnabled() is also false while the
    // whole window is disabled for a running replace.
    const bool replacing = ComboBox1->currentIndex() != 0;
    Edit2->setEnabled(replacing);
    Button1->setText(replacing ? QStringLiteral("Replace") : QStringLiteral("Find"));
}

bool Tsearchform::RepeatsOnFindNext() const {
    return ComboBox1->currentIndex() < 2;
}

void Tsearchform::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int editWidth = event->size().width() - kEdit1Rect.left() - kEditRightMargin;
    // Their height is the font's (FitBoxesToFont).
    Edit1->resize(editWidth, Edit1->height());
    Edit2->resize(editWidth, Edit2->height());
}

void Tsearchform::ShowEdit1ContextMenu(const QPoint& position) {
    PopupMenu2->popup(Edit1->mapToGlobal(position));
}

void Tsearchform::ConnectCommands() {
    connect(Button1, &QPushButton::clicked, this, &Tsearchform::Button1Click);
    connect(KoreaRomaIME1, &QAction::triggered, this, &Tsearchform::KoreaRomaIME1Click);
    connect(KoreaDirectIME1, &QAction::triggered, this, &Tsearchform::KoreaDirectIME1Click);
    connect(nonIME1, &QAction::triggered, this, &Tsearchform::nonIME1Click);
    connect(Cut1, &QAction::triggered, this, &Tsearchform::Cut1Click);
    connect(Copy1, &QAction::triggered, this, &Tsearchform::Copy1Click);
    connect(Past1, &QAction::triggered, this, &Tsearchform::Past1Click);
    connect(Clear1, &QAction::triggered, this, &Tsearchform::Clear1Click);
    connect(SelectAll1, &QAction::triggered, this, &Tsearchform::SelectAll1Click);
    connect(MenuItem1, &QAction::triggered, this, &Tsearchform::MenuItem1Click);
    connect(MenuItem2, &QAction::triggered, this, &Tsearchform::MenuItem2Click);
    connect(MenuItem3, &QAction::triggered, this, &Tsearchform::MenuItem3Click);
    connect(TimerEdit, &QTimer::timeout, this, &Tsearchform::TimerEditTimer);
    // Escape closes the window and hands the keyboard back to the text; F3 finds the next match
    // without leaving it.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, [this] {
        close();
        if (Form1 && Form1->isVisible()) Form1->activateWindow();
    });
    auto* findNext = new QShortcut(QKeySequence::FindNext, this);
    connect(findNext, &QShortcut::activated, this, &Tsearchform::FindNextKey);
    auto* findPrevious = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F3), this);
    connect(findPrevious, &QShortcut::activated, this, &Tsearchform::FindPreviousKey);
    connect(PreviousButton, &QPushButton::clicked, this, &Tsearchform::FindPreviousKey);
    // The window's shortcut handler sees the keys of every control that can hold the focus.
    for (QWidget* control : {static_cast<QWidget*>(Edit1), static_cast<QWidget*>(Edit2),
                             static_cast<QWidget*>(Button1), static_cast<QWidget*>(ComboBox1)}) {
        control->installEventFilter(this);
    }
}

void Tsearchform::RunMainSearch(bool lock) {
    // Disabling the window takes the keyboard from its box; the run leaves it with this window.
    const QPointer<QWidget> focused = focusWidget();
    if (lock) setEnabled(false);
    if (Form1) {
        Form1->RunSearch();
    } else {
        setEnabled(true);  // no engine to run, and none to enable the window again
    }
    if (focused) focused->setFocus(Qt::OtherFocusReason);
}

void Tsearchform::Button1Click() {
    const bool replacing = Edit2->isEnabledTo(this);
    if (replacing) {
        switch (ComboBox1->currentIndex()) {
            case 1:
                SearchRequest = Replace;
                break;
            case 2:
                SearchRequest = ReplaceAll;
                break;
            case 3:
                SearchRequest = ReplaceSelectedArea;
                break;
            default:
                break;
        }
    } else {
        SearchRequest = Search;
    }
    RunMainSearch(/*lock=*/replacing);
}

bool Tsearchform::RouteBoxKey(TextControl& box, char key) {
    const KeyOutcome outcome = RouteFindBoxKey(box, key, MainRouter(), keyState_);
    if (outcome.Refused() && Form1) Form1->ShowSequenceRefused();
    return outcome.keyLeft != kKeyNone;
}

bool Tsearchform::Edit1KeyPress(char key) {
    if (key == kKeyEnter || key == kKeyLineFeed) {
        if (ComboBox1->currentIndex() != 0) {
            // In a replace mode the replacement comes next: Enter opens its box and moves there;
            // Enter in that box runs the replace.
            Edit2->setEnabled(true);
            Edit2->setFocus(Qt::OtherFocusReason);
            return true;
        }
        // The search runs on the text as it stands; the key then goes on to the box's input
        // method.
        SearchRequest = Search;
        RunMainSearch(/*lock=*/false);
    }
    LineEditControl box(Edit1);
    return RouteBoxKey(box, key);
}

bool Tsearchform::Edit2KeyPress(char key) {
    if (key == kKeyLineFeed) {
        // A line feed asks for a single replace, whatever the mode box shows.
        SearchRequest = Replace;
        RunMainSearch(/*lock=*/true);
    } else if (key == kKeyEnter) {
        Button1Click();
    }
    LineEditControl box(Edit2);
    return RouteBoxKey(box, key);
}

void Tsearchform::FormShortCut(int key, Qt::KeyboardModifiers shift) {
    if (!(shift & Qt::ControlModifier)) return;
    if (key == Qt::Key_Semicolon) keyState_.accentPending = true;
    if (IsWin9x && (key == 0x56 || key == 0x76) && Edit1->hasFocus() && !Edit1->isReadOnly()) {
        PasteIntoEdit1();
        // The same keystroke goes on to Edit1, whose own paste must find it read-only.
        Edit1->setReadOnly(true);
        TimerEdit->start();
    }
}

void Tsearchform::TimerEditTimer() {
    Edit1->setReadOnly(false);
    TimerEdit->stop();
}

void Tsearchform::PasteIntoEdit1() {
    const std::optional<std::u16string> text = ClipboardTextForPaste();
    if (!text) return;
    LineEditControl box(Edit1);
    box.SetSelText(*text);
    const Position start = box.SelStart();
    const Position length = box.SelLength();
    box.SetSelLength(0);
    box.SetSelStart(start + length);
}

void Tsearchform::KoreaRomaIME1Click() {
    SwitchMode(RomaIME, &TForm1::KoreaRomaIME1Click);
}

void Tsearchform::KoreaDirectIME1Click() {
    SwitchMode(DirectIME, &TForm1::KoreaDirectIME1Click);
}

void Tsearchform::nonIME1Click() {
    SwitchMode(nonIME, &TForm1::nonIME1Click);
}

void Tsearchform::SwitchMode(int mode, void (TForm1::*mainCommand)()) {
    if (Form1) (Form1->*mainCommand)();
    // Without a main window there is no mode to switch: the name shows what was asked for.
    ShowModeName(Form1 ? MainInputMode() : mode);
}

void Tsearchform::Cut1Click() {
    LineEditControl box(Edit1);
    CopyToClipboard(box.SelText());
    box.SetSelText(u"");
    box.SetSelLength(0);
}

void Tsearchform::Copy1Click() {
    CopyToClipboard(Edit1->selectedText().toStdU16String());
}

void Tsearchform::Past1Click() {
    PasteIntoEdit1();
}

void Tsearchform::Clear1Click() {
    Edit1->clear();
}

void Tsearchform::SelectAll1Click() {
    Edit1->selectAll();
}

bool Tsearchform::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* keyEvent = static_cast<QKeyEvent*>(event);
        FormShortCut(keyEvent->key(), keyEvent->modifiers());
        if (watched == Edit1 && keyEvent->modifiers() == Qt::NoModifier &&
            (keyEvent->key() == Qt::Key_Up || keyEvent->key() == Qt::Key_Down)) {
            WalkHistory(keyEvent->key() == Qt::Key_Up ? 1 : -1);
            return true;
        }
        if (watched == Edit1 || watched == Edit2) {
            if (TypesNothing(*keyEvent)) return true;
            if (const std::optional<char> keyChar = FindBoxKeyChar(*keyEvent)) {
                const bool goesOn =
                    watched == Edit1 ? Edit1KeyPress(*keyChar) : Edit2KeyPress(*keyChar);
                if (!goesOn) return true;  // consumed: the box never sees it
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace quenra
