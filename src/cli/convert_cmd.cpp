// convert: reads an order or selection file of any supported version and writes it in the
// current one. The older file is converted without asking, as the tool answers every question
// with yes.
#include <iostream>
#include <memory>
#include <string>

#include "cli/commands.h"
#include "common/console_prompt.h"
#include "common/datetime.h"
#include "documents/order.h"
#include "documents/selection.h"

namespace dvk::cli {
namespace {

struct ConvertOptions {
    std::string in;
    std::string out;
    bool force = false;
};

int RunConvert(const ConvertOptions& options) {
    ConsolePrompt prompt(std::cerr);
    SystemClock clock;
    if (IsSelectionFile(options.in)) {
        TdvkOrderSelection selection(prompt, clock, "");
        if (!selection.LoadFromFile(options.in)) return 1;
        return selection.SaveToFile(options.out, ForceAnswer(options.force)) ? 0 : 1;
    }
    TdvkOrder order(prompt, clock);
    if (!order.LoadFromFile(options.in)) return 1;
    return order.SaveToFile(options.out, ForceAnswer(options.force)) ? 0 : 1;
}

}  // namespace

void AddConvertCommand(CLI::App& app, Runner& run) {
    auto options = std::make_shared<ConvertOptions>();
    CLI::App* cmd =
        app.add_subcommand("convert", "Перевод файла заказа или выборки в текущую версию формата");
    cmd->add_option("IN", options->in,
                    "Исходный файл заказа (*.dfo370, *.dfo) или выборки (*.dfs370)")
        ->required();
    cmd->add_option("OUT", options->out, "Файл, в который записать документ")->required();
    AddForceFlag(*cmd, options->force);
    cmd->callback([&run, options] { run = [options] { return RunConvert(*options); }; });
}

}  // namespace dvk::cli
