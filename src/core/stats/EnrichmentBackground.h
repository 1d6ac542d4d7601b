#pragma once

#include <optional>
#include <string>
#include <vector>

class CSetCollection;

// The elements an enrichment test draws its selection and categories from: the distinct
// elements loaded, the elements of a list file, or a number of elements given outright.
// With a list (loaded or from a file) the categories are cut to it; with a number they are
// counted as they stand.
struct CEnrichmentBackground {
    enum class Kind { kLoaded, kList, kCount };

    // The distinct elements of every set, visible or not, in first-seen order.
    static CEnrichmentBackground Loaded(const CSetCollection& collection);
    // The distinct first fields of a file's lines, as a set file reads them; nothing, with
    // the reason in error, when the file cannot be read or holds no element.
    static std::optional<CEnrichmentBackground> FromFile(const std::string& path,
                                                         std::string& error);
    static CEnrichmentBackground OfCount(long count);

    // The number of elements in the background.
    long Size() const;
    // What the result names as its background: "17,697 loaded elements",
    // "12,000 elements of universe.txt", "20,000 elements".
    std::string Describe() const;

    Kind kind = Kind::kLoaded;
    std::vector<std::string> elements;  // distinct; empty for kCount
    long count = 0;                     // kCount only
    std::string fileName;               // the list file's base name, kList only
};

// The distinct element names of every set of the collection, in first-seen order.
std::vector<std::string> DistinctLoadedElements(const CSetCollection& collection);

// Why an input file of the test cannot be read, as one line: what it is ("the collection"),
// its path and the reader's reason, when there is one.
std::string WhyUnreadable(const std::string& what, const std::string& path,
                          const std::string& reason);
