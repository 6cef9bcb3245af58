#pragma once
// The material list a supplier request carries. An order gives the rows of its active positions
// merged by article in order of first appearance, as stored; a selection the rows of its
// included positions read from their order files, merged, sorted by article code and repriced
// under the selection's own currency, rates and VAT.
//
// A selection's export is all or nothing: an order file that cannot be opened or does not load
// raises dvk::Error with the order's load message (which names the file) instead of leaving its
// positions out. A price or a catalog lookup that fails raises its own dvk::Error.
#include <variant>

#include "common/progress.h"
#include "model/mat_list.h"

namespace dvk {

class TdvkOrder;
class TdvkOrderSelection;
struct Workspace;

using ExportXmlSubject = std::variant<const TdvkOrder*, const TdvkOrderSelection*>;

// The subject's number as the request's order list shows it: the order's number or the
// selection's.
std::string SubjectNumber(const ExportXmlSubject& subject);

// ws's pricing context is the same after the call as before it.
[[nodiscard]] TdvkMatList CollectExportMaterials(Workspace& ws, const ExportXmlSubject& subject,
                                                 Progress& progress = NoProgress());

}  // namespace dvk
