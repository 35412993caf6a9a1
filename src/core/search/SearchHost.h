// What a search or replace run needs from the window around the text.  The engine says what it
// means (busy, text hidden while it reads, wrap off and back on, the caret moved); the window
// decides which widgets, menus, captions and status texts that involves.  Whether a replacement
// changed the text is the text's own record, not told here.  Tests use a recording stand-in.
#pragma once

#include "editing/TextControl.h"
#include "editing/TextRoom.h"
#include "editing/WorkProgress.h"

namespace quenra {

class SearchHost {
  public:
    virtual ~SearchHost() = default;

    // While busy, neither the text nor any file or find command takes a request.  Leaving the
    // busy state also readies the window that asked for the run for its next request; a run
    // refused before it started leaves it the same way, without having been busy.
    virtual void SetBusy(bool busy) = 0;
    // The text is left undrawn while the engine moves the selection through it.
    virtual void SetTextShown(bool shown) = 0;
    // The end of a run that worked on the text: the user's attention goes back to it, with the
    // selection (a match) or the caret brought into the middle of the view.  Whether the keyboard
    // focus goes there too is the window's choice: a run asked for from the find window leaves it
    // there, so that the next request is one key away.
    virtual void FocusText() = 0;

    // Positions count logical lines only while word wrap is off: a run that wraps lines turns wrap
    // off while it works and back on before the text is shown again.
    virtual bool WordWrap() const = 0;
    virtual void SetWordWrap(bool on) = 0;

    // A match was found: the caret now stands at `caret`.
    virtual void CaretMoved(CaretLineCol caret) = 0;

    // A run over the whole text (Replace All) tells how far it has come here; each call ends the
    // progress before it, EndProgress the last.  While `cancellable` the user may still stop the
    // run, which then has changed nothing.  Null: nobody is told.
    virtual WorkProgress* StartProgress(bool cancellable) {
        static_cast<void>(cancellable);
        return nullptr;
    }
    virtual void EndProgress() {}

    // Asked before a replacement is written, with the text it would write and the units it
    // would take the place of.  Null: every replacement is written.
    virtual TextRoom* Room() { return nullptr; }
};

}  // namespace quenra
