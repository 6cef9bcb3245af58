/*
 * Builds the object property page as one form whose rows are made once and then shown or hidden by
 * the object's kind. It keeps a private copy of the object that each field edits. Show stores the
 * object, the template font and the band kind, then Load fills every field with loading_ set, so
 * the fields' own signals cannot commit. Each field's handler hands a small change to Commit,
 * which applies it to a copy, compares the written forms and emits Edited only on a real
 * difference. The text is committed on leaving the edit or on an insertion, while CheckText reruns
 * the check on every keystroke.
 */
#include "ui/designer/design_object_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QToolButton>

#include "app/file_dialogs.h"
#include "reports/report_barcode.h"
#include "reports/report_display.h"
#include "reports/report_names.h"
#include "reports/report_template_writer.h"
#include "ui/designer/design_document.h"
#include "ui/designer/design_fields.h"

namespace dvk {
namespace {

// Shorthand for turning the report model's std::string into a QString.
QString Q(const std::string& s) { return QString::fromStdString(s); }

// The format choices offered in an editable combo; whatever is typed or chosen is still accepted
// only when IsKnownFormat takes it.
const QStringList kFormats = {"",         "money", "0",     "0.0",  "0.00",     "0.000", "# ##0",
                              "# ##0.00", "0.##",  "0.###", "date", "datetime", "text"};

// The object as the template file would hold it: two objects with one text are the same.
std::string Written(const ReportObject& object, const ReportFont& font) {
    // Wraps the object in a one-element list so the writer's output for it can be compared; both
    // sides of a comparison are written with the same template font.
    return WriteReportObjects({object}, font);
}

QCheckBox* Check(const QString& text, const QString& name) {
    auto* box = new QCheckBox(text);
    box->setObjectName(name);
    return box;
}

QComboBox* Choice(const QStringList& items, const QString& name) {
    auto* combo = new QComboBox;
    combo->setObjectName(name);
    combo->addItems(items);
    return combo;
}

}  // namespace

// The form is made on this widget before Build fills it; dialogs_ is a reference, so the
// FileDialogs must outlive the page.
DesignObjectPage::DesignObjectPage(FileDialogs& dialogs, QWidget* parent)
    : QWidget(parent), dialogs_(dialogs), form_(new QFormLayout(this)) {
    Build();
}

// Every row is created once and its index kept in rows_, so ShowRowsOf can hide by index later;
// then each field is wired to Commit.
void DesignObjectPage::Build() {
    name_ = new QLineEdit;
    name_->setObjectName("name");
    AddFormRow(form_, "&Имя:", name_);
    // The text comes first: it is what a template's objects are mostly edited for.
    text_ = new QPlainTextEdit;
    text_->setObjectName("text");
    // Tab leaves the edit instead of typing a tab, and the event filter commits the text when
    // focus goes.
    text_->setTabChangesFocus(true);
    text_->installEventFilter(this);
    // A few lines are enough to edit in; the panel's other rows stay in sight.
    text_->setMaximumHeight(text_->fontMetrics().lineSpacing() * 6 + 12);
    rows_.text = AddFormRow(form_, "&Текст:", text_);
    check_ = new QLabel;
    check_->setObjectName("check");
    check_->setWordWrap(true);
    // check_ is hidden later by widget rather than by a stored row index; problem_ is never hidden
    // and is simply empty when there is nothing to say.
    form_->addRow(QString(), check_);
    problem_ = new QLabel;
    problem_->setObjectName("problem");
    problem_->setWordWrap(true);
    form_->addRow(QString(), problem_);
    left_ = MmSpinBox(-1000, 2000, "left");
    top_ = MmSpinBox(-1000, 2000, "top");
    // Width and height may reach 0 here; Load raises the minimum to 0.1 for every kind but a line.
    width_ = MmSpinBox(0, 2000, "width");
    height_ = MmSpinBox(0, 2000, "height");
    AddFormRow(form_, "&Слева:", left_);
    AddFormRow(form_, "С&верху:", top_);
    AddFormRow(form_, "&Ширина:", width_);
    AddFormRow(form_, "В&ысота:", height_);
    fontFields_ = new FontFields(form_, QString(), this);
    rows_.font = form_->rowCount() - 3;
    // Both lists' order must match the enum values, since the chosen index is cast straight to
    // ReportHAlign or ReportVAlign and cast back to an index in Load.
    align_ = Choice({"Слева", "По центру", "Справа", "По ширине"}, "align");
    valign_ = Choice({"Сверху", "Посередине", "Снизу"}, "valign");
    rows_.align = AddFormRow(form_, "Выравнивание:", align_);
    rows_.valign = AddFormRow(form_, "По вертикали:", valign_);
    wrap_ = Check("Переносить по словам", "wrap");
    rows_.wrap = AddFormRow(form_, "Перенос:", wrap_);
    color_ = new ColorField("color", false);
    rows_.color = AddFormRow(form_, "Цвет текста:", color_);
    fill_ = new ColorField("fill", true);
    rows_.fill = AddFormRow(form_, "Заливка:", fill_);
    BuildFrameRows();
    format_ = CommitComboBox(kFormats, "format");
    rows_.format = AddFormRow(form_, "&Формат:", format_);
    stretch_ = Check("Растягивать по тексту", "stretch");
    rows_.stretch = AddFormRow(form_, "Растяжение:", stretch_);
    barcodeType_ = new QComboBox;
    barcodeType_->setObjectName("barcodeType");
    // Only the types ReportBarcodeTypes gives are listed, and the chosen entry's text is stored as
    // the object's type.
    for (const std::string& type : ReportBarcodeTypes()) barcodeType_->addItem(Q(type));
    rows_.barcodeType = AddFormRow(form_, "Вид &штрихкода:", barcodeType_);
    showText_ = Check("Печатать текст под штрихкодом", "showText");
    rows_.showText = AddFormRow(form_, "Подпись:", showText_);
    lineWidth_ = MmSpinBox(0, 20, "lineWidth");
    rows_.lineWidth = AddFormRow(form_, "Толщина линии:", lineWidth_);
    lineColor_ = new ColorField("lineColor", false);
    rows_.lineColor = AddFormRow(form_, "Цвет линии:", lineColor_);

    picture_ = new QLineEdit;
    picture_->setObjectName("picture");
    auto* pictureRow = new QWidget;
    auto* pictureLayout = new QHBoxLayout(pictureRow);
    pictureLayout->setContentsMargins(0, 0, 0, 0);
    auto* choose = new QToolButton;
    choose->setObjectName("choosePicture");
    choose->setText("...");
    choose->setToolTip("Выбрать файл рисунка");
    pictureLayout->addWidget(picture_);
    pictureLayout->addWidget(choose);
    // Focus given to the row goes to the line edit, so the label's mnemonic reaches it rather than
    // the plain container.
    pictureRow->setFocusProxy(picture_);
    rows_.picture = AddFormRow(form_, "Файл &рисунка:", pictureRow);
    connect(choose, &QToolButton::clicked, this, &DesignObjectPage::ChoosePicture);

    connect(name_, &QLineEdit::editingFinished, this, [this] {
        const std::string name = name_->text().trimmed().toStdString();
        // A name that trims to empty is refused: the field gets the object's name back and nothing
        // is committed. A valid name is stored trimmed.
        if (name.empty()) return name_->setText(Q(object_.Proto.Name));
        Commit([&](ReportObject& o) { o.Proto.Name = name; });
    });
    // Each of the four boxes commits the whole rectangle from all four current values, so one
    // change keeps the other three; valueChanged fires on every step or keystroke, and each one
    // commits on its own.
    for (QDoubleSpinBox* spin : {left_, top_, width_, height_})
        connect(spin, &QDoubleSpinBox::valueChanged, this, [this] {
            Commit([&](ReportObject& o) {
                o.Proto.RectMm =
                    QRectF(left_->value(), top_->value(), width_->value(), height_->value());
            });
        });
    connect(fontFields_, &FontFields::Committed, this,
            [this] { Commit([&](ReportObject& o) { o.Proto.Font = fontFields_->Font(); }); });
    // activated comes only from the user, so setCurrentIndex in Load does not reach Commit through
    // it.
    connect(align_, &QComboBox::activated, this, [this](int i) {
        Commit([&](ReportObject& o) { o.Proto.HAlign = static_cast<ReportHAlign>(i); });
    });
    connect(valign_, &QComboBox::activated, this, [this](int i) {
        Commit([&](ReportObject& o) { o.Proto.VAlign = static_cast<ReportVAlign>(i); });
    });
    // clicked, unlike toggled, is not emitted by setChecked, so Load's updates of the check boxes
    // never reach Commit through it.
    connect(wrap_, &QCheckBox::clicked, this,
            [this](bool on) { Commit([&](ReportObject& o) { o.Proto.WordWrap = on; }); });
    connect(barcodeType_, &QComboBox::activated, this, [this] {
        Commit([&](ReportObject& o) {
            o.Proto.BarcodeType = barcodeType_->currentText().toStdString();
        });
    });
    connect(showText_, &QCheckBox::clicked, this,
            [this](bool on) { Commit([&](ReportObject& o) { o.Proto.BarcodeShowText = on; }); });
    connect(stretch_, &QCheckBox::clicked, this,
            [this](bool on) { Commit([&](ReportObject& o) { o.Stretch = on; }); });
    connect(color_, &ColorField::Committed, this,
            [this] { Commit([&](ReportObject& o) { o.Proto.TextColor = color_->Color(); }); });
    connect(fill_, &ColorField::Committed, this,
            [this] { Commit([&](ReportObject& o) { o.Proto.Fill = fill_->Color(); }); });
    connect(lineColor_, &ColorField::Committed, this,
            [this] { Commit([&](ReportObject& o) { o.Proto.LineColor = lineColor_->Color(); }); });
    connect(lineWidth_, &QDoubleSpinBox::valueChanged, this,
            [this](double mm) { Commit([&](ReportObject& o) { o.Proto.LineWidthMm = mm; }); });
    // An unknown format is refused: problem_ names it and the edit gets the object's format back.
    // The message stays until a real commit clears it. A known format is stored trimmed.
    const auto formatDone = [this] {
        const std::string format = format_->currentText().trimmed().toStdString();
        if (!IsKnownFormat(format)) {
            problem_->setText("Неизвестный формат \"" + Q(format) + "\"");
            return format_->setEditText(Q(object_.Format));
        }
        Commit([&](ReportObject& o) { o.Format = format; });
    };
    // When both activated and editingFinished fire for one choice, formatDone runs twice; the
    // second Commit finds the written object unchanged and emits nothing.
    connect(format_, &QComboBox::activated, this, formatDone);
    connect(format_->lineEdit(), &QLineEdit::editingFinished, this, formatDone);
    connect(picture_, &QLineEdit::editingFinished, this, [this] {
        Commit([&](ReportObject& o) { o.PictureFile = picture_->text().trimmed().toStdString(); });
    });
    // Typing only rechecks the text; the object itself changes on focus loss or an insertion,
    // through CommitText.
    connect(text_, &QPlainTextEdit::textChanged, this, &DesignObjectPage::CheckText);
}

// Each side's box commits all four sides from the boxes' current states, so one click never resets
// the others.
void DesignObjectPage::BuildFrameRows() {
    const char* names[] = {"frameLeft", "frameTop", "frameRight", "frameBottom"};
    const char* texts[] = {"слева", "сверху", "справа", "снизу"};
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 4; ++i) {
        sides_[i] = Check(texts[i], names[i]);
        layout->addWidget(sides_[i]);
        connect(sides_[i], &QCheckBox::clicked, this, [this] {
            Commit([&](ReportObject& o) {
                ReportFrame& f = o.Proto.Frame;
                f.Left = sides_[0]->isChecked();
                f.Top = sides_[1]->isChecked();
                f.Right = sides_[2]->isChecked();
                f.Bottom = sides_[3]->isChecked();
            });
        });
    }
    // Focus given to the row goes to the first side's box, so the label's mnemonic has a target.
    row->setFocusProxy(sides_[0]);
    rows_.frame = AddFormRow(form_, "Р&амка:", row);
    frameWidth_ = MmSpinBox(0, 20, "frameWidth");
    rows_.frameWidth = AddFormRow(form_, "Толщина рамки:", frameWidth_);
    frameColor_ = new ColorField("frameColor", false);
    rows_.frameColor = AddFormRow(form_, "Цвет рамки:", frameColor_);
    connect(frameWidth_, &QDoubleSpinBox::valueChanged, this,
            [this](double mm) { Commit([&](ReportObject& o) { o.Proto.Frame.WidthMm = mm; }); });
    connect(frameColor_, &ColorField::Committed, this, [this] {
        Commit([&](ReportObject& o) { o.Proto.Frame.Color = frameColor_->Color(); });
    });
}

// Hides the rows a kind does not have. For example, a Rect keeps the frame rows, fill, line width
// and line colour but loses the text, font and format rows. A Line loses frame and fill and keeps
// line width and colour. A Sketch keeps the frame but not the fill.
void DesignObjectPage::ShowRowsOf(PageObject::Kind kind) {
    using K = PageObject::Kind;
    const bool text = kind == K::Text;
    const bool barcode = kind == K::Barcode;
    const bool framed = kind != K::Line;
    const bool outlined = kind == K::Line || kind == K::Rect;
    fontFields_->SetVisible(text);
    for (int row : {rows_.align, rows_.valign, rows_.wrap, rows_.color, rows_.stretch})
        form_->setRowVisible(row, text);
    for (int row : {rows_.format, rows_.text}) form_->setRowVisible(row, text || barcode);
    // Hidden by widget, since this row has no stored index.
    form_->setRowVisible(check_, text || barcode);
    form_->setRowVisible(rows_.barcodeType, barcode);
    form_->setRowVisible(rows_.showText, barcode);
    for (int row : {rows_.frame, rows_.frameWidth, rows_.frameColor})
        form_->setRowVisible(row, framed);
    form_->setRowVisible(rows_.fill, framed && kind != K::Sketch);
    form_->setRowVisible(rows_.lineWidth, outlined);
    form_->setRowVisible(rows_.lineColor, outlined);
    form_->setRowVisible(rows_.picture, kind == K::Picture);
}

// The band kind is stored before Load, whose closing CheckText checks the text against it.
void DesignObjectPage::Show(const ReportObject& object, const ReportFont& templateFont,
                            ReportBandKind bandKind) {
    object_ = object;
    font_ = templateFont;
    band_ = bandKind;
    Load();
}

// Fills every field from object_ with loading_ set, so any signal these setters raise returns
// early in Commit.
void DesignObjectPage::Load() {
    loading_ = true;
    const PageObject& p = object_.Proto;
    ShowRowsOf(p.Type);
    name_->setText(Q(p.Name));
    // A line may have zero width or height; other kinds keep at least 0.1 mm. The minimum is set
    // before the values, so a line's 0 is not clamped up.
    const double minSize = p.Type == PageObject::Kind::Line ? 0 : 0.1;
    width_->setMinimum(minSize);
    height_->setMinimum(minSize);
    left_->setValue(p.RectMm.left());
    top_->setValue(p.RectMm.top());
    width_->setValue(p.RectMm.width());
    height_->setValue(p.RectMm.height());
    fontFields_->Load(p.Font);
    align_->setCurrentIndex(static_cast<int>(p.HAlign));
    valign_->setCurrentIndex(static_cast<int>(p.VAlign));
    wrap_->setChecked(p.WordWrap);
    stretch_->setChecked(object_.Stretch);
    color_->SetColor(p.TextColor);
    fill_->SetColor(p.Fill);
    const bool sides[] = {p.Frame.Left, p.Frame.Top, p.Frame.Right, p.Frame.Bottom};
    for (int i = 0; i < 4; ++i) sides_[i]->setChecked(sides[i]);
    frameWidth_->setValue(p.Frame.WidthMm);
    frameColor_->SetColor(p.Frame.Color);
    format_->setEditText(Q(object_.Format));
    lineWidth_->setValue(p.LineWidthMm);
    lineColor_->SetColor(p.LineColor);
    picture_->setText(Q(object_.PictureFile));
    barcodeType_->setCurrentText(Q(p.BarcodeType));
    showText_->setChecked(p.BarcodeShowText);
    // setPlainText resets the cursor and the undo history, so it is skipped when the text is
    // already the same; textChanged then does not fire either.
    if (text_->toPlainText() != Q(p.Text)) text_->setPlainText(Q(p.Text));
    problem_->clear();
    loading_ = false;
    // Runs after loading_ is cleared and rechecks even an unchanged text, since the band kind
    // given to CheckReportText may have changed.
    CheckText();
}

// Does nothing while loading. The change is applied to a copy and kept only when the written form
// differs; then a pending refusal in problem_ is cleared and Edited carries the whole object.
// Retyping a width of 20 as 20 emits nothing.
template <typename Apply>
void DesignObjectPage::Commit(Apply apply) {
    if (loading_) return;
    ReportObject changed = object_;
    apply(changed);
    if (Written(changed, font_) == Written(object_, font_)) return;
    problem_->clear();
    object_ = std::move(changed);
    emit Edited(object_);
}

bool DesignObjectPage::HasText() const {
    return object_.Proto.Type == PageObject::Kind::Text ||
           object_.Proto.Type == PageObject::Kind::Barcode;
}

// Non-text kinds ignore the edit. The text is split into Parts inside the same change, so both are
// committed together; a text the splitter rejects is still stored, with empty Parts.
void DesignObjectPage::CommitText() {
    if (!HasText()) return;
    const std::string text = text_->toPlainText().toStdString();
    Commit([&](ReportObject& o) {
        o.Proto.Text = text;
        try {
            o.Parts = SplitReportText(text);
        } catch (const Error&) {
            o.Parts.clear();  // the template reader refuses it and says why
        }
    });
}

// The text is committed at once, since an insertion made while focus is elsewhere brings no
// FocusOut to commit it.
bool DesignObjectPage::InsertIntoText(const QString& text) {
    if (!HasText()) return false;
    text_->insertPlainText(text);
    CommitText();
    return true;
}

// The check works on UTF-8 bytes and reports a byte offset; the prefix up to it is decoded to get
// a character index. For example "Цена " is nine bytes (four two-byte letters and a space), so an
// offset of 9 becomes index 5, shown as position 6.
void DesignObjectPage::CheckText() {
    const QByteArray utf8 = text_->toPlainText().toUtf8();
    const auto problem = CheckReportText(std::string_view(utf8.constData(), utf8.size()), band_);
    QList<QTextEdit::ExtraSelection> marks;
    if (!problem) {
        check_->setText("Выражение в порядке");
        check_->setStyleSheet(QString());
    } else {
        const int at = static_cast<int>(QString::fromUtf8(utf8.left(problem->Offset)).size());
        check_->setText(Q(problem->Message) + " (позиция " + QString::number(at + 1) + ")");
        check_->setStyleSheet("color: #b00000");
        QTextEdit::ExtraSelection mark;
        mark.cursor = QTextCursor(text_->document());
        // The mark covers one character, clamped into the text so an offset at its end marks the
        // last character; on an empty text the selection stays empty.
        mark.cursor.setPosition(std::max(0, std::min(at, int(text_->toPlainText().size()) - 1)));
        mark.cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
        mark.format.setBackground(QColor(255, 200, 200));
        mark.format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
        mark.format.setUnderlineColor(Qt::red);
        marks.push_back(mark);
    }
    // An empty list on success removes any mark left by an earlier fault.
    text_->setExtraSelections(marks);
}

// A cancelled dialog leaves the field and the object as they were; otherwise the chosen path goes
// through PictureFileName with the template folder before it is shown and committed.
void DesignObjectPage::ChoosePicture() {
    OpenRequest request;
    request.title = "Файл рисунка";
    request.filters = QStringList{"Рисунки (*.png *.jpg *.jpeg *.bmp *.gif)", "Все файлы (*)"};
    request.folder = folder_;
    const OpenChoice choice = dialogs_.Open(this, request);
    if (choice.files.isEmpty()) return;
    picture_->setText(QString::fromStdString(
        PictureFileName(folder_.toStdString(), choice.files.front().toStdString())));
    Commit([&](ReportObject& o) { o.PictureFile = picture_->text().toStdString(); });
}

// Returns the base result, so the focus event still reaches the edit.
bool DesignObjectPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == text_ && event->type() == QEvent::FocusOut) CommitText();
    return QWidget::eventFilter(watched, event);
}

}  // namespace dvk
