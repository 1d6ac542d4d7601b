/*
 * Reads a category summary and a gene table into memory, then joins them on the category id to
 * make gene sets. ImportKestrix loads the summary first, then the genes, and calls SelectSets only
 * when both succeed. The selection filters the categories by gene count and p-value and collects
 * the genes stored under each one's id. After a failed load the tables can hold part of a file
 * until Clear empties them.
 */
#include "core/import/KestrixTables.h"

#include <cstdio>

#include "core/import/CLocaleNumbers.h"
#include "core/import/DistinctNames.h"
#include "core/import/LineReader.h"
#include "core/model/MembershipBits.h"

namespace {

std::string FormatGoId(int number) {
    char text[32];
    // Pads to seven digits: 8150 becomes "GO:0008150". SelectSets looks this text up among the
    // gene table's ids, which are stored as read, so the two must match character for character.
    std::snprintf(text, sizeof text, "GO:%07d", number);
    return text;
}

// Columns of a summary line; a line with fewer fields keeps the previous line's values.
void ReadSummaryFields(const std::vector<std::string>& fields, CategoryRecord& record) {
    const std::size_t n = fields.size();
    if (n > 0)
        record.goId = FormatGoId(AtoiC(fields[0]));
    if (n > 1)
        record.geneCount = AtoiC(fields[1]);
    if (n > 2)
        record.otherCount1 = AtoiC(fields[2]);
    if (n > 3)
        record.otherCount2 = AtoiC(fields[3]);
    if (n > 4)
        record.otherCount3 = AtoiC(fields[4]);
    if (n > 5)
        record.pValue1 = static_cast<float>(AtofC(fields[5]));
    if (n > 6)
        record.pValue2 = static_cast<float>(AtofC(fields[6]));
    if (n > 7)
        record.pValue3 = static_cast<float>(AtofC(fields[7]));
    if (n > 8)
        record.categoryName = fields[8];
}

// The word must be given in lower case, since only the text's letters are folded.
bool EqualsIgnoringCase(const std::string& text, const char* word) {
    std::size_t i = 0;
    for (; word[i] != '\0'; ++i) {
        if (i >= text.size())
            return false;
        char c = text[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != word[i])
            return false;
    }
    // Rejects a text that merely begins with the word, such as "overs".
    return i == text.size();
}

// One p-value at or under the limit is enough, and a gene count equal to minGenes passes.
bool Passes(const CategoryRecord& record, int minGenes, double maxPValue) {
    if (record.geneCount < minGenes) {
        return false;
    }
    // The single-precision values are compared against the double threshold as they
    // stand, so 0.05f (slightly above 0.05) does not pass 0.05.
    return static_cast<double>(record.pValue3) <= maxPValue ||
           static_cast<double>(record.pValue1) <= maxPValue ||
           static_cast<double>(record.pValue2) <= maxPValue;
}

}  // namespace

bool CKestrixTables::LoadCategorySummary(const std::string& path, CInputNotes* notes) {
    CInputNotes found;
    const bool opened = ReadTextFile(path, found, [this](CLineReader& reader) {
        categories.clear();
        // Lives outside the loop so that a short line can inherit values from the line before; the
        // starting id covers a first line without fields.
        CategoryRecord record;
        record.goId = FormatGoId(0);
        std::vector<std::string> fields;
        while (reader.ReadFields(fields)) {
            ReadSummaryFields(fields, record);
            categories.push_back(record);
        }
    });
    if (notes != nullptr) {
        *notes = found;
    }
    return opened && found.error.empty();
}

bool CKestrixTables::LoadGeneCategories(const std::string& path, CInputNotes* notes) {
    CInputNotes found;
    const std::multimap<std::string, std::string> before = geneCategories;
    const bool opened = ReadTextFile(path, found, [this, &before](CLineReader& reader) {
        geneCategories = before;  // a second reading starts afresh
        std::string header;
        reader.ReadLine(header);
        // Both carry over from the previous line: a line without a gene column repeats the
        // previous entry, suffix included; a gene without a direction column gets no suffix.
        std::string categoryId;
        std::string entry;
        std::vector<std::string> fields;
        while (reader.ReadFields(fields)) {
            const std::size_t n = fields.size();
            if (n > 0)
                categoryId = fields[0];
            if (n > 2)
                entry = fields[2];
            // With a fourth field the entry has just been set afresh, so suffixes never pile up:
            // "ABC" with "Over" gives "ABC_U", with other text "ABC_D", two different elements.
            if (n > 3)
                entry += EqualsIgnoringCase(fields[3], "over") ? "_U" : "_D";
            geneCategories.emplace(categoryId, entry);
        }
    });
    if (notes != nullptr) {
        *notes = found;
    }
    return opened && found.error.empty();
}

void CKestrixTables::Clear() {
    categories.clear();
    geneCategories.clear();
}

std::vector<CKestrixSet> CKestrixTables::SelectSets(int minGenes, double maxPValue) const {
    std::vector<CKestrixSet> sets;
    int considered = 0;
    for (const CategoryRecord& record : categories) {
        // The limit counts categories that pass the filter, including those that turn out to have
        // no genes, so fewer than kMaxSets sets may result.
        if (considered == kMaxSets) {
            break;
        }
        if (!Passes(record, minGenes, maxPValue)) {
            continue;
        }
        ++considered;
        CKestrixSet kept;
        kept.set.name = record.categoryName;
        kept.goId = record.goId;
        CDistinctNames elements;
        // Equal keys keep their insertion order, so the genes come in file order.
        auto [first, last] = geneCategories.equal_range(record.goId);
        for (auto it = first; it != last; ++it) {
            elements.Add(it->second);
        }
        kept.set.mergedRepeats = elements.MergedRepeats();
        kept.set.elements = elements.Take();
        if (!kept.set.elements.empty()) {
            sets.push_back(std::move(kept));
        }
    }
    return sets;
}
