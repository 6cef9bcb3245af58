#pragma once
// Workspace: the few process-wide values of a run, in one object created at start-up (or by
// a test over a fixture catalog) and passed by reference to whatever needs them. Documents keep
// a reference to it. Nothing here is global; two workspaces can live side by side in a test.
#include "catalog/catalog.h"
#include "catalog/config/path_set.h"
#include "catalog/currency_item.h"
#include "common/datetime.h"
#include "common/prompt.h"

namespace dvk {

struct Workspace {
    Workspace(Catalog& catalogRef, Prompt& promptRef, const Clock& clockRef)
        : catalog(catalogRef), prompt(promptRef), clock(clockRef) {}

    Catalog& catalog;
    Prompt& prompt;
    const Clock& clock;
    PathSet paths;
    // The pricing context of the active document: its currency, rate list and VAT percent,
    // published by the document's window whenever it becomes active.
    PricingContext pricing;
    float CurOrderNDSTax = 0;
    // Engine debug mode: items keep their trail texts and are not merged.
    bool DebugMode = false;
};

}  // namespace dvk
