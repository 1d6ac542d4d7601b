#pragma once

#include <cstdint>
#include <string>

// A rectangle of the treemap in the caller's units: top-left corner and size.
struct TreemapRect {
    double x = 0.0;
    double y = 0.0;
    double w = 0.0;
    double h = 0.0;
};

// One item: the caller fills weight (its share of the area); the layout writes bounds.
struct TreemapItem {
    double weight = 0.0;
    TreemapRect bounds;
};

// The items in display order, owned by the caller.
struct TreemapItemList {
    TreemapItem* items = nullptr;
    std::int32_t count = 0;
};

// Places every item of a list inside a box with an area proportional to its weight.
class TreemapLayout {
public:
    virtual ~TreemapLayout() = default;
    virtual void Layout(TreemapItemList list, TreemapRect box) = 0;
    virtual std::string GetName() const = 0;
    virtual std::string GetDescription() const = 0;
};
