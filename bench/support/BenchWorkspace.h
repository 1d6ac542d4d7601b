#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/model/Workspace.h"

// A workspace holding the sets ("set0", "set1", …), their memberships computed in one batch.
std::unique_ptr<CWorkspace> LoadedWorkspace(const std::vector<std::vector<std::string>>& sets);

// The GO-like collection loaded once per program, its columns built in name order (a cheap
// sort, so that what a benchmark measures is its own work).
CWorkspace& GoLikeWorkspace();
