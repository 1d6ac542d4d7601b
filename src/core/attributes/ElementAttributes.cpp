/*
 * Keeps attribute tables joined to a list of elements, so that each column holds one value or
 * category code per element, at the element's index. Load reads and checks a table, names its
 * columns and stores it; Join matches its keys to the elements and appends the typed columns.
 * Rebind swaps the element list and joins every stored table anew. The lookups by name or index
 * read the result, and the generation number rises with each change, which marks anything computed
 * earlier as out of date.
 */
#include "core/attributes/ElementAttributes.h"

#include <algorithm>
#include <limits>
#include <unordered_set>

#include "core/attributes/KeyMatching.h"
#include "core/import/CLocaleNumbers.h"
#include "core/import/SetFile.h"

namespace {

std::string Plural(long long count, const std::string& one, const std::string& many) {
    return WithThousands(count) + " " + (count == 1 ? one : many);
}

// The table column of the key: the first, or the one named (exactly, or else ignoring
// case); -1 when none is named so.
int KeyColumnOf(const CDelimitedTable& table, const std::string& key) {
    if (key.empty()) {
        return 0;
    }
    const auto& header = table.header;
    auto found = std::find(header.begin(), header.end(), key);
    // An exact name wins, so headers that differ only in case can still be told apart.
    if (found == header.end()) {
        found = std::find_if(header.begin(), header.end(), [&](const std::string& name) {
            return FoldedCase(name) == FoldedCase(key);
        });
    }
    return found == header.end() ? -1 : static_cast<int>(found - header.begin());
}

std::string JoinedNames(const std::vector<std::string>& names) {
    std::string joined;
    for (const std::string& name : names) {
        joined += (joined.empty() ? "" : ", ") + name;
    }
    return joined;
}

// The views point into the table's own strings, so the table must outlive them unchanged. Indexing
// by column relies on each row having as many fields as the header.
std::vector<std::string_view> CellsOf(const CDelimitedTable& table, std::size_t column) {
    std::vector<std::string_view> cells;
    cells.reserve(table.rows.size());
    for (const auto& row : table.rows) {
        cells.emplace_back(row[column]);
    }
    return cells;
}

}  // namespace

// The verb follows the matched count and the noun the total: 1 matched of 3 with 2 duplicates
// gives "1 of 3 elements has values; 2 duplicate keys (first kept)".
std::string CAttributeLoadReport::Message() const {
    std::string message = WithThousands(elementsWithValues) + " of " +
                          Plural(elementCount, "element", "elements") +
                          (elementsWithValues == 1 ? " has values" : " have values");
    if (unmatchedRows > 0) {
        message += "; " + Plural(unmatchedRows, "row matches", "rows match") + " no element";
    }
    if (duplicateKeys > 0) {
        message +=
            "; " + Plural(duplicateKeys, "duplicate key", "duplicate keys") + " (first kept)";
    }
    if (rowsToSeveralElements > 0) {
        message += "; " + Plural(rowsToSeveralElements, "row matches", "rows match") +
                   " several elements by case";
    }
    for (const auto& [name, count] : unparsable) {
        message +=
            "; " + Plural(count, "value", "values") + " of " + name + " not a number (left out)";
    }
    return message;
}

// All checks run before the first member is touched, so a returned message leaves the earlier
// tables, columns and generation as they were.
std::variant<CAttributeLoadReport, std::string> CElementAttributes::Load(
    const CAttributeFileChoice& choice, std::vector<std::string> elementNames) {
    auto read = ReadDelimitedTable(choice.path);
    if (auto* error = std::get_if<std::string>(&read)) {
        return *error;
    }
    const std::string fileName = BaseNameOfPath(choice.path);
    CLoadedTable loaded{choice, std::move(std::get<CDelimitedTable>(read)), 0, {}};
    const int key = KeyColumnOf(loaded.table, choice.key);
    if (key < 0) {
        return fileName + " has no column \"" + choice.key +
               "\"; its columns are: " + JoinedNames(loaded.table.header);
    }
    loaded.keyColumn = static_cast<std::size_t>(key);
    // A table without a header line shows itself when its first line's key is an element.
    const std::string& keyName = loaded.table.header[loaded.keyColumn];
    if (MatchKeys({keyName}, elementNames, choice.ignoreCase).matchedElements > 0) {
        return fileName + " has no header line: its first line is the row of " + keyName +
               ", not column names";
    }
    const std::vector<std::string_view> keys = CellsOf(loaded.table, loaded.keyColumn);
    if (MatchKeys(keys, elementNames, choice.ignoreCase).matchedElements == 0) {
        std::string message = fileName + ": no key in column \"" +
                              loaded.table.header[loaded.keyColumn] + "\" names a loaded element";
        // A second match ignoring case, made only to add a hint to the message; nothing is joined
        // from it.
        if (!choice.ignoreCase && MatchKeys(keys, elementNames, true).matchedElements > 0) {
            message += " (some do when case is ignored)";
        }
        return message;
    }
    // Values and codes sit at element positions, so a list that differs even in order means
    // joining the earlier tables again first. The new table is not in tables_ yet and so is not
    // joined twice.
    if (elementNames_ != elementNames) {
        Rebind(std::move(elementNames));
    }
    // Names stay unique over all tables: a clash takes the file's name.
    const std::size_t width = loaded.table.header.size();
    loaded.names.resize(width);
    std::unordered_set<std::string> taken;
    for (const auto& column : columns_) {
        taken.insert(column.name);
    }
    for (std::size_t c = 0; c < width; ++c) {
        if (c == loaded.keyColumn) {
            continue;
        }
        std::string name = loaded.table.header[c].empty() ? "column " + std::to_string(c + 1)
                                                          : loaded.table.header[c];
        // With "score" taken, one from a.tsv becomes "score (a.tsv)", then "score (a.tsv 2)".
        // Names given within this table count as taken too, so a repeated header is told apart.
        if (taken.contains(name)) {
            const std::string base = name + " (" + fileName;
            name = base + ")";
            for (int n = 2; taken.contains(name); ++n) {
                name = base + " " + std::to_string(n) + ")";
            }
        }
        taken.insert(name);
        loaded.names[c] = name;
    }
    // Join reads the names, so they are settled first; stored with the table, they serve again in
    // Rebind.
    tables_.push_back(std::move(loaded));
    files_.push_back(choice);
    ++generation_;
    return Join(tables_.back());
}

CAttributeLoadReport CElementAttributes::Join(const CLoadedTable& loaded) {
    const CDelimitedTable& table = loaded.table;
    const CKeyMatch match =
        MatchKeys(CellsOf(table, loaded.keyColumn), elementNames_, loaded.choice.ignoreCase);
    CAttributeLoadReport report;
    report.elementsWithValues = match.matchedElements;
    report.elementCount = static_cast<int>(elementNames_.size());
    report.unmatchedRows = match.unmatchedRows;
    report.duplicateKeys = match.duplicateKeys;
    report.rowsToSeveralElements = match.rowsToSeveralElements;
    for (std::size_t c = 0; c < table.header.size(); ++c) {
        if (c == loaded.keyColumn) {
            continue;
        }
        const std::vector<std::string_view> cells = CellsOf(table, c);
        // Decided per column: one cell such as 1.5 in a semicolon table clears the flag for its
        // own column only.
        const bool noPoint = std::none_of(cells.begin(), cells.end(), [](std::string_view cell) {
            return cell.find('.') != std::string_view::npos;
        });
        CTypedCells typed = TypeCells(cells, table.delimiter == ';' && noPoint);
        CAttributeColumn column;
        column.name = loaded.names[c];
        column.kind = typed.kind;
        column.unparsable = typed.unparsable;
        if (column.IsNumeric()) {
            // An element without a row stays NaN, which the column statistics skip.
            column.values.assign(elementNames_.size(), std::numeric_limits<double>::quiet_NaN());
            for (std::size_t e = 0; e < elementNames_.size(); ++e) {
                if (const int row = match.rowOfElement[e]; row >= 0) {
                    column.values[e] = typed.numbers[static_cast<std::size_t>(row)];
                }
            }
            if (typed.unparsable > 0) {
                report.unparsable.emplace_back(column.name, typed.unparsable);
            }
        } else {
            std::unordered_map<std::string_view, int> codeOf;
            // Codes number the categories in order of first appearance: b, a, b gives 0, 1, 0. All
            // rows are coded, matched or not, so the codes do not shift when the elements change,
            // and a category may be held by no element.
            std::vector<std::int32_t> rowCodes(cells.size(), -1);
            for (std::size_t row = 0; row < cells.size(); ++row) {
                if (IsMissingMark(cells[row])) {
                    continue;
                }
                const auto [at, added] =
                    codeOf.try_emplace(cells[row], static_cast<int>(column.categories.size()));
                if (added) {
                    column.categories.emplace_back(cells[row]);
                }
                rowCodes[row] = at->second;
            }
            column.codes.assign(elementNames_.size(), -1);
            for (std::size_t e = 0; e < elementNames_.size(); ++e) {
                if (const int row = match.rowOfElement[e]; row >= 0) {
                    column.codes[e] = rowCodes[static_cast<std::size_t>(row)];
                }
            }
        }
        columns_.push_back(std::move(column));
    }
    return report;
}

void CElementAttributes::SetElements(std::vector<std::string> elementNames) {
    ++generation_;
    elementNames_ = std::move(elementNames);
    elementOfName_.clear();
    elementOfName_.reserve(elementNames_.size());
    for (std::size_t e = 0; e < elementNames_.size(); ++e) {
        // try_emplace keeps the first index when a name comes twice.
        elementOfName_.try_emplace(elementNames_[e], static_cast<int>(e));
    }
}

// Columns are rebuilt in table order with their stored names, so a column index found before still
// points to the same attribute afterwards. The join reports are dropped.
void CElementAttributes::Rebind(std::vector<std::string> elementNames) {
    SetElements(std::move(elementNames));
    columns_.clear();
    for (const CLoadedTable& loaded : tables_) {
        Join(loaded);
    }
}

// The element list and its index stay, so ElementOf still answers and a later Load with the same
// names needs no Rebind.
void CElementAttributes::Clear() {
    ++generation_;
    files_.clear();
    tables_.clear();
    columns_.clear();
}

int CElementAttributes::FindColumn(const std::string& name) const {
    for (std::size_t c = 0; c < columns_.size(); ++c) {
        if (columns_[c].name == name) {
            return static_cast<int>(c);
        }
    }
    return -1;
}

std::vector<std::string> CElementAttributes::TextsOf(const std::string& name) const {
    std::vector<std::string> texts(columns_.size());
    const int e = ElementOf(name);
    // For an unknown name the loop does not run, yet the result still has one entry per column.
    for (std::size_t c = 0; e >= 0 && c < columns_.size(); ++c) {
        texts[c] = columns_[c].Text(static_cast<std::size_t>(e));
    }
    return texts;
}

// Compares case exactly, even when a table was joined ignoring case.
int CElementAttributes::ElementOf(const std::string& name) const {
    const auto found = elementOfName_.find(name);
    return found == elementOfName_.end() ? -1 : found->second;
}
