// The journal of writes on Windows: the writer replaces files with ReplaceFileW and keeps its
// in-place backups beside the target for the time of the write, so there is nothing to take
// up at start; the folder is only remembered.
#include <mutex>

#include "platform/WriteJournal.h"

namespace quenra::platform {

namespace {

std::mutex g_folderMutex;
std::filesystem::path g_folder;

}  // namespace

void SetWriteJournalFolder(const std::filesystem::path& folder) {
    const std::lock_guard<std::mutex> lock(g_folderMutex);
    g_folder = folder;
}

std::filesystem::path WriteJournalFolder() {
    const std::lock_guard<std::mutex> lock(g_folderMutex);
    return g_folder;
}

std::filesystem::path DefaultWriteJournalFolder() {
    return {};
}

std::vector<InterruptedWrite> RecoverInterruptedWrites() {
    return {};
}

namespace testing {

void SetInPlaceWriteSeam(WriteSeam) {}
void SetNamedTemporaryFiles(bool) {}

}  // namespace testing

}  // namespace quenra::platform
