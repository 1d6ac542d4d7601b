#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "core/attributes/AttributeColumn.h"
#include "core/attributes/AttributeTableReader.h"

// An attribute table as the user chose it: the file, its key column (empty: the first)
// and whether keys match element names ignoring case.
struct CAttributeFileChoice {
    std::string path;
    std::string key;
    bool ignoreCase = false;
    friend bool operator==(const CAttributeFileChoice&, const CAttributeFileChoice&) = default;
};

// What loading one table matched.
struct CAttributeLoadReport {
    int elementsWithValues = 0;
    int elementCount = 0;
    int unmatchedRows = 0;
    int duplicateKeys = 0;
    int rowsToSeveralElements = 0;
    // Numeric columns with cells that were not numbers: their names and counts.
    std::vector<std::pair<std::string, int>> unparsable;

    // "15,812 of 17,697 elements have values; 4,001 rows match no element; 12 duplicate
    // keys (first kept)", each further clause only when it counts something.
    std::string Message() const;
};

// The element attributes of the workspace: the columns of every loaded table, joined by
// name to the distinct elements of the collection. The tables are kept as read, so that
// the columns can be joined again when other sets are loaded.
class CElementAttributes {
public:
    // Reads the table and joins it to the elements. A table that cannot be read, has no
    // such key column or whose keys name no element changes nothing and gives the message.
    std::variant<CAttributeLoadReport, std::string> Load(const CAttributeFileChoice& choice,
                                                         std::vector<std::string> elementNames);
    // Joins the loaded tables to other elements, as after an import.
    void Rebind(std::vector<std::string> elementNames);
    void Clear();

    const std::vector<CAttributeFileChoice>& Files() const { return files_; }
    bool Empty() const { return columns_.empty(); }
    int ColumnCount() const { return static_cast<int>(columns_.size()); }
    const CAttributeColumn& Column(int c) const { return columns_[static_cast<std::size_t>(c)]; }
    // The column of that name, -1 when there is none.
    int FindColumn(const std::string& name) const;

    const std::vector<std::string>& ElementNames() const { return elementNames_; }
    // Changes with every load, join and clear, so that what is computed from the values can
    // be kept until then.
    std::uint64_t Generation() const { return generation_; }
    // The element of that name, -1 when there is none.
    int ElementOf(const std::string& name) const;
    // The element's value of every column in column order as text, "" where it has none
    // (every one for a name that is not an element).
    std::vector<std::string> TextsOf(const std::string& name) const;

private:
    struct CLoadedTable {
        CAttributeFileChoice choice;
        CDelimitedTable table;
        std::size_t keyColumn = 0;
        // The attribute name of each table column (the key column's is unused).
        std::vector<std::string> names;
    };

    void SetElements(std::vector<std::string> elementNames);
    // Appends the table's columns joined to the current elements; returns what matched.
    CAttributeLoadReport Join(const CLoadedTable& loaded);
    std::string UniqueName(const std::string& name, const std::string& fileName) const;

    std::vector<CAttributeFileChoice> files_;
    std::vector<CLoadedTable> tables_;
    std::vector<CAttributeColumn> columns_;
    std::vector<std::string> elementNames_;
    std::unordered_map<std::string, int> elementOfName_;
    std::uint64_t generation_ = 0;
};
