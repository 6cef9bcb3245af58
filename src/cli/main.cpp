// dorvani-cli: the program's core driven from a shell (batch work and catalog checks).
#include <exception>
#include <iostream>
#include <new>

#include "cli/commands.h"
#include "cli/russian_frame.h"
#include "common/error.h"

// Each Add*Command sets run from its subcommand's callback during parse. The chosen command is run
// only after parsing succeeded. Exit codes: 2 for usage faults or no runner, 1 for any exception
// from the run, and app.exit's own code for help.
int main(int argc, char** argv) {
    CLI::App app{"dorvani-cli — подбор фурнитуры из командной строки", "dorvani-cli"};
    // Exactly one subcommand must be given, so a bare call is a parse error.
    app.require_subcommand(1);
    dvk::cli::UseRussianFrame(app);
    dvk::cli::Runner run;
    dvk::cli::AddMoneyWordsCommand(app, run);
    dvk::cli::AddSketchCommand(app, run);
    dvk::cli::AddCatalogCheckCommand(app, run);
    dvk::cli::AddCatalogImportCommand(app, run);
    dvk::cli::AddDumpCommand(app, run);
    dvk::cli::AddConvertCommand(app, run);
    dvk::cli::AddExpandCommand(app, run);
    dvk::cli::AddMaterialsCommand(app, run);
    dvk::cli::AddReportCommand(app, run);
    dvk::cli::AddExportXmlCommand(app, run);
    dvk::cli::AddRegistryCommands(app, run);
    dvk::cli::NameCommandGroups(app);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        app.exit(e);
        // Exits with 2 whatever code app.exit returns; app.exit has already printed the message.
        return 2;
    }
    try {
        // Returns 2 when no callback set a runner.
        return run ? run() : 2;
    } catch (const dvk::Error& e) {
        std::cerr << e.what() << '\n';
        return 1;
    } catch (const std::bad_alloc&) {
        std::cerr << "Недостаточно памяти\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "Непредвиденная ошибка: " << e.what() << '\n';
        return 1;
    } catch (...) {
        std::cerr << "Непредвиденная ошибка\n";
        return 1;
    }
}
