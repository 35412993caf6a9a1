#include "windows/TForm1.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QPainter>
#include <QStatusBar>
#include <QStyle>
#include <QPointer>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QToolTip>
#include <QMouseEvent>
#include <QHelpEvent>

#include "desktop/AccessKeys.h"
#include "encoding/Codecs.h"
#include "windows/AppState.h"
#include "windows/Forms.h"
#include "windows/KeyInput.h"
#include "windows/ModeTexts.h"
#include "desktop/QtPaths.h"
#include "desktop/RecentFiles.h"
#include "documents/Recovery.h"
#include "adapters/LinePieces.h"
#include "adapters/PlainTextEditControl.h"
#include "documents/CurrentFile.h"
#include "documents/DocumentFiles.h"
#include "editing/Idioms.h"
#include "widgets/MemoEdit.h"
#include "windows/FormGeometry.h"
#include "windows/Tsearchform.h"
#include "ime/InputMode.h"
#include "platform/Paths.h"
#include "platform/Platform.h"

namespace quenra {

namespace {

constexpr int kPanelWidths[3] = {20, 100, 65};

// Keeps Memo1 anchored to all four sides of the client area, with Label1 lying beneath it.
class ClientArea final : public QWidget {
  public:
    using QWidget::QWidget;
    QWidget* memo = nullptr;

  protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        if (memo) memo->setGeometry(4, 4, std::max(0, width() - 8), std::max(0, height() - 6));
    }
};

// A status panel that is never narrower than its designed width or its whole text: the bar gives
// it room before the last panel.
class StatusPanelLabel final : public QLabel {
  public:
    StatusPanelLabel(int designedWidth, QWidget* parent)
        : QLabel(parent), designedWidth_(designedWidth) {}
    QSize minimumSizeHint() const override { return sizeHint(); }
    QSize sizeHint() const override {
        const QSize text = QLabel::sizeHint();
        return {std::max(text.width(), designedWidth_), text.height()};
    }

  private:
    int designedWidth_;
};

// The last panel (encoding and file path) takes the rest of the bar; when that is too narrow it
// shortens the path in the middle, keeping the encoding and the file's name, and its tooltip
// shows the whole text.
class ElidingStatusPanel final : public QLabel {
  public:
    using QLabel::QLabel;
    QSize minimumSizeHint() const override {
        return {fontMetrics().averageCharWidth() * 4 + 2 * frameWidth(),
                QLabel::minimumSizeHint().height()};
    }

  protected:
    void paintEvent(QPaintEvent* event) override {
        const QRect area = contentsRect().adjusted(margin() + indent() + 1, 0, -margin(), 0);
        if (fontMetrics().horizontalAdvance(text()) <= area.width()) {
            QLabel::paintEvent(event);
            return;
        }
        QFrame::paintEvent(event);  // the sunken frame
        QPainter painter(this);
        const QString shown = fontMetrics().elidedText(text(), Qt::ElideMiddle, area.width());
        style()->drawItemText(&painter, area, int(alignment()), palette(), isEnabled(), shown,
                              foregroundRole());
    }
};

}  // namespace

QString LineColText(long long line, long long column) {
    return QStringLiteral("Line:%1  Col:%2").arg(line + 1).arg(column + 1);
}

TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("Form1"));
    setGeometry(256, 136, 548, 463);
    documents_ = std::make_unique<DocumentFiles>(static_cast<DocumentHost&>(*this));
    recent_ = new RecentFiles(this);
    connect(recent_, &RecentFiles::filesChanged, this, [this] {
        RebuildRecentMenu();
        SavePreferences();
    });
    connect(recent_, &RecentFiles::dialogFolderChanged, this, &TForm1::SavePreferences);
    BuildControls();
    UpdateTitle();
    BuildMenus();
    ProgramDir = platform::ProgramDirFromExecutable(platform::ExecutablePath());
}

TForm1::~TForm1() = default;

void TForm1::BuildControls() {
    auto* client = new ClientArea(this);
    client->setObjectName(QStringLiteral("ClientArea"));
    setCentralWidget(client);

    Label1 = new QLabel(QStringLiteral("wait please. Reading now."), client);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(158, 118, 168, 16);
    QFont labelFont(QStringLiteral("MS UI Gothic"));
    labelFont.setPixelSize(16);
    Label1->setFont(labelFont);
    // Shown while a long run hides the text: the whole message, whatever the font gives.
    FitLabel(Label1, QRect(158, 118, 168, 16));

    auto* memo = new MemoEdit(client);
    Memo1 = memo;
    memoEdit_ = memo;
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(4, 4, 539, 409);
    QFont memoFont(QStringLiteral("Tahoma"));
    memoFont.setPixelSize(21);
    Memo1->setFont(memoFont);
    baseFont_ = Memo1->font();
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Memo1->raise();  // Label1 shows only while Memo1 is hidden
    Memo1->installEventFilter(this);
    Memo1->viewport()->installEventFilter(this);
    memo->MayInsert = [this](TextAddition how, std::u16string_view text,
                             std::int64_t replacedUnits) {
        return documents_->Room().MayAddText(how, text, replacedUnits);
    };
    client->memo = Memo1;
    memo_ = std::make_unique<PlainTextEditControl>(Memo1);
    BuildThaiEditing();
    setFocusProxy(Memo1);
    // Memo1's documents are the window's own, so that a file can be read into a new one while
    // the one before is kept (see AdoptDocument); the widget's first one goes here.
    Memo1->setDocument(NewDocument());
    WatchDocument();

    StatusBar1 = statusBar();
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1->installEventFilter(this);
    for (int i = 0; i < 4; ++i) {
        QLabel* panel = i < 3 ? static_cast<QLabel*>(new StatusPanelLabel(kPanelWidths[i], StatusBar1))
                              : new ElidingStatusPanel(StatusBar1);
        panel->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        if (i < 3) {
            StatusBar1->addWidget(panel);
        } else {
            // The line ends stand beside the encoding, which starts the last panel.
            lineEndsPanel_ = new StatusPanelLabel(40, StatusBar1);
            lineEndsPanel_->setObjectName(QStringLiteral("StatusLineEnds"));
            lineEndsPanel_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            lineEndsPanel_->setAlignment(Qt::AlignCenter);
            StatusBar1->addWidget(lineEndsPanel_);
            panel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            StatusBar1->addWidget(panel, 1);
        }
        panels_[std::size_t(i)] = panel;
    }

    TimerMemo = new QTimer(this);
    TimerMemo->setObjectName(QStringLiteral("TimerMemo"));
    TimerMemo->setSingleShot(true);
    TimerMemo->setInterval(500);
    connect(TimerMemo, &QTimer::timeout, this, &TForm1::TimerMemoTimer);
}

namespace {

// A menu command's handler; the result of handlers that report one is not needed here.
using Handler = void (*)(TForm1&);
template <auto Click>
void Run(TForm1& form) {
    (form.*Click)();
}

// One row of a menu: where the item is kept, its object name, its caption and what it does.
struct MenuRow {
    QAction** slot;  // nullptr for the separators the window never needs to reach
    const char* name;
    const char* caption;
    Handler handler;  // nullptr: the item acts by itself (a check box) or not at all
    // An item the menu's design does not have: it takes an access key only from the letters
    // the designed items leave, and is marked with the property "addedItem".  An added item
    // that had a key before later items were added keeps it by marking it in its caption.
    bool added = false;
};

// One item of the menu bar: a submenu, or a command of its own.
struct BarRow {
    QMenu* menu;
    QAction** slot;
    const char* name;
    const char* caption;
    Handler handler;
    bool added = false;  // as for MenuRow
};

}  // namespace

void TForm1::BuildMenus() {
    MainMenu1 = menuBar();
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));

    const auto connectTo = [this](QAction* action, Handler handler) {
        if (handler)
            connect(action, &QAction::triggered, this, [this, handler] { handler(*this); });
    };
    // Builds one menu's items in order, gives them their access keys and connects them.
    const auto fill = [&connectTo](QWidget* menu, std::initializer_list<MenuRow> rows) {
        QStringList captions;
        QList<bool> added;
        for (const MenuRow& row : rows) {
            captions << QString::fromUtf8(row.caption);
            added << row.added;
        }
        const QStringList keyed = AssignAccessKeys(captions, added);
        qsizetype i = 0;
        for (const MenuRow& row : rows) {
            auto* action = new QAction(keyed.at(i), menu);
            action->setObjectName(QString::fromLatin1(row.name));
            // "-" is a separator line; styles that draw a separator's text would show the dash.
            if (captions.at(i) == QStringLiteral("-")) {
                action->setSeparator(true);
                action->setText(QString());
            }
            if (row.added) action->setProperty("addedItem", true);
            menu->addAction(action);
            if (row.slot) *row.slot = action;
            connectTo(action, row.handler);
            ++i;
        }
    };
    const auto submenu = [this](QMenu*& slot, const char* name) {
        slot = new QMenu(this);
        slot->setObjectName(QString::fromLatin1(name));
        slot->menuAction()->setObjectName(QString::fromLatin1(name));
        return slot;
    };

    // clang-format off
    // The designed items keep their order; the added ones stand where desktop users look for
    // them: the new commands first, the recent files and the reopen after open, print and PDF with
    // the exports.  Separators part the groups.
    fill(submenu(FILE1, "FILE1"), {
        {&newfile1,                      "newfile1",                      "&new",                                       &Run<&TForm1::newfile1Click>, true},
        {&newwindow1,                    "newwindow1",                    "new window",                                &Run<&TForm1::newwindow1Click>, true},
        {nullptr,                        "fileSeparator1",                "-",                                         nullptr, true},
        {&opentextfile1,                 "opentextfile1",                 "open text file(UTF-8/UTF16/SJIS/EUC)",      &Run<&TForm1::opentextfile1Click>},
        {&recentfiles1,                  "recentfiles1",                  "re&cent files",                              nullptr, true},
        {&reopenwithencoding1,           "reopenwithencoding1",           "&reopen with encoding",                      nullptr, true},
        {&inserttextfile1,               "inserttextfile1",               "insert text file(UTF-8/UTF16/SJIS/EUC)",    &Run<&TForm1::inserttextfile1Click>},
        {nullptr,                        "fileSeparator2",                "-",                                         nullptr, true},
        {&savefile1,                     "savefile1",                     "save file(UTF-8/SJIS/EUC)",                 &Run<&TForm1::savefile1Click>},
        {&overwritesavefileUTF81,        "overwritesavefileUTF81",        "over write save file(UTF-8/SJIS/EUC)",      &Run<&TForm1::overwritesavefileUTF81Click>},
        {nullptr,                        "fileSeparator3",                "-",                                         nullptr, true},
        {&saveHTML99tagASCII1,           "saveHTML99tagASCII1",           "save Unicode number HTML &&#99;tag(ASCII)", &Run<&TForm1::saveHTML99tagASCII1Click>},
        {&saveUnicodenumberlanguageC0x1, "saveUnicodenumberlanguageC0x1", "save Unicode number language C 0x*(ASCII)", &Run<&TForm1::saveUnicodenumberlanguageC0x1Click>},
        {&exportpdf1,                    "exportpdf1",                    "export to PDF",                             &Run<&TForm1::exportpdf1Click>, true},
        {&print1,                        "print1",                        "print",                                     &Run<&TForm1::print1Click>, true},
        {nullptr,                        "fileSeparator4",                "-",                                         nullptr, true},
        {&openTIS6201,                   "openTIS6201",                   "open text file(TIS-620)",                   &Run<&TForm1::openTIS6201Click>},
        {nullptr,                        "fileSeparator5",                "-",                                         nullptr, true},
        {&exit1,                         "exit1",                         "exit",                                      &Run<&TForm1::exit1Click>},
    });
    // The submenu of "reopen with encoding": the file again, read in the chosen encoding.
    ReopenMenu = new QMenu(this);
    ReopenMenu->setObjectName(QStringLiteral("ReopenMenu"));
    {
        QStringList names;
        for (const Codec& codec : AllCodecs()) names << QString::fromLatin1(codec.displayName);
        const QStringList keyed = AssignAccessKeys(names);
        for (const Codec& codec : AllCodecs()) {
            auto* action = new QAction(keyed.at(qsizetype(codec.encoding)), ReopenMenu);
            action->setObjectName(QStringLiteral("reopenAs_") + QString::fromLatin1(codec.optionName));
            const int encoding = codec.encoding;
            connect(action, &QAction::triggered, this, [this, encoding] { documents_->ReopenWithEncoding(encoding); });
            ReopenMenu->addAction(action);
        }
    }
    reopenwithencoding1->setMenu(ReopenMenu);
    fill(submenu(edit1, "edit1"), {
        {&undo1,                        "undo1",                        "&undo",                            &Run<&TForm1::undo1Click>, true},
        {&redo1,                        "redo1",                        "re&do",                            &Run<&TForm1::redo1Click>, true},
        {nullptr,                       "editSeparator1",               "-",                               nullptr, true},
        {&cut1,                         "cut1",                         "cut",                             &Run<&TForm1::MenuItem1Click>, true},
        {&copy1,                        "copy1",                        "copy",                            &Run<&TForm1::MenuItem2Click>, true},
        {&paste1,                       "paste1",                       "paste",                           &Run<&TForm1::MenuItem3Click>, true},
        {&selectall1,                   "selectall1",                   "select all",                      &Run<&TForm1::MenuItem5Click>, true},
        {&texttools1,                   "texttools1",                   "text tools",                      nullptr, true},
        {nullptr,                       "editSeparator2",               "-",                               nullptr, true},
        {&find1,                        "find1",                        "find / replace",                  &Run<&TForm1::find1Click>},
        {&FindPrevious1,                "FindPrevious1",                "find previous",                   &Run<&TForm1::FindPrevious1Click>, true},
        {&replace1,                     "replace1",                     "re&place",                         &Run<&TForm1::replace1Click>, true},
        {&gotoline1,                    "gotoline1",                    "go to line",                      &Run<&TForm1::gotoline1Click>, true},
        {nullptr,                       "editSeparator3",               "-",                               nullptr, true},
        {&Screenkeyboard1,              "Screenkeyboard1",              "Screen keyboard",                 &Run<&TForm1::Screenkeyboard1Click>},
        {&Wrapofftoggle1,               "Wrapofftoggle1",               "Wrap Line off(toggle)",           &Run<&TForm1::Wrapofftoggle1Click>},
        {&changefont1,                  "changefont1",                  "change font",                     &Run<&TForm1::changefont1Click>},
        {&JapaneseOSJapaneseIME1,       "JapaneseOSJapaneseIME1",       "on Japanese OS(Japanese IME)",    nullptr},
        {&inputsequencecheck1,          "inputsequencecheck1",          "&input sequence check",            nullptr, true},
        {&spellcheck1,                  "spellcheck1",                  "spell check",                     nullptr, true},
        {&normaliseThai1,               "normaliseThai1",               "normalise Thai",                  &Run<&TForm1::NormaliseThaiClick>, true},
        {nullptr,                       "editSeparator4",               "-",                               nullptr, true},
        {&createShortcutinprogrammenu1, "createShortcutinprogrammenu1", "create Shortcut in Program menu", &Run<&TForm1::createShortcutinprogrammenu1Click>},
        {&createshortcutinDesktopmenu1, "createshortcutinDesktopmenu1", "create Shortcut in Desktop menu", &Run<&TForm1::createshortcutinDesktopmenu1Click>},
    });
    fill(submenu(view1, "view1"), {
        {&zoomin1,         "zoomin1",         "zoom in",                &Run<&TForm1::zoomin1Click>, true},
        {&zoomout1,        "zoomout1",        "zoom out",               &Run<&TForm1::zoomout1Click>, true},
        {&zoomreset1,      "zoomreset1",      "normal size",            &Run<&TForm1::zoomreset1Click>, true},
        {&viewSeparator1,  "viewSeparator1",  "-",                      nullptr, true},
        {&linenumbers1,    "linenumbers1",    "line numbers",           &Run<&TForm1::linenumbers1Click>, true},
        {&showwhitespace1, "showwhitespace1", "show whitespace",        &Run<&TForm1::showwhitespace1Click>, true},
        {&viewSeparator2,  "viewSeparator2",  "-",                      nullptr, true},
        {&characterinfo1,  "characterinfo1",  "character at the caret", &Run<&TForm1::characterinfo1Click>, true},
    });
    BuildTextToolsMenu();
    BuildSequenceCheckMenu();
    BuildSpelling();
    fill(submenu(ime1, "ime1"), {
        {&KoreanRomanizedinput1, "KoreanRomanizedinput1", "Russian Romanized input built-in IME", &Run<&TForm1::KoreanRomanizedinput1Click>},
        {&KoreanDirectinput1,    "KoreanDirectinput1",    "Russian Direct input built-in IME",    &Run<&TForm1::KoreanDirectinput1Click>},
        {&dontuseIME1,           "dontuseIME1",           "don't use built-in IME",               &Run<&TForm1::dontuseIME1Click>},
    });
    fill(submenu(help1, "help1"), {
        {&keymap1,                "keymap1",                "romanized keymap",                    &Run<&TForm1::keymap1Click>},
        {&directkeymap1,          "directkeymap1",          "Screen keyboard",                     &Run<&TForm1::directkeymap1Click>},
        {&ShortCutMap1,           "ShortCutMap1",           "Short Cut Map",                       &Run<&TForm1::ShortCutMap1Click>},
        {&AccentPAD1,             "AccentPAD1",             "Accent PAD",                          &Run<&TForm1::AccentPAD1Click>},
        {&Jumptoofficialwebsite1, "Jumptoofficialwebsite1", "Jump to Official web site",           &Run<&TForm1::Jumptoofficialwebsite1Click>},
        {&JumptoOstrelinwebsite1, "JumptoOstrelinwebsite1", "Jump to Ostrelin web site(Japanese)", &Run<&TForm1::JumptoOstrelinwebsite1Click>},
        {&copyright1,             "copyright1",             "copyright",                           &Run<&TForm1::copyright1Click>},
    });

    // The bar: submenus and plain commands share one access-key scope.
    const BarRow bar[] = {
        {FILE1,   nullptr,          "FILE1",           "file",             nullptr},
        {edit1,   nullptr,          "edit1",           "edit",             nullptr},
        {view1,   nullptr,          "view1",           "view",             nullptr, true},
        {nullptr, &NextFind1,       "NextFind1",       "FindNext/Replace", &Run<&TForm1::NextFind1Click>},
        {nullptr, &KoreaRomaIME1,   "KoreaRomaIME1",   "ThaiRomaIME",      &Run<&TForm1::KoreaRomaIME1Click>},
        {nullptr, &KoreaDirectIME1, "KoreaDirectIME1", "ThaiDirectIME",    &Run<&TForm1::KoreaDirectIME1Click>},
        {nullptr, &nonIME1,         "nonIME1",         "nonIME",           &Run<&TForm1::nonIME1Click>},
        {ime1,    nullptr,          "ime1",            "IME",              nullptr},
        {help1,   nullptr,          "help1",           "help",             nullptr},
    };
    // clang-format on
    QStringList barCaptions;
    QList<bool> barAdded;
    for (const BarRow& row : bar) {
        barCaptions << QString::fromLatin1(row.caption);
        barAdded << row.added;
    }
    const QStringList barKeyed = AssignAccessKeys(barCaptions, barAdded);
    for (std::size_t i = 0; i < std::size(bar); ++i) {
        const BarRow& row = bar[i];
        if (row.menu) {
            row.menu->setTitle(barKeyed.at(qsizetype(i)));
            if (row.added) row.menu->menuAction()->setProperty("addedItem", true);
            MainMenu1->addMenu(row.menu);
        } else {
            auto* action = new QAction(barKeyed.at(qsizetype(i)), MainMenu1);
            action->setObjectName(QString::fromLatin1(row.name));
            if (row.added) action->setProperty("addedItem", true);
            MainMenu1->addAction(action);
            *row.slot = action;
            connectTo(action, row.handler);
        }
    }

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // clang-format off
    fill(PopupMenu1, {
        {&popupundo1,                "popupundo1",                "undo",                         &Run<&TForm1::undo1Click>, true},
        {&popupredo1,                "popupredo1",                "redo",                         &Run<&TForm1::redo1Click>, true},
        {nullptr,                    "popupSeparator1",           "-",                            nullptr, true},
        {&MenuItem1,                 "MenuItem1",                 "Cut",                          &Run<&TForm1::MenuItem1Click>},
        {&MenuItem2,                 "MenuItem2",                 "Copy",                         &Run<&TForm1::MenuItem2Click>},
        {&MenuItem3,                 "MenuItem3",                 "Paste",                        &Run<&TForm1::MenuItem3Click>},
        {&MenuItem4,                 "MenuItem4",                 "Clear",                        &Run<&TForm1::MenuItem4Click>},
        {&MenuItem5,                 "MenuItem5",                 "Select All",                   &Run<&TForm1::MenuItem5Click>},
        {&SelectAreatoOstrelinLink1, "SelectAreatoOstrelinLink1", "SelectedArea to OstrelinLink", &Run<&TForm1::SelectAreatoOstrelinLink1Click>},
        {&SelectedAreaCRtoBR1,       "SelectedAreaCRtoBR1",       "SelectedArea CR to <BR>",      &Run<&TForm1::SelectedAreaCRtoBR1Click>},
        {&SelectedAreatoHTML1,       "SelectedAreatoHTML1",       "SelectedArea TEXT to HTML",    &Run<&TForm1::SelectedAreatoHTML1Click>},
        {&MenuItem6,                 "MenuItem6",                 "-",                            nullptr},
        {&MenuItem7,                 "MenuItem7",                 "Thai Roma IME",                &Run<&TForm1::MenuItem7Click>},
        {&MenuItem8,                 "MenuItem8",                 "Thai Direct IME",              &Run<&TForm1::MenuItem8Click>},
        {&MenuItem9,                 "MenuItem9",                 "nonIME",                       &Run<&TForm1::MenuItem9Click>},
    });
    // clang-format on

    // Every menu that switches the input mode checks the active one.  The bar's own mode
    // commands are plain commands: a menu bar draws no check.
    for (const std::array<QAction*, 3>& items :
         {std::array<QAction*, 3>{KoreanRomanizedinput1, KoreanDirectinput1, dontuseIME1},
          std::array<QAction*, 3>{MenuItem7, MenuItem8, MenuItem9}}) {
        auto* group = new QActionGroup(this);
        for (QAction* item : items) {
            item->setCheckable(true);
            group->addAction(item);
        }
    }
    ShowModeChecks(router_.InputMode());
    // The wrap item is checked while lines wrap; its caption names what a click does.
    Wrapofftoggle1->setCheckable(true);

    JapaneseOSJapaneseIME1->setCheckable(true);
    JapaneseOSJapaneseIME1->setChecked(router_.Layout() == JapaneseLayout);
    // The item's check is the router's layout however it changes: a click, or the settings.
    connect(JapaneseOSJapaneseIME1, &QAction::toggled, this,
            [this](bool japanese) { router_.SetLayout(japanese ? JapaneseLayout : UsLayout); });
    BuildStandardCommands();
    BuildViewCommands();
}

void TForm1::FormCreate() {
    // Which system family this is: the accent pad and the paste guard depend on it.
    const platform::OsVersion version = platform::QueryOsVersion();
    IsWin9x = version.isWin9x;
    IsNT6OrLater = version.isNT6OrLater;
    // The program's own context menu instead of the widget's.
    Memo1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Memo1, &QWidget::customContextMenuRequested, this, &TForm1::ShowPopupMenu1,
            Qt::UniqueConnection);
    // The paste guard's timer starts idle.
    TimerMemo->stop();
    TimerMemo->setInterval(500);
    // An empty text with the caret at its start, in romanized mode until the settings say else.
    memo_->SetText(u"");
    SetStatusPanel(0, ModeLetter(RomaIME));
    // Wrapping, when switched on, breaks at the window width between words (Thai words too),
    // and inside a word only when it is longer than the line.
    Memo1->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    SetWordWrap(false);
    // Bounds, input mode, wrap and keyboard layout as the last close left them.
    LoadEditorSettings();
    // The preferences kept beside them (the input sequence check).
    LoadPreferences();
    // The stored font, when its whole record is there.
    LoadFontSettings();
    // The zoom, the gutter and the whitespace marks kept in the preferences, over that font.
    LoadViewPreferences();
    UpdateTitle();
    Memo1KeyUp();
    // A file named on the command line opens once the window shows, so that a large one is
    // read with the window and its progress on screen.
    if (QCoreApplication::arguments().size() > 1) OpenFromCommandLine = true;
}

void TForm1::OpenCommandLineFile() {
    if (OpenFromCommandLine) opentextfile1Click();
}

void TForm1::WatchDocument() {
    QTextDocument* document = Memo1->document();
    connect(document, &QTextDocument::modificationChanged, this,
            &TForm1::documentModifiedChanged);
    // The title's mark follows the document's own modified state.  Replacing the whole text
    // clears that state without a signal, so every change of the contents looks again.
    const auto syncMark = [this] { setWindowModified(DocumentModified()); };
    connect(document, &QTextDocument::modificationChanged, this, syncMark);
    connect(document, &QTextDocument::contentsChanged, this, syncMark);
}

QTextDocument* TForm1::NewDocument() const {
    const QTextDocument* model = Memo1->document();
    auto* document = new QTextDocument(Memo1);
    document->setDocumentLayout(new QPlainTextDocumentLayout(document));
    document->setDefaultFont(model->defaultFont());
    document->setDefaultTextOption(model->defaultTextOption());
    document->setDocumentMargin(model->documentMargin());
    LinePieceIndex::Of(document);  // follows the document from its first change on
    return document;
}

void TForm1::AdoptDocument(QTextDocument* document, QTextDocument* previous) {
    if (previous != nullptr && previous != document) previous->disconnect(this);
    if (Memo1->document() != document) ShowDocument(document);
    WatchDocument();
    if (previous != nullptr && previous != document) delete previous;
    undo1->setEnabled(document->isUndoAvailable());
    redo1->setEnabled(document->isRedoAvailable());
    setWindowModified(DocumentModified());
}

void TForm1::ShowDocument(QTextDocument* document) {
    memoEdit_->SwitchDocument(document);
}

void TForm1::ReturnToDocument(QTextDocument* previous, QTextDocument* abandoned) {
    ShowDocument(previous);
    delete abandoned;
    undo1->setEnabled(previous->isUndoAvailable());
    redo1->setEnabled(previous->isRedoAvailable());
}

void TForm1::ShowBusy(bool busy) {
    if (busy) {
        Memo1->hide();
        Label1->show();
        Label1->repaint();
    } else {
        Memo1->show();
        Memo1->setFocus();
    }
}

void TForm1::ShowPopupMenu1(const QPoint& pos) {
    popupundo1->setEnabled(undo1->isEnabled());
    popupredo1->setEnabled(redo1->isEnabled());
    const QList<QAction*> spellingItems = AddSpellingItems(pos);
    PopupMenu1->exec(Memo1->mapToGlobal(pos));
    for (QAction* action : spellingItems) {
        PopupMenu1->removeAction(action);
        action->deleteLater();  // its triggered handler may still be on the stack
    }
}

QString WindowTitleFor(const QString& fileName) {
    const QString shown = fileName.isEmpty() ? QStringLiteral("untitled")
                                             : QFileInfo(fileName).fileName();
    // "[*]" is where Qt shows the modified mark ("*") while the window is modified.
    return shown + QStringLiteral("[*] - ") + QString::fromLatin1(kMainCaption);
}

void TForm1::UpdateTitle() {
    const QString name = TheCurrentFile().name;
    setWindowTitle(WindowTitleFor(name));
    setWindowFilePath(name);
    setWindowModified(DocumentModified());
    ShowLineEnds();
}

void TForm1::SetStatusPanel(int index, const QString& text) {
    QLabel* panel = panels_.at(std::size_t(index));
    panel->setText(text);
    if (index == 3) panel->setToolTip(text);
}

void TForm1::SetWordWrap(bool on) {
    Memo1->setLineWrapMode(on ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    Wrapofftoggle1->setChecked(on);
    Wrapofftoggle1->setText(
        KeepAccessKey(Wrapofftoggle1->text(), on ? QStringLiteral("Wrap Line off(toggle)")
                                                 : QStringLiteral("Wrap Line on(toggle)")));
    SetStatusPanel(2, on ? QStringLiteral("WrapLine") : QStringLiteral("noWrapLine"));
}

bool TForm1::WordWrap() const {
    return Memo1->lineWrapMode() != QPlainTextEdit::NoWrap;
}

void TForm1::Wrapofftoggle1Click() {
    SetWordWrap(!WordWrap());
}

void TForm1::SetInputMode(InputModeKind mode) {
    router_.SetInputMode(mode);
    // The next key of the new mode replaces nothing.
    ShowComposing(std::nullopt);
    SetStatusPanel(0, ModeLetter(mode));
    ShowModeChecks(mode);
    StatusPanel(0)->setToolTip(QStringLiteral("input mode: ") + ModeName(mode));
    // The find window names the mode its boxes type in, wherever it was switched.
    if (searchform) searchform->ShowModeName(mode);
}

void TForm1::ShowModeChecks(InputModeKind mode) {
    KoreanRomanizedinput1->setChecked(mode == RomaIME);
    KoreanDirectinput1->setChecked(mode == DirectIME);
    dontuseIME1->setChecked(mode == nonIME);
    MenuItem7->setChecked(mode == RomaIME);
    MenuItem8->setChecked(mode == DirectIME);
    MenuItem9->setChecked(mode == nonIME);
}

void TForm1::KoreaRomaIME1Click() {
    SetInputMode(RomaIME);
}
void TForm1::KoreaDirectIME1Click() {
    SetInputMode(DirectIME);
}
void TForm1::nonIME1Click() {
    SetInputMode(nonIME);
}

void TForm1::JapaneseOSJapaneseIME1Click() {
    SetDirectLayout(router_.Layout() == JapaneseLayout ? UsLayout : JapaneseLayout);
}

void TForm1::SetDirectLayout(DirectLayout layout) {
    router_.SetLayout(layout);
    JapaneseOSJapaneseIME1->setChecked(layout == JapaneseLayout);
}

void TForm1::Memo1KeyUp() {
    const CaretLineCol at = memo_->CaretPosition();
    SetStatusPanel(1, LineColText(at.line, at.column));
}

void TForm1::Memo1Click() {
    Memo1KeyUp();
}

void TForm1::FormShortCut(int key, Qt::KeyboardModifiers shift) {
    if (key == Qt::Key_Semicolon && (shift & Qt::ControlModifier)) router_.ArmAccent();
    Win9xPasteShortCut(key, shift);
}

bool TForm1::DocumentModified() const {
    return Memo1->document()->isModified();
}

void TForm1::MarkDocumentSaved() {
    Memo1->document()->setModified(false);
    setWindowModified(false);
}

void TForm1::MarkDocumentUnsaved() {
    QTextDocument* document = Memo1->document();
    if (document->isModified()) {
        // The document counts the undo step of its last save as unmodified; set anew, no step
        // is.  It stays modified throughout, so nobody hears of it.
        const QSignalBlocker quiet(document);
        document->setModified(false);
        document->setModified(true);
    } else {
        document->setModified(true);
    }
    setWindowModified(true);
}

bool TForm1::RoomForKey(const QKeyEvent& event) {
    if (!TypesText(event)) return true;
    TextSize typed;
    typed.units = std::max<qsizetype>(1, event.text().size());
    const QTextCursor selection = Memo1->textCursor();
    return documents_->Room().MayAdd(TextAddition::Typing, typed,
                                     selection.selectionEnd() - selection.selectionStart());
}

bool TForm1::Memo1KeyPress(char key) {
    // The composer reads and rewrites around the caret; in one batch the widget lays out and
    // scrolls once for the key, not for every step.
    KeyOutcome outcome;
    {
        EditBatch batch(*memo_);
        outcome = router_.RouteKey(*memo_, key);
    }
    if (outcome.Refused()) ShowSequenceRefused();
    // What the key left open replaces whatever was underlined before it.
    ShowComposing(outcome.composingEnd);
    return outcome.keyLeft != kKeyNone;
}

void TForm1::closeEvent(QCloseEvent* event) {
    if (documents_->Recovery().EndingOnRequest()) {
        // The record keeps the text for the next start; nothing is asked.
        event->accept();
        return;
    }
    if (!FormClose()) {  // cancelled, or the save the user chose did not complete
        event->ignore();
        return;
    }
    // The text was saved, or the user gave it up: nothing is left to recover.
    if (RecoveryRecorder* recorder = documents_->Recovery().Recorder()) recorder->Discard();
    QMainWindow::closeEvent(event);
    QCoreApplication::quit();
}

void TForm1::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && documents_)
        documents_->WindowActivationChanged(isActiveWindow());
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == StatusBar1 && event->type() == QEvent::LayoutRequest) {
        // The window is never narrower than the panels' texts (the path panel gives way first).
        setMinimumWidth(StatusBar1->minimumSizeHint().width());
        return QMainWindow::eventFilter(watched, event);
    }
    if ((watched == panels_[3] || watched == lineEndsPanel_) &&
        event->type() == QEvent::MouseButtonRelease) {
        ShowFileFormatMenu(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        return true;
    }
    if (watched == panels_[1] && event->type() == QEvent::ToolTip) {
        // Counted when asked: the column in characters reads the whole line before the caret.
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), CaretCharacterText(),
                           panels_[1]);
        return true;
    }
    if (watched == Memo1) {
        if (event->type() == QEvent::KeyPress) {
            auto* keyEvent = static_cast<QKeyEvent*>(event);
            FormShortCut(keyEvent->key(), keyEvent->modifiers());
            // After the shortcut handler, which Ctrl+Alt+; still arms the accent in.
            if (TypesNothing(*keyEvent)) return true;
            if (!RoomForKey(*keyEvent)) return true;
            if (const std::optional<char> keyChar = KeyCharFromEvent(*keyEvent)) {
                if (!Memo1KeyPress(*keyChar)) return true;  // consumed: the widget never sees it
            }
        } else if (event->type() == QEvent::KeyRelease) {
            Memo1KeyUp();
        }
    } else if (watched == Memo1->viewport()) {
        switch (event->type()) {
            case QEvent::MouseButtonRelease:
                Memo1Click();  // the press has already placed the caret
                break;
            case QEvent::DragEnter:
            case QEvent::DragMove:
            case QEvent::Drop:
                // Files open; anything else (text) the editor inserts itself.
                if (HandleFileDrag(static_cast<QDropEvent*>(event), event->type() == QEvent::Drop))
                    return true;
                break;
            default:
                break;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace quenra
