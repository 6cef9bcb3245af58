// TOrderForm: positions copied to and pasted from the clipboard, and positions taken from
// another order file.
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTableView>

#include "common/error.h"
#include "documents/document_file.h"
#include "documents/order.h"
#include "ui/order_form.h"
#include "ui/position_model.h"
#include "ui/position_transfer.h"

namespace dvk {

// Positions are taken in the order SelectedRows gives them. With no selection the clipboard keeps
// whatever it held before.
void TOrderForm::CopyPositions() {
    std::vector<const TdvkConstruction*> positions;
    for (int row : SelectedRows()) positions.push_back(&order_->Items(row));
    if (positions.empty()) return;
    const std::string bytes = WritePositions(positions);
    // The clipboard takes ownership of the mime data through setMimeData, so it is not deleted
    // here.
    auto* mime = new QMimeData;
    mime->setData(kPositionsMimeType, QByteArray(bytes.data(), qsizetype(bytes.size())));
    QApplication::clipboard()->setMimeData(mime);
}

void TOrderForm::PastePositions() {
    const QMimeData* mime = QApplication::clipboard()->mimeData();
    // Only data stored under the positions MIME type is used. An empty clipboard or any other
    // content makes this a silent no-op.
    if (!mime || !mime->hasFormat(kPositionsMimeType)) return;
    const QByteArray bytes = mime->data(kPositionsMimeType);
    std::vector<std::unique_ptr<TdvkConstruction>> positions;
    try {
        // A parse failure is raised again as Error, with the original message in brackets after
        // the paste error text.
        positions = ReadPositions(bytes.toStdString(), *order_);
    } catch (const std::exception& e) {
        throw Error(std::string("Ошибка вставки позиций из буфера обмена!\r\n(") + e.what() + ")");
    }
    if (positions.empty()) return;
    // The first new row is the old count. For example, pasting 2 positions into an order of 5 adds
    // rows 5 and 6 and selects row 5.
    const int first = order_->Count();
    // The order is changed inside the callback given to AppendRows, which is told how many rows
    // are added. AppendNumbered receives the parsed positions.
    model_->AppendRows(int(positions.size()),
                       [&] { AppendNumbered(*order_, std::move(positions)); });
    MarkModified();
    SelectRow(first);
    // Copied positions keep the prices of the order they came from.
    QueueRecalculateOrder();
}

void TOrderForm::AddFromFile() {
    OpenRequest request;
    request.title = "Добавить из файла...";
    request.filters = SplitFilter("Заказ 370 (*.dfo370)|*.dfo370|Заказ 317 (*.dfo)|*.dfo");
    request.folder = QString::fromStdString(ctx_.paths.OrdersDir);
    request.defaultSuffix = "dfo370";
    const OpenChoice choice = dialogs_.Open(this, request);
    // A cancelled dialog does nothing, and of several chosen files only the first is read.
    if (choice.files.isEmpty()) return;
    const std::string file = choice.files.front().toStdString();
    TdvkOrder source(ctx_.prompt, ctx_.clock);
    bool needConvert = false;
    // The source order lives only in this function. When LoadDocumentFile reports a failure,
    // nothing is added.
    if (!LoadDocumentFile(file, ctx_.prompt, "Ошибка добаления изделий из файла [" + file + "]!",
                          [&](TSpecStream& s) { source.Read(s, needConvert); }))
        return;
    std::vector<std::unique_ptr<TdvkConstruction>> positions;
    for (int i = 0; i < source.Count(); ++i) {
        // Each copy is created with this order as its owner and filled from the source position.
        // The copies outlive the source order, which is destroyed on return.
        auto copy = std::make_unique<TdvkConstruction>(order_.get());
        copy->AssignFrom(source.Items(i));
        positions.push_back(std::move(copy));
    }
    if (!positions.empty()) {
        const int first = order_->Count();
        model_->AppendRows(int(positions.size()),
                           [&] { AppendNumbered(*order_, std::move(positions)); });
        MarkModified();
        SelectRow(first);
    }
    if (order_->Count() > 0) {
        ctx_.prompt.ShowWarning("Для корректной работы необходимо пересчитать заказ!");
        QueueRecalculateOrder();
    }
}

}  // namespace dvk
