#pragma once

#include <vector>

// The scale of the intersection sizes' bars, from their foot up to fullHeight for the
// largest count: linear, or log10(1 + n), on which a count of 1 still has a bar. Every
// count above 0 gets at least a pixel.
class CSizeAxis {
public:
    CSizeAxis(int largest, int fullHeight, bool log);

    int HeightOf(int count) const;
    // The counts the axis marks: 0 and round counts up to the largest (1, 2 or 5 times a
    // power of ten apart; on the log scale 1, 10, 100, ...).
    std::vector<int> Ticks() const;
    int Largest() const { return largest_; }
    bool Log() const { return log_; }

private:
    int largest_;
    int fullHeight_;
    bool log_;
};
