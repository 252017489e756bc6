#pragma once
// A stable text form of a node store: every node indented under its parent
// (key, node type, loop ID, caption, severity). Used by the dump tool and
// by whole-file tests.
#include <string>

#include "core/nodes.h"

namespace velmora {

std::string dumpNodes(const colRecordNodes& nodes);

}  // namespace velmora
