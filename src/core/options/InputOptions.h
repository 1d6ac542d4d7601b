#pragma once

#include <string>
#include <vector>

#include "core/import/GeneSetCollection.h"
#include "core/options/OptionParser.h"

// The options both programs load their data with, as the window's import commands do:
//   --sets FILE... | --list FILE | --clusters FIRST SECOND | --session FILE
//   --kestrix SUMMARY GENES [--min-genes N] [--max-p P]   (defaults 30 and 0.05)
//   --gmt FILE... [--pick PATTERN]... [--min-size N] [--max-size N]
struct CInputOptions {
    enum class Input { kNone, kSets, kList, kKestrix, kClusters, kGeneSets, kSession };

    Input input = Input::kNone;
    std::vector<std::string> inputFiles;
    // The Kestrix thresholds, as the dialog reads them: the count truncated toward zero and
    // saturated, the p-value as written.
    int minGenes = 30;
    double maxPValue = 0.05;
    // --gmt: which sets of the collections to load, and whether any pick option was given
    // (without one, the window offers its picker instead).
    CGeneSetFilter geneSetFilter;
    bool geneSetFilterGiven = false;
};

// Whether --sets may come without files: the window then starts with no sets, as a desktop
// launcher started without documents asks it to.
enum class SetsWithoutFiles { kRefused, kAllowed };

// Adds the input options to parser, storing into options (which must outlive the parse).
void AddInputOptions(COptionParser& parser, CInputOptions& options,
                     SetsWithoutFiles setsWithoutFiles = SetsWithoutFiles::kRefused);

// What the options say together that none says alone: bounds that leave nothing
// ("--min-size 10 is above --max-size 2, which leaves no set"); empty when all is well.
std::string CheckInputOptions(const CInputOptions& options);

// The input options for an error message: "--sets, --list, ..., --gmt or --session".
std::string InputOptionNames();

// The usage lines of the input options, each ending in "\n".
std::string InputOptionsUsage();
