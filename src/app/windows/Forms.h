// The windows created at start-up, each reachable through a process-wide reference named like
// its form, and the application object that owns them.
#pragma once

#include <QApplication>
#include <functional>

namespace quenra {

class TForm1;
class Tsearchform;
class Tcopyrightform;
class Tthaikeyform;
class Tthaikeybform;
class Texitform;
class Taltform;

extern TForm1* Form1;
extern Tsearchform* searchform;
extern Tcopyrightform* copyrightform;
extern Tthaikeyform* thaikeyform;
extern Tthaikeybform* thaikeybform;
extern Texitform* exitform;
extern Taltform* altform;

// Creates the seven windows in their fixed order; each reference is set before the window's
// creation handler runs.
void CreateForms();
// Destroys them in reverse order and clears the references.
void DestroyForms();

// Shows an exception that escaped an event handler and lets the program go on.  Memory running
// out is told in plain words; the text stays in the editor, to be saved.
class TApplication final : public QApplication {
  public:
    TApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

    // The standard display of an exception's message: a message box.
    static void ShowException(const QString& message);
    // What the user is told when memory ran out in a handler.
    static QString OutOfMemoryMessage();
    // Tells the user that memory ran out, with memory set aside at the start given back first so
    // that the message itself can be shown.
    static void ShowOutOfMemory();
    // The display itself, replaceable so that tests can watch it.
    static std::function<void(const QString&)>& ExceptionDisplay();
};

}  // namespace quenra
