#pragma once
// TChangeFurnDlg ("Изменить"): the values of one hand-corrected item of a sash: article (typed
// or chosen from the catalog with the button beside it), count, length in mm, comment and side
// number. OK checks every value and, when one is wrong, says which and why and keeps the
// dialog open on that field; nothing is written back then.
#include <QDialog>
#include <string>

class QLineEdit;

namespace dvk {

class Catalog;
class Prompt;

struct FurnItemValues {
    std::string Article;
    int Count = 1;
    double Length = 0;  // mm
    std::string Comment;
    int Side = 0;  // side number
};

class TChangeFurnDlg final : public QDialog {
    Q_OBJECT
public:
    TChangeFurnDlg(Catalog& catalog, Prompt& prompt, const FurnItemValues& values,
                   QWidget* parent = nullptr);

    // The values as accepted; meaningful after OK.
    const FurnItemValues& Values() const { return values_; }
    void accept() override;
    // The article chooser, opened on the article typed so far.
    void ChooseArticle();

private:
    bool Read(FurnItemValues& out);
    bool Refuse(QLineEdit* field, const std::string& text);

    Catalog& catalog_;
    Prompt& prompt_;
    FurnItemValues values_;
    QLineEdit* article_;
    QLineEdit* count_;
    QLineEdit* length_;
    QLineEdit* comment_;
    QLineEdit* side_;
};

// "Изменить" modally: true on OK, with the values written back.
bool RunChangeFurnDlg(QWidget* parent, Catalog& catalog, FurnItemValues& values);

}  // namespace dvk
