// Registry operations that take rows out: removal (files to the recycle bin), archiving
// (files to the archive) and clearing (files untouched). The rows go in one transaction;
// files move only once it is committed, so a row never names a file that has left.
#include <system_error>

#include "catalog/config/path_set.h"
#include "catalog/paths.h"
#include "common/error.h"
#include "common/prompt.h"
#include "documents/registry.h"
#include "documents/registry_move.h"
#include "documents/registry_rows.h"

namespace dvk {

bool OrderRegistry::RemoveRegisteredOrders(const std::vector<std::string>& numbers, bool ask,
                                           bool moveToRecycled) {
    // An empty folder makes MoveFiles return at once, so without moveToRecycled the rows go and
    // the files stay.
    return RemoveRows(numbers, ask, "Удалить заказ?",
                      moveToRecycled ? paths_.RecycledDir : std::string(),
                      "Заказ не был помещен в мусорку,\r\nт.к. не найден соответствующий ему "
                      "файл:\r\n");
}

bool OrderRegistry::ArchiveRegisteredOrders(const std::vector<std::string>& numbers, bool ask) {
    return RemoveRows(numbers, ask, "Поместить заказ в архив и удалить его из реестра?",
                      paths_.ArchiveDir,
                      "Заказ не был помещен в архив,\r\nт.к. не найден соответствующий ему "
                      "файл:\r\n");
}

bool OrderRegistry::RemoveRows(const std::vector<std::string>& numbers, bool ask,
                               const std::string& question, const std::string& folder,
                               const std::string& missingWarning) {
    Prompt& prompt = prompt_;
    // IsEmpty is checked before the question, so nothing is asked on an empty registry. Returning
    // false here means nothing changed.
    if (store_->IsEmpty() || (ask && !prompt.AskConfirm(question))) return false;
    WaitCursor wait(prompt);
    std::vector<std::string> files;
    std::string failure;
    try {
        Transact([&](RegistryTransaction& tx) {
            // Starts each run of the work with an empty list, so only files of rows removed in
            // that run are moved.
            files.clear();
            for (const std::string& number : numbers) {
                const auto row = tx.Find(RegistryNumber(number));
                // A number with no row is skipped silently.
                if (!row) continue;
                // The path is taken while the row can still be read; FromStoredPath turns the
                // stored form back into a path under OrdersDir.
                files.push_back(FromStoredPath(paths_.OrdersDir, row->OrderFile));
                // row->No is the number exactly as stored, which Remove requires, rather than the
                // caller's spelling.
                tx.Remove(row->No);
            }
        });
    } catch (const Error& e) {
        // Every row is back as it was; no file has been touched.
        files.clear();
        failure = e.what();
    }
    if (!failure.empty()) {
        prompt.ShowError("Ошибка удаления из реестра!\r\n(" + failure + ")");
        return false;
    }
    // Files move only after the commit. A file that fails to move is reported, but the result
    // stays true because the rows are gone.
    MoveFiles(files, folder, missingWarning);
    return true;
}

void OrderRegistry::MoveFiles(const std::vector<std::string>& files, const std::string& folder,
                              const std::string& missingWarning) {
    if (folder.empty()) return;
    for (const std::string& file : files) {
        std::error_code ec;
        // A missing file, or one that cannot be examined (ec set), gets a warning and the loop
        // moves on to the next file.
        if (!std::filesystem::is_regular_file(file, ec)) {
            prompt_.ShowWarning(missingWarning + file + ".");
            continue;
        }
        try {
            MoveToFolder(file, folder);
        } catch (const Error& e) {
            // Each failed move is reported on its own and the rest still move; the file stays
            // where it was.
            prompt_.ShowErrorDetail(e.what(),
                                    "Заказ удален из реестра, файл заказа остался на месте");
        }
    }
}

bool OrderRegistry::ClearRegistry() {
    Prompt& prompt = prompt_;
    // Unlike RemoveRows, this always asks for confirmation.
    if (store_->IsEmpty() || !prompt.AskConfirm("Очистить реестр заказов не удаляя файлы заказов?"))
        return false;
    std::string failure;
    try {
        Transact([](RegistryTransaction& tx) { tx.Clear(); });
    } catch (const Error& e) {
        failure = e.what();
    }
    if (!failure.empty()) {
        prompt.ShowErrorDetail("Ошибка очистки реестра", failure);
        return false;
    }
    return true;
}

}  // namespace dvk
