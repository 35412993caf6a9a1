// One table of position and clipping rules, run on every text control: the in-memory model, the
// QPlainTextEdit adapter (also inside an edit batch) and the QLineEdit adapter.  Rows that need
// line breaks are skipped on the single-line control.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "TextShow.h"
#include "adapters/LineEditControl.h"
#include "adapters/PlainTextEditControl.h"
#include "editing/Idioms.h"
#include "editing/TextModel.h"

namespace quenra {

// Readable failure output for UTF-16 strings: printable ASCII as is, the rest as \uXXXX.
void PrintTo(const std::u16string& s, std::ostream* os) {
    *os << '"' << test::Show(s) << '"';
}

void PrintTo(const CaretLineCol& c, std::ostream* os) {
    *os << "(line " << c.line << ", column " << c.column << ")";
}

namespace {

// The extremes show that clipping does not overflow: from 3 in a 10-unit text, a length of kMax
// has to give 7 units, although 3 + kMax does not fit in a Position. kMin as a start has to give
// 0.
constexpr Position kMax = std::numeric_limits<Position>::max();
constexpr Position kMin = std::numeric_limits<Position>::min();

// One implementation under test, with the widget it needs.
class Subject {
  public:
    // The tests own a subject through a pointer to this base, so the virtual destructor is what
    // lets the batched subject end its batch.
    virtual ~Subject() = default;
    virtual TextControl& Control() = 0;
    virtual void SetReadOnly(bool) {}
};

class ModelSubject final : public Subject {
  public:
    TextControl& Control() override { return model_; }

  private:
    TextModel model_;
};

class PlainTextSubject final : public Subject {
  public:
    TextControl& Control() override { return control_; }
    void SetReadOnly(bool on) override { editor_.setReadOnly(on); }

  private:
    // The editor is declared before the adapter that points to it, so it is built first and
    // destroyed last. Swapping the two would hand the adapter a pointer to a widget not yet
    // constructed.
    QPlainTextEdit editor_;
    PlainTextEditControl control_{&editor_};
};

// The same widget with an edit batch held open all along: the selection then lives in the
// adapter and the document holds back its change signals.
class BatchedPlainTextSubject final : public Subject {
  public:
    BatchedPlainTextSubject() { control_.BeginEditBatch(); }
    // The destructor body runs while both members still exist, so the batch opened in the
    // constructor is closed before the adapter and the editor go.
    ~BatchedPlainTextSubject() override { control_.EndEditBatch(); }
    TextControl& Control() override { return control_; }
    void SetReadOnly(bool on) override { editor_.setReadOnly(on); }

  private:
    QPlainTextEdit editor_;
    PlainTextEditControl control_{&editor_};
};

class LineEditSubject final : public Subject {
  public:
    TextControl& Control() override { return control_; }
    void SetReadOnly(bool on) override { edit_.setReadOnly(on); }

  private:
    QLineEdit edit_;
    LineEditControl control_{&edit_};
};

// The table of these is initialised before main, and a widget cannot be built until the
// application object exists, so make builds the widget and its adapter only when a test calls it.
struct Implementation {
    const char* name;
    bool multiLine;
    std::function<std::unique_ptr<Subject>()> make;
};

void PrintTo(const Implementation& implementation, std::ostream* os) {
    *os << implementation.name;
}

const Implementation kImplementations[] = {
    {"TextModel", true, [] { return std::make_unique<ModelSubject>(); }},
    {"PlainTextEdit", true, [] { return std::make_unique<PlainTextSubject>(); }},
    {"PlainTextEditInBatch", true, [] { return std::make_unique<BatchedPlainTextSubject>(); }},
    {"LineEdit", false, [] { return std::make_unique<LineEditSubject>(); }},
};

enum class Op { SetText, SelStart, SelLength, SelText, Insert, Append, SelectAll, Collapse };

// One control call as data. An operation uses either n, a position or a length, or s, a text, or
// neither; the field it does not use keeps its default.
struct Step {
    Op op;
    Position n = 0;
    std::u16string_view s = {};
};

Step SetText(std::u16string_view s) {
    return {Op::SetText, 0, s};
}
Step Start(Position p) {
    return {Op::SelStart, p};
}
Step Length(Position n) {
    return {Op::SelLength, n};
}
// Stands for a write over the selection, which leaves the new text selected; Insert leaves only a
// caret after it. On ab with the caret at 1, writing xyz gives start 1 and length 3, while
// inserting it would give start 4 and length 0.
Step Write(std::u16string_view s) {
    return {Op::SelText, 0, s};
}
Step Insert(std::u16string_view s) {
    return {Op::Insert, 0, s};
}
Step Append(std::u16string_view s) {
    return {Op::Append, 0, s};
}
Step All() {
    return {Op::SelectAll};
}
Step Collapse() {
    return {Op::Collapse};
}

// Runs one step through the TextControl interface, so the same table drives the model and the
// adapters. The switch has no default, which lets a compiler warn when a new Op has no case here.
void Apply(TextControl& c, const Step& step) {
    switch (step.op) {
        case Op::SetText:
            c.SetText(step.s);
            break;
        case Op::SelStart:
            c.SetSelStart(step.n);
            break;
        case Op::SelLength:
            c.SetSelLength(step.n);
            break;
        case Op::SelText:
            c.SetSelText(step.s);
            break;
        case Op::Insert:
            c.InsertAtCaret(step.s);
            break;
        case Op::Append:
            c.AppendLine(step.s);
            break;
        case Op::SelectAll:
            c.SelectAll();
            break;
        case Op::Collapse:
            CollapseToEnd(c);
            break;
    }
}

// The state after the last step. text leaves out one final break while the selection can include
// it, so selLength may exceed the length of text: for abc with a final break, Length(100) selects
// 5 units, though text has 3.
struct Expected {
    std::u16string_view text;
    Position selStart;
    Position selLength;
    std::u16string_view selText;
    CaretLineCol caret;
};

struct Row {
    const char* name;
    bool multiLine;  // needs line breaks: skipped on a single-line control
    // Written with LF alone, which takes two positions once a multi-line control holds it. ab LF
    // cd therefore has a at 0, b at 1, the break at 2 and 3, c at 4 and d at 5.
    std::u16string_view initial;
    // Order matters: setting the start clears the selection, so a row gives Start before Length.
    std::vector<Step> steps;
    Expected want;
};

constexpr bool M = true;   // multi-line row
constexpr bool S = false;  // runs on every control

// clang-format off
const Row kRows[] = {
    // Positions: a break is two units, read as CR LF.
    {"two lines read with CR LF",        M, u"ab\ncd",   {Start(4)},                       {u"ab\r\ncd", 4, 0, u"", {1, 0}}},
    {"length 100 selects all 6 units",   M, u"ab\ncd",   {Start(0), Length(100)},          {u"ab\r\ncd", 0, 6, u"ab\r\ncd", {1, 2}}},
    // SelStart clipping.
    {"start on 2nd unit of break",       M, u"ab\ncd",   {Start(3)},                       {u"ab\r\ncd", 2, 0, u"", {0, 2}}},
    {"start on 1st unit of break",       M, u"ab\ncd",   {Start(2)},                       {u"ab\r\ncd", 2, 0, u"", {0, 2}}},
    {"start below 0",                    S, u"abc",      {Start(-5)},                      {u"abc", 0, 0, u"", {0, 0}}},
    {"start at minimum",                 S, u"abc",      {Start(kMin)},                    {u"abc", 0, 0, u"", {0, 0}}},
    {"start past the end",               S, u"abc",      {Start(99)},                      {u"abc", 3, 0, u"", {0, 3}}},
    {"start at maximum",                 S, u"abc",      {Start(kMax)},                    {u"abc", 3, 0, u"", {0, 3}}},
    {"start past the end of 2 lines",    M, u"ab\ncd",   {Start(99)},                      {u"ab\r\ncd", 6, 0, u"", {1, 2}}},
    {"start on an empty line",           M, u"a\n\nb",   {Start(3)},                       {u"a\r\n\r\nb", 3, 0, u"", {1, 0}}},
    {"start in break after empty line",  M, u"a\n\nb",   {Start(4)},                       {u"a\r\n\r\nb", 3, 0, u"", {1, 0}}},
    {"start at line start after empty",  M, u"a\n\nb",   {Start(5)},                       {u"a\r\n\r\nb", 5, 0, u"", {2, 0}}},
    {"start clears the selection",       S, u"abc",      {Start(0), Length(2), Start(1)},  {u"abc", 1, 0, u"", {0, 1}}},
    // SelLength end rules.
    {"end on 1st unit of break",         M, u"ab\ncd",   {Start(0), Length(3)},            {u"ab\r\ncd", 0, 2, u"ab", {0, 2}}},
    {"end on line start",                M, u"ab\ncd",   {Start(0), Length(4)},            {u"ab\r\ncd", 0, 2, u"ab", {0, 2}}},
    {"end after line start",             M, u"ab\ncd",   {Start(0), Length(5)},            {u"ab\r\ncd", 0, 5, u"ab\r\nc", {1, 1}}},
    {"one unit from a line end: none",   M, u"ab\ncd",   {Start(2), Length(1)},            {u"ab\r\ncd", 2, 0, u"", {0, 2}}},
    {"from line end across the break",   M, u"ab\ncd",   {Start(2), Length(3)},            {u"ab\r\ncd", 2, 3, u"\r\nc", {1, 1}}},
    {"end on start of an empty line",    M, u"a\n\n\nb", {Start(0), Length(5)},            {u"a\r\n\r\n\r\nb", 0, 3, u"a\r\n", {1, 0}}},
    {"end in break after empty line",    M, u"a\n\n\nb", {Start(0), Length(6)},            {u"a\r\n\r\n\r\nb", 0, 5, u"a\r\n\r\n", {2, 0}}},
    {"end on last line start",           M, u"a\n\n\nb", {Start(0), Length(7)},            {u"a\r\n\r\n\r\nb", 0, 5, u"a\r\n\r\n", {2, 0}}},
    {"end after last line start",        M, u"a\n\n\nb", {Start(0), Length(8)},            {u"a\r\n\r\n\r\nb", 0, 8, u"a\r\n\r\n\r\nb", {3, 1}}},
    {"20000 on a 10-unit text",          S, u"0123456789", {Start(0), Length(20000)},      {u"0123456789", 0, 10, u"0123456789", {0, 10}}},
    {"maximum length is clipped",        S, u"0123456789", {Start(3), Length(kMax)},       {u"0123456789", 3, 7, u"3456789", {0, 10}}},
    {"length clipped on the last line",  M, u"ab\ncd",   {Start(4), Length(100)},          {u"ab\r\ncd", 4, 2, u"cd", {1, 2}}},
    {"length from the end selects none", S, u"abc",      {Start(3), Length(5)},            {u"abc", 3, 0, u"", {0, 3}}},
    {"length 0 removes the selection",   S, u"abc",      {Start(1), Length(2), Length(0)}, {u"abc", 1, 0, u"", {0, 1}}},
    {"negative length removes it too",   S, u"abc",      {Start(1), Length(2), Length(-4)}, {u"abc", 1, 0, u"", {0, 1}}},
    {"length to final empty line start", M, u"abc\n",    {Start(0), Length(5)},            {u"abc", 0, 3, u"abc", {0, 3}}},
    {"length past final empty line",     M, u"abc\n",    {Start(0), Length(100)},          {u"abc", 0, 5, u"abc\r\n", {1, 0}}},
    // Text leaves out exactly one final break.
    {"abc + empty line reads abc",       M, u"abc\n",    {},                               {u"abc", 0, 0, u"", {0, 0}}},
    {"abc + 2 empty lines keeps one",    M, u"abc\n\n",  {},                               {u"abc\r\n", 0, 0, u"", {0, 0}}},
    {"one break alone reads empty",      M, u"\n",       {Start(9)},                       {u"", 2, 0, u"", {1, 0}}},
    {"empty text",                       S, u"",         {Start(5), Length(5)},            {u"", 0, 0, u"", {0, 0}}},
    // SelText write selects what it wrote; "" deletes.
    {"write at a caret",                 S, u"ab",       {Start(1), Write(u"xyz")},        {u"axyzb", 1, 3, u"xyz", {0, 4}}},
    {"write then collapse",              S, u"ab",       {Start(1), Write(u"xyz"), Collapse()}, {u"axyzb", 4, 0, u"", {0, 4}}},
    {"write p LF q reads CR LF",         M, u"ab",       {Start(1), Write(u"p\nq")},       {u"ap\r\nqb", 1, 4, u"p\r\nq", {1, 1}}},
    {"write replaces the selection",     S, u"abcdef",   {Start(1), Length(3), Write(u"X")}, {u"aXef", 1, 1, u"X", {0, 2}}},
    {"write empty deletes",              S, u"abcdef",   {Start(1), Length(3), Write(u"")}, {u"aef", 1, 0, u"", {0, 1}}},
    {"write over a break joins lines",   M, u"ab\ncd",   {Start(1), Length(4), Write(u"Z")}, {u"aZd", 1, 1, u"Z", {0, 2}}},
    {"write replaces lines by lines",    M, u"a\nb\nc",  {Start(0), Length(4), Write(u"x\n\ny")}, {u"x\r\n\r\ny\r\nc", 0, 6, u"x\r\n\r\ny", {2, 1}}},
    {"write drops CR",                   S, u"",         {Write(u"a\rb\r")},               {u"ab", 0, 2, u"ab", {0, 2}}},
    {"write CR LF gives one break",      M, u"",         {Write(u"a\r\nb")},               {u"a\r\nb", 0, 4, u"a\r\nb", {1, 1}}},
    {"written U+2029 breaks, U+2028 stays", M, u"",      {Write(u"a\u2029b\u2028c")},      {u"a\r\nb\u2028c", 0, 6, u"a\r\nb\u2028c", {1, 3}}},
    {"written frame noncharacters",      M, u"",         {Write(u"a\uFDD0b\uFDD1")},       {u"a\uFFFDb\uFFFD", 0, 4, u"a\uFFFDb\uFFFD", {0, 4}}},
    {"set text replaces a written text", S, u"",         {Write(u"a"), SetText(u"xy")},    {u"xy", 0, 0, u"", {0, 0}}},
    // InsertAtCaret leaves the caret after the text, nothing selected.
    {"insert at 0",                      S, u"ab",       {Insert(u"x")},                   {u"xab", 1, 0, u"", {0, 1}}},
    {"insert replaces the selection",    S, u"abcdef",   {Start(1), Length(3), Insert(u"XY")}, {u"aXYef", 3, 0, u"", {0, 3}}},
    {"insert two lines",                 M, u"ab",       {Start(1), Insert(u"1\n2")},      {u"a1\r\n2b", 5, 0, u"", {1, 1}}},
    {"insert at a line start",           M, u"ab\ncd",   {Start(4), Insert(u"\n")},        {u"ab\r\n\r\ncd", 6, 0, u"", {2, 0}}},
    // AppendLine (the caret afterwards is the caller's business).
    {"append a line",                    M, u"ab",       {Append(u"cd"), Start(5)},        {u"ab\r\ncd", 5, 0, u"", {1, 1}}},
    {"append to an empty text",          M, u"",         {Append(u"x"), Start(0)},         {u"\r\nx", 0, 0, u"", {0, 0}}},
    {"append an empty line",             M, u"ab",       {Append(u""), Start(99)},         {u"ab", 4, 0, u"", {1, 0}}},
    {"append two lines",                 M, u"a",        {Append(u"b\nc"), Start(0), Length(99)}, {u"a\r\nb\r\nc", 0, 7, u"a\r\nb\r\nc", {2, 1}}},
    {"append keeps line starts",         M, u"a",        {Append(u"bc"), Append(u"d"), Start(7)}, {u"a\r\nbc\r\nd", 7, 0, u"", {2, 0}}},
    // SelectAll takes every position, a final break included.
    {"select all",                       S, u"abc",      {All()},                          {u"abc", 0, 3, u"abc", {0, 3}}},
    {"select all with final break",      M, u"ab\ncd\n", {All()},                          {u"ab\r\ncd", 0, 8, u"ab\r\ncd\r\n", {2, 0}}},
    // Caret line and column.
    {"caret after 3rd unit of line 2",   M, u"ab\ncdef", {Start(7)},                       {u"ab\r\ncdef", 7, 0, u"", {1, 3}}},
    {"caret is the moving end",          M, u"ab\ncdef", {Start(1), Length(5)},            {u"ab\r\ncdef", 1, 5, u"b\r\ncd", {1, 2}}},
    // Characters outside the Basic Multilingual Plane are two units each.
    {"non-BMP selected whole",           S, u"a\U0001F600b", {Start(1), Length(2)},        {u"a\U0001F600b", 1, 2, u"\U0001F600", {0, 3}}},
    {"non-BMP split between halves",     S, u"a\U0001F600b", {Start(2), Length(1)},        {u"a\U0001F600b", 2, 1, u"\xDE00", {0, 3}}},
    {"non-BMP on the second line",       M, u"x\n\U0001F600y", {Start(6)},                 {u"x\r\n\U0001F600y", 6, 0, u"", {1, 3}}},
    // Text that toolkits like to rewrite is kept as it is.
    {"U+00A0 kept",                      S, u"a\u00A0b", {All()},                          {u"a\u00A0b", 0, 3, u"a\u00A0b", {0, 3}}},
    {"Thai written and read",            M, u"\u0E01\u0E32\n\u0E02", {Start(3), Write(u"\u0E48\n\u0E04")},
                                         {u"\u0E01\u0E32\u0E48\r\n\u0E04\r\n\u0E02", 2, 4, u"\u0E48\r\n\u0E04", {1, 1}}},
    {"set text puts the caret at 0",     M, u"abc",      {Start(2), SetText(u"x\ny")},     {u"x\r\ny", 0, 0, u"", {0, 0}}},
};
// clang-format on

class TextControlContract : public ::testing::TestWithParam<Implementation> {
  protected:
    void SetUp() override { subject_ = GetParam().make(); }
    TextControl& Control() { return subject_->Control(); }
    // A multi-line control runs every row; the single-line one leaves out the rows marked as
    // needing line breaks, where a break would be kept as a single unit and shift the positions
    // after it.
    bool Skip(bool multiLine) const { return multiLine && !GetParam().multiLine; }

    std::unique_ptr<Subject> subject_;
};

TEST_P(TextControlContract, PositionAndClippingRules) {
    for (const Row& row : kRows) {
        if (Skip(row.multiLine)) continue;
        SCOPED_TRACE(row.name);
        // A fresh control for each row keeps text or a selection left by one row from hiding an
        // error in the next.
        subject_ = GetParam().make();
        TextControl& c = Control();
        c.SetText(row.initial);
        // For example, Start(0), Length(4) on ab LF cd would end at 4, the start of the second
        // line. An end there goes back to the end of the line before, position 2, so 2 units are
        // selected and the break stays out. Length(5) reaches past the line start and selects all
        // 5.
        for (const Step& step : row.steps) Apply(c, step);
        const std::u16string text = c.Text();
        EXPECT_EQ(text, std::u16string(row.want.text));
        // TextLength follows Text, so it too leaves out a final break and is not the last
        // position: abc with a final break has length 3, while the caret can stand at 5.
        EXPECT_EQ(c.TextLength(), Position(text.size()));
        EXPECT_EQ(c.SelStart(), row.want.selStart);
        EXPECT_EQ(c.SelLength(), row.want.selLength);
        EXPECT_EQ(c.SelText(), std::u16string(row.want.selText));
        EXPECT_EQ(c.CaretPosition(), row.want.caret);
    }
}

TEST_P(TextControlContract, CharBeforeCaretReadsOneUnitOrNothingAtALineStart) {
    struct Case {
        const char* name;
        bool multiLine;
        std::u16string_view text;
        Position caret;
        // No value at the start of a later line, since the break before it is not reported.
        // Position 0 is the exception: there the first unit of the text is returned, a for ab,
        // although nothing precedes it.
        std::optional<char16_t> want;
    };
    // clang-format off
    const Case cases[] = {
        {"start of the second line",      M, u"ab\ncd",       4, std::nullopt},
        {"end of the first line",         M, u"ab\ncd",       2, u'b'},
        {"inside the second line",        M, u"ab\ncd",       5, u'c'},
        {"start of an empty line",        M, u"a\n\nb",       3, std::nullopt},
        {"line start after an empty one", M, u"a\n\nb",       5, std::nullopt},
        {"at 0 reads the first unit",     S, u"ab",           0, u'a'},
        {"after a non-BMP character",     S, u"a\U0001F600",  3, char16_t(0xDE00)},
        {"after Thai",                    S, u"\u0E01\u0E34", 2, u'\u0E34'},
    };
    // clang-format on
    for (const Case& k : cases) {
        if (Skip(k.multiLine)) continue;
        SCOPED_TRACE(k.name);
        TextControl& c = Control();
        c.SetText(k.text);
        c.SetSelStart(k.caret);
        // The result is one UTF-16 unit, not a character. U+1F600 is the pair D83D DE00, so with
        // the caret at 3, after a and that pair, the answer is the second half, DE00.
        EXPECT_EQ(c.CharBeforeCaret(), k.want);
        EXPECT_EQ(c.SelStart(), k.caret);
        EXPECT_EQ(c.SelLength(), 0);
    }
    // A selection is read before its start and left as it is.
    TextControl& c = Control();
    c.SetText(u"abcd");
    c.SetSelStart(1);
    c.SetSelLength(2);
    EXPECT_EQ(c.CharBeforeCaret(), u'a');
    EXPECT_EQ(c.SelStart(), 1);
    EXPECT_EQ(c.SelLength(), 2);
}

TEST_P(TextControlContract, TextBeforeCaretReadsTheCaretsLineOnly) {
    struct Case {
        const char* name;
        bool multiLine;
        std::u16string_view text;
        Position caret;
        // An upper limit in units, not a promise: the line start can stop the read earlier. With
        // ab LF cd, the caret at 6 and 3 asked, only c and d come back, as the units before them
        // belong to the break.
        Position maxUnits;
        std::u16string_view want;
    };
    // clang-format off
    const Case cases[] = {
        {"start of the text",          S, u"abc",               0, 3, u""},
        {"fewer than asked",           S, u"abc",               2, 5, u"ab"},
        {"the last units only",        S, u"abcdef",            5, 2, u"de"},
        {"none asked",                 S, u"abc",               2, 0, u""},
        {"start of the second line",   M, u"ab\ncd",            4, 3, u""},
        {"stops at the line start",    M, u"ab\ncd",            6, 3, u"cd"},
        {"Thai cell",                  S, u"\u0E01\u0E34\u0E48", 3, 4, u"\u0E01\u0E34\u0E48"},
    };
    // clang-format on
    for (const Case& k : cases) {
        if (Skip(k.multiLine)) continue;
        SCOPED_TRACE(k.name);
        TextControl& c = Control();
        c.SetText(k.text);
        c.SetSelStart(k.caret);
        EXPECT_EQ(c.TextBeforeCaret(k.maxUnits), std::u16string(k.want));
        EXPECT_EQ(c.SelStart(), k.caret);
        EXPECT_EQ(c.SelLength(), 0);
    }
    // A selection is read before its start and left as it is.
    TextControl& c = Control();
    c.SetText(u"abcd");
    c.SetSelStart(2);
    c.SetSelLength(2);
    EXPECT_EQ(c.TextBeforeCaret(4), u"ab");
    EXPECT_EQ(c.SelLength(), 2);
}

TEST_P(TextControlContract, DeleteBeforeCaretCollapsesToTheEndAndJoinsLines) {
    struct Case {
        const char* name;
        bool multiLine;
        std::u16string_view text;
        // The selection is only dropped, not deleted: the unit goes from before its end. In xabc
        // with start 1 and length 3 the end is 4, so c goes and xab is left with the caret at 3.
        Position selStart, selLength;
        // False when nothing stands before the caret, which is the case for an empty text and for
        // position 0, even when a break follows there.
        bool deleted;
        std::u16string_view after;
        Position caret;
    };
    // clang-format off
    const Case cases[] = {
        {"caret after the text",          S, u"abc",            3, 0, true,  u"ab",              2},
        {"selection keeps all but a unit",S, u"xabc",           1, 3, true,  u"xab",             3},
        {"selection from 0",              S, u"abc",            0, 3, true,  u"ab",              2},
        {"empty text",                    S, u"",               0, 0, false, u"",                0},
        {"caret at the start",            S, u"abc",            0, 0, false, u"abc",             0},
        {"half of a non-BMP character",   S, u"a\U0001F600",    3, 0, true,  u"a\xD83D",         2},
        {"within the second line",        M, u"ab\ncd",         6, 0, true,  u"ab\r\nc",       5},
        {"line start joins the lines",    M, u"ab\ncd",         4, 0, true,  u"abcd",            2},
        {"start of an empty line",        M, u"a\n\nb",         3, 0, true,  u"a\r\nb",        1},
        {"selection end kept off a break",M, u"ab\ncd",         1, 3, true,  u"a\r\ncd",        1},
        {"the final empty line",          M, u"ab\n",           4, 0, true,  u"ab",              2},
        {"a break alone",                 M, u"\n",             2, 0, true,  u"",                0},
        {"at 0 before a break",           M, u"\nab",           0, 0, false, u"\r\nab",        0},
    };
    // clang-format on
    for (const Case& k : cases) {
        if (Skip(k.multiLine)) continue;
        SCOPED_TRACE(k.name);
        TextControl& c = Control();
        c.SetText(k.text);
        c.SetSelStart(k.selStart);
        // This call clips as well, before the deletion. Start 1 and length 3 on ab LF cd end at 4,
        // a line start, and shrink to end at 2; the delete then takes b and leaves the break,
        // whereas a plain caret at 4 takes the whole break.
        c.SetSelLength(k.selLength);
        EXPECT_EQ(c.DeleteBeforeCaret(), k.deleted);
        // With a final break the text alone proves little: ab LF reads ab before and after the
        // deletion. The return value and the caret, which goes from 4 to 2, show that the break is
        // gone.
        EXPECT_EQ(c.Text(), k.after);
        EXPECT_EQ(c.SelStart(), k.caret);
        EXPECT_EQ(c.SelLength(), 0);
    }
}

// The save loop and the exports read the whole text in windows and rely on SelStart + the length
// of SelText being the position after each window.
TEST_P(TextControlContract, ChunkedReadDeliversEveryPositionOnce) {
    struct Case {
        const char* name;
        bool multiLine;
        std::u16string_view text;
        std::u16string_view want;
    };
    // clang-format off
    const Case cases[] = {
        {"one line",             S, u"abcdefghij",              u"abcdefghij"},
        {"empty",                S, u"",                        u""},
        {"lines",                M, u"ab\ncd\nef",              u"ab\r\ncd\r\nef"},
        {"empty lines",          M, u"\n\n\n",                  u"\r\n\r\n\r\n"},
        {"final break included", M, u"abc\n",                   u"abc\r\n"},
        {"non-BMP and Thai",     M, u"\U0001F600\n\u0E01\u0E33", u"\U0001F600\r\n\u0E01\u0E33"},
    };
    // clang-format on
    for (const Case& k : cases) {
        if (Skip(k.multiLine)) continue;
        // From a line end, a window of 2 would end on the next line start, be pulled back and
        // select nothing, so the read could not advance; 3 reaches past the break. 20000 takes
        // each of these texts in one piece.
        for (const Position window : {3, 4, 7, 20000}) {
            SCOPED_TRACE(::testing::Message() << k.name << ", window " << window);
            TextControl& c = Control();
            c.SetText(k.text);
            std::u16string read;
            // With window 3 on the three-line text, the clipping cuts the pieces to ab, then CR LF
            // c, then d, then CR LF e, then f. They differ in length, so the next start has to
            // come from the length of the piece, not from the window.
            const Position end = ChunkedRead(c, 0, window, [&](std::u16string_view piece) {
                EXPECT_LE(Position(piece.size()), window);
                read.append(piece);
                return true;
            });
            EXPECT_EQ(read, std::u16string(k.want));
            // The read begins at 0, so the position returned equals the number of units delivered.
            // For abc with a final break both are 5, two more than Text would give.
            EXPECT_EQ(end, Position(read.size()));
        }
    }
}

TEST_P(TextControlContract, IsEmptyOnlyWhenNothingIsHeld) {
    TextControl& c = Control();
    EXPECT_TRUE(c.IsEmpty());
    c.SetText(u"a");
    EXPECT_FALSE(c.IsEmpty());
    c.SelectAll();
    c.SetSelText(u"");
    EXPECT_TRUE(c.IsEmpty());
    if (!GetParam().multiLine) return;
    c.SetText(u"\n");  // reads "" but holds a break
    EXPECT_FALSE(c.IsEmpty());
    c.SetText(u"");
    // Appending to an empty control still adds a break before the new line, so it holds two empty
    // lines although the line given has no text.
    c.AppendLine(u"");
    EXPECT_FALSE(c.IsEmpty());
}

// A read-only widget refuses the user's own edits, not the program's.
TEST_P(TextControlContract, EditsWorkOnAReadOnlyControl) {
    subject_->SetReadOnly(true);
    TextControl& c = Control();
    c.SetText(u"ab");
    c.SetSelStart(1);
    // The write leaves x selected. Without the collapse that follows, the insert would replace x
    // and give ayb; with it, y goes in at 2 and the result is axyb.
    c.SetSelText(u"x");
    CollapseToEnd(c);
    c.InsertAtCaret(u"y");
    EXPECT_EQ(c.Text(), u"axyb");
}

// The edit box has no lines: like the platform's edit box it keeps an LF as one unit.
TEST(LineEditControl, KeepsLfAsOneUnit) {
    QLineEdit edit;
    LineEditControl c(&edit);
    c.SetSelText(u"a\r\nb");
    EXPECT_EQ(c.Text(), u"a\nb");
    EXPECT_EQ(c.SelLength(), 3);
    EXPECT_EQ(c.CaretPosition(), (CaretLineCol{0, 3}));
}

// Makes one copy of each contract test per table entry. The lambda turns the entry's name into the
// test's suffix, so names in the table have to be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(AllControls, TextControlContract, ::testing::ValuesIn(kImplementations),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quenra
