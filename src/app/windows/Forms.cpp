#include "windows/Forms.h"

#include <QCheckBox>
#include <QFont>
#include <QMessageBox>
#include <QScrollBar>
#include <QStringList>
#include <exception>
#include <memory>
#include <new>

#include "windows/AppState.h"
#include "windows/TForm1.h"
#include "windows/Taltform.h"
#include "windows/Tcopyrightform.h"
#include "windows/Texitform.h"
#include "windows/Tsearchform.h"
#include "windows/Tthaikeybform.h"
#include "windows/Tthaikeyform.h"
#include "platform/Platform.h"

namespace quenra {

TForm1* Form1 = nullptr;
Tsearchform* searchform = nullptr;
Tcopyrightform* copyrightform = nullptr;
Tthaikeyform* thaikeyform = nullptr;
Tthaikeybform* thaikeybform = nullptr;
Texitform* exitform = nullptr;
Taltform* altform = nullptr;

void CreateForms() {
    Form1 = new TForm1();
    Form1->FormCreate();
    Form1->TrackPointerTarget();
    // A tool window; it is made the main window's transient whenever it opens, which keeps it
    // above the main window.
    searchform = new Tsearchform();
    searchform->FormCreate(Form1->Memo1->font(), Form1->Router().InputMode());
    searchform->FollowZoom(Form1->Memo1->font(), Form1->ZoomPercent());
    searchform->LoadOptions(Form1->StoredPreferences());
    for (QCheckBox* box : {searchform->MatchCaseBox, searchform->WholeWordBox, searchform->RegexBox,
                           searchform->LookAlikeBox, searchform->WrapBox})
        QObject::connect(box, &QCheckBox::toggled, Form1, [] { Form1->SavePreferences(); });
    // The marks of the matches follow the part of the text in view.
    for (QScrollBar* bar : {Form1->Memo1->verticalScrollBar(), Form1->Memo1->horizontalScrollBar()}) {
        QObject::connect(bar, &QScrollBar::valueChanged, Form1, [] {
            if (searchform && searchform->isVisible()) Form1->ShowMatchMarks();
        });
    }
    copyrightform = new Tcopyrightform();
    // The keymap and the keyboard are owned by the main window so that they stay above it.
    thaikeyform = new Tthaikeyform(Form1);
    thaikeybform = new Tthaikeybform(Form1);
    QObject::connect(thaikeybform, &Tthaikeybform::keyClicked, Form1, &TForm1::TypeFromPointer);
    exitform = new Texitform();
    altform = new Taltform();
}

template <class T>
static void DestroyForm(T*& form) {
    delete form;
    form = nullptr;
}

void DestroyForms() {
    DestroyForm(altform);
    DestroyForm(exitform);
    DestroyForm(thaikeybform);
    DestroyForm(thaikeyform);
    DestroyForm(copyrightform);
    DestroyForm(searchform);
    DestroyForm(Form1);
}

namespace {

// Memory held back for the moment memory runs out: a message box needs some to be shown.  Never
// written to, so it takes address space but no pages.
constexpr std::size_t kReserveBytes = std::size_t(4) << 20;

std::unique_ptr<char[]>& Reserve() {
    static std::unique_ptr<char[]> reserve;
    return reserve;
}

void TakeReserve() {
    if (!Reserve()) Reserve().reset(new (std::nothrow) char[kReserveBytes]);
}

}  // namespace

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("quenraeditth"));
    // Before any Thai text is laid out: Qt loads libthai at the first Thai line break.
    platform::UseThaiDictionaryBesideExecutable();
    // Before any control takes its font: a designed family that is not installed is looked for
    // among its stand-ins, which draw Thai and Japanese, instead of the first face at hand.
    for (const platform::FontStandIns& row : platform::FontSubstitutes()) {
        QStringList standIns;
        for (const char* family : row.standIns) standIns << QString::fromLatin1(family);
        QFont::insertSubstitutions(QString::fromLatin1(row.family), standIns);
    }
    TakeReserve();
}

QString TApplication::OutOfMemoryMessage() {
    return QStringLiteral(
        "There was not enough memory to finish the last command, and it was stopped.\n"
        "The text stays in the editor; saving it now is a good idea.");
}

void TApplication::ShowOutOfMemory() {
    Reserve().reset();
    try {
        ShowException(OutOfMemoryMessage());
    } catch (const std::bad_alloc&) {
        // Not even the message could be shown: the program goes on without it.
    }
    TakeReserve();
}

std::function<void(const QString&)>& TApplication::ExceptionDisplay() {
    static std::function<void(const QString&)> display = [](const QString& message) {
        QMessageBox::critical(activeWindow(), applicationName(), message);
    };
    return display;
}

void TApplication::ShowException(const QString& message) {
    ExceptionDisplay()(message);
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::bad_alloc&) {
        ShowOutOfMemory();
    } catch (const std::exception& e) {
        ShowException(QString::fromUtf8(e.what()));
    } catch (...) {
        ShowException(QString());
    }
    return false;
}

}  // namespace quenra
