#pragma once

#include <string>
#include <vector>

#include "core/matrix/OrderingProgress.h"
#include "core/model/SetCollection.h"

class CWorkspace;

// The orderings of the sets. Each puts the collection into its new order with ReseatSets,
// so colours follow positions while visibility and labels travel with their sets.

// Alphabetically, ignoring the case of ASCII letters.
void SortSetsByName(CSetCollection& collection);
// Largest set first.
void SortSetsByCardinality(CSetCollection& collection);
// Set s first, the sets before it one place down.
void MoveSetToTop(CSetCollection& collection, int s);
// For each name in turn the first set not yet taken with exactly that name; names that
// match nothing are skipped, sets not taken are dropped.
void ReorderSetsByNames(CSetCollection& collection, const std::vector<std::string>& names);

// The similarity orderings; in cluster-comparison mode they do nothing. True when the sets
// were reordered, false when nothing was done (that mode, cancelled, or not possible).
bool OrderSetsBySpanningTree(CWorkspace& workspace, const COrderingProgress& progress = {});
bool OrderSetsByClustering(CWorkspace& workspace, const COrderingProgress& progress = {});

// Whether a sorts before b when ASCII letters are folded to lower case; other bytes
// compare as unsigned values.
bool NameLessIgnoringCase(const std::string& a, const std::string& b);
