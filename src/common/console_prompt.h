#pragma once
// ConsolePrompt: the command-line tool's Prompt. Messages go to the error stream (line breaks
// "\r\n" printed as plain newlines); questions take fixed answers: confirmations are accepted
// (an older file is converted), a choice takes the first row. It never waits for input.
#include <iosfwd>

#include "common/prompt.h"

namespace dvk {

class ConsolePrompt final : public Prompt {
public:
    explicit ConsolePrompt(std::ostream& out);

    void ShowWarning(const std::string& text) override;
    void ShowError(const std::string& text) override;
    void ShowInfo(const std::string& text) override;
    void ShowErrorDetail(const std::string& text, const std::string& detail) override;
    bool AskConfirm(const std::string& text) override;
    bool AskOkAbort(const std::string& text) override;
    int ChooseRow(const std::string& caption, const std::string& text,
                  const std::vector<std::string>& columns,
                  const std::vector<std::vector<std::string>>& rows, int current = 0) override;

    // How many errors were shown: a command fails when a step it goes on after reported one.
    int ErrorsShown() const { return errorsShown_; }

    bool confirmAnswer = true;

private:
    void Print(const char* label, const std::string& text);
    std::ostream& out_;
    int errorsShown_ = 0;
};

}  // namespace dvk
