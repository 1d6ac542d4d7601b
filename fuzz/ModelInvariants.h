#pragma once

#include <string>

#include "core/model/Workspace.h"

// Checks the set model after an import: at most kMaxSets sets, each at its own position
// with its palette colour, per-element arrays of one length, every mask naming exactly
// the sets that hold the element's name (recomputed here from the names alone), counts
// equal to the masks, every loaded set visible, and one source label per set when the
// import labels its sets (none otherwise). Returns a description of the first
// violation, or an empty string.
std::string FindInvariantViolation(const CWorkspace& workspace, bool labelledSets);
