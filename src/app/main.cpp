// Entry point: the application object, the windows in their order, the message loop.
#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QSocketNotifier>
#include <QTimer>
#include <exception>
#include <new>
#include <string>
#include <vector>

#include "windows/Forms.h"
#include "documents/Recovery.h"
#include "windows/TForm1.h"
#include "documents/DocumentFiles.h"
#include "documents/InterruptedWrites.h"
#include "platform/ReadFile.h"
#include "platform/Termination.h"

namespace {

// A request to end from outside reaches the window between events, never inside a handler.
void WatchTermination(QObject* owner) {
    const int fd = quenra::platform::WatchTerminationRequests();
    if (fd < 0) return;
    auto* notifier = new QSocketNotifier(fd, QSocketNotifier::Read, owner);
    QObject::connect(notifier, &QSocketNotifier::activated, owner, [] {
        quenra::platform::DrainTerminationRequests();
        if (quenra::Form1) quenra::Form1->Documents().Recovery().EndOnRequest();
    });
}

// On Windows the same requests come as window messages.  Each one keeps the record at once: after
// WM_ENDSESSION returns the system may end the process without another message, and the answer
// to WM_QUERYENDSESSION lets the session end without a question to the user.
class EndMessageFilter final : public QAbstractNativeEventFilter {
  public:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override {
        // Qt passes each window message here once as generic, and posted ones once more from
        // its dispatcher.
        if (eventType != "windows_generic_MSG" || !quenra::Form1) return false;
        const quenra::platform::EndMessage end = quenra::platform::EndMessageOf(message);
        if (end == quenra::platform::EndMessage::kNone) return false;
        quenra::Form1->Documents().Recovery().EndOnRequest();
        if (end == quenra::platform::EndMessage::kQueryEndSession) {
            *result = 1;  // the session may end
            return true;
        }
        // WM_ENDSESSION goes on to Qt, which ends the run; a WM_CLOSE from outside is answered
        // here: the main loop ends and the text waits in the record.
        return end == quenra::platform::EndMessage::kCloseFromOutside;
    }
};

}  // namespace

int main(int argc, char** argv) {
    // Files and settings are opened without waiting, and only when they are regular files.
    quenra::platform::UseRegularFileOpener();
    quenra::TApplication app(argc, argv);
    try {
        WatchTermination(&app);
        EndMessageFilter endMessages;
        app.installNativeEventFilter(&endMessages);
        // Files left half-written by a save cut short get their content back before any of them
        // (the settings too) is read.
        const std::vector<std::string> interrupted =
            quenra::RecoverInterruptedWrites(quenra::WriteJournalFolder());
        quenra::CreateForms();
        // A request to end that came while a message of the start-up was up ended that
        // message's loop; the main loop then does not start at all.
        if (!quenra::Form1->Documents().Recovery().EndingOnRequest()) {
            quenra::Form1->show();
            // A file named on the command line is read once the window is on screen, where its
            // progress shows; the unsaved texts of earlier runs are offered after it, as they
            // were when the file was read before the window showed.
            QTimer::singleShot(0, quenra::Form1, [interrupted] {
                quenra::TellInterruptedWrites(interrupted);
                quenra::Form1->OpenCommandLineFile();
                quenra::DocumentRecovery& recovery = quenra::Form1->Documents().Recovery();
                if (!recovery.EndingOnRequest()) recovery.Start(quenra::RecoveryFolder());
            });
            quenra::TApplication::exec();
        }
    } catch (const std::bad_alloc&) {
        quenra::TApplication::ShowOutOfMemory();
    } catch (const std::exception& e) {
        quenra::TApplication::ShowException(QString::fromUtf8(e.what()));
    } catch (...) {
        quenra::TApplication::ShowException(QString());
    }
    quenra::DestroyForms();
    return 0;
}
