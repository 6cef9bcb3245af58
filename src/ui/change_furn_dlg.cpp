/*
 * Edits one FurnItemValues through five line edits. The constructor fills the edits from the
 * values it is given. OK runs Read, which parses and checks the fields in form order; at the first
 * bad one it shows the error through Prompt and puts focus on that field. values_ is replaced only
 * by a complete read. RunChangeFurnDlg runs the dialog modally and copies values_ back to the
 * caller only on OK, so the caller's struct is untouched on Cancel. The "..." button opens the
 * catalog chooser and replaces the typed article only when something is chosen.
 */
#include "ui/change_furn_dlg.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>
#include <optional>

#include "app/qt_prompt.h"
#include "common/text.h"
#include "ui/select_article_dlg.h"

namespace dvk {
namespace {

// Lengths are kept as single-precision millimetres in the item; beyond a kilometre a value is
// a typing slip, not a cut length.
constexpr double kMaxLength = 1'000'000;

// Ten significant digits with a comma as the decimal separator, so 12.5 shows as "12,5". Decimal
// turns the comma back into a point, so the text reads back as the same number.
QString LengthText(double length) { return QString::number(length, 'g', 10).replace('.', ','); }

// A whole number, blanks around it allowed; nothing for anything else.
std::optional<int> WholeNumber(const QString& text) {
    bool ok = false;
    // toInt clears ok for a fraction such as "2.5", for trailing text and for values outside the
    // int range, so each of these gives an empty result.
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// A decimal number written with a comma or a point; an empty field is 0.
std::optional<double> Decimal(const QString& text) {
    // Commas become points before parsing, so "12,5" and "12.5" both give 12.5.
    const QString t = text.trimmed().replace(',', '.');
    if (t.isEmpty()) return 0.0;
    bool ok = false;
    const double value = t.toDouble(&ok);
    // A non-finite result is refused as well: NaN would pass the range checks in Read, because
    // every comparison with NaN is false.
    return ok && std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

QLineEdit* Field(const char* name) {
    auto* edit = new QLineEdit;
    edit->setObjectName(name);
    return edit;
}

}  // namespace

// values is copied into values_, so Values() keeps the starting values until an OK read succeeds.
TChangeFurnDlg::TChangeFurnDlg(Catalog& catalog, Prompt& prompt, const FurnItemValues& values,
                               QWidget* parent)
    : QDialog(parent),
      catalog_(catalog),
      prompt_(prompt),
      values_(values),
      article_(Field("ArticleEdit")),
      count_(Field("CountEdit")),
      length_(Field("LengthEdit")),
      comment_(Field("CommentEdit")),
      side_(Field("SideEdit")) {
    setObjectName("ChangeFurnDlg");
    setWindowTitle("Изменить");
    article_->setText(QString::fromStdString(values.Article));
    count_->setText(QString::number(values.Count));
    length_->setText(LengthText(values.Length));
    comment_->setText(QString::fromStdString(values.Comment));
    side_->setText(QString::number(values.Side));
    article_->setMinimumWidth(220);

    auto* choose = new QToolButton;
    choose->setObjectName("ChooseArticleButton");
    choose->setText("...");
    choose->setToolTip("Выбрать артикул из каталога");
    choose->setAccessibleName("Выбрать артикул из каталога");
    connect(choose, &QToolButton::clicked, this, &TChangeFurnDlg::ChooseArticle);
    auto* articleRow = new QHBoxLayout;
    articleRow->addWidget(article_, 1);
    articleRow->addWidget(choose);

    auto* form = new QFormLayout;
    // Each caption becomes the buddy of its edit, so the caption's & letter moves focus there. The
    // article row passes its layout so the button sits beside the edit, while the caption's buddy
    // is still the edit itself.
    const auto addRow = [form](const char* label, QLineEdit* field, QLayout* row = nullptr) {
        auto* caption = new QLabel(QString::fromUtf8(label));
        caption->setBuddy(field);
        if (row)
            form->addRow(caption, row);
        else
            form->addRow(caption, field);
    };
    addRow("&Артикул", article_, articleRow);
    addRow("&Количество", count_);
    addRow("&L, мм", length_);
    addRow("К&омментарий", comment_);
    addRow("&Сторона №", side_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Cancel)->setText("Отмена");
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    // accepted goes to this class's accept override, which validates before closing. rejected goes
    // straight to QDialog::reject, with no checks.
    connect(buttons, &QDialogButtonBox::accepted, this, &TChangeFurnDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    // The chooser button follows the article edit in tab order, and the count field follows the
    // button.
    setTabOrder(article_, choose);
    setTabOrder(choose, count_);
    article_->setFocus();
}

void TChangeFurnDlg::ChooseArticle() {
    // The chooser starts from the trimmed typed article. When nothing is chosen the typed text
    // stays, and focus returns to the article edit either way.
    if (auto chosen = RunSelectArticleDlg(this, catalog_, article_->text().trimmed().toStdString()))
        article_->setText(QString::fromStdString(*chosen));
    article_->setFocus();
}

void TChangeFurnDlg::accept() {
    // The values are read into a fresh struct, so a refusal partway through leaves values_ as it
    // was rather than partly overwritten.
    FurnItemValues read;
    if (!Read(read)) return;
    values_ = std::move(read);
    QDialog::accept();
}

// Reading stops at the first bad field, so one OK shows at most one error. Example: with count "0"
// the < 1 check fails, the error is shown, the count field is focused and selected, and false is
// returned; the fields after it are not read.
bool TChangeFurnDlg::Read(FurnItemValues& out) {
    out.Article = article_->text().trimmed().toStdString();
    if (out.Article.empty()) return Refuse(article_, "Не указан артикул!");
    if (!HasCp1251Form(out.Article))
        return Refuse(article_, "Артикул содержит знаки, которые программа не может сохранить!");
    const auto count = WholeNumber(count_->text());
    if (!count || *count < 1)
        return Refuse(count_, "Количество должно быть целым числом не меньше 1!");
    out.Count = *count;
    const auto length = Decimal(length_->text());
    // An empty length field reads as 0 and passes. "-1" fails, and so does "1000000,5", which is
    // above kMaxLength.
    if (!length || *length < 0 || *length > kMaxLength)
        return Refuse(length_, "Длина L, мм должна быть числом от 0 до 1000000!");
    out.Length = *length;
    // Unlike the article, the comment is not trimmed, and it may be empty.
    out.Comment = comment_->text().toStdString();
    if (!HasCp1251Form(out.Comment))
        return Refuse(comment_,
                      "Комментарий содержит знаки, которые программа не может сохранить!");
    // An empty side field means side 0. Any other text must be a whole number of at least 0.
    const auto side =
        side_->text().trimmed().isEmpty() ? std::optional<int>(0) : WholeNumber(side_->text());
    if (!side || *side < 0)
        return Refuse(side_, "Номер стороны должен быть целым числом не меньше 0!");
    out.Side = *side;
    return true;
}

// Always returns false, so Read can return Refuse(...) directly. selectAll lets the user replace
// the bad text just by typing.
bool TChangeFurnDlg::Refuse(QLineEdit* field, const std::string& text) {
    prompt_.ShowError(text);
    field->setFocus();
    field->selectAll();
    return false;
}

bool RunChangeFurnDlg(QWidget* parent, Catalog& catalog, FurnItemValues& values) {
    // values is written only when exec returns Accepted, which the accept override allows only
    // after Read succeeds.
    QtPrompt prompt(parent);
    TChangeFurnDlg dialog(catalog, prompt, values, parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    values = dialog.Values();
    return true;
}

}  // namespace dvk
