// The editor's answer to whether the document has room for more text: against the length a
// document holds and the memory free, with a message when there is none and a question when
// the text would take more than half of the memory left.  The commands that add text (typing,
// paste, drop, replace, the selection rewrites, recovery) all ask here before they write.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "editing/TextRoom.h"
#include "files/TextSize.h"

namespace quenra {

class DocumentHost;

class DocumentRoom final : public TextRoom {
  public:
    // `availableMemory` is the window's figure of the memory free, shared with the file
    // commands so that one figure judges every text that comes in.
    DocumentRoom(DocumentHost& host, const std::function<std::int64_t()>& availableMemory);

    // The most units a document holds; tests put in a lower figure, since a real document that
    // long takes gigabytes.
    std::int64_t MaxUnits = kMaxDocumentUnits;

    // Typing adds a unit or a few at a time: only its length is judged, which costs nothing.
    bool MayAdd(TextAddition how, const TextSize& added, std::int64_t replacedUnits) override;
    // The same for a text about to be written.
    bool MayAddText(TextAddition how, std::u16string_view text, std::int64_t replacedUnits);

  private:
    DocumentHost& host_;
    const std::function<std::int64_t()>& availableMemory_;
};

}  // namespace quenra
