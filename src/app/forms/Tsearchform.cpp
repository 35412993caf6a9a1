// Find/replace window: its controls as designed and the switch between finding and replacing.
#include "forms/Tsearchform.h"

#include <QResizeEvent>
#include <QVBoxLayout>

#include "forms/FormGeometry.h"
#include "ime/InputMode.h"

namespace quenra {
namespace {

constexpr int kDesignedWidth = 350;
// Places are relative to the client area below the menu bar, not to the window. For Label2 this is
// the least size, since FitLabel may widen it.
constexpr QRect kLabel2Rect(18, 10, 33, 12);
constexpr QRect kEdit1Rect(64, 32, 277, 27);
constexpr QRect kEdit2Rect(64, 98, 277, 27);
// The two boxes are anchored right: they keep this distance to the right edge.
constexpr int kEditRightMargin = kDesignedWidth - (64 + 277);

// The size is in pixels, so the text keeps its proportion to the 27-pixel-high boxes whatever the
// screen's resolution. It serves until FormCreate sets the main window's font.
QFont DesignedEditFont() {
    QFont font(QStringLiteral("MS UI Gothic"));
    font.setPixelSize(19);
    return font;
}

}  // namespace

Tsearchform::Tsearchform(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("searchform"));
    setWindowTitle(QStringLiteral("find (search) or replace"));
    resize(kDesignedWidth, 244);

    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    KoreaRomaIME1 = MainMenu1->addAction(QStringLiteral("ThaiRomaIME"));
    KoreaRomaIME1->setObjectName(QStringLiteral("KoreaRomaIME1"));
    KoreaDirectIME1 = MainMenu1->addAction(QStringLiteral("ThaiDirectIME"));
    KoreaDirectIME1->setObjectName(QStringLiteral("KoreaDirectIME1"));
    nonIME1 = MainMenu1->addAction(QStringLiteral("nonIME"));
    nonIME1->setObjectName(QStringLiteral("nonIME1"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The layout keeps the bar on top and gives the rest to clientArea_, so the fixed coordinates
    // below hold whatever height the bar takes.
    layout->setMenuBar(MainMenu1);
    clientArea_ = new QWidget(this);
    layout->addWidget(clientArea_);

    Label2 = new QLabel(clientArea_);
    Label2->setObjectName(QStringLiteral("Label2"));
    FitLabel(Label2, kLabel2Rect);

    ComboBox1 = new QComboBox(clientArea_);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    // The order matters: ComboBox1Change takes index 0 for finding and every other index for a
    // kind of replacing.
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

    Button1 = new QPushButton(QStringLiteral("Find"), clientArea_);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(70, 164, 75, 25);

    Label1 = new QLabel(QStringLiteral("Sorry. auto change to noWrapLine mode."), clientArea_);
    Label1->setObjectName(QStringLiteral("Label1"));
    FitLabel(Label1, QRect(28, 194, 204, 12));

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
    // Fires once, 500 ms after a start; starting it again before then begins the wait anew.
    TimerEdit->setSingleShot(true);
    TimerEdit->setInterval(500);

    // Tab goes from the search text to the replacement, the button and then the kind of request.
    // Edit2 is passed over while it is disabled.
    setTabOrder(Edit1, Edit2);
    setTabOrder(Edit2, Button1);
    setTabOrder(Button1, ComboBox1);
    Edit1->setFocus();

    // The texts stored with the design never show.
    Edit1->clear();
    Edit2->clear();
    // Matches index 0, Search. The change signal is connected only below, so the first state has
    // to be set by hand here and in the button's text.
    Edit2->setEnabled(false);

    connect(ComboBox1, &QComboBox::currentIndexChanged, this, &Tsearchform::ComboBox1Change);

    // Puts the menu bar and the client area in place now rather than at the first show, so that
    // the controls' places can be read before then.
    layout->activate();
}

// Takes over what the constructor could not know: the main window's font and input mode. It can
// run again without harm, since each step sets a state or, for the connection, refuses a
// duplicate.
void Tsearchform::FormCreate(const QFont& memoFont, int inputMode) {
    // Makes Edit1 emit customContextMenuRequested instead of opening its standard menu, so that
    // PopupMenu2 shows there. Edit2 keeps the standard one.
    Edit1->setContextMenuPolicy(Qt::CustomContextMenu);
    // Without the unique flag, a second run would open the menu twice for one request.
    connect(Edit1, &QLineEdit::customContextMenuRequested, this, &Tsearchform::ShowEdit1ContextMenu,
            Qt::UniqueConnection);
    TimerEdit->stop();
    TimerEdit->setInterval(500);
    ShowModeName(inputMode);
    Edit1->setFont(memoFont);
    Edit2->setFont(memoFont);
}

void Tsearchform::ShowModeName(int inputMode) {
    const std::u16string_view name = ModeName(inputMode);
    // The length is passed because a string view need not end in a null character.
    Label2->setText(QString::fromUtf16(name.data(), qsizetype(name.size())));
    // Fitted again from the designed box, not from the label's present size, so a short name after
    // a long one shrinks the label back.
    FitLabel(Label2, kLabel2Rect);
}

void Tsearchform::ComboBox1Change() {
    // Decided from the index, not read back from Edit2: isEnabled() is also false while the
    // whole window is disabled for a running replace.
    const bool replacing = ComboBox1->currentIndex() != 0;
    Edit2->setEnabled(replacing);
    Button1->setText(replacing ? QStringLiteral("Replace") : QStringLiteral("Find"));
}

// Qt holds back the resize event of a hidden window until it is shown, so the constructor's own
// resize does not arrive here before the two boxes exist.
void Tsearchform::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Only the width follows the window; the left edge stays at 64 and the right margin at 9. A
    // width of 350 gives 350 - 64 - 9 = 277, the designed size, and 450 gives 377.
    const int editWidth = event->size().width() - kEdit1Rect.left() - kEditRightMargin;
    Edit1->resize(editWidth, kEdit1Rect.height());
    Edit2->resize(editWidth, kEdit2Rect.height());
}

void Tsearchform::ShowEdit1ContextMenu(const QPoint& position) {
    // The position is relative to Edit1, while popup() wants screen coordinates. popup() returns
    // at once, without waiting for a choice.
    PopupMenu2->popup(Edit1->mapToGlobal(position));
}

void Tsearchform::Button1Click() {
    // Connected to the engine together with the find window's keys.
}

}  // namespace quenra
