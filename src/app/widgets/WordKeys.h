// Word moves and word selection by the dictionary-based word boundaries, for the main text and
// the find boxes: Ctrl+Left/Right (with Shift to select), Ctrl+Backspace, Ctrl+Delete and the
// double-click.  Qt's own moves stop only at spaces and punctuation, so in Thai or Japanese they
// pass over whole sentences.
#pragma once

#include <QObject>

class QKeyEvent;
class QLineEdit;
class QPlainTextEdit;

namespace quenra {

enum class WordKey { None, Next, Previous, SelectNext, SelectPrevious, DeleteNext, DeletePrevious };

// Which word command a key press is, by the platform's standard key bindings.
WordKey WordKeyOf(const QKeyEvent& event);

// Takes the word keys and the double-click of one editor or line edit (it installs itself as an
// event filter of the widget and, for the editor, its viewport).  Only the line around the
// caret, at most a window either side, is read for each key.
class WordKeys : public QObject {
    Q_OBJECT

  public:
    explicit WordKeys(QPlainTextEdit* editor);
    explicit WordKeys(QLineEdit* edit);

    // The command on the widget, as the key or the double-click at `position` (a text position
    // of the widget) does it.
    void Apply(WordKey key);
    void SelectWordAt(int position);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QPlainTextEdit* editor_ = nullptr;
    QLineEdit* edit_ = nullptr;
};

}  // namespace quenra
