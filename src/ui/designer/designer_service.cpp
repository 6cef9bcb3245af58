#include "ui/designer/designer_service.h"

#include <QPointer>
#include <memory>

#include "app/file_dialogs.h"
#include "app/main_form.h"
#include "ui/designer/designer_preview.h"
#include "ui/designer/report_designer_form.h"
#include "ui/designer/report_register_dlg.h"

namespace dvk {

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
        form->show();
    };
}

}  // namespace dvk
