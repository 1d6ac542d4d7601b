#pragma once

// How the overview draws an element: a square, banded in the colours of the sets that
// hold it, or a circle cut into pie slices of them.
enum class ElementShape { kSquares, kCircles };

// Whether the loaded sets are plain sets or the clusters of two compared clustering
// results, which the matrix groups and colours by result.
enum class ComparisonMode { kNone, kClusterings };
