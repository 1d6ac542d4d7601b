#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/model/Color.h"
#include "core/model/FilterMode.h"
#include "core/model/MembershipBits.h"
#include "core/model/Rect.h"

// The smallest cell side of an overview tile's grid in the window.
inline constexpr double kOverviewMinCellSide = 30.0;

// One loaded set: its name, its element names in load order and, per element, the sets
// of the collection that hold the same name. The per-element arrays (elements,
// membership, membershipCount, cellRects, elementIds) always share one length and one
// order; whatever reorders one of them reorders all through PermuteElements.
class CSet {
public:
    CSet() = default;
    CSet(const CSet&) = delete;
    CSet& operator=(const CSet&) = delete;

    // Fills the set from the names read from the set file at path; without names (the file
    // could not be opened) the set stays empty and unnamed. Returns whether there were names.
    bool LoadFromFile(const std::string& path, std::optional<std::vector<std::string>> names,
                      unsigned setIndex, COLORREF setColor);
    void InitFromList(std::vector<std::string> names, std::string setName, unsigned setIndex,
                      COLORREF setColor);

    std::string GetName() const { return name; }
    std::string GetElement(int j) const { return elements[static_cast<std::size_t>(j)]; }
    int GetElementCount() const { return static_cast<int>(elements.size()); }

    // Applies one permutation to every per-element array: entry p of the result is old
    // entry order[p].
    void PermuteElements(const std::vector<int>& order);

    // Sets hoverIndex to the first element named exactly name (-1 when none); an empty
    // name clears it.
    void HighlightByName(const std::string& elementName);
    // The element whose grid cell holds the point, or -1.
    int ElementAt(int x, int y) const;

    // Element grid of the overview tile. SortByMembership puts the elements held by most
    // sets first (stable). SetArea and SetFilter derive a cell size from the tile and the
    // number of shown elements; ApplyCellSize lays the cells out with a given size, which
    // lets the overview give every tile the same cell.
    void SortByMembership();
    void SetArea(int width, int height);
    void SetFilter(int threshold, FilterMode mode, bool apply);
    void GetCellSize(double& width, double& height) const;
    void ApplyCellSize(double width, double height);

    unsigned index = 0;
    int hoverIndex = -1;
    std::vector<std::string> elements;
    std::string name;
    // Free text about the set from its source (a gene-set collection's description).
    std::string description;
    std::vector<MembershipBits> membership;
    std::vector<std::uint8_t> membershipCount;
    std::vector<CRect> cellRects;
    COLORREF color = 0;

    // Element grid of the set's overview tile and its membership filter.
    int filterThreshold = 0;
    int shownCount = 0;
    FilterMode filterMode = FilterMode::Hide;
    int areaWidth = 0;
    int gridHeight = 0;
    double cellWidth = 0.0;
    double cellHeight = 0.0;
    // The smallest side a cell takes in the tiled overview: the window's tiles keep their
    // glyphs large enough to hover; a figure may draw them smaller.
    double minCellSide = kOverviewMinCellSide;
    bool groupHighlight = false;  // one of the diagram's group
    int headerHeight = 15;

    // Dense id of each element's name in the collection's name index; lets membership
    // updates find namesakes without comparing strings.
    std::vector<std::uint32_t> elementIds;

private:
    void InitOwnMemberships();
    // Whether the filter leaves element j out of the grid (filter-out mode only).
    bool IsFilteredOut(std::size_t j) const;
};
