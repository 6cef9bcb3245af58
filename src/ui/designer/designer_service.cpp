#include "ui/designer/designer_service.h"

#include <QCloseEvent>
#include <QPointer>
#include <memory>

#include "app/file_dialogs.h"
#include "app/main_form.h"
#include "app/window_geometry.h"
#include "ui/designer/designer_preview.h"
#include "ui/designer/report_designer_form.h"
#include "ui/designer/report_register_dlg.h"

namespace dvk {
namespace {

// The main window closes the program and the catalogs the designer registers into, so it
// closes only after the designer did: an unsaved template is asked about first, and a
// cancelled question keeps both open.
class DesignerCloseGuard : public QObject {
public:
    DesignerCloseGuard(QWidget* main, QPointer<TReportDesignerForm> designer)
        : QObject(main), designer_(std::move(designer)) {
        main->installEventFilter(this);
        connect(designer_, &QObject::destroyed, this, &QObject::deleteLater);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Close || !designer_ || !designer_->isVisible())
            return QObject::eventFilter(watched, event);
        if (designer_->close()) return QObject::eventFilter(watched, event);
        event->ignore();
        return true;
    }

private:
    QPointer<TReportDesignerForm> designer_;
};

}  // namespace

void RegisterReportDesigner(AppContext& ctx, AppServices& services) {
    auto open = std::make_shared<QPointer<TReportDesignerForm>>();
    auto dialogs = std::make_shared<QtFileDialogs>();
    services.reportDesigner = [&ctx, open, dialogs](QWidget* parent) {
        if (TReportDesignerForm* form = *open) {
            form->showNormal();
            form->raise();
            form->activateWindow();
            return;
        }
        auto* form = new TReportDesignerForm(QString::fromStdString(ctx.paths.ReportDir),
                                             ctx.prompt, *dialogs, parent);
        const QPointer<QWidget> main = parent;
        form->previewHook = [&ctx, main, dialogs](QWidget* owner, const ReportTemplate& tpl) {
            const auto* mainForm = qobject_cast<const TMainForm*>(main.data());
            RunDesignerPreview(owner, ctx, mainForm ? mainForm->Children() : QList<ChildWindow*>{},
                               tpl, *dialogs);
        };
        form->registerHook = [&ctx](QWidget* owner, const QString& file, const std::string& title) {
            if (!ctx.data.report) {
                ctx.prompt.ShowError("Каталог отчетов не открыт: регистрация недоступна");
                return;
            }
            (void)RegisterReportTemplate(owner, *ctx.data.report, ctx.paths.ReportDir,
                                         file.toStdString(), title, ctx.prompt);
        };
        *open = form;
        if (parent) new DesignerCloseGuard(parent, form);
        // Where the user left it last time (the application's WindowGeometry keeps it when the
        // window hides); else the size the window chose for the screen.
        (void)WindowGeometry(ctx.keys).Restore(*form);
        form->show();
    };
}

}  // namespace dvk
