#pragma once

#include <string>
#include <vector>

#include "cli/CliCommands.h"
#include "core/options/IntersectionOptions.h"

// The matrix's step options and commands. Each first builds the matrix as the matrix view
// does when it opens (unless it has been built already), so that visibility changes and
// filters act on it as they do in the window.

// The matrix view builds the matrix when its window opens; every matrix step and command
// starts from that state.
CPermMatrix& BuiltMatrix(CCliContext& context);

// --order-sets name|cardinality|mst|hac|top:K, followed by the rebuild the view runs.
bool ApplyOrderSetsStep(CCliContext& context, const std::vector<std::string>& values,
                        std::string& error);
// --hide NAME: untick the first set with that name.
bool ApplyHideStep(CCliContext& context, const std::vector<std::string>& values,
                   std::string& error);
// --filter N and --gray: the membership filter, filtering out, or greying at the current
// threshold.
bool ApplyFilterStep(CCliContext& context, const std::vector<std::string>& values,
                     std::string& error);
bool ApplyGrayStep(CCliContext& context, const std::vector<std::string>& values,
                   std::string& error);
// --order-columns with a word of ColumnOrders().
bool ApplyOrderColumnsStep(CCliContext& context, const std::vector<std::string>& values,
                           std::string& error);
// --top-columns, --min-count, --degree, --count and --universe: one option of the matrix's
// intersection settings, the others kept as they are.
bool ApplyIntersectionStep(CCliContext& context, const CIntersectionOption& option,
                           const std::string& value, std::string& error);

// "columns": per column in matrix order its screen position (-1 when hidden), label,
// count, degree and memberships among the visible sets, then the key=value fields mode,
// exclusive, inclusive, expected and deviation.
int RunColumnsCommand(CCliContext& context, const std::vector<std::string>& args);
// "export-set NAME" and "export-column POS": the text the window's exports write; POS is
// the position `columns` prints.
int RunExportSetCommand(CCliContext& context, const std::vector<std::string>& args);
int RunExportColumnCommand(CCliContext& context, const std::vector<std::string>& args);
