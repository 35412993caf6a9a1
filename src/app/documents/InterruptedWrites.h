// Saves cut short by a crash, found at start: the journal of writes lives beside the recovery
// records, and a file whose save in place was cut short gets its earlier content back before
// anything is opened.
#pragma once

#include <QString>
#include <string>
#include <vector>

namespace quenra {

// The folder of the writer's backups and notes, in the user's own data folder.
QString WriteJournalFolder();

// Sets the writer's journal folder and takes up what ended writers left there; gives one
// message for each file whose save in place was cut short.
std::vector<std::string> RecoverInterruptedWrites(const QString& folder);

// Shows each message of RecoverInterruptedWrites.
void TellInterruptedWrites(const std::vector<std::string>& messages);

}  // namespace quenra
