// The in-memory reference text control: lines of UTF-16 units with a prefix-sum line index.
#include "editing/TextModel.h"

#include <algorithm>

#include "editing/WrittenText.h"

namespace quenra {

namespace {

// Splits written text into line pieces by the rule every implementation shares.
std::vector<std::u16string> SplitWritten(std::u16string_view text) {
    std::vector<std::u16string> pieces(1);
    for (char16_t ch : text) {
        switch (ClassifyWrittenUnit(ch)) {
            case WrittenUnit::Keep:
                pieces.back().push_back(ch);
                break;
            case WrittenUnit::LineBreak:
                pieces.emplace_back();
                break;
            case WrittenUnit::Drop:
                break;
            case WrittenUnit::Replace:
                pieces.back().push_back(kReplacementCharacter);
                break;
        }
    }
    return pieces;
}

}  // namespace

TextModel::TextModel() : lines_(1) {
    RebuildIndex();
}

void TextModel::RebuildIndex() {
    std::vector<Position> spans;
    spans.reserve(lines_.size());
    for (const auto& line : lines_) spans.push_back(Position(line.size()) + 2);
    index_.Assign(spans);
}

Position TextModel::EndPosition() const {
    return LineStart(lines_.size() - 1) + Position(lines_.back().size());
}

bool TextModel::IsEmpty() const {
    return lines_.size() == 1 && lines_.front().empty();
}

Position TextModel::TextLength() const {
    const Position end = EndPosition();
    // One final break is left out of the read form when the last line is empty.
    return (lines_.size() > 1 && lines_.back().empty()) ? end - 2 : end;
}

std::u16string TextModel::Text() const {
    return Extract(0, TextLength());
}

void TextModel::SetText(std::u16string_view text) {
    lines_ = SplitWritten(text);
    RebuildIndex();
    selStart_ = selEnd_ = 0;
}

TextModel::LineCol TextModel::CaretLocation(Position p) const {
    if (p <= 0) return {0, 0};
    std::size_t k = index_.LastPrefixAtMost(p);
    if (k >= lines_.size()) k = lines_.size() - 1;
    const Position col = p - LineStart(k);
    return {k, std::size_t(std::min<Position>(col, Position(lines_[k].size())))};
}

TextModel::LineCol TextModel::EndLocation(Position e) const {
    if (e <= 0) return {0, 0};
    // First line k whose start + length + 2 >= e, i.e. Prefix(k + 1) >= e.
    std::size_t k = index_.FirstPrefixAtLeast(e) - 1;
    if (k >= lines_.size()) return {lines_.size() - 1, lines_.back().size()};
    const Position col = e - LineStart(k);
    return {k, std::size_t(std::min<Position>(col, Position(lines_[k].size())))};
}

void TextModel::SetSelStart(Position pos) {
    selStart_ = selEnd_ = ToPosition(CaretLocation(pos));
}

void TextModel::SetSelLength(Position n) {
    if (n <= 0) {
        selEnd_ = selStart_;
        return;
    }
    // Anything reaching past the end lands on the end; clipping n first keeps the sum in range.
    const Position e = selStart_ + std::min(n, EndPosition() - selStart_ + 1);
    selEnd_ = std::max(selStart_, ToPosition(EndLocation(e)));
}

std::u16string TextModel::Extract(Position from, Position to) const {
    std::u16string out;
    if (to <= from) return out;
    out.reserve(std::size_t(to - from));
    const LineCol a = CaretLocation(from);
    const LineCol b = CaretLocation(to);
    for (std::size_t k = a.line; k <= b.line; ++k) {
        const std::size_t c0 = k == a.line ? a.column : 0;
        const std::size_t c1 = k == b.line ? b.column : lines_[k].size();
        out.append(lines_[k], c0, c1 - c0);
        if (k != b.line) out.append(u"\r\n");
    }
    return out;
}

std::u16string TextModel::SelText() const {
    return Extract(selStart_, selEnd_);
}

Position TextModel::Replace(Position from, Position to, std::u16string_view text) {
    const LineCol a = CaretLocation(from);
    const LineCol b = CaretLocation(to);
    std::vector<std::u16string> pieces = SplitWritten(text);
    const std::u16string tail = lines_[b.line].substr(b.column);
    std::u16string& first = lines_[a.line];
    first.erase(a.column);
    first += pieces.front();

    const std::size_t removed = b.line - a.line;
    const std::size_t added = pieces.size() - 1;
    LineCol endLoc{a.line + added, 0};
    if (added == 0) {
        endLoc.column = first.size();
        first += tail;
    } else {
        pieces.back() += tail;
        endLoc.column = pieces.back().size() - tail.size();
    }

    if (removed == 0 && added == 0) {
        index_.Add(a.line,
                   Position(first.size()) + 2 - index_.Prefix(a.line + 1) + index_.Prefix(a.line));
    } else {
        const auto at = lines_.begin() + std::ptrdiff_t(a.line) + 1;
        const bool atEnd = removed == 0 && a.line + 1 == lines_.size();
        lines_.erase(at, at + std::ptrdiff_t(removed));
        lines_.insert(lines_.begin() + std::ptrdiff_t(a.line) + 1,
                      std::make_move_iterator(pieces.begin() + 1),
                      std::make_move_iterator(pieces.end()));
        if (atEnd) {
            // Growing the last line and appending lines keeps the index cheap.  The insert above
            // may have moved the lines, so `first` is not to be used any more.
            index_.Add(a.line, Position(lines_[a.line].size()) + 2 - index_.Prefix(a.line + 1) +
                                   index_.Prefix(a.line));
            for (std::size_t k = a.line + 1; k < lines_.size(); ++k)
                index_.PushBack(Position(lines_[k].size()) + 2);
        } else {
            RebuildIndex();
        }
    }
    return ToPosition(endLoc);
}

void TextModel::SetSelText(std::u16string_view text) {
    const Position end = Replace(selStart_, selEnd_, text);
    selEnd_ = end;
}

void TextModel::InsertAtCaret(std::u16string_view text) {
    const Position end = Replace(selStart_, selEnd_, text);
    selStart_ = selEnd_ = end;
}

void TextModel::AppendLine(std::u16string_view text) {
    const Position end = EndPosition();
    std::u16string withBreak;
    withBreak.reserve(text.size() + 1);
    withBreak.push_back(u'\n');
    withBreak.append(text);
    Replace(end, end, withBreak);
}

void TextModel::SelectAll() {
    selStart_ = 0;
    selEnd_ = EndPosition();
}

CaretLineCol TextModel::CaretPosition() const {
    const LineCol lc = CaretLocation(selEnd_);  // the caret is the moving end
    return {Position(lc.line), Position(lc.column)};
}

std::optional<char16_t> TextModel::CharBeforeCaret() const {
    const LineCol at = CaretLocation(selStart_);
    const std::u16string& line = lines_[at.line];
    if (at.column > 0) return line[at.column - 1];
    if (at.line == 0 && !line.empty()) return line.front();
    return std::nullopt;
}

std::u16string TextModel::TextBeforeCaret(Position maxUnits) const {
    const LineCol at = CaretLocation(selStart_);
    const Position from = std::max<Position>(0, Position(at.column) - std::max<Position>(0, maxUnits));
    return lines_[at.line].substr(std::size_t(from), std::size_t(Position(at.column) - from));
}

bool TextModel::DeleteBeforeCaret() {
    if (IsEmpty() || selEnd_ == 0) return false;
    const LineCol at = CaretLocation(selEnd_);
    // At a line start the position two units back is the end of the line before: removing up
    // to the caret takes the break and joins the lines.
    const Position from = at.column > 0 ? selEnd_ - 1 : selEnd_ - 2;
    Replace(from, selEnd_, u"");
    selStart_ = selEnd_ = from;
    return true;
}

}  // namespace quenra
