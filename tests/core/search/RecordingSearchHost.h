// Test support for the search engine: a host that records every call the engine makes to the
// window around the text and fails the test if a run leaves anything locked or hidden, and a
// TextModel set up in one call.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "TextShow.h"
#include "editing/TextModel.h"
#include "search/SearchHost.h"

namespace quenra::testing {

using ::quenra::test::Show;

inline void Load(TextModel& model, std::u16string_view text, Position selStart,
                 Position selLength) {
    model.SetText(text);
    model.SetSelStart(selStart);
    model.SetSelLength(selLength);
}

inline const char* ElementName(SearchElement element) {
    switch (element) {
        case SearchElement::FindWindow:
            return "FindWindow";
        case SearchElement::Memo:
            return "Memo";
        case SearchElement::FileMenu:
            return "FileMenu";
        case SearchElement::FindCommand:
            return "FindCommand";
        case SearchElement::FindNextCommand:
            return "FindNextCommand";
    }
    return "?";
}

// Panel 1 before a run; a run that finds nothing must leave it.
inline constexpr std::u16string_view kPanel1Before = u"Line:9  Col:9";

class RecordingSearchHost final : public SearchHost {
  public:
    // By default the find window starts disabled, as its button leaves it before a replace
    // request: every run must enable it again.
    explicit RecordingSearchHost(bool wrap, bool findWindowEnabled = false) : wrap(wrap) {
        for (const SearchElement element : kSearchElements) enabled[element] = true;
        enabled[SearchElement::FindWindow] = findWindowEnabled;
        caption = wrap ? u"Wrap Line off(toggle)" : u"Wrap Line on(toggle)";
        panels = {u"R", std::u16string(kPanel1Before), wrap ? u"WrapLine" : u"noWrapLine",
                  u"UTF8  a.txt"};
    }
    RecordingSearchHost(const RecordingSearchHost&) = delete;
    RecordingSearchHost& operator=(const RecordingSearchHost&) = delete;

    // Whatever the test checked, nothing may stay locked or hidden after a run.
    ~RecordingSearchHost() override {
        for (const SearchElement element : kSearchElements) {
            EXPECT_TRUE(enabled[element]) << ElementName(element) << " left disabled";
        }
        EXPECT_TRUE(memoVisible) << "Memo left hidden";
    }

    void SetEnabled(SearchElement element, bool on) override {
        enabled[element] = on;
        log.push_back(std::string(on ? "enable " : "disable ") + ElementName(element));
    }
    void SetMemoVisible(bool visible) override {
        memoVisible = visible;
        log.push_back(visible ? "show Memo" : "hide Memo");
    }
    void FocusMemo() override {
        EXPECT_TRUE(enabled[SearchElement::Memo]) << "focus given to a disabled Memo";
        ++focusCount;
        log.push_back("focus Memo");
    }
    bool WordWrap() const override { return wrap; }
    void SetWordWrap(bool on) override {
        wrap = on;
        log.push_back(on ? "wrap on" : "wrap off");
    }
    void SetWrapToggleCaption(std::u16string_view text) override {
        caption = text;
        log.push_back("caption " + Show(text));
    }
    void SetStatusPanel(int index, std::u16string_view text) override {
        panels.at(std::size_t(index)) = text;
        log.push_back("panel " + std::to_string(index) + " " + Show(text));
    }
    void MarkDocumentModified() override {
        modified = true;
        log.push_back("modified");
    }

    // Whether the run locked the main window at all.
    bool Locked() const {
        for (const std::string& entry : log) {
            if (entry == "disable Memo") return true;
        }
        return false;
    }

    std::map<SearchElement, bool> enabled;
    bool memoVisible = true;
    int focusCount = 0;
    bool wrap;
    std::u16string caption;
    std::array<std::u16string, 4> panels;
    bool modified = false;
    std::vector<std::string> log;
};

}  // namespace quenra::testing
