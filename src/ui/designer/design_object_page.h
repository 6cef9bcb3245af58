#pragma once
// The property page of one report object: position and size in millimetres, and the
// attributes its kind has (font, alignment, wrap, colours, frame, format and stretch for a
// text; line width and colour for a line or rectangle; the file of a picture; the type, data
// and human-readable line of a bar code). A text's or bar code's content is checked as it is typed
// (CheckReportText): the line under it says "Выражение в порядке" or the fault, and the faulty
// place is marked.
//
// Every finished change of one field (Enter, leaving the field, a value chosen) that alters
// the object emits Edited once with the whole object as it now is.
#include <QWidget>

#include "reports/report_template.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace dvk {

class ColorField;
class FileDialogs;
class FontFields;

class DesignObjectPage : public QWidget {
    Q_OBJECT
public:
    explicit DesignObjectPage(FileDialogs& dialogs, QWidget* parent = nullptr);

    void Show(const ReportObject& object, const ReportFont& templateFont, ReportBandKind bandKind);
    // Picture files are written relative to this folder when they lie in it.
    void SetTemplateFolder(const QString& folder) { folder_ = folder; }
    // Inserts at the text's cursor and takes the text as edited; false for other objects.
    bool InsertIntoText(const QString& text);

    QPlainTextEdit* TextEdit() const { return text_; }
    QLabel* CheckLabel() const { return check_; }

signals:
    void Edited(const dvk::ReportObject& object);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Build();
    void BuildFrameRows();
    void ShowRowsOf(PageObject::Kind kind);
    void Load();
    // Applies one field's change to a copy; emits when the copy differs from the object.
    template <typename Apply>
    void Commit(Apply apply);
    bool HasText() const;  // a text, or a bar code's data
    void CommitText();
    void CheckText();
    void ChoosePicture();

    FileDialogs& dialogs_;
    QString folder_;
    ReportObject object_;
    ReportFont font_;
    ReportBandKind band_ = ReportBandKind::MasterData;
    bool loading_ = false;

    QFormLayout* form_;
    QLineEdit* name_;
    QDoubleSpinBox *left_, *top_, *width_, *height_;
    FontFields* fontFields_;
    QComboBox *align_, *valign_, *format_, *barcodeType_;
    QCheckBox *wrap_, *stretch_, *showText_;
    QCheckBox* sides_[4];
    QDoubleSpinBox *frameWidth_, *lineWidth_;
    ColorField *color_, *fill_, *frameColor_, *lineColor_;
    QLineEdit* picture_;
    QPlainTextEdit* text_;
    QLabel* check_;
    QLabel* problem_;  // a refused entry, until the next edit
    struct Rows {
        int font, align, valign, wrap, color, fill, frame, frameWidth, frameColor, format, stretch,
            lineWidth, lineColor, picture, text, barcodeType, showText;
    } rows_{};
};

}  // namespace dvk
