/*
 * Turns the notes kept on each input file into text for the user: a line for one file, a one-line
 * total over several, and the first error. The two descriptive functions leave errors out, so a
 * caller has to ask for the error separately; an empty string means there is nothing to report.
 */
#include "core/import/InputNotes.h"

namespace {

std::string Counted(int count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::string BaseName(const std::string& path) {
    // Either slash counts as a separator; a path without one is already the name.
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string DescribeInputNotes(const CInputNotes& notes) {
    std::string text;
    if (notes.readAsWindows1252) {
        text = "not UTF-8, read as Windows-1252";
    }
    if (notes.mergedRepeats > 0) {
        text += (text.empty() ? "" : "; ") +
                Counted(notes.mergedRepeats, "repeated entry merged", "repeated entries merged");
    }
    return text.empty() ? text : BaseName(notes.path) + ": " + text;
}

std::string SummarizeInputNotes(const std::vector<CInputNotes>& notes) {
    int merged = 0;
    int filesWithRepeats = 0;
    int converted = 0;
    for (const CInputNotes& file : notes) {
        merged += file.mergedRepeats;
        // A file counts once however many repeats it had: files with 2, 0 and 1 repeats give "3
        // repeated entries merged in 2 files".
        filesWithRepeats += file.mergedRepeats > 0 ? 1 : 0;
        converted += file.readAsWindows1252 ? 1 : 0;
    }
    std::string text;
    if (merged > 0) {
        text = Counted(merged, "repeated entry", "repeated entries") + " merged in " +
               Counted(filesWithRepeats, "file", "files");
    }
    if (converted > 0) {
        text += (text.empty() ? "" : "; ") + Counted(converted, "file", "files") +
                " not UTF-8, read as Windows-1252";
    }
    return text;
}

std::string FirstInputError(const std::vector<CInputNotes>& notes) {
    for (const CInputNotes& file : notes) {
        if (!file.error.empty()) {
            return file.error;
        }
    }
    return {};
}
