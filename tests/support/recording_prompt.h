#pragma once
// RecordingPrompt: a Prompt for tests. It records everything shown or asked, in order, and
// answers questions from a script (first queued answer first), falling back to defaults.
#include <deque>
#include <string>
#include <vector>

#include "common/prompt.h"

namespace dvk {

class RecordingPrompt final : public Prompt {
public:
    enum class Kind { Warning, Error, Info, ErrorDetail, Confirm, OkAbort, Choose };
    struct Event {
        Kind kind;
        std::string text;    // the message, or the caption of a choice
        std::string detail;  // ShowErrorDetail's detail, or the text above a choice
        std::vector<std::vector<std::string>> rows;  // the rows offered by ChooseRow
        int current = 0;                             // the row ChooseRow opened on
    };

    void ShowWarning(const std::string& text) override { Record(Kind::Warning, text); }
    void ShowError(const std::string& text) override { Record(Kind::Error, text); }
    void ShowInfo(const std::string& text) override { Record(Kind::Info, text); }
    void ShowErrorDetail(const std::string& text, const std::string& detail) override {
        events.push_back({Kind::ErrorDetail, text, detail, {}});
    }
    bool AskConfirm(const std::string& text) override {
        Record(Kind::Confirm, text);
        return NextAnswer(defaultConfirm);
    }
    bool AskOkAbort(const std::string& text) override {
        Record(Kind::OkAbort, text);
        return NextAnswer(defaultOkAbort);
    }
    int ChooseRow(const std::string& caption, const std::string& text,
                  const std::vector<std::string>&,
                  const std::vector<std::vector<std::string>>& rows, int current = 0) override {
        events.push_back({Kind::Choose, caption, text, rows, current});
        if (choices.empty()) return defaultChoice == kPreselected ? current : defaultChoice;
        const int c = choices.front();
        choices.pop_front();
        return c;
    }
    void BeginWait() override { ++waitDepth, ++waitCalls; }
    void EndWait() override { --waitDepth; }

    // The texts of the events of one kind, in order.
    std::vector<std::string> Texts(Kind kind) const {
        std::vector<std::string> out;
        for (const auto& e : events)
            if (e.kind == kind) out.push_back(e.text);
        return out;
    }
    bool Silent() const { return events.empty(); }

    std::vector<Event> events;
    std::deque<bool> answers;                // for AskConfirm and AskOkAbort, in order
    std::deque<int> choices;                 // for ChooseRow, in order
    static constexpr int kPreselected = -2;  // defaultChoice: OK on the row the list opened on
    bool defaultConfirm = true;
    bool defaultOkAbort = true;
    int defaultChoice = kPreselected;
    int waitDepth = 0;
    int waitCalls = 0;

private:
    void Record(Kind kind, const std::string& text) { events.push_back({kind, text, {}, {}}); }
    bool NextAnswer(bool fallback) {
        if (answers.empty()) return fallback;
        const bool a = answers.front();
        answers.pop_front();
        return a;
    }
};

}  // namespace dvk
