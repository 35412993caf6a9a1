// The in-memory reference implementation of the text-control contract.  It backs the
// command-line tools and is the model that the widget adapters are checked against.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "editing/LineIndex.h"
#include "editing/TextControl.h"

namespace quenra {

class TextModel final : public TextControl {
  public:
    TextModel();

    std::u16string Text() const override;
    void SetText(std::u16string_view text) override;
    bool IsEmpty() const override;
    Position TextLength() const override;

    Position SelStart() const override { return selStart_; }
    void SetSelStart(Position pos) override;
    Position SelLength() const override { return selEnd_ - selStart_; }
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

    std::size_t LineCount() const { return lines_.size(); }
    const std::u16string& Line(std::size_t k) const { return lines_[k]; }

  private:
    struct LineCol {
        std::size_t line;
        std::size_t column;
    };
    Position LineStart(std::size_t k) const { return index_.Prefix(k); }
    Position EndPosition() const;  // position of the end of the text
    LineCol CaretLocation(Position p) const;
    LineCol EndLocation(Position e) const;
    Position ToPosition(LineCol lc) const { return LineStart(lc.line) + Position(lc.column); }
    std::u16string Extract(Position from, Position to) const;
    // Replaces [from, to) by text (LF starts a line, CR is left out); returns the end position
    // of the inserted text.
    Position Replace(Position from, Position to, std::u16string_view text);
    void RebuildIndex();

    std::vector<std::u16string> lines_;
    LineIndex index_;
    Position selStart_ = 0;
    Position selEnd_ = 0;
};

}  // namespace quenra
