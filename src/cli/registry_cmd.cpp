// registry register|list|migrate: the order registry from a shell, for scripts, administrators
// and tests. REG names the registry by its form (documents/registry_open.h): a registry folder
// (the local store) or a PostgreSQL connection string. Files are entered as the registry
// window's "Регистрация" enters them, with the tool's fixed answers: an older file is
// converted, and after a row that could not be written the run goes on.
#include <filesystem>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "catalog/config/path_set.h"
#include "cli/commands.h"
#include "cli/json_values.h"
#include "common/console_prompt.h"
#include "common/datetime.h"
#include "common/error.h"
#include "documents/registry.h"
#include "documents/registry_migrate.h"
#include "documents/registry_open.h"

namespace dvk::cli {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

struct RegistryOptions {
    std::string registry;
    std::string ordersDir;
    std::vector<std::string> files;
    std::string from;
    std::string to;
};

// The prompt of a registration run. What refuses the file being entered (its errors, and the
// question whether to go on after its row could not be written) is kept as that file's
// messages for the JSON; warnings, and whatever comes outside a file, go to stderr.
// Questions take the tool's fixed answers: yes, OK.
class RegistrationPrompt final : public Prompt {
public:
    RegistrationPrompt() : console_(std::cerr) {}

    // Starts keeping the messages of a file; they are returned and forgotten by TakeMessages.
    void BeginFile() { inFile_ = true; }
    std::vector<std::string> TakeMessages() {
        inFile_ = false;
        return std::exchange(messages_, {});
    }

    void ShowWarning(const std::string& text) override { console_.ShowWarning(text); }
    void ShowError(const std::string& text) override {
        if (inFile_)
            messages_.push_back(text);
        else
            console_.ShowError(text);
    }
    void ShowInfo(const std::string& text) override { console_.ShowInfo(text); }
    void ShowErrorDetail(const std::string& text, const std::string& detail) override {
        ShowError(WithDetail(text, detail));
    }
    bool AskConfirm(const std::string& text) override { return console_.AskConfirm(text); }
    bool AskOkAbort(const std::string& text) override {
        if (inFile_) messages_.push_back(text);
        return console_.AskOkAbort(text);
    }
    int ChooseRow(const std::string& caption, const std::string& text,
                  const std::vector<std::string>& columns,
                  const std::vector<std::vector<std::string>>& rows, int current) override {
        return console_.ChooseRow(caption, text, columns, rows, current);
    }

private:
    ConsolePrompt console_;
    bool inFile_ = false;
    std::vector<std::string> messages_;
};

// One message of a refused file: its messages in the order shown.
std::string Joined(const std::vector<std::string>& messages) {
    std::string text;
    for (const std::string& m : messages) text += (text.empty() ? "" : "\r\n") + m;
    return text;
}

int RunRegister(const RegistryOptions& options) {
    RegistrationPrompt prompt;
    SystemClock clock;
    auto store = OpenRegistryAt(options.registry, prompt);
    PathSet paths;
    paths.OrdersDir = options.ordersDir;
    OrderRegistry registry(prompt, clock, paths, std::move(store));
    Json registered = Json::array(), refused = Json::array();
    for (const std::string& file : options.files) {
        prompt.BeginFile();
        registry.RegisterOrderFiles({file});
        const std::vector<std::string> messages = prompt.TakeMessages();
        if (messages.empty())
            registered.push_back(file);
        else
            refused.push_back({{"file", file}, {"message", Joined(messages)}});
    }
    const bool allEntered = refused.empty();
    PrintJson(std::cout,
              Json{{"registered", std::move(registered)}, {"refused", std::move(refused)}});
    return allEntered ? 0 : 1;
}

Json RowJson(const RegistryRecord& r) {
    return {{"No", r.No},
            {"RegDate", FormatIsoDate(r.RegDate)},
            {"Customer", r.Customer},
            {"Object", r.Object},
            {"Address", r.Address},
            {"Phone", r.Phone},
            {"Cost", MoneyJson(r.Cost)},
            {"Currency", r.Currency},
            {"OrderFile", r.OrderFile},
            {"Note", r.Note}};
}

int RunList(const RegistryOptions& options) {
    ConsolePrompt prompt(std::cerr);
    const auto store = OpenRegistryAt(options.registry, prompt);
    Json rows = Json::array();
    for (const RegistryRecord& r : store->ReadAll()) rows.push_back(RowJson(r));
    PrintJson(std::cout, Json{{"rows", std::move(rows)}});
    return 0;
}

int RunMigrate(const RegistryOptions& options) {
    ConsolePrompt prompt(std::cerr);
    const auto from = OpenRegistryAt(options.from, prompt);
    const auto to = OpenRegistryAt(options.to, prompt);
    PrintJson(std::cout, Json{{"migrated", MigrateRegistry(*from, *to)}});
    return 0;
}

// A value of neither form is a usage error, as is one of the other kind where only one fits.
void RequireKind(const std::string& option, const std::string& reg,
                 std::optional<RegistryKind> wanted = std::nullopt) {
    const RegistryKind kind = RegistryKindOf(reg);
    if (kind == RegistryKind::Unknown) throw CLI::ValidationError(option, UnknownRegistryText(reg));
    if (wanted && kind != *wanted)
        throw CLI::ValidationError(option, *wanted == RegistryKind::Folder
                                               ? "укажите папку реестра"
                                               : "укажите строку подключения к серверу реестра");
}

void AddRegistryOption(CLI::App& cmd, std::string& registry) {
    cmd.add_option("--registry", registry,
                   "Реестр: папка реестра или строка подключения к серверу PostgreSQL "
                   "(\"host=... dbname=...\" или \"postgresql://...\"; пароль из ~/.pgpass "
                   "или PGPASSWORD)")
        ->required();
}

}  // namespace

void AddRegistryCommands(CLI::App& app, Runner& run) {
    auto options = std::make_shared<RegistryOptions>();
    CLI::App* group =
        app.add_subcommand("registry", "Реестр заказов: регистрация, список, перенос на сервер");
    group->require_subcommand(1);
    group->footer(
        "REG: папка реестра (реестр одного рабочего места) или строка подключения к серверу\n"
        "PostgreSQL, общему для нескольких рабочих мест. Пароль к серверу берется из ~/.pgpass\n"
        "или PGPASSWORD и никогда не выводится.\n\n"
        "Пример:\n"
        "  dorvani-cli registry migrate --from ~/.local/share/dorvani/Demo/Data/Registry \\\n"
        "      --to \"host=server dbname=dorvani user=tech\"\n"
        "  dorvani-cli registry register --registry \"host=server dbname=dorvani user=tech\" \\\n"
        "      --orders-dir /mnt/orders /mnt/orders/2024/*.dfo370");

    CLI::App* reg = group->add_subcommand(
        "register", "Зарегистрировать файлы заказов, как кнопка \"Регистрация\" окна реестра");
    AddRegistryOption(*reg, options->registry);
    reg->add_option("--orders-dir", options->ordersDir,
                    "Папка заказов (от нее отсчитываются пути файлов в реестре)")
        ->required();
    reg->add_option("FILE", options->files, "Файлы заказов (*.dfo370, *.dfo)")->required();
    reg->footer(
        "Выводит {\"registered\": [файлы], \"refused\": [{\"file\", \"message\"}]}. Код выхода 0,\n"
        "когда зарегистрированы все файлы, 1, когда какой-то отклонен (номер уже есть в\n"
        "реестре, нет номера, файл не читается).");
    reg->callback([&run, options] {
        RequireKind("--registry", options->registry);
        std::error_code ec;
        if (!fs::is_directory(options->ordersDir, ec))
            throw CLI::ValidationError("--orders-dir",
                                       "Папка заказов [" + options->ordersDir + "] не найдена");
        run = [options] { return RunRegister(*options); };
    });

    CLI::App* list = group->add_subcommand("list", "Все строки реестра в порядке номеров (JSON)");
    AddRegistryOption(*list, options->registry);
    list->callback([&run, options] {
        RequireKind("--registry", options->registry);
        run = [options] { return RunList(*options); };
    });

    CLI::App* migrate = group->add_subcommand(
        "migrate", "Перенести реестр из папки в пустой реестр на сервере PostgreSQL");
    migrate->footer(
        "Все строки (и примечания) переносятся одной транзакцией, затем число строк на сервере\n"
        "сверяется с папкой; в непустой реестр перенос не выполняется. Папка открывается, как\n"
        "ее открывает программа: старый файл OrderLst.DB или OrderLst.csv сначала переносится\n"
        "в хранилище папки и остается рядом под именем OrderLst.*.imported.");
    migrate->add_option("--from", options->from, "Папка реестра")->required();
    migrate->add_option("--to", options->to, "Строка подключения к серверу реестра")->required();
    migrate->callback([&run, options] {
        RequireKind("--from", options->from, RegistryKind::Folder);
        RequireKind("--to", options->to, RegistryKind::Server);
        run = [options] { return RunMigrate(*options); };
    });
}

}  // namespace dvk::cli
