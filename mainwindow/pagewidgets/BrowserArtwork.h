#pragma once
// The pictures of the logbook tree and the lists, drawn rather than loaded.

#include <QIcon>

namespace browserArtwork {
// The logbook tree's pictures by their place in the image list: 2 the dive
// computer, 3 a closed and 4 an open logbook, 5 a dive without a profile, 6 a
// dive with a profile, 11 a simulated dive.
QIcon logBookIcon(int index);
}  // namespace browserArtwork
