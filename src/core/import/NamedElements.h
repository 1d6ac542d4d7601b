#pragma once

#include <string>
#include <vector>

// One set as a reader delivers it, before it enters the collection.
struct CNamedElements {
    std::string name;
    std::vector<std::string> elements;  // each element once
    int mergedRepeats = 0;              // entries of the input that repeated an element
};
