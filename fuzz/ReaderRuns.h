#pragma once

#include <string>
#include <string_view>
#include <vector>

// One fuzz input through one input format: the bytes become the file (or files) of that
// format, the import runs into a fresh workspace with no window steps, and the model is
// checked. Each returns the first violation found, or an empty string.
//
// Set files: the first byte picks 1 to 4 files (low two bits), among which the rest is
// split evenly, and whether an unreadable path follows them (bit 7).
std::string RunSetFiles(std::string_view input);
// List file: the whole input is the file.
std::string RunListFile(std::string_view input);
// Kestrix: the input is the summary report beside a fixed gene report, or the gene
// report beside a fixed summary, both kept at a gene count of 0 and a p-value of 1.
std::string RunKestrixSummary(std::string_view input);
std::string RunKestrixGenes(std::string_view input);
// Clustering results: the first two bytes (little-endian, modulo the length of the rest)
// give the offset at which the rest splits into the two files.
std::string RunClusterings(std::string_view input);

// Gene-set collections: the first byte picks GMX (bit 0) or GMT and whether the file is
// gzip-compressed (bit 1); the rest is the file. Every set read must have a name and
// genes, and the first 128 are imported.
std::string RunGeneSets(std::string_view input);
// A comma-separated set file: the whole input is a .csv file.
std::string RunCsvSetFile(std::string_view input);

// An attribute table: the first byte picks whether the file is gzip-compressed (bit 0) and
// whether keys match ignoring case (bit 1); the rest is the file. The table read alone must
// be rectangular, and joined to fixed element names every column must have one cell per
// element, its category codes within its categories; joined again to other names, too.
std::string RunAttributeTable(std::string_view input);

// Every format by the name of its fuzz target and seed folder.
struct CReaderRun {
    const char* name;
    std::string (*run)(std::string_view input);
};
const std::vector<CReaderRun>& AllReaderRuns();
