#pragma once
// Each command of the tool adds itself to the application; main.cpp lists them.
// A command's callback returns the exit code: 0 success, 1 an error of the data (its message
// already printed), 2 bad usage.
#include <CLI/CLI.hpp>
#include <functional>
#include <string>

#include "common/file_io.h"

namespace dvk::cli {

using Runner = std::function<int()>;
// Registers a subcommand; the returned runner is set as the one to run after parsing.
void AddMoneyWordsCommand(CLI::App& app, Runner& run);
void AddSketchCommand(CLI::App& app, Runner& run);
void AddCatalogCheckCommand(CLI::App& app, Runner& run);
void AddCatalogImportCommand(CLI::App& app, Runner& run);
void AddDumpCommand(CLI::App& app, Runner& run);
void AddConvertCommand(CLI::App& app, Runner& run);
void AddExpandCommand(CLI::App& app, Runner& run);
void AddMaterialsCommand(CLI::App& app, Runner& run);
void AddReportCommand(CLI::App& app, Runner& run);
void AddExportXmlCommand(CLI::App& app, Runner& run);
// The "registry" group: register, list, migrate.
void AddRegistryCommands(CLI::App& app, Runner& run);

// --force: the tool's answer "yes" to replacing a read-only file (without it, no).
inline void AddForceFlag(CLI::App& cmd, bool& force) {
    cmd.add_flag("--force", force, "Перезаписать файл, даже если он только для чтения");
}
inline ReadOnlyTarget ForceAnswer(bool force) {
    return force ? ReadOnlyTarget::Replace : ReadOnlyTarget::Refuse;
}

// The options that name the catalog and the document a command works on: --catalog, then an
// order file or a selection file, and for a selection the folder of its orders.
inline void AddDocumentOptions(CLI::App& cmd, std::string& catalog, std::string& order,
                               std::string& selection, std::string& ordersDir) {
    cmd.add_option("--catalog", catalog, "Папка каталога")->required();
    CLI::Option* orderOption = cmd.add_option("--order", order, "Файл заказа (*.dfo370, *.dfo)");
    CLI::Option* selectionOption =
        cmd.add_option("--selection", selection, "Файл выборки (*.dfs370)");
    orderOption->excludes(selectionOption);
    cmd.add_option("--orders-dir", ordersDir,
                   "Папка заказов выборки (по умолчанию папка Orders рядом с папкой выборки)")
        ->needs(selectionOption);
}

// The "catalog" group of commands (import, check), made by whichever registers first.
inline CLI::App& CatalogCommandGroup(CLI::App& app) {
    try {
        return *app.get_subcommand("catalog");
    } catch (const CLI::OptionNotFound&) {
        CLI::App* group = app.add_subcommand("catalog", "Каталог: импорт и проверка");
        group->require_subcommand(1);
        return *group;
    }
}

}  // namespace dvk::cli
