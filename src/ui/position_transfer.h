#pragma once
// Positions taken from one order into another: the clipboard form of copied positions (whole
// positions with both sashes, their complects and fitting items, in the order file's own
// position layout) and the numbering the taken positions get in the receiving order.
#include <memory>
#include <string>
#include <vector>

namespace dvk {

class TdvkConstruction;
class TdvkOrder;

// The clipboard type of copied positions; only this program reads it.
inline constexpr const char* kPositionsMimeType = "application/x-dorvani-positions";

[[nodiscard]] std::string WritePositions(const std::vector<const TdvkConstruction*>& positions);
// The positions of bytes as new positions linked to order (not yet in its list). Bytes of
// another kind, of a newer layout, or damaged throw dvk::Error.
[[nodiscard]] std::vector<std::unique_ptr<TdvkConstruction>> ReadPositions(const std::string& bytes,
                                                                           TdvkOrder& order);

// Appends the positions to the order, numbered after its last position the way new
// positions are ("%.3d" of the count), and returns the index of the first.
int AppendNumbered(TdvkOrder& order, std::vector<std::unique_ptr<TdvkConstruction>> positions);

}  // namespace dvk
