// Test support for the search engine: a host that records every call the engine makes to the
// window around the text and fails the test if a run leaves it busy or the text hidden, and a
// TextModel set up in one call.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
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

// Records every call the engine makes to the window around the text.  Busy and hidden are states
// that every run must leave, whatever the test checked.
class RecordingSearchHost final : public SearchHost {
  public:
    explicit RecordingSearchHost(bool wrap) : wrap(wrap) {}
    RecordingSearchHost(const RecordingSearchHost&) = delete;
    RecordingSearchHost& operator=(const RecordingSearchHost&) = delete;

    ~RecordingSearchHost() override {
        EXPECT_FALSE(busy) << "left busy";
        EXPECT_TRUE(textShown) << "text left hidden";
        // A run, even one refused, readies the window that asked for it for the next request.
        if (!log.empty()) {
            EXPECT_NE(std::find(log.begin(), log.end(), "not busy"), log.end())
                << "the window was never released";
        }
    }

    void SetBusy(bool on) override {
        busy = on;
        log.push_back(on ? "busy" : "not busy");
    }
    void SetTextShown(bool shown) override {
        textShown = shown;
        log.push_back(shown ? "show text" : "hide text");
    }
    void FocusText() override {
        EXPECT_FALSE(busy) << "focus given to the text while busy";
        ++focusCount;
        log.push_back("focus text");
    }
    bool WordWrap() const override { return wrap; }
    void SetWordWrap(bool on) override {
        wrap = on;
        log.push_back(on ? "wrap on" : "wrap off");
    }
    void CaretMoved(CaretLineCol at) override {
        caret = at;
        log.push_back("caret " + std::to_string(at.line) + ":" + std::to_string(at.column));
    }
    // Replace All's progress: `progress` is handed out, and whether each part could be stopped is
    // kept apart from the log.
    WorkProgress* StartProgress(bool cancellable) override {
        progressParts.push_back(cancellable);
        return progress;
    }
    WorkProgress* progress = nullptr;
    std::vector<bool> progressParts;

    TextRoom* Room() override { return room; }
    TextRoom* room = nullptr;

    // Whether the run held the window busy at all.
    bool Locked() const { return std::find(log.begin(), log.end(), "busy") != log.end(); }

    bool busy = false;
    bool textShown = true;
    int focusCount = 0;
    bool wrap;
    std::optional<CaretLineCol> caret;
    std::vector<std::string> log;
};

}  // namespace quenra::testing
