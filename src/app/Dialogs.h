// The program's two message boxes, behind an interface that tests can answer.
#pragma once

#include <string>

namespace quenra {

// Button numbers as the message box reports them.
inline constexpr int kButtonOk = 0;
inline constexpr int kButtonCancel = 1;
inline constexpr int kButtonYes = 2;
inline constexpr int kButtonNo = 3;

class DialogProvider {
public:
    virtual ~DialogProvider() = default;
    virtual void ShowError(const std::string& message, const std::string& title) = 0;
    // Returns kButtonYes or kButtonNo (Escape and closing count as No).
    virtual int AskYesNo(const std::string& message, const std::string& title) = 0;
};

// The real Qt message boxes.
DialogProvider& QtDialogs();

// Swaps the provider (tests); nullptr restores the real one.  Returns the previous one.
DialogProvider* SetDialogProvider(DialogProvider* provider);

// Critical icon, OK button.
void ShowError(const std::string& message, const std::string& title);
// Information icon, Yes (default) and No (Escape); returns kButtonYes or kButtonNo.
int AskYesNo(const std::string& message, const std::string& title);

}  // namespace quenra
