/*
 * Collects the header of an XML request, writes the request file and, if asked, uploads it over
 * FTP. RunExportXmlDlg loads the remembered header, replaces the order list with the subject's
 * number and opens TKDExpVBHDlg. On OK, the dialog's header, file name and upload flag go to
 * ExportXmlRequest. That function saves the header, writes the file through WriteStep, uploads
 * only after WriteStep succeeds, and ends with the open question from ExportXmlQuestions. The
 * upload worker and the progress window share only SharedProgress and the failure string, and the
 * string is read only after the worker is joined.
 */
#include "ui/export_xml_dlg.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QFormLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <atomic>
#include <filesystem>
#include <memory>

#include "catalog/config/key_store.h"
#include "common/error.h"
#include "common/file_io.h"
#include "common/prompt.h"
#include "exports/ftp_upload.h"
#include "exports/request_params.h"
#include "ui/prop_form.h"

namespace dvk {
namespace {

// Day 0 of the stored date-times, 30.12.1899, as a Julian day.
constexpr qint64 kDayZero = 2415019;

// Only the day part is used, so the time of day is dropped: a DatePart of 1 gives Julian day
// 2415020, 31.12.1899.
QDate ToDate(DateTime value) { return QDate::fromJulianDay(kDayZero + DatePart(value)); }
// The reverse for whole days: Julian day 2415020 turns back into 1.0, with no time part.
DateTime FromDate(const QDate& date) {
    return DateTime{static_cast<double>(date.toJulianDay() - kDayZero)};
}

QLineEdit* TextField(const std::string& text) {
    auto* field = new QLineEdit(QString::fromStdString(text));
    field->setMinimumWidth(320);
    return field;
}

// The worker thread's view of the upload, read by the window's timer.
class SharedProgress final : public Progress {
public:
    // Called from the worker thread; the atomics let the timer in the GUI thread read the values
    // without a lock.
    void SetValue(long long done, long long total) override {
        done_ = done;
        total_ = total;
    }
    bool IsCanceled() const override { return canceled_; }
    // Only raises the flag; the upload stops when UploadToFtp next checks IsCanceled.
    void Cancel() { canceled_ = true; }
    // -1 while nothing is known: connecting and logging in.
    int Percent() const {
        // total_ is read once, so the check and the division use the same value: 512 bytes of 2048
        // gives 25, and a total of 0 gives -1 instead of a division by zero.
        const long long total = total_;
        return total > 0 ? static_cast<int>(done_ * 100 / total) : -1;
    }

private:
    std::atomic<long long> done_{0};
    std::atomic<long long> total_{0};
    std::atomic<bool> canceled_{false};
};

// The upload runs in a worker thread so that the program keeps painting and the cancel button
// answers while the server takes its time; returns the failure's message, "" on success.
std::string UploadInBackground(QWidget* parent, const FtpAccount& account,
                               const std::filesystem::path& file) {
    SharedProgress progress;
    std::string failure;
    QProgressDialog window("Отправка файла на сервер FTP...", "Отмена", 0, 100, parent);
    window.setWindowTitle("Экспорт XML");
    window.setObjectName("FtpProgress");
    window.setWindowModality(Qt::WindowModal);
    // Neither auto-close nor auto-reset, so reaching 100 percent does not hide or rewind the
    // window before the worker has finished.
    window.setAutoClose(false);
    window.setAutoReset(false);
    window.setMinimumDuration(0);
    // The lambda captures locals by reference, which holds only because the function waits for the
    // thread before returning.
    std::unique_ptr<QThread> worker(QThread::create([&] {
        try {
            UploadToFtp(account, file, progress);
        } catch (const std::exception& e) {
            // Only std::exception messages are kept; an empty failure string means success.
            failure = e.what();
        }
    }));
    QEventLoop loop;
    QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
    // Cancel does not end the loop; the loop quits only when the worker finishes, so the window
    // stays up until UploadToFtp returns.
    QObject::connect(&window, &QProgressDialog::canceled, &loop,
                     [&progress] { progress.Cancel(); });
    QTimer tick;
    // Polled every 100 ms in the GUI thread, since widgets belong to that thread and the worker
    // only writes the atomics.
    QObject::connect(&tick, &QTimer::timeout, &window, [&] {
        const int percent = progress.Percent();
        window.setMaximum(percent < 0 ? 0 : 100);  // a busy bar until the bytes move
        if (percent >= 0) window.setValue(percent);
    });
    tick.start(100);
    // If the thread finishes before exec starts, the queued finished signal is still delivered
    // once the loop runs.
    worker->start();
    window.show();
    loop.exec();
    // Joining after the loop makes the worker's write to failure visible here and keeps the
    // captured locals alive until the thread is gone.
    worker->wait();
    return failure;
}

// Escape counts as "Не открывать"; only a click on "Открыть" returns true.
bool AskOpenBox(QWidget* parent) {
    QMessageBox box(QMessageBox::Question, "Вопрос", "Откыть файл экспорта для просмотра?",
                    QMessageBox::NoButton, parent);
    QPushButton* open = box.addButton("Открыть", QMessageBox::AcceptRole);
    QPushButton* keep = box.addButton("Не открывать", QMessageBox::RejectRole);
    box.setDefaultButton(open);
    box.setEscapeButton(keep);
    box.exec();
    return box.clickedButton() == open;
}

// False only when writing failed; a file the user chose to keep counts as there.
bool WriteStep(AppContext& ctx, const ExportXmlSubject& subject, const XmlRequestHeader& header,
               const std::filesystem::path& file) {
    // An error from exists counts as no file, so the write goes ahead without asking.
    std::error_code ec;
    if (std::filesystem::exists(file, ec) &&
        !ctx.prompt.AskConfirm("Файл [" + PathText(file) + "] уже существует!\r\nПереписать?"))
        return true;
    try {
        // A missing workspace is turned into an error, so it is shown like any write failure.
        if (!ctx.workspace) throw Error("Каталог не загружен");
        WaitCursor wait(ctx.prompt);
        // The user has just agreed to replace the file.
        WriteXmlRequestFile(*ctx.workspace, subject, header, file, ReadOnlyTarget::Replace);
        return true;
    } catch (const std::exception& e) {
        ctx.prompt.ShowError(e.what());
        return false;
    }
}

}  // namespace

// The file field starts empty and is filled by DeriveFileName at the end of the constructor.
TKDExpVBHDlg::TKDExpVBHDlg(const XmlRequestHeader& header, const QString& exportDir, bool upload,
                           Prompt& prompt, QWidget* parent)
    : QDialog(parent),
      exportDir_(exportDir),
      prompt_(prompt),
      firmCode_(TextField(header.FirmCode)),
      firmName_(TextField(header.FirmName)),
      number_(new QSpinBox),
      date_(new QDateEdit(ToDate(header.Date))),
      orderList_(TextField(header.OrderList)),
      comment_(TextField(header.Comment)),
      file_(TextField("")),
      upload_(new QCheckBox("Загружать файл экспорта на FTP")) {
    setWindowTitle("Экспорт XML");
    // A remembered number outside 0 to 9999 is clamped by the spin box when set.
    number_->setRange(0, 9999);
    number_->setValue(header.RequestNo);
    date_->setDisplayFormat("dd.MM.yyyy");
    date_->setCalendarPopup(true);
    upload_->setObjectName("upload");
    upload_->setChecked(upload);
    auto* form = new QFormLayout;
    AddLabelledRow(form, "&Шифр фирмы:", firmCode_, "firmCode");
    AddLabelledRow(form, "&Наименование фирмы:", firmName_, "firmName");
    AddLabelledRow(form, "Номер &заявки:", number_, "requestNo");
    AddLabelledRow(form, "&Дата:", date_, "date");
    AddLabelledRow(form, "&Список заказов:", orderList_, "orderList");
    AddLabelledRow(form, "&Комментарии:", comment_, "comment");
    AddLabelledRow(form, "&Файл экспорта:", file_, "fileName");
    form->addRow(upload_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(OkCancelButtons(this));
    // Called before the connections exist, so the first name is set once; after that, each change
    // of code or number rewrites the field and discards any hand edit.
    DeriveFileName();
    connect(firmCode_, &QLineEdit::textChanged, this, &TKDExpVBHDlg::DeriveFileName);
    connect(number_, &QSpinBox::valueChanged, this, &TKDExpVBHDlg::DeriveFileName);
}

// Joins the export folder and the name XmlRequestFileName builds from the code and number, with
// '/' between them.
void TKDExpVBHDlg::DeriveFileName() {
    try {
        const std::string name =
            XmlRequestFileName(firmCode_->text().toStdString(), number_->value());
        file_->setText(exportDir_ + "/" + QString::fromStdString(name));
    } catch (const Error&) {
        // A code no file name may hold leaves the name as it was; OK says why.
    }
}

// The braces fill XmlRequestHeader in its member order, so this list must follow that order; the
// date comes back as a whole day.
XmlRequestHeader TKDExpVBHDlg::Header() const {
    return {firmCode_->text().toStdString(),
            firmName_->text().toStdString(),
            number_->value(),
            FromDate(date_->date()),
            orderList_->text().toStdString(),
            comment_->text().toStdString()};
}

// Trimmed here, so accept and the caller see the same name.
QString TKDExpVBHDlg::FileName() const { return file_->text().trimmed(); }

bool TKDExpVBHDlg::Upload() const { return upload_->isChecked(); }

void TKDExpVBHDlg::accept() {
    try {
        // The firm code is checked first, so its failure takes the focus even when the file name
        // is also empty.
        CheckFirmCode(firmCode_->text().toStdString());
    } catch (const Error& e) {
        prompt_.ShowError(e.what());
        firmCode_->setFocus();
        return;
    }
    if (FileName().isEmpty()) {
        prompt_.ShowError("Не указан файл экспорта");
        file_->setFocus();
        return;
    }
    QDialog::accept();
}

ExportXmlQuestions DefaultExportXmlQuestions() {
    return {AskOpenBox,
            [](const QString& file) { QDesktopServices::openUrl(QUrl::fromLocalFile(file)); }};
}

void ExportXmlRequest(QWidget* parent, AppContext& ctx, const ExportXmlSubject& subject,
                      const XmlRequestHeader& header, const QString& file, bool upload,
                      const ExportXmlQuestions& questions) {
    // Converted once; the same path is used for saving, writing, uploading and the final exists
    // check.
    const std::filesystem::path path = file.toStdString();
    try {
        // A failure to remember the header is shown but does not stop the export.
        SaveRequestHeader(ctx.keys, header, PathText(path));
    } catch (const std::exception& e) {
        ctx.prompt.ShowError(e.what());
    }
    // Sending an earlier file of that name after a failed write would pass it off as this one.
    if (WriteStep(ctx, subject, header, path) && upload) {
        // The FTP account is read from the settings at this moment, not from the dialog.
        const TdvkSetup& s = *ctx.setup;
        const std::string failure = UploadInBackground(
            parent, {s.ftpHost, s.ftpPort, s.ftpUserName, s.ftpPassword, s.ftpDir}, path);
        if (failure.empty())
            ctx.prompt.ShowInfo(kFtpUploadDone);
        else
            ctx.prompt.ShowError(failure);
    }
    // The open question is asked even after a failed write; the viewer is called only when the
    // file exists.
    std::error_code ec;
    if (questions.askOpen(parent) && std::filesystem::exists(path, ec)) questions.open(file);
}

bool RunExportXmlDlg(QWidget* parent, AppContext& ctx, const ExportXmlSubject& subject,
                     const ExportXmlQuestions& questions) {
    const TdvkSetup& setup = *ctx.setup;
    LoadedRequestHeader loaded =
        LoadRequestHeader(ctx.keys, {setup.INN, setup.Name, ctx.clock.Now()});
    // A load error is shown, but the dialog still opens with whatever header came back.
    if (!loaded.Error.empty()) ctx.prompt.ShowError(loaded.Error);
    // The order list is always replaced by the subject's number, whatever was remembered.
    loaded.Header.OrderList = SubjectNumber(subject);
    TKDExpVBHDlg dialog(loaded.Header, QString::fromStdString(ctx.paths.ExportDir), setup.ftpUpload,
                        ctx.prompt, parent);
    // Cancel returns false before anything is saved or written.
    if (dialog.exec() != QDialog::Accepted) return false;
    ExportXmlRequest(parent, ctx, subject, dialog.Header(), dialog.FileName(), dialog.Upload(),
                     questions);
    return true;
}

// Uses the real message box and the system viewer.
bool RunExportXmlDlg(QWidget* parent, AppContext& ctx, const ExportXmlSubject& subject) {
    return RunExportXmlDlg(parent, ctx, subject, DefaultExportXmlQuestions());
}

}  // namespace dvk
