// TMainForm: the news panels and the news timer. Nothing here runs without a news service.
#include <QAction>
#include <QDockWidget>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QTimer>

#include "app/main_form.h"
#include "app/news_service.h"

namespace dvk {
namespace {

// Colours of the personal band: an important message and a personal one.
const QColor kImportantColour(0, 255, 0);
const QColor kPersonalColour(166, 202, 240);

// Sets the band's Window colour, writes the message and shows the band; nothing here hides it, so
// a later message only replaces text and colour.
void SetBand(QFrame* band, QLabel* text, const QString& message, const QColor& colour) {
    QPalette palette = band->palette();
    palette.setColor(QPalette::Window, colour);
    band->setPalette(palette);
    text->setText(message);
    band->show();
}

// Enter opens a news line or the band from the keyboard as a click does.
bool IsOpenKey(const QEvent* event) {
    // Only key presses count; releases and other events fall through to the caller's other checks.
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace

// At most one band message per call: an important title wins over a new personal message and is
// shown on every call while present. Personal and common flags are cleared once handled, and since
// LastAnswer returns the same object, later calls with that answer do not show them again. force
// treats the common block as new, which RefreshNews uses.
void TMainForm::UpdateNewsPanels(bool force) {
    NewsAnswer* answer = services_.news ? services_.news->LastAnswer() : nullptr;
    if (!answer) return;
    if (!answer->ImportantTitle.empty()) {
        SetBand(personalBand_, personalText_,
                QString("Вам поступило ВАЖНОЕ сообщение. Тема: %1. Просмотреть...>>>")
                    .arg(QString::fromStdString(answer->ImportantTitle)),
                kImportantColour);
        Action(Cmd::ShowPersonalBand)->setChecked(true);
    } else if (answer->Personal.HasNew) {
        // An id of 0 or less shows nothing but still clears the flag.
        if (answer->Personal.LastId > 0) {
            SetBand(personalBand_, personalText_,
                    QString("Вам поступило сообщение #%1. Тема: %2. Просмотреть...>>>")
                        .arg(answer->Personal.LastId)
                        .arg(QString::fromStdString(answer->Personal.LastTitle)),
                    kPersonalColour);
            Action(Cmd::ShowPersonalBand)->setChecked(true);
        }
        answer->Personal.HasNew = false;
    }
    if (answer->Common.HasNew || force) {
        if (answer->Common.LastId > 0) {
            const QString line = QString("Новости #%1. %2. Просмотреть...>>>")
                                     .arg(answer->Common.LastId)
                                     .arg(QString::fromStdString(answer->Common.LastTitle));
            // The line is added only when it differs from the top one, so a forced refresh or a
            // repeated answer with the same id and title adds no duplicate; older lines move down.
            if (newsList_->count() == 0 || newsList_->item(0)->text() != line)
                newsList_->insertItem(0, line);
            newsPanel_->show();
            Action(Cmd::ShowNewsPanel)->setChecked(true);
        }
        answer->Common.HasNew = false;
    }
    // These are sent with the next request, so the server can report only what is newer.
    LastCommonNewsId = answer->Common.LastId;
    LastPersonalNewsId = answer->Personal.LastId;
}

// Example: server asks 60 → 60000 ms; 5 → raised to 10 s; no answer yet → 300 s. Restarting an
// active timer resets its countdown, so it is skipped when the interval is unchanged.
void TMainForm::SetNewsTimer() {
    if (!services_.news) return;
    const NewsAnswer* answer = services_.news->LastAnswer();
    const int seconds = answer ? std::max(10, answer->TimerInterval) : 300;
    if (newsTimer_->isActive() && newsTimer_->interval() == seconds * 1000) return;
    newsTimer_->start(seconds * 1000);
}

void TMainForm::NewsTimerTick() {
    if (!services_.news) return;
    // Ticks alternate: one sends the request, the next applies whatever answer arrived meanwhile,
    // so an answer is shown one interval after its request. The timer is reset from the answer
    // known at request time.
    NewsToggle = !NewsToggle;
    if (NewsToggle) {
        services_.news->RequestNews(LastCommonNewsId, LastPersonalNewsId);
        SetNewsTimer();
    } else {
        UpdateNewsPanels(false);
    }
}

int TMainForm::NewsTimerInterval() const {
    return newsTimer_->isActive() ? newsTimer_->interval() : 0;
}

void TMainForm::RefreshNews() {
    if (!services_.news) return;
    UpdateNewsPanels(true);
    SetNewsTimer();
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
    // Enter on a non-empty news list opens the common list; returning true keeps the list widget
    // from also handling the key.
    if (watched == newsList_ && IsOpenKey(event) && newsList_->count() > 0 && services_.news) {
        Queue([this] { services_.news->ShowCommonNews(); });
        return true;
    }
    const bool bandClicked = event->type() == QEvent::MouseButtonRelease || IsOpenKey(event);
    if (watched == personalText_ && bandClicked && services_.news) {
        // The ids are taken from the answer before the list opens, so the next poll reports them
        // as seen. The event is consumed even without an answer.
        if (const NewsAnswer* answer = services_.news->LastAnswer()) {
            LastCommonNewsId = answer->Common.LastId;
            LastPersonalNewsId = answer->Personal.LastId;
            Queue([this] { services_.news->ShowPersonalNews(); });
        }
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace dvk
