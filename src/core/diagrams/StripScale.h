#pragma once

#include <vector>

#include "core/diagrams/Diagram.h"
#include "core/ranking/Ranking.h"

// Display ranks of ranked records: equal values share a rank, and the next different
// value takes its position number (values 0.9, 0.7, 0.7, 0.5 give 1, 2, 2, 4). Values are
// equal when they differ by at most a relative 1e-12: the same quotient computed from other
// counts (5/3 as 10/6 and as 25/15) may differ in its last bits. Each value is compared with
// the first value of the current group, so that a long run of tiny steps does not become
// one rank.
std::vector<int> RankLabels(const std::vector<RankingRecord>& records);

// Puts a row of diagrams on one scale so that they can be compared: Fan discs get areas
// proportional to their unions (the largest union keeps its radius), and every Venn
// figure shrinks by its extent over the largest extent of the row. The angles and the
// placement within each figure stay.
void ApplyCommonScale(const std::vector<CDiagram*>& diagrams);
