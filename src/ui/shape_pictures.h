#pragma once
// The pictures of the eight shapes the new-position dialog offers, drawn by the sketch code
// from a sample position of each shape, so that they look like the positions they make.
#include <QPixmap>

namespace dvk {

inline constexpr int kShapePictureSize = 86;

// The picture of shape 0 to 7 (another number draws shape 0), kShapePictureSize square.
[[nodiscard]] QPixmap ShapePicture(int shape);

}  // namespace dvk
