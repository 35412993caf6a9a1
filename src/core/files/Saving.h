// Saving the text of a control in any encoding of encoding/Codecs.h, with or without its
// byte-order mark, with CR LF, LF or CR line ends.
//
// The text is taken piece by piece through the selection (files/TextPieces.h), converted and
// handed to a byte sink; line breaks are written in the chosen style, exactly as many as the
// text holds, so a file that was opened saves back byte for byte in the layout it was read in.
// Making the write atomic (a temporary file replaced on success) is the sink's business.
//
// Before keeping a lossy save the caller can learn what would be lost: CountUnencodable (or
// SaveText in the same pass) tells how many characters the encoding cannot hold (each would be
// written as the white square) and where the first one is.
#pragma once

#include <cstdint>
#include <string_view>

#include "editing/TextControl.h"
#include "editing/WorkProgress.h"
#include "encoding/SaveEncoding.h"
#include "files/ByteSink.h"
#include "files/TextFormat.h"

namespace quenra {

class KeptForm;

// Message for a file that could be created but not written to the end.
inline constexpr std::string_view kCantFileWrite = "can't file write";

enum class WriteOutcome {
    Written,
    WriteFailed,  // the sink refused bytes; what it holds is incomplete
    Cancelled,    // the progress asked to stop; what the sink holds is incomplete
};

// The name a save in `encoding` without a mark is shown by (StatusTextOf).
std::string_view SavedStatusText(SaveEncoding encoding);

// How a save writes what the text alone does not say.
struct SaveChoices {
    // What reading the file found beyond its text (files/KeptForm.h): each line whose end the
    // file had keeps it when format.lineEnds is the file's main end, and a save in the file's
    // encoding writes each kept character as the code it was read from, and ISO-2022-JP in
    // the file's escapes.
    const KeptForm* kept = nullptr;
    // Each character the encoding cannot hold is written as a decimal numeric character
    // reference, "&#3585;", as the HTML export writes every character; the count of `lost` still
    // counts them.
    bool lostAsReferences = false;
};

struct UnencodableCharacters {
    std::int64_t count = 0;  // characters; a surrogate pair is one character
    // The first of them, when count > 0: its position and its zero-based line and column.
    Position firstPosition = -1;
    CaretLineCol first;
};

// Writes the whole text in `format`: the encoding's mark first when format.mark asks for it
// and the encoding has one, each line break as format.lineEnds.  The selection is as before
// afterwards.  With `lost`, the same pass also counts what the encoding loses, as
// CountUnencodable does, so that a caller writing to a temporary file can ask about the loss
// before it keeps the file.  Only what was read is counted when the sink fails.  `progress`
// hears, before each piece, how many positions of the text are written of how many; when it
// asks to stop, nothing more is written and the outcome is Cancelled (throwing the incomplete
// bytes away is the caller's business, as after a failure).  `choices` says how to write what
// the text does not say by itself (SaveChoices).
WriteOutcome SaveText(TextControl& control, const TextFormat& format, ByteSink& sink,
                      UnencodableCharacters* lost = nullptr, WorkProgress* progress = nullptr,
                      const SaveChoices& choices = {});
// The same with no mark and CR LF line ends.
WriteOutcome SaveText(TextControl& control, SaveEncoding encoding, ByteSink& sink,
                      UnencodableCharacters* lost = nullptr, WorkProgress* progress = nullptr);

// The characters of the text that `encoding` cannot express.  Shift_JIS and EUC-JP write each
// as the white square, TIS-620 as '?'; UTF-8 holds every character, and only an unpaired
// surrogate (which is no character and is written as U+FFFD) counts there.  The fallback
// character itself is no loss.  UTF-16 writes an unpaired surrogate as it is, but it is no
// character and counts as lost there too.
UnencodableCharacters CountUnencodable(TextControl& control, SaveEncoding encoding);

// Whether one unit, or a surrogate pair as a whole, survives a save in `encoding`.  Exposed for
// tests and for callers that check short texts.
bool IsEncodable(SaveEncoding encoding, char32_t character);

}  // namespace quenra
