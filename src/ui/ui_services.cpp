/*
 * Fills the main window's service table with closures that open this layer's windows and dialogs.
 * Every closure captures the AppContext by reference and reads setup, catalog, prompt or paths
 * only when it is called, so the context must outlive the service table. Order windows receive a
 * factory that builds the order-property, new-position and fittings editors on demand. Selection
 * windows get the marked files of an order-list form, and the catalog dialogs first check that the
 * catalog is open.
 */
#include "ui/ui_services.h"

#include "app/file_dialogs.h"
#include "ui/about_dlg.h"
#include "ui/catalog_dlg.h"
#include "ui/designer/designer_service.h"
#include "ui/firm_info_dlg.h"
#include "ui/ftp_setup_dlg.h"
#include "ui/options_dlg.h"
#include "ui/order_list_form.h"
#include "ui/order_prop_dlg.h"
#include "ui/order_services.h"
#include "ui/price_group_dlg.h"
#include "ui/selection_services.h"
#include "ui/set_furn_dlg.h"
#include "ui/simple_pos_prop_dlg.h"
#include "ui/vendor_page_dlg.h"

namespace dvk {

namespace {

// The three editors forward to their dialogs with the context captured by reference. The fittings
// dialog takes the construction by pointer, hence &c.
OrderEditors MakeOrderEditors(AppContext& ctx) {
    OrderEditors editors;
    editors.orderProperties = [&ctx](QWidget* parent, TdvkOrder& order, bool& priceChanged) {
        return RunOrderPropDlg(parent, ctx, order, priceChanged);
    };
    editors.newPosition = [&ctx](QWidget* parent, TdvkOrder& order, TdvkConstruction& c) {
        return RunSimplePosPropDlg(parent, ctx, order, c);
    };
    editors.fittings = [&ctx](QWidget* parent, TdvkOrder& order, TdvkConstruction& c) {
        return RunSetFurnDlg(parent, ctx, order, &c);
    };
    return editors;
}

// The catalog's tables are edited only while the catalog is open.
Catalog* OpenCatalog(AppContext& ctx) {
    // This reports the error and still returns the pointer, which is then null, so each caller
    // only has to test the result.
    if (!ctx.data.catalog) ctx.prompt.ShowError(kCatalogNotOpen);
    return ctx.data.catalog.get();
}

void RegisterSettingsDialogs(AppContext& ctx, AppServices& services) {
    services.ftpDialog = [&ctx](QWidget* p) { return RunFtpSetupDlg(p, *ctx.setup, ctx.prompt); };
    services.optionsDialog = [&ctx](QWidget* p) { return RunOptionsDlg(p, *ctx.setup); };
    services.firmInfoDialog = [&ctx](QWidget* p) {
        // A fresh file-dialog service is made for each call and lives only while the dialog runs.
        QtFileDialogs dialogs;
        return RunFirmInfoDlg(p, *ctx.setup, ctx.prompt, dialogs);
    };
    services.priceGroupDialog = [&ctx](QWidget* p) {
        // The price-group dialog gets the catalog's database and its PriceGrp table, not the whole
        // catalog.
        if (Catalog* catalog = OpenCatalog(ctx))
            RunPriceGroupDlg(p, catalog->Db(), catalog->PriceGrp, ctx.prompt);
    };
    services.partsCatalogDialog = [&ctx](QWidget* p) {
        if (Catalog* catalog = OpenCatalog(ctx))
            RunCatalogDlg(p, *catalog, ctx.prompt, ctx.formats);
    };
    services.aboutDialog = [](QWidget* p) { RunAboutDlg(p); };
    // The settings file is read each time the page opens, so changes to it show without a restart.
    services.presentation = [&ctx](QWidget* p) { RunVendorPage(p, ctx.paths.SettingsFile); };
}

}  // namespace

void RegisterUiServices(AppContext& ctx, AppServices& services) {
    // A factory is passed instead of a ready set, so the editors are built when an order window
    // asks for them.
    RegisterOrderWindows(ctx, services, [&ctx] { return MakeOrderEditors(ctx); });
    RegisterSelectionWindows(ctx, services, [](ChildWindow* registry) {
        // Only an order-list form has marked files. Any other child window, or null, gives an
        // empty list, because dynamic_cast of null yields null.
        const auto* form = dynamic_cast<const TOrderListForm*>(registry);
        return form ? form->MarkedOrderFiles() : std::vector<std::string>{};
    });
    // The lambda also captures services by reference, so the service table must outlive it.
    services.newRegistry = [&ctx, &services]() -> ChildWindow* {
        // nullptr when the user declined the local registry in place of an unreachable server.
        return TOrderListForm::Open(ctx,
                                    [&services](const QString& file) -> ChildWindow* {
                                        // openOrder is looked up when a file is opened, not when
                                        // the registry is made, so it may be registered later. If
                                        // it is not set, null is returned.
                                        return services.openOrder ? services.openOrder(file)
                                                                  : nullptr;
                                    })
            .release();
    };
    RegisterSettingsDialogs(ctx, services);
    RegisterReportDesigner(ctx, services);
}

}  // namespace dvk
