#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/import/InputNotes.h"
#include "core/import/NamedElements.h"

// One line of a Kestrix category summary report.
struct CategoryRecord {
    std::string goId;  // "GO:%07d" of column 1
    int geneCount = 0;
    int otherCount1 = 0;
    int otherCount2 = 0;
    int otherCount3 = 0;
    float pValue1 = 0.0f;
    float pValue2 = 0.0f;
    float pValue3 = 0.0f;
    std::string categoryName;
};

// A set that a kept category becomes, with the title its tab gets.
struct CKestrixSet {
    CNamedElements set;
    std::string goId;
};

// The two Kestrix reports as read: the category records in file order, and the gene
// entries ("gene_U" or "gene_D") keyed by category id, equal keys in file order.
class CKestrixTables {
public:
    // Both return false when the file cannot be opened or read to its end (the notes'
    // error says why). LoadCategorySummary empties categories first; LoadGeneCategories
    // appends.
    bool LoadCategorySummary(const std::string& path, CInputNotes* notes = nullptr);
    bool LoadGeneCategories(const std::string& path, CInputNotes* notes = nullptr);
    void Clear();

    // The sets of the kept categories: geneCount >= minGenes and at least one p-value,
    // in single precision, <= maxPValue; only the first 128 kept records are looked at,
    // and a record without gene entries gives no set (but still counts). A gene entry
    // listed twice for a category (two probes of one gene) is one element, counted in the
    // set's mergedRepeats.
    std::vector<CKestrixSet> SelectSets(int minGenes, double maxPValue) const;

    std::vector<CategoryRecord> categories;
    std::multimap<std::string, std::string> geneCategories;
};
