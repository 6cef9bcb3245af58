#pragma once
// Gathering positions of order files into a selection. An item is known by its order number
// and position number (letter case ignored): adding an order again rewrites its items in place
// and keeps their inclusion, so a selection holds each position once.
#include <string>
#include <vector>

namespace dvk {

class TdvkOrder;
class TdvkOrderSelection;

// Takes every position of order, read from orderFile, into selection. Returns the index of the
// last item written, -1 when the order has no positions.
int AddOrderPositions(TdvkOrderSelection& selection, const TdvkOrder& order,
                      const std::string& orderFile);

// Loads each file and adds its positions, in the files' order. A file that does not load (its
// load showed why) contributes nothing; a missing file is reported and the others are still
// taken. Returns the index of the last item written, -1 when none was.
int AddOrderFiles(TdvkOrderSelection& selection, const std::vector<std::string>& files);

}  // namespace dvk
