/*
 * Implements ConsolePrompt by printing each message after a Russian label to the stream given at
 * construction. Errors are counted for ErrorsShown; each question is printed with its fixed
 * answer, and that answer is returned without reading input.
 */
#include "common/console_prompt.h"

#include <ostream>

namespace dvk {
namespace {

std::string PlainLines(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // Drops the carriage return of each CR LF pair; a lone CR is kept.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        out += text[i];
    }
    return out;
}

}  // namespace

ConsolePrompt::ConsolePrompt(std::ostream& out) : out_(out) {}

void ConsolePrompt::Print(const char* label, const std::string& text) {
    out_ << label << PlainLines(text) << '\n';
}

void ConsolePrompt::ShowWarning(const std::string& text) { Print("Предупреждение: ", text); }
void ConsolePrompt::ShowError(const std::string& text) {
    ++errorsShown_;
    Print("Ошибка: ", text);
}
void ConsolePrompt::ShowInfo(const std::string& text) { Print("", text); }
void ConsolePrompt::ShowErrorDetail(const std::string& text, const std::string& detail) {
    ++errorsShown_;
    Print("Ошибка: ", WithDetail(text, detail));
}
bool ConsolePrompt::AskConfirm(const std::string& text) {
    Print("Вопрос: ", text + (confirmAnswer ? " — да" : " — нет"));
    return confirmAnswer;
}
bool ConsolePrompt::AskOkAbort(const std::string& text) {
    Print("Вопрос: ", text + (confirmAnswer ? " — да" : " — прервать"));
    return confirmAnswer;
}
int ConsolePrompt::ChooseRow(const std::string& caption, const std::string&,
                             const std::vector<std::string>&,
                             const std::vector<std::vector<std::string>>& rows, int current) {
    if (rows.empty()) return -1;
    // An index outside rows is taken as 0, so the returned row exists; an empty rows list has
    // already returned -1.
    if (current < 0 || current >= static_cast<int>(rows.size())) current = 0;
    // Row 0 is printed as a fixed phrase, any other row by its first cell.
    Print("Выбор: ",
          caption + " — " + (current == 0 ? std::string("первая строка") : rows[current].front()));
    return current;
}

}  // namespace dvk
