/*
 * Puts the parser's help and error output into Russian. RussianParseMessage rewrites a message by
 * its English start from a fixed table, else by two known English endings, and returns anything
 * else unchanged. UseRussianFrame installs the formatter, its labels, the help flag and a failure
 * hook that runs every parse error through RussianParseMessage. NameCommandGroups renames groups
 * only on subcommands that already exist, so it has to run over the finished command tree.
 */
#include "cli/russian_frame.h"

#include <memory>
#include <utility>
#include <vector>

#include "common/text.h"

namespace dvk::cli {
namespace {

// The English start of a parser message and its Russian form; the rest of the message (names,
// values) follows unchanged.
const std::vector<std::pair<std::string, std::string>>& Prefixes() {
    // Built once, on first use; the first entry whose English text starts the message wins.
    static const std::vector<std::pair<std::string, std::string>> prefixes = {
        {"A subcommand is required", "Укажите команду"},
        {"The following argument was not expected: ", "Лишний параметр: "},
        {"The following arguments were not expected: ", "Лишние параметры: "},
        {"File does not exist: ", "Файл не существует: "},
        {"Directory does not exist: ", "Папка не существует: "},
        {"Directory is actually a file: ", "Это файл, а не папка: "},
        {"Path does not exist: ", "Путь не существует: "},
        {"Could not convert: ", "Неверное значение: "},
    };
    return prefixes;
}

// Lines up the option descriptions by characters, not bytes, so that Russian type names keep
// the column.
class RussianFormatter final : public CLI::Formatter {
public:
    // Pads the name column by Utf8Length rather than size(), since each Cyrillic letter takes two
    // bytes in UTF-8 and would otherwise push the description right.
    std::string make_option(const CLI::Option* opt, bool positional) const override {
        const std::string name = "  " + make_option_name(opt, positional) + make_option_opts(opt);
        const std::string pad(column_width_, ' ');
        std::string out = name;
        const size_t width = Utf8Length(name);
        // A name as wide as the column or wider puts its description on the next line, indented by
        // the full column; with a column of 30 and a 12-character name, 18 blanks follow the name.
        out += width >= column_width_ ? "\n" + pad : std::string(column_width_ - width, ' ');
        // Each newline inside a description is followed by the column's indent, so continuation
        // lines stay under the first.
        for (const char c : make_option_desc(opt)) {
            out += c;
            if (c == '\n') out += pad;
        }
        return out + "\n";
    }
};

bool EndsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

std::string RussianParseMessage(const std::string& english) {
    for (const auto& [from, to] : Prefixes())
        if (english.rfind(from, 0) == 0) return to + english.substr(from.size());
    // The option text moves after the Russian lead: "--template is required" keeps only
    // "--template".
    if (const std::string tail = " is required"; EndsWith(english, tail))
        return "Не указан обязательный параметр " + english.substr(0, english.size() - tail.size());
    // Only the text before the marker, the option's name, is kept.
    if (const auto pos = english.find(": 1 required "); pos != std::string::npos)
        return "Не указано значение параметра " + english.substr(0, pos);
    return english;
}

void UseRussianFrame(CLI::App& app) {
    auto formatter = std::make_shared<RussianFormatter>();
    app.formatter(formatter);
    formatter->label("Usage", "Использование");
    formatter->label("OPTIONS", "ПАРАМЕТРЫ");
    formatter->label("SUBCOMMAND", "КОМАНДА");
    formatter->label("SUBCOMMANDS", "КОМАНДЫ");
    formatter->label("Positionals", "Позиционные параметры");
    formatter->label("REQUIRED", "ОБЯЗАТЕЛЬНО");
    formatter->label("TEXT", "ТЕКСТ");
    formatter->label("INT", "ЧИСЛО");
    formatter->label("FLOAT", "ЧИСЛО");
    formatter->label("UINT", "ЧИСЛО");
    formatter->label("Needs", "Требует");
    formatter->label("Excludes", "Исключает");
    app.option_defaults()->group("Параметры");
    app.set_help_flag("-h,--help", "Показать эту справку и выйти");
    app.failure_message([](const CLI::App*, const CLI::Error& e) {
        return RussianParseMessage(e.what()) + "\nПодробнее: --help\n";
    });
}

void NameCommandGroups(CLI::App& app) {
    // Recursion reaches nested subcommands too; only a group still under the parser's default name
    // is renamed.
    for (CLI::App* sub : app.get_subcommands({})) {
        if (sub->get_group() == "Subcommands") sub->group("Команды");
        if (CLI::Option* help = sub->get_help_ptr()) help->group("Параметры");
        NameCommandGroups(*sub);
    }
}

}  // namespace dvk::cli
