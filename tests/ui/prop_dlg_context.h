#pragma once
// The program's context as the order and position dialogs see it: a workspace over a small
// fixture catalog (two currencies, fittings systems with their strike-plate systems, colours
// and handles), a registry folder, settings and a recording prompt.
#include <QWidget>
#include <memory>

#include "app/app_context.h"
#include "catalog/config/key_store.h"
#include "documents/registry_fixture.h"

namespace dvk::test {

// The dialog's widget of that object name; a test without it cannot go on.
template <class T>
T* Find(QWidget& dialog, const char* name) {
    auto* widget = dialog.findChild<T*>(name);
    if (!widget) qFatal("no widget %s", name);
    return widget;
}

class PropDlgContext {
public:
    PropDlgContext() {
        keys = std::make_unique<KeyStore>(folder.root.Path() / "config");
        ctx = std::make_unique<AppContext>(folder.prompt, folder.clock, *keys);
        ctx->paths = folder.ws.paths;
        ctx->setup = std::make_unique<TdvkSetup>(ctx->paths, *keys, folder.prompt);
        ctx->workspace =
            std::make_unique<Workspace>(folder.catalog.Get(), folder.prompt, folder.clock);
        ctx->workspace->paths = folder.ws.paths;
        AddRows();
    }

    RegistryFolder folder;
    std::unique_ptr<KeyStore> keys;
    std::unique_ptr<AppContext> ctx;

    RecordingPrompt& Prompt() { return folder.prompt; }
    Catalog& GetCatalog() { return folder.catalog.Get(); }

private:
    void Add(const char* table, FieldList fields) { folder.catalog.Add(table, fields); }
    static FieldValue T(const char* text) { return FieldValue(std::string(text)); }
    static FieldValue I(int64_t value) { return FieldValue(value); }

    void AddRows() {
        Add("Currency.DB", {{"Name", T("руб.")}, {"ID", I(1)}, {"Value", FieldValue(1.0)}});
        Add("Currency.DB", {{"Name", T("EUR")}, {"ID", I(2)}, {"Value", FieldValue(95.5)}});
        // Systems: 1150 in use, 2210 not in use, 3300 in use but of another group.
        const struct {
            const char *id, *name;
            int group, use, common;
        } systems[] = {{"1150", "Система 1150", 1, 1, 1150},
                       {"2210", "Система 2210", 1, 0, 2210},
                       {"3300", "Система 3300", 2, 1, 3300}};
        for (const auto& s : systems)
            Add("SysList.DB", {{"ID", T(s.id)},
                               {"Name", T(s.name)},
                               {"Group", I(s.group)},
                               {"Use", I(s.use)},
                               {"CommonGrp", I(s.common)}});
        Add("SysProf.DB", {{"SchlSysID", T("P11")}, {"FurnSysID", T("1100")}, {"Name", T("П 11")}});
        Add("SysProf.DB", {{"SchlSysID", T("P22")}, {"FurnSysID", T("2200")}, {"Name", T("П 22")}});
        Add("COLORSET.DB", {{"Color", T("W")}, {"Name", T("Белый")}});
        Add("COLORSET.DB", {{"Color", T("B")}, {"Name", T("Коричневый")}});
        Add("SysColor.db", {{"ID", T("W")}, {"System", T("1150")}});
        Add("SysColor.db", {{"ID", T("B")}, {"System", T("2210")}});
        Add("SysColor.db", {{"ID", T("W")}, {"System", T("2210")}});
        // Handles: one of each common group the filter admits, and three it does not.
        const struct {
            const char* id;
            int group, use, common;
        } handles[] = {{"H-OWN", 30, 1, 1150},   {"H-HUNDRED", 31, 1, 1100}, {"H-ALL", 32, 1, 0},
                       {"H-OTHER", 30, 1, 2210}, {"H-UNUSED", 30, 0, 1150},  {"K-MAIN", 1, 1, 0}};
        for (const auto& h : handles)
            Add("FrnComp.DB", {{"ID", T(h.id)},
                               {"Name", T(h.id)},
                               {"Group", I(h.group)},
                               {"Use", I(h.use)},
                               {"CommonGrp", I(h.common)}});
        Add("ParamList.DB", {{"ID", I(101)}, {"Name", T("Фальц 101")}});
        Add("ParamList.DB", {{"ID", I(102)}, {"Name", T("Фальц 102")}});
        Add("ParamList.DB", {{"ID", I(201)}, {"Name", T("Дорн 201")}});
        Add("ParamList.DB", {{"ID", I(301)}, {"Name", T("Штульп 301")}});
        Add("ParamList.DB", {{"ID", I(401)}, {"Name", T("Поворотная 401")}});
        Add("Material.db", {{"ID", I(1)}, {"Name", T("ПВХ")}});
        Add("Material.db", {{"ID", I(2)}, {"Name", T("Дерево")}});
    }
};

}  // namespace dvk::test
