// catalog import: a folder of vendor tables (Paradox or CSV) made into the program's prepared
// store, with a progress line on a terminal.
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "catalog/catalog.h"
#include "catalog/import/store_builder.h"
#include "catalog/store/database.h"
#include "cli/commands.h"
#include "cli/json_values.h"
#include "common/error.h"
#include "common/file_io.h"

namespace dvk::cli {
namespace {

// Ctrl+C asks the import to stop at its next step; the half-built file is then removed.
volatile std::sig_atomic_t interrupted = 0;
extern "C" void OnInterrupt(int) { interrupted = 1; }

// One line on stderr, rewritten in place; shown only on a terminal, so logs stay clean.
class TerminalProgress final : public Progress {
public:
    TerminalProgress() : shown_(::isatty(STDERR_FILENO) == 1) {}
    ~TerminalProgress() override {
        if (shown_ && drawn_) std::fputs("\n", stderr);
    }
    void SetStatus(const std::string& text) override {
        status_ = text;
        Draw();
    }
    void SetValue(long long done, long long total) override {
        const int percent = total > 0 ? static_cast<int>(done * 100 / total) : 0;
        if (percent == percent_ && drawn_) return;
        percent_ = percent;
        Draw();
    }
    bool IsCanceled() const override { return interrupted != 0; }

private:
    void Draw() {
        if (!shown_) return;
        std::fprintf(stderr, "\r\033[K%s  %3d%%", status_.c_str(), percent_);
        std::fflush(stderr);
        drawn_ = true;
    }
    bool shown_;
    bool drawn_ = false;
    std::string status_;
    int percent_ = 0;
};

// The file the store replaces: never one of the tables it is made from, nor anything a save
// must not replace (common/file_io.h).
std::filesystem::path StoreTarget(const std::filesystem::path& out,
                                  const std::vector<SourceTable>& sources, bool force) {
    for (const SourceTable& s : sources) {
        std::error_code ec;
        if (std::filesystem::equivalent(out, s.Path, ec))
            throw Error("Хранилище нельзя записать в файл таблицы каталога [" + s.Path.string() +
                        "]: укажите другой файл");
    }
    return SaveTarget(out, ForceAnswer(force));
}

int RunCatalogImport(const std::filesystem::path& source, std::filesystem::path out, bool force) {
    std::error_code ec;
    if (!std::filesystem::is_directory(source, ec))
        throw Error("Папка [" + source.string() + "] не найдена");
    if (std::filesystem::is_directory(out, ec)) out /= kStoreFileName;
    const std::vector<SourceTable> sources = FindSourceTables(source);
    if (sources.empty())
        throw Error("В папке [" + source.string() + "] нет таблиц каталога (*.DB или *.csv)");
    // A store without them would be refused only when the catalog is first opened.
    RequireCatalogTables(source, sources);
    const std::filesystem::path target = StoreTarget(out, sources, force);
    std::signal(SIGINT, OnInterrupt);
    {
        TerminalProgress progress;
        BuildStore(sources, target, progress);
    }
    const auto db = Database::OpenStoreFile(target);
    nlohmann::json tables = nlohmann::json::array();
    for (const SourceTable& s : sources)
        tables.push_back({{"table", s.TableFile},
                          {"file", s.Path.filename().string()},
                          {"rows", db->OpenTable(s.TableFile).RecordCount()}});
    const nlohmann::json result = {{"store", out.string()}, {"tables", std::move(tables)}};
    PrintJson(std::cout, result);
    return 0;
}

}  // namespace

void AddCatalogImportCommand(CLI::App& app, Runner& run) {
    auto source = std::make_shared<std::string>();
    auto out = std::make_shared<std::string>();
    auto force = std::make_shared<bool>(false);
    CLI::App* cmd = CatalogCommandGroup(app).add_subcommand(
        "import", "Импорт таблиц каталога (Paradox или CSV) в подготовленное хранилище");
    cmd->add_option("SRC_DIR", *source, "Папка с таблицами каталога")->required();
    cmd->add_option("OUT", *out, "Файл хранилища или папка, в которую его записать")->required();
    AddForceFlag(*cmd, *force);
    cmd->callback([&run, source, out, force] {
        run = [source, out, force] { return RunCatalogImport(*source, *out, *force); };
    });
}

}  // namespace dvk::cli
