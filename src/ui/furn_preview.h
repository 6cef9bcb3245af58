#pragma once
// The sketch of the position the fittings dialog works on, with a panel under it for the
// last problem the dialog met (a complect that could not be applied, properties the catalog
// lacks). The sash a problem concerns is outlined in red on the sketch, so the user sees at
// once which sash to look at.
#include <QWidget>
#include <string>

class QLabel;

namespace dvk {

class TdvkConstruction;

class FurnPreview : public QWidget {
    Q_OBJECT
public:
    explicit FurnPreview(QWidget* parent = nullptr);

    // The position drawn; it must outlive the widget or be replaced.
    void SetConstruction(const TdvkConstruction* construction);
    // sashNo 1 or 2 marks that sash, 0 none; an empty text hides the panel.
    void SetProblem(int sashNo, const std::string& text);
    void ClearProblem() { SetProblem(0, {}); }
    int ProblemSash() const { return problemSash_; }
    QString ProblemText() const;

private:
    class Sketch;
    Sketch* sketch_;
    QLabel* panel_;
    int problemSash_ = 0;
};

}  // namespace dvk
