// export-xml: the supplier's XML request for an order or a selection, as the export dialog
// writes it, and optionally its upload to the supplier's FTP server. An existing file is
// replaced only with --force. --out may name a folder: the file then takes the request's own
// name, Z<firm code><request number>.xml. The FTP password is never printed.
#include <csignal>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "catalog/catalog.h"
#include "catalog/workspace.h"
#include "cli/commands.h"
#include "cli/json_values.h"
#include "common/console_prompt.h"
#include "common/datetime.h"
#include "common/error.h"
#include "documents/order.h"
#include "documents/selection.h"
#include "exports/ftp_upload.h"
#include "exports/xml_request.h"

namespace dvk::cli {
namespace {

// Filled in two steps: the parser writes the option fields, then the command's callback sets
// header.Date from date and orderListGiven from whether --order-list appeared. RunExportXml reads
// it only after both steps.
struct ExportXmlOptions {
    std::string catalog;
    std::string order;
    std::string selection;
    std::string ordersDir;
    XmlRequestHeader header;
    std::string date;
    bool orderListGiven = false;
    std::string out;
    bool force = false;
    bool upload = false;
    FtpAccount ftp;
};

// Ctrl+C stops an upload that hangs; the "~" file is then removed from the server.
volatile std::sig_atomic_t interrupted = 0;
// Installed only just before the upload, so Ctrl+C during catalog loading or writing still ends
// the process. During the upload it no longer ends it; it only raises the flag that
// InterruptProgress reports as cancellation.
extern "C" void OnExportInterrupt(int) { interrupted = 1; }

class InterruptProgress final : public Progress {
public:
    // The flag is never cleared, so once it is raised every later check in this process reports
    // cancellation.
    bool IsCanceled() const override { return interrupted != 0; }
};

// The file to write: --out itself, or the request's own name in the folder --out names.
std::filesystem::path TargetFile(const ExportXmlOptions& options) {
    std::filesystem::path out = options.out;
    std::error_code ec;
    // A trailing '/' counts as a folder even when none exists yet, so "--out reqs/" yields reqs/
    // plus the request's own file name. An is_directory error, such as a missing path, counts as
    // "not a folder" and is not thrown.
    if (std::filesystem::is_directory(out, ec) || options.out.ends_with('/'))
        return out / XmlRequestFileName(options.header.FirmCode, options.header.RequestNo);
    // The firm code is checked here too, because this branch skips XmlRequestFileName.
    CheckFirmCode(options.header.FirmCode);
    return out;
}

// Opens the catalog and builds the document from --selection if given, otherwise from --order. It
// returns 1 without writing when the document does not load.
int WriteRequest(const ExportXmlOptions& options, const std::filesystem::path& file) {
    ConsolePrompt prompt(std::cerr);
    const auto catalog = Catalog::Open(options.catalog, NoProgress(), &prompt);
    SystemClock clock;
    Workspace ws(*catalog, prompt, clock);
    // A copy, because OrderList may be defaulted per document while the options stay const.
    XmlRequestHeader header = options.header;
    if (!options.selection.empty()) {
        // The selection's order files are looked up in --orders-dir, or in the folder beside the
        // selection when that option is empty.
        ws.paths.OrdersDir =
            options.ordersDir.empty() ? OrdersDirBeside(options.selection) : options.ordersDir;
        TdvkOrderSelection selection(ws);
        if (!selection.LoadFromFile(options.selection)) return 1;
        // Presence is what counts, not the value: "--order-list ''" keeps an empty list instead of
        // taking the selection number.
        if (!options.orderListGiven) header.OrderList = selection.SelNo;
        WriteXmlRequestFile(ws, &selection, header, file, ForceAnswer(options.force));
    } else {
        TdvkOrder order(ws);
        if (!order.LoadFromFile(options.order)) return 1;
        if (!options.orderListGiven) header.OrderList = order.OrderNo;
        WriteXmlRequestFile(ws, &order, header, file, ForceAnswer(options.force));
    }
    return 0;
}

// Checks for an existing target before any catalog work, then writes, optionally uploads, and
// prints {"file", "upload"} on stdout. "upload" stays null unless the upload finished. A failed
// write prints no JSON.
int RunExportXml(const ExportXmlOptions& options) {
    const std::filesystem::path file = TargetFile(options);
    std::error_code ec;
    // An error while checking counts as "no file", leaving the decision to the writer.
    if (std::filesystem::exists(file, ec) && !options.force) {
        std::cerr << "Файл [" << file.string()
                  << "] уже существует! Чтобы переписать его, укажите --force\n";
        return 1;
    }
    if (const int code = WriteRequest(options, file); code != 0) return code;
    nlohmann::ordered_json result = {{"file", file.string()}, {"upload", nullptr}};
    if (options.upload) {
        // Installed only when --upload was given.
        std::signal(SIGINT, OnExportInterrupt);
        InterruptProgress progress;
        try {
            UploadToFtp(options.ftp, file, progress);
        } catch (const Error& e) {
            // The file was written, so its JSON is still printed, with "upload" null, before the
            // message and exit code 1.
            PrintJson(std::cout, result);
            std::cerr << e.what() << '\n';
            return 1;
        }
        result["upload"] = kFtpUploadDone;
    }
    PrintJson(std::cout, result);
    return 0;
}

// Every --ftp-* option needs --upload, so giving one without it is a parse error. --ftp-host is
// required only later, in the command's callback.
void AddFtpOptions(CLI::App& cmd, ExportXmlOptions& options) {
    CLI::Option* upload =
        cmd.add_flag("--upload", options.upload, "Загрузить файл на сервер FTP поставщика");
    cmd.add_option("--ftp-host", options.ftp.Host, "Сервер FTP")->needs(upload);
    cmd.add_option("--ftp-port", options.ftp.Port, "Порт (по умолчанию 21)")
        ->check(CLI::Range(1, 65535))
        ->needs(upload);
    cmd.add_option("--ftp-user", options.ftp.UserName, "Учетная запись")->needs(upload);
    cmd.add_option("--ftp-password", options.ftp.Password, "Пароль")->needs(upload);
    cmd.add_option("--ftp-dir", options.ftp.Dir, "Удаленный каталог")->needs(upload);
}

}  // namespace

// The options live in a shared_ptr held by both the callback and the run closure, so they outlive
// this function. The callback runs after parsing, validates what the parser cannot, and only then
// stores the runner in run.
void AddExportXmlCommand(CLI::App& app, Runner& run) {
    auto options = std::make_shared<ExportXmlOptions>();
    CLI::App* cmd =
        app.add_subcommand("export-xml", "Заявка поставщику в формате XML (и загрузка на FTP)");
    AddDocumentOptions(*cmd, options->catalog, options->order, options->selection,
                       options->ordersDir);
    cmd->add_option("--firm-code", options->header.FirmCode, "Шифр фирмы")->required();
    cmd->add_option("--firm-name", options->header.FirmName, "Наименование фирмы")->required();
    // Up to four digits: 0 through 9999.
    cmd->add_option("--request-no", options->header.RequestNo, "Номер заявки (до 4 цифр)")
        ->required()
        ->check(CLI::Range(0, 9999));
    cmd->add_option("--date", options->date, "Дата заявки ДД.ММ.ГГГГ")->required();
    CLI::Option* orderList =
        cmd->add_option("--order-list", options->header.OrderList,
                        "Список заказов (по умолчанию номер заказа или выборки)");
    cmd->add_option("--comment", options->header.Comment, "Комментарии");
    cmd->add_option("--out", options->out, "Файл заявки, или папка для файла Z<шифр><номер>.xml")
        ->required();
    cmd->add_flag("--force", options->force, "Переписать существующий файл");
    AddFtpOptions(*cmd, *options);
    // run is captured by reference; it is main's Runner, which lives for the whole program.
    cmd->callback([&run, options, orderList] {
        // Either document is enough; when both are given, WriteRequest uses the selection.
        if (options->order.empty() && options->selection.empty())
            throw CLI::RequiredError("--order или --selection");
        const auto date = ParseDate(options->date);
        if (!date) throw CLI::ValidationError("--date", "ожидается дата ДД.ММ.ГГГГ");
        options->header.Date = *date;
        options->orderListGiven = orderList->count() > 0;
        // A host is required only for an upload; the other FTP fields may stay as parsed or
        // default.
        if (options->upload && options->ftp.Host.empty()) throw CLI::RequiredError("--ftp-host");
        run = [options] { return RunExportXml(*options); };
    });
}

}  // namespace dvk::cli
