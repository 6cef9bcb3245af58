// Text needs a QGuiApplication; the tests make one on the offscreen platform unless the
// environment names another (a display under Xvfb, to look at the windows).
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <memory>

namespace {

class OffscreenApp : public ::testing::Environment {
public:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        app_ = std::make_unique<QGuiApplication>(argc_, argv_);
    }
    void TearDown() override { app_.reset(); }

private:
    int argc_ = 1;
    char name_[16] = "dvk_draw_tests";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QGuiApplication> app_;
};

[[maybe_unused]] ::testing::Environment* const kApp =
    ::testing::AddGlobalTestEnvironment(new OffscreenApp);

}  // namespace
