#pragma once
// The frame of the tool's help and of its usage errors in Russian, like the rest of its texts:
// the headings ("Использование", "Параметры", "Команды"), the help option, and the parser's
// own messages ("Укажите команду"). The parser's texts are matched by their known English
// forms; one it does not know passes unchanged.
#include <CLI/CLI.hpp>
#include <string>

namespace dvk::cli {

// Before the commands are added: they inherit the help option and the option heading.
void UseRussianFrame(CLI::App& app);
// After the commands are added: the heading of the commands, at every level.
void NameCommandGroups(CLI::App& app);

// A parser message in Russian.
std::string RussianParseMessage(const std::string& english);

}  // namespace dvk::cli
