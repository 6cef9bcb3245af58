#pragma once
// The catalog lookup service: every read of the catalog by code, over the tables of a Catalog.
// Lookups move the current row of the shared tables; callers must not rely on a table's row
// across a call. A lookup that filters a table removes the filter before it returns.
#include "catalog/lookup_articles.h"
#include "catalog/lookup_complects.h"
#include "catalog/lookup_currency.h"
#include "catalog/lookup_params.h"
#include "catalog/lookup_prices.h"
#include "catalog/lookup_properties.h"
#include "catalog/lookup_systems.h"
