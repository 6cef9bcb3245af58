#include "cli/commands.h"

namespace dvk::cli {

void AddMoneyWordsCommand(CLI::App& app, Runner& run) {
    (void)app;
    (void)run;
}

}  // namespace dvk::cli
