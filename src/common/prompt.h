#pragma once
// Prompt: everything the core shows to or asks of the user goes through here.
// The desktop program answers with dialogs, the command-line tool with fixed answers, tests
// with RecordingPrompt. Texts are the system's own messages (UTF-8; "\r\n" for line breaks).
#include <string>
#include <vector>

namespace dvk {

class Prompt {
public:
    virtual ~Prompt() = default;

    virtual void ShowWarning(const std::string& text) = 0;
    virtual void ShowError(const std::string& text) = 0;
    virtual void ShowInfo(const std::string& text) = 0;
    // Shows text, a line break, then the detail in square brackets.
    virtual void ShowErrorDetail(const std::string& text, const std::string& detail) = 0;
    // OK and Cancel: true only for OK.
    virtual bool AskConfirm(const std::string& text) = 0;
    // OK and Abort: true only for OK.
    virtual bool AskOkAbort(const std::string& text) = 0;

    // A list to pick one row from (several qualifying articles, configurations ...), under a
    // window caption, with a text above the list telling what to choose.
    // The row numbered current is the one selected when the list opens.
    // Returns the chosen row's index, or -1 when the user cancels.
    virtual int ChooseRow(const std::string& caption, const std::string& text,
                          const std::vector<std::string>& columns,
                          const std::vector<std::vector<std::string>>& rows, int current = 0) = 0;
    // The same list where closing always picks (the choice among qualifying articles): the row
    // under the cursor when the list is closed in any way, the first one when the user did not
    // move. A prompt that cannot tell where the cursor was takes the first row on cancel.
    virtual int PickRow(const std::string& caption, const std::string& text,
                        const std::vector<std::string>& columns,
                        const std::vector<std::vector<std::string>>& rows) {
        const int chosen = ChooseRow(caption, text, columns, rows, 0);
        return chosen < 0 ? 0 : chosen;
    }

    // The busy cursor; calls nest, and every BeginWait is matched by one EndWait.
    virtual void BeginWait() {}
    // The database-wait cursor, for a query run on the user's request; ended by EndWait.
    // A front end without a cursor of its own for it shows the busy one.
    virtual void BeginSqlWait() { BeginWait(); }
    virtual void EndWait() {}
};

// Holds the busy cursor (or, for a query, the database-wait one) for a scope, so that every
// exit ends the wait.
class WaitCursor {
public:
    enum class Kind { Busy, Query };
    explicit WaitCursor(Prompt& prompt, Kind kind = Kind::Busy) : prompt_(prompt) {
        if (kind == Kind::Query)
            prompt_.BeginSqlWait();
        else
            prompt_.BeginWait();
    }
    ~WaitCursor() { prompt_.EndWait(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    Prompt& prompt_;
};

// Shows the message of a failure with the detail the way the system formats it in its own
// text: the message, CR LF, "[", detail, "]".
std::string WithDetail(const std::string& text, const std::string& detail);

}  // namespace dvk
