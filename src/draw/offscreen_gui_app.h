#pragma once
// OffscreenGuiApp: the Qt application a command-line run needs to lay out text and paint
// pictures. Made for the one command that draws, on the offscreen platform unless the
// environment names another, so the tool runs without a display. Qt's notes about the platform
// (a missing runtime folder, say) are no business of a script reading the tool's output; only
// its failures are printed, on stderr. Lives while the drawing goes on.
#include <memory>

namespace dvk {

class OffscreenGuiApp {
public:
    OffscreenGuiApp();
    ~OffscreenGuiApp();
    OffscreenGuiApp(const OffscreenGuiApp&) = delete;
    OffscreenGuiApp& operator=(const OffscreenGuiApp&) = delete;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace dvk
