// The find window's edit boxes as text controls: the contract over a QLineEdit.
//
// A line edit holds one line, so positions are plain indexes into its text.  Like the platform's
// edit box it keeps an LF handed to it as a character (shown as a space); only a stray CR is left
// out.  Every operation costs O(1) apart from copying the text it reads or writes.  The box's own
// limits stay in force (maxLength, 32767 units by default, cuts what is written).
#pragma once

#include "editing/TextControl.h"

class QLineEdit;

namespace quenra {

class LineEditControl final : public TextControl {
  public:
    // The line edit is not owned and must outlive the control.
    explicit LineEditControl(QLineEdit* edit) : edit_(edit) {}

    std::u16string Text() const override;
    void SetText(std::u16string_view text) override;
    bool IsEmpty() const override;
    Position TextLength() const override;

    Position SelStart() const override;
    void SetSelStart(Position pos) override;
    Position SelLength() const override;
    void SetSelLength(Position n) override;
    std::u16string SelText() const override;
    void SetSelText(std::u16string_view text) override;

    void InsertAtCaret(std::u16string_view text) override;
    void AppendLine(std::u16string_view text) override;
    void SelectAll() override;

    CaretLineCol CaretPosition() const override;
    std::optional<char16_t> CharBeforeCaret() const override;
    std::u16string TextBeforeCaret(Position maxUnits) const override;
    bool DeleteBeforeCaret() override;

  private:
    void Select(int start, int end);

    QLineEdit* edit_;
};

}  // namespace quenra
