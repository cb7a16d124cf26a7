#pragma once
// Fewer draw calls for the same picture. The list's commands are cut where each widget's
// triangles start; then each piece joins the latest earlier batch of the same texture and
// clip when nothing drawn between the two overlaps it, so a row of buttons with labels
// becomes one call for the discs and one for the labels. Overlapping pieces keep their order,
// so the result blends exactly as drawn.
#include <vector>

struct ImDrawList;

namespace engine {

// `cuts`: index buffer offsets where a widget's triangles begin, in increasing order.
void MergeDrawCommands(ImDrawList& list, const std::vector<unsigned>& cuts);

}  // namespace engine
