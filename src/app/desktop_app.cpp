#include "app/desktop_app.h"

#include <chrono>
#include <random>

#include "app/currency_dlg.h"
#include "app/data_modules.h"
#include "app/first_start_dlg.h"
#include "app/main_form.h"
#include "app/news_client.h"
#include "app/news_service.h"
#include "app/qt_prompt.h"
#include "app/splash_form.h"
#include "app/startup.h"
#include "app/window_geometry.h"
#include "catalog/config/configuration.h"
#include "catalog/config/key_store.h"
#include "catalog/config/user_dirs.h"

namespace dvk {
namespace {

// The firm's name, phone and e-mail go to the news session and onto every printed form; when
// one is missing the user is asked for them first (going on without them when cancelled).
void OpenNewsSession(AppServices& services, const TdvkSetup& setup) {
    if (!FirmRequiredFilled(setup) && services.firmInfoDialog) services.firmInfoDialog(nullptr);
    if (!services.news) return;
    services.news->OpenSession({setup.Name, setup.Address, setup.PhoneLine(), setup.EMail});
}

// The currency rates are edited in the catalog, so the dialog exists only with the catalog.
void RegisterCurrencyDialog(AppContext& ctx, AppServices& services) {
    if (!ctx.data.catalog || services.currencyDialog) return;
    services.currencyDialog = [&ctx](QWidget* parent, const QString& title) {
        if (!ctx.data.catalog) return false;
        TCurrencyDlg dialog(ctx.data.catalog->Db(), ctx.data.catalog->Currency, ctx.prompt, title,
                            parent);
        return dialog.exec() == QDialog::Accepted;
    };
}

// Splash, data modules, main window and its start step. A failure is shown and the main loop
// still runs with what was made.
std::unique_ptr<TMainForm> CreateMainWindow(AppContext& ctx, AppServices& services,
                                            QtPrompt& prompt, const WindowGeometry& geometry) {
    TSplashForm splash;
    splash.show();
    splash.SetProgress(0);
    splash.SetStatus("Загрузка системы...");
    splash.SetProgress(2);
    std::unique_ptr<TMainForm> main;
    try {
        splash.SetProgress(20);
        main = std::make_unique<TMainForm>(ctx, services);
        // The first start, with no place remembered, fills the screen.
        if (!geometry.Restore(*main)) ctx.setup->TechnologMainWinState = 2;
        prompt.SetParent(main.get());
        splash.SetProgress(40);
        SplashProgress progress(splash, 40, 95);
        OpenDataModules(ctx, progress);
        RegisterCurrencyDialog(ctx, services);
        main->Start();
    } catch (const std::exception& e) {
        prompt.ShowError(e.what());
    }
    splash.Finish();
    return main;
}

std::string OfferFirstStart(AppContext& ctx) {
    TFirstStartDlg dialog(ctx.keys, ctx.prompt, {ctx.shippedDir, UserDataRoot()});
    return dialog.exec() == QDialog::Accepted ? dialog.CreatedName() : std::string();
}

}  // namespace

int RunDesktop(QApplication& app, const std::vector<std::string>& params,
               const RegisterServices& registerServices) {
    QtPrompt prompt;
    SystemClock clock;
    try {
        KeyStore keys(UserConfigRoot());
        AppContext ctx(prompt, clock, keys);
        ctx.programDir = QCoreApplication::applicationDirPath().toStdString();
        ctx.shippedDir = FindShippedData(ctx.programDir);
        WindowGeometry geometry(keys);
        app.installEventFilter(&geometry);
        std::mt19937 random(
            static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()));
        if (!PrepareRun(ctx, params, random, UserCacheRoot() / "dorvani" / "temp",
                        [&ctx] { return OfferFirstStart(ctx); })) {
            SaveLastTempDir(keys, ctx.paths, prompt);
            return 1;
        }
        AppServices services;
        if (registerServices) registerServices(ctx, services);
        // The program's own news client, unless a layer above brought one.
        std::unique_ptr<NewsService> newsClient;
        if (!services.news) {
            newsClient = MakeNewsClient(*ctx.setup, keys);
            services.news = newsClient.get();
        }
        try {
            OpenNewsSession(services, *ctx.setup);
            if (auto main = CreateMainWindow(ctx, services, prompt, geometry)) {
                main->UpdateMenuItems();
                if (!main->isVisible()) main->show();
                app.exec();
                prompt.SetParent(nullptr);
            }
            if (services.news) services.news->CloseSession();
        } catch (const std::exception& e) {
            prompt.ShowError(e.what());
        }
        ctx.setup->Save();
        SaveLastTempDir(keys, ctx.paths, prompt);
        return 0;
    } catch (const std::exception& e) {
        prompt.ShowError(e.what());
        return 1;
    }
}

}  // namespace dvk
