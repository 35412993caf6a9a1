// The shortcut map window: a memo listing the Alt-key shortcuts.
#pragma once

#include <QPlainTextEdit>
#include <QWidget>

namespace quenra {

class Taltform : public QWidget {
    Q_OBJECT

  public:
    explicit Taltform(QWidget* parent = nullptr);

    // Editable on purpose: the user may annotate it; the edits last until the program ends.
    QPlainTextEdit* Memo1;
};

}  // namespace quenra
