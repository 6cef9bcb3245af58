#pragma once
// Pieces the document windows (order, selection) share.
#include <QString>
#include <string>
#include <vector>

#include "ui/order_form.h"

class QAbstractItemModel;
class QHBoxLayout;
class QLineEdit;
class QPlainTextEdit;
class QTableView;
class QWidget;

namespace dvk {

// The Yes/No/Cancel question asked when a changed document is closed.
SaveAnswer AskSaveBox(QWidget* parent, const QString& text);

// A read-only text of a window's status strip, labelled for screen readers through its buddy.
QLineEdit* StatusField(QHBoxLayout* strip, const QString& caption, const char* name);

// The main window a child is shown in; nullptr while it stands alone (tests).
TMainForm* MainFormOf(const QWidget* child);

// Moves the child's frame to the top left corner of the main window's client area, sized for
// its list within that area. Nothing happens to a frame that is maximised or minimised.
void PlaceInClientArea(QWidget* child);

// Space in a list turns the check box of the current row whichever of its cells has the focus.
void ToggleCurrentCheck(QTableView* list, QAbstractItemModel* model, int checkColumn);

// The notes page of a properties dialog: the notes as lines and the button "Очистить".
QWidget* MakeNotesPage(const std::vector<std::string>& notes, QPlainTextEdit*& memo);

}  // namespace dvk
