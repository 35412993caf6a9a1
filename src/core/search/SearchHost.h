// What the search engine changes outside the text: the main window's menus, the find window, the
// memo's state as a widget, word wrap with its two displays, the status bar and the modified
// flag.  The main window implements it; tests use a recording stand-in.
#pragma once

#include <string>
#include <string_view>

#include "editing/TextControl.h"

namespace quenra {

// Elements the engine disables while it works and enables on every way out of a run.
enum class SearchElement {
    FindWindow,       // searchform
    Memo,             // Memo1
    FileMenu,         // FILE1
    FindCommand,      // find1, "find / replace"
    FindNextCommand,  // NextFind1, "FindNext/Replace"
};

inline constexpr SearchElement kSearchElements[] = {
    SearchElement::FindWindow,      SearchElement::Memo,
    SearchElement::FileMenu,        SearchElement::FindCommand,
    SearchElement::FindNextCommand,
};

// Status panels the engine writes.
inline constexpr int kLineColPanel = 1;
inline constexpr int kWrapPanel = 2;

// What the wrap toggle's caption and panel 2 read once wrap is off (the caption names the next
// click's effect).
inline constexpr std::u16string_view kWrapOffToggleCaption = u"Wrap Line on(toggle)";
inline constexpr std::u16string_view kWrapOffPanelText = u"noWrapLine";

// "Line:" n "  Col:" m for a zero-based caret line and column, both shown counted from 1.
std::u16string LineColText(CaretLineCol caret);

class SearchHost {
  public:
    virtual ~SearchHost() = default;

    virtual void SetEnabled(SearchElement element, bool enabled) = 0;
    virtual void SetMemoVisible(bool visible) = 0;
    virtual void FocusMemo() = 0;

    // The memo's word-wrap setting alone; its caption and panel come separately.
    virtual bool WordWrap() const = 0;
    virtual void SetWordWrap(bool on) = 0;
    virtual void SetWrapToggleCaption(std::u16string_view caption) = 0;

    virtual void SetStatusPanel(int index, std::u16string_view text) = 0;

    // The text of the memo was changed by a replacement (the document needs saving).
    virtual void MarkDocumentModified() = 0;
};

}  // namespace quenra
