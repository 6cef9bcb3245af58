#pragma once
// TSimplePosPropDlg: "Новая позиция": number, quantity, name, product type and the shape and
// size of a new position. The shape is chosen with a scroll bar beside its picture; choosing
// one resets the size to the default of the product type preset at opening and names the
// position after the shape. The size fields follow each other (shape_fields.h).
//
// OK fills the construction from the fields and the order's technical data and builds its
// contour. Should that fail, the construction is put back as it was, the failure is shown and
// the dialog ends as not confirmed. Cancel does not touch the construction.
#include <QDialog>
#include <functional>

#include "app/app_context.h"
#include "ui/shape_fields.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QScrollBar;
class QSpinBox;

namespace dvk {

class NumberEdit;
class TdvkConstruction;
class TdvkOrder;

class TSimplePosPropDlg : public QDialog {
    Q_OBJECT
public:
    TSimplePosPropDlg(AppContext& ctx, TdvkOrder& order, TdvkConstruction& construction,
                      QWidget* parent = nullptr);

    int Shape() const;
    void SetShape(int shape);  // as moving the scroll bar does
    const ShapeValues& Values() const { return values_; }
    // Whether OK filled the construction (false also when filling it failed).
    bool Confirmed() const { return confirmed_; }

    void accept() override;

private:
    void OnShapeChanged(int shape);
    void ShowValues(const NumberEdit* typedInto, double typed);
    void Connect(NumberEdit* edit, double ShapeValues::*field, void (*react)(int, ShapeValues&));
    void Fill();

    AppContext& ctx_;
    TdvkOrder& order_;
    TdvkConstruction& construction_;
    ShapeValues values_;
    DefaultSize defaultSize_;
    bool confirmed_ = false;

    QLineEdit* posNo_;
    QSpinBox* count_;
    QLineEdit* name_;
    QComboBox* type_;
    NumberEdit* w_;
    NumberEdit* h_;
    NumberEdit* x_;
    NumberEdit* y_;
    NumberEdit* r_;
    QLabel* picture_;
    QScrollBar* shape_;
};

// Runs change on the construction after taking a snapshot of it. When change throws, the
// construction is restored from the snapshot, the failure is shown as an error and false
// returned.
[[nodiscard]] bool ChangeWithRestore(TdvkConstruction& construction, Prompt& prompt,
                                     const std::function<void()>& change);

// Shows the dialog; true when the construction was filled and shaped.
bool RunSimplePosPropDlg(QWidget* parent, AppContext& ctx, TdvkOrder& order,
                         TdvkConstruction& construction);

}  // namespace dvk
