#pragma once
// TSplashForm: the borderless window shown while the program loads, with a picture, the text
// "ФУРНИТУРА ", the version, a status line and a progress bar from 0 to 100.
// SplashProgress shows a long task (the catalog import) on it within a band of the bar.
#include <QLabel>
#include <QProgressBar>
#include <QWidget>

#include "common/progress.h"

namespace dvk {

class TSplashForm : public QWidget {
    Q_OBJECT
public:
    TSplashForm();
    void SetStatus(const QString& text);
    void SetProgress(int percent);  // repaints at once: the program is busy, not the loop
    // The bar full and the window gone, without running the event loop: the actions the start
    // step queued belong to the main loop, not to the splash's repaint.
    void Finish();

private:
    QLabel* status_;
    QProgressBar* bar_;
};

class SplashProgress final : public Progress {
public:
    // Steps are shown between the percentages from and to.
    SplashProgress(TSplashForm& splash, int from, int to) : splash_(splash), from_(from), to_(to) {}
    void SetStatus(const std::string& text) override;
    void SetValue(long long done, long long total) override;

private:
    TSplashForm& splash_;
    int from_, to_;
    int shown_ = -1;
};

}  // namespace dvk
