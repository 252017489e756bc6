#pragma once
// The pictures of the 24 node types, 16 x 16, drawn by the program itself
// the first time they are asked for.
#include <QIcon>

namespace velmora::ui {

inline constexpr int kNodeIconCount = 24;

// True for the node types that have a picture (1 to 24).
constexpr bool hasNodeIcon(int nodeType) { return nodeType >= 1 && nodeType <= kNodeIconCount; }
// The picture of a node type; an empty icon for a type without one.
const QIcon& nodeIcon(int nodeType);

}  // namespace velmora::ui
