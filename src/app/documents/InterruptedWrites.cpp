// Putting back what a save cut short in the middle of overwriting a file left half-written.
#include "documents/InterruptedWrites.h"

#include <QStandardPaths>

#include "desktop/Dialogs.h"
#include "desktop/QtPaths.h"
#include "platform/Paths.h"
#include "platform/WriteJournal.h"

namespace quenra {

QString WriteJournalFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) +
           QStringLiteral("/writes");
}

std::vector<std::string> RecoverInterruptedWrites(const QString& folder) {
    // Must come first: the recovering call below takes no folder and works on the one set here.
    platform::SetWriteJournalFolder(ToPath(folder));
    std::vector<std::string> messages;
    for (const platform::InterruptedWrite& write : platform::RecoverInterruptedWrites()) {
        const std::string name = platform::Utf8FromPath(write.target);
        // When the file has changed since, it is left alone, as giving back the old content would
        // overwrite the newer one; the message then names where the old content is kept.
        messages.push_back(
            write.restored
                ? "The save of " + name +
                      " was cut short.\nThe file has been given back the content it had before "
                      "that save."
                : "The save of " + name + " was cut short, and the file has changed since.\n" +
                      "The content it had before that save is kept in " +
                      platform::Utf8FromPath(write.kept) + ".");
    }
    return messages;
}

// Kept apart from the recovering, which just gathers the messages and shows nothing itself. An
// empty list shows nothing.
void TellInterruptedWrites(const std::vector<std::string>& messages) {
    for (const std::string& message : messages) ShowWarning(message, "Warning");
}

}  // namespace quenra
