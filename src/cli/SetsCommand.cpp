/*
 * Prints one tab-separated line per set in index order, so an empty collection prints nothing and
 * still returns 0.
 */
#include "cli/SetsCommand.h"

#include <cstdio>

std::string FormatColorHex(COLORREF color) {
    // '#', two hex digits for each of three channels up to 255 and the terminating null fill
    // exactly eight bytes.
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", RedOf(color), GreenOf(color), BlueOf(color));
    return text;
}

int RunSetsCommand(CCliContext& context, const std::vector<std::string>& args) {
    if (!args.empty()) {
        return RefuseCommandLine(context, "sets takes no arguments");
    }
    const CSetCollection& collection = context.workspace.collection;
    for (int k = 0; k < collection.GetCount(); ++k) {
        const CSet& set = *collection.GetSet(k);
        context.out << k << '\t' << set.name << '\t' << set.GetElementCount() << '\t'
                    << (collection.IsVisible(static_cast<unsigned>(k)) ? 1 : 0) << '\t'
                    << FormatColorHex(set.color) << '\n';
    }
    return 0;
}
