/*
 * Fills workspaces with sets named by position, and keeps one GO-like workspace that all callers
 * share.
 */
#include "support/BenchWorkspace.h"

#include "support/BenchData.h"

std::unique_ptr<CWorkspace> LoadedWorkspace(const std::vector<std::vector<std::string>>& sets) {
    auto workspace = std::make_unique<CWorkspace>(1);
    {
        // The inner block ends the batch before the workspace is returned.
        CMembershipBatch batch(workspace->collection);
        for (std::size_t s = 0; s < sets.size(); ++s) {
            workspace->collection.AddSetFromList("set" + std::to_string(s), sets[s]);
        }
    }
    return workspace;
}

CWorkspace& GoLikeWorkspace() {
    // Built on the first call; what one caller changes, later callers see.
    static const std::unique_ptr<CWorkspace> workspace = [] {
        auto loaded = LoadedWorkspace(GoLikeCollection());
        loaded->matrix.SetColumnOrder(ColumnOrder::ByName);
        loaded->matrix.Rebuild();
        return loaded;
    }();
    return *workspace;
}
