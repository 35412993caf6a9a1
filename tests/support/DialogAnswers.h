// Answers the program's questions and file dialogs in order and records what was shown:
// "? message" for a question (with its buttons when it offers more than yes and no), "! message"
// for an error,
// "!! message" for a warning, "~ message" for a note, "open: title" and
// "save: title|filter|suffix" for the file dialogs.  A title other than the usual one ("ERROR",
// "warning", "confirm", "recovery" for a note) is added in brackets.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "desktop/Dialogs.h"

namespace quenra::test {

// The message box in front, for a test to answer.
inline QMessageBox* MessageBoxUp() {
    return qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
}

// Stand for keys pressed on the real question ("Save file?", or one before a save that loses
// something), and for a click on its "Save anyway" button.
inline constexpr int kPressEscape = -1;
inline constexpr int kPressEnter = -2;
inline constexpr int kClickSaveAnyway = -3;

// Answers the real message box once it is up: a key to the button that has the focus, or a click
// on the button captioned "Save anyway".
inline void AnswerRealBox(int answer) {
    QTimer::singleShot(0, [answer] {
        QMessageBox* box = MessageBoxUp();
        if (!box) {
            ADD_FAILURE() << "no message box up";
            return;
        }
        if (answer == kClickSaveAnyway) {
            for (QAbstractButton* button : box->buttons()) {
                if (button->text() == QStringLiteral("Save anyway")) {
                    button->click();
                    return;
                }
            }
            ADD_FAILURE() << "no \"Save anyway\" button";
            box->reject();
            return;
        }
        QWidget* focused = box->focusWidget() ? box->focusWidget() : box;
        QTest::keyClick(focused, answer == kPressEnter ? Qt::Key_Return : Qt::Key_Escape);
    });
}

class Answers : public DialogProvider {
  public:
    void ShowError(const std::string& message, const std::string& title) override {
        shown.push_back("! " + message + (title == "ERROR" ? "" : " (title " + title + ")"));
    }
    void ShowWarning(const std::string& message, const std::string& title) override {
        shown.push_back("!! " + message + (title == "warning" ? "" : " (title " + title + ")"));
    }
    void ShowNote(const std::string& message, const std::string& title) override {
        shown.push_back("~ " + message + (title == "recovery" ? "" : " (title " + title + ")"));
    }
    int AskYesNo(const std::string& message, const std::string& title) override {
        shown.push_back("? " + message + (title == "confirm" ? "" : " (title " + title + ")"));
        if (everyYesNo) return *everyYesNo;
        if (yesNo.empty()) {
            ADD_FAILURE() << "unexpected question: " << message;
            return kButtonNo;
        }
        const int answer = yesNo.front();
        yesNo.pop_front();
        return answer;
    }
    int AskSaveDiscardCancel(const std::string& message, const std::string& title) override {
        shown.push_back("? " + message + " (Save, Don't Save, Cancel)" +
                        (title == "confirm" ? "" : " (title " + title + ")"));
        if (everySaveQuestion) return *everySaveQuestion;
        if (saveQuestion.empty()) {
            ADD_FAILURE() << "unexpected question: " << message;
            return kButtonCancel;
        }
        const int answer = saveQuestion.front();
        saveQuestion.pop_front();
        if (answer >= 0) return answer;
        AnswerRealBox(answer);
        return DialogProvider::AskSaveDiscardCancel(message, title);
    }
    int AskReloadKeepCancel(const std::string& message, const std::string& title) override {
        shown.push_back("? " + message + " (Reload, Keep mine, Cancel)" +
                        (title == "confirm" ? "" : " (title " + title + ")"));
        if (reloadQuestion.empty()) {
            ADD_FAILURE() << "unexpected question: " << message;
            return kButtonCancel;
        }
        const int answer = reloadQuestion.front();
        reloadQuestion.pop_front();
        return answer;
    }
    int AskSaveOverCancel(const std::string& message, const std::string& title) override {
        shown.push_back("? " + message + " (Save over it, Cancel)" +
                        (title == "confirm" ? "" : " (title " + title + ")"));
        if (saveOverQuestion.empty()) {
            ADD_FAILURE() << "unexpected question: " << message;
            return kButtonCancel;
        }
        const int answer = saveOverQuestion.front();
        saveOverQuestion.pop_front();
        if (answer >= 0) return answer;
        AnswerRealBox(answer);
        return DialogProvider::AskSaveOverCancel(message, title);
    }
    int AskSaveAnyway(const std::string& message, const std::string& title) override {
        shown.push_back("? " + message + " (Cancel, Save anyway)" +
                        (title == "confirm" ? "" : " (title " + title + ")"));
        if (saveAnyway.empty()) {
            ADD_FAILURE() << "unexpected question: " << message;
            return kButtonCancel;
        }
        const int answer = saveAnyway.front();
        saveAnyway.pop_front();
        if (answer >= 0) return answer;
        AnswerRealBox(answer);
        return DialogProvider::AskSaveAnyway(message, title);
    }
    // The question before a save that loses characters takes its answers from `saveAnyway`.
    int AskLossySave(const std::string& message, const std::string& title) override {
        shown.push_back("? " + message +
                        " (Cancel, Save anyway, Save as UTF-8 instead, Write the characters as "
                        "&#n;, Go to the first one)" +
                        (title == "confirm" ? "" : " (title " + title + ")"));
        if (saveAnyway.empty()) {
            ADD_FAILURE() << "unexpected question: " << message;
            return kButtonCancel;
        }
        const int answer = saveAnyway.front();
        saveAnyway.pop_front();
        if (answer >= 0) return answer;
        AnswerRealBox(answer);
        return DialogProvider::AskLossySave(message, title);
    }
    std::optional<QString> GetOpenFileName(const QString& title, const QString&,
                                           const QString& folder) override {
        folders.push_back(folder);
        shown.push_back("open: " + title.toStdString());
        return Next();
    }
    std::optional<QString> GetSaveFileName(const QString& title, const QString& filter,
                                           const QString& suffix, const QString& initial) override {
        folders.push_back(initial);
        shown.push_back("save: " + (title + "|" + filter + "|" + suffix).toStdString());
        return Next();
    }

    std::optional<QString> GetText(const QString& title, const QString& label,
                                   const QString& initial) override {
        shown.push_back("text: " + (title + "|" + label + "|" + initial).toStdString());
        if (texts.empty()) {
            ADD_FAILURE() << "unexpected text question: " << title.toStdString();
            return std::nullopt;
        }
        std::optional<QString> text;
        text.swap(texts.front());
        texts.pop_front();
        return text;
    }

    // Every error, warning and question shown, in order (file dialogs left out).
    std::vector<std::string> Messages() const {
        std::vector<std::string> messages;
        for (const std::string& s : shown) {
            if (!s.starts_with("open: ") && !s.starts_with("save: ") && !s.starts_with("text: "))
                messages.push_back(s);
        }
        return messages;
    }

    std::deque<int> yesNo;
    std::optional<int> everyYesNo;  // when set, the answer to every yes/no question
    std::deque<int> saveQuestion;   // answers to "Save file?"; kPressEscape: the real one, escaped
    std::optional<int> everySaveQuestion;      // when set, the answer to every "Save file?"
    std::deque<int> reloadQuestion;    // answers when another program changed modified text's file
    std::deque<int> saveOverQuestion;  // answers before a save over such a change; kPress*: real
    // Answers to the questions before a save that loses something; kPressEnter, kPressEscape
    // and kClickSaveAnyway: the real question, answered so.
    std::deque<int> saveAnyway;
    std::deque<std::optional<QString>> files;  // names the file dialogs return; nullopt cancels
    std::deque<std::optional<QString>> texts;  // what the text questions return; nullopt cancels
    std::vector<std::string> shown;
    std::vector<QString> folders;  // where each file dialog started

  private:
    std::optional<QString> Next() {
        if (files.empty()) {
            ADD_FAILURE() << "unexpected file dialog";
            return std::nullopt;
        }
        std::optional<QString> name;
        name.swap(files.front());
        files.pop_front();
        return name;
    }
};

}  // namespace quenra::test
