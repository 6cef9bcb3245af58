#pragma once
// QtPrompt: the Prompt of the desktop program. Messages and questions are message boxes over
// the current parent window (the arrow cursor shows while one is open, even under the busy
// cursor); a choice among rows is the lookup chooser TDBLookup2Dlg (a drop-down for a single
// column, as the configuration chooser has); the busy cursor is the application's wait cursor.
#include <QPointer>
#include <QWidget>

#include "common/prompt.h"

namespace dvk {

class QtPrompt final : public Prompt {
public:
    explicit QtPrompt(QWidget* parent = nullptr) : parent_(parent) {}
    void SetParent(QWidget* parent) { parent_ = parent; }

    void ShowWarning(const std::string& text) override;
    void ShowError(const std::string& text) override;
    void ShowInfo(const std::string& text) override;
    void ShowErrorDetail(const std::string& text, const std::string& detail) override;
    bool AskConfirm(const std::string& text) override;
    bool AskOkAbort(const std::string& text) override;
    int ChooseRow(const std::string& caption, const std::string& text,
                  const std::vector<std::string>& columns,
                  const std::vector<std::vector<std::string>>& rows, int current = 0) override;
    int PickRow(const std::string& caption, const std::string& text,
                const std::vector<std::string>& columns,
                const std::vector<std::vector<std::string>>& rows) override;
    void BeginWait() override;
    void EndWait() override;

private:
    QPointer<QWidget> parent_;
};

// The system's texts write line breaks as "\r\n"; Qt shows "\n".
QString MessageText(const std::string& text);

}  // namespace dvk
