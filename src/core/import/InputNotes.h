#pragma once

#include <string>
#include <vector>

// What reading one input file found beside its sets.
struct CInputNotes {
    std::string path;
    int mergedRepeats = 0;  // entries that repeated an element of their set, merged into it
    bool readAsWindows1252 = false;  // the file was not UTF-8
    std::string error;  // why the reading stopped before the end, naming the file; or empty
};

// The line that tells the user what the reading of one file found ("up.txt: 2 repeated
// entries merged"); empty when there is nothing to tell. Errors are not part of it.
std::string DescribeInputNotes(const CInputNotes& notes);

// One line for a whole import ("3 repeated entries merged in 2 files; 1 file read as
// Windows-1252"), empty when there is nothing to tell.
std::string SummarizeInputNotes(const std::vector<CInputNotes>& notes);

// The first error among the notes, empty when none.
std::string FirstInputError(const std::vector<CInputNotes>& notes);
