/*
 * Decides whether a text may be added by counting what stays in the document, fetching the memory
 * figure and letting JudgeTextSize weigh both. The verdict becomes a silent yes, an error message
 * or a question, and the caller gets just a bool. Nothing is reserved or written here, so the
 * answer holds for the document as it is at the call and has to be asked for before the text is
 * changed.
 */
#include "documents/DocumentRoom.h"

#include <QPlainTextEdit>
#include <QTextDocument>
#include <algorithm>
#include <string>

#include "desktop/Dialogs.h"
#include "documents/DocumentHost.h"

namespace quenra {

namespace {

// What the user is told the command was doing.
const char* Doing(TextAddition how) {
    switch (how) {
        case TextAddition::Typing:
            return "Typing more";
        case TextAddition::Paste:
            return "Pasting the text";
        case TextAddition::Drop:
            return "Inserting the dropped text";
        case TextAddition::Replace:
            return "Replacing";
        case TextAddition::Rewrite:
            return "Rewriting the selection";
        case TextAddition::Recovery:
            return "Recovering the unsaved text";
    }
    // Reached by a value outside the cases above.
    return "Adding text";
}

// A refused recovery changes no text; DocumentRecovery::Start leaves its record where it is.
std::string Outcome(TextAddition how) {
    return how == TextAddition::Recovery
               ? "The record is kept, and offered again at the next start."
               : "The text was left as it was.";
}

// Rounds up, so a small need does not read as 0 MB: 1 byte gives 1 MB, 1048576 bytes give 1 MB and
// 1048577 give 2 MB.
std::string Megabytes(std::int64_t bytes) {
    return std::to_string((bytes + (1 << 20) - 1) >> 20) + " MB";
}

}  // namespace

// The function is kept by reference and must outlive this object; a lambda passed directly would
// become a temporary that is gone after the call.
DocumentRoom::DocumentRoom(DocumentHost& host, const std::function<std::int64_t()>& availableMemory)
    : host_(host), availableMemory_(availableMemory) {}

bool DocumentRoom::MayAdd(TextAddition how, const TextSize& added, std::int64_t replacedUnits) {
    // The document's positions, the separators of long lines' pieces among them: O(1).
    const std::int64_t units = host_.Editor().document()->characterCount() - 1;
    TextSize staying;
    // What is replaced makes room: 100 units with 30 replaced leave 70. A count above the length
    // gives 0, not a negative size.
    staying.units = std::max<std::int64_t>(0, units - replacedUnits);
    // Without a function, or for typing, memory is not asked for and -1 goes to the judgement in
    // place of a figure.
    const bool judgeMemory = how != TextAddition::Typing && availableMemory_;
    const std::int64_t available = judgeMemory ? availableMemory_() : -1;
    const SizeJudgement judgement = JudgeTextSize(added, staying, available, MaxUnits);
    const std::string doing = Doing(how);
    // Too long or too much memory cannot be overruled by the user; AskFirst can, and there an
    // answer other than yes refuses.
    switch (judgement.verdict) {
        case SizeVerdict::Fine:
            return true;
        case SizeVerdict::TooLong:
            ShowError(doing + " would make the text too long: it would have " +
                          std::to_string(judgement.units) +
                          " characters (UTF-16 units), and a document holds at most " +
                          std::to_string(MaxUnits) + ".\n" + Outcome(how),
                      "ERROR");
            return false;
        case SizeVerdict::TooMuchMemory:
            ShowError(doing + " would need about " + Megabytes(judgement.memory) +
                          " of memory, and only " + Megabytes(available) +
                          " is free for the editor.\n" + Outcome(how),
                      "ERROR");
            return false;
        case SizeVerdict::AskFirst:
            return AskYesNo(doing + " would need about " + Megabytes(judgement.memory) +
                                " of memory, more than half of the " + Megabytes(available) +
                                " free for the editor.\nGo on anyway?",
                            "confirm") == kButtonYes;
    }
    return true;
}

bool DocumentRoom::MayAddText(TextAddition how, std::u16string_view text,
                              std::int64_t replacedUnits) {
    // Measured here so that the text meets the same limits and messages as one whose size is
    // already known.
    return MayAdd(how, MeasureText(text), replacedUnits);
}

}  // namespace quenra
