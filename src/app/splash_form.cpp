/*
 * Builds the splash window and drives its status line and bar while start-up works outside the
 * event loop, and SplashProgress maps a task's done/total onto a slice of that bar. Each update
 * pumps pending events other than user input, so the window repaints while clicks and keys wait
 * for the main loop.
 */
#include "app/splash_form.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QScreen>
#include <QVBoxLayout>

#include "app/icons.h"

namespace dvk {

TSplashForm::TSplashForm()
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      status_(new QLabel),
      bar_(new QProgressBar) {
    setObjectName("SplashForm");
    setStyleSheet("#SplashForm { background: #f4f6f9; border: 1px solid #5b6b85; }");
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* picture = new QLabel;
    picture->setPixmap(ProgramIcon().pixmap(64, 64));
    top->addWidget(picture);
    auto* titles = new QVBoxLayout;
    auto* product = new QLabel("Dorvani");
    product->setStyleSheet("font-size: 20px; color: #34425a;");
    auto* title = new QLabel("ФУРНИТУРА ");
    title->setStyleSheet("font-size: 26px; font-weight: bold; color: #1d5fa8;");
    auto* version = new QLabel("Версия " + QApplication::applicationVersion());
    titles->addWidget(product);
    titles->addWidget(title);
    titles->addWidget(version);
    top->addLayout(titles, 1);
    layout->addLayout(top);
    layout->addSpacing(12);
    layout->addWidget(status_);
    bar_->setRange(0, 100);
    bar_->setTextVisible(false);
    layout->addWidget(bar_);
    setFixedSize(420, 200);
    // The window is centred on the primary screen's free area; with no primary screen it stays
    // where the system puts it.
    if (const QScreen* screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TSplashForm::SetStatus(const QString& text) {
    status_->setText(text);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TSplashForm::SetProgress(int percent) {
    bar_->setValue(percent);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TSplashForm::Finish() {
    bar_->setValue(100);
    hide();
}

void SplashProgress::SetStatus(const std::string& text) {
    splash_.SetStatus(QString::fromStdString(text));
}

void SplashProgress::SetValue(long long done, long long total) {
    // A task that reports no total leaves the bar as it is.
    if (total <= 0) return;
    // With from 20, to 60 and 250 of 1000 done, the bar shows 20 + 40 * 250 / 1000 = 30; done is
    // capped at total, so the bar never passes to.
    const int percent = from_ + static_cast<int>((to_ - from_) * std::min(done, total) / total);
    if (percent == shown_) return;  // one repaint per percent, not per imported row
    shown_ = percent;
    splash_.SetProgress(percent);
}

}  // namespace dvk
