#pragma once
// BatchPrompt: the Prompt of a run over many files (registering a folder of orders, walking a
// selection's orders). A file that fails must not stop the run with a message box per file:
// its messages are kept under the file's name and shown once, together, when the run ends.
// Questions still reach the user at once, since the run cannot go on without the answer, and
// so does the busy cursor.
#include <string>
#include <vector>

#include "common/prompt.h"

namespace dvk {

class BatchPrompt final : public Prompt {
public:
    struct Failure {
        std::string subject;  // the file the message concerns ("" before any was named)
        std::string text;     // the message as the operation worded it
    };

    explicit BatchPrompt(Prompt& user) : user_(user) {}

    // The file the messages that follow concern.
    void SetSubject(std::string subject) { subject_ = std::move(subject); }

    void ShowWarning(const std::string& text) override { Keep(text); }
    void ShowError(const std::string& text) override { Keep(text); }
    void ShowInfo(const std::string& text) override { Keep(text); }
    void ShowErrorDetail(const std::string& text, const std::string& detail) override {
        Keep(WithDetail(text, detail));
    }
    bool AskConfirm(const std::string& text) override { return user_.AskConfirm(text); }
    bool AskOkAbort(const std::string& text) override { return user_.AskOkAbort(text); }
    int ChooseRow(const std::string& caption, const std::string& text,
                  const std::vector<std::string>& columns,
                  const std::vector<std::vector<std::string>>& rows, int current = 0) override {
        return user_.ChooseRow(caption, text, columns, rows, current);
    }
    int PickRow(const std::string& caption, const std::string& text,
                const std::vector<std::string>& columns,
                const std::vector<std::vector<std::string>>& rows) override {
        return user_.PickRow(caption, text, columns, rows);
    }
    void BeginWait() override { user_.BeginWait(); }
    void BeginSqlWait() override { user_.BeginSqlWait(); }
    void EndWait() override { user_.EndWait(); }

    [[nodiscard]] const std::vector<Failure>& Failures() const { return failures_; }

    // Shows every kept message in one error message under heading: per file its name, then
    // its messages indented. Nothing is shown when nothing was kept. The list is emptied.
    void ShowFailures(const std::string& heading);

private:
    void Keep(const std::string& text) { failures_.push_back({subject_, text}); }

    Prompt& user_;
    std::string subject_;
    std::vector<Failure> failures_;
};

}  // namespace dvk
