#pragma once

#include <string>
#include <vector>

#include "core/model/Workspace.h"
#include "render/matrix/MatrixLayout.h"
#include "render/matrix/MatrixRenderer.h"

// The lines of the matrix's data tip over what the pointer is on: a set label gives the
// set's whole name, however its label was cut, and its size; a column (its header or one
// of its cells) its first element, how many it merges, both counts, what independence
// expects in the counting mode and the deviation from it, over a cell the row's set, and
// for each marked query how many of the column's elements match ("padj < 0.05: 12 of 45").
// Nothing over empty space. The query counts are the renderer's, which its bars show.
std::vector<std::string> MatrixTipLines(const CWorkspace& workspace, const CMatrixHit& hit,
                                        CMatrixRenderer& renderer);
