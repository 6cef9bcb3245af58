#pragma once
// Pieces the document windows (order, selection) share.
#include <QString>

#include "ui/order_form.h"

class QHBoxLayout;
class QLineEdit;
class QWidget;

namespace dvk {

// The Yes/No/Cancel question asked when a changed document is closed.
SaveAnswer AskSaveBox(QWidget* parent, const QString& text);

// A read-only text of a window's status strip, labelled for screen readers through its buddy.
QLineEdit* StatusField(QHBoxLayout* strip, const QString& caption, const char* name);

}  // namespace dvk
