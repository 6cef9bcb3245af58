#pragma once
// Whether a complect fits a sash: the complect has exactly one side requirement per side of
// the sash, and every side meets its requirement (chord length and radius in whole mm, the
// corner angle at its start, and the kind of arc it is). The fittings dialog offers only the
// complects that fit.
#include <string>

namespace dvk {

class ModelCatalog;
class TdvkFlugel;

bool ComplectFitsSash(const TdvkFlugel& sash, const std::string& complectCode,
                      ModelCatalog& catalog);

}  // namespace dvk
