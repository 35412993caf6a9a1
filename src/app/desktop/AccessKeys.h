// Menu access keys, assigned automatically so that every menu item can be reached from the
// keyboard without a table of letters to keep up: each caption takes the first letter not already
// used by an earlier item of the same menu.
#pragma once

#include <QString>
#include <QList>
#include <QStringList>

namespace quenra {

// Returns the captions with "&" before each chosen letter.  "&&" (a literal ampersand) is kept
// and never chosen; a caption without a free letter ("-" separators) gets none.
QStringList AssignAccessKeys(const QStringList& captions);

// The same for a menu whose designed items are joined by items added later, wherever they
// stand: the designed items (added[i] false) choose first, in menu order, exactly as they
// would alone, so an addition never takes a designed item's letter; the added items then take
// the letters left, in menu order.  An added caption may ask for its letter with its own "&"
// (an item keeping the key it had before later additions came): it gets it unless a designed
// item has it, before the other added items choose.  `added` is as long as `captions`.
QStringList AssignAccessKeys(const QStringList& captions, const QList<bool>& added);

// A new caption for an item that keeps the access key of its old caption (the first occurrence
// of the same letter is marked).  Without a shared letter the new caption gets none.
QString KeepAccessKey(const QString& oldCaption, const QString& newCaption);

// The caption as the user reads it: access-key markers removed, "&&" shown as "&".
QString VisibleCaption(const QString& caption);

}  // namespace quenra
