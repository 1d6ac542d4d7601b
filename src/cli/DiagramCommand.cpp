/*
 * Resolves the sets named on the command line and prints the model of their diagram as key=value
 * lines. FindCliSet turns each word into an index, repeated or unknown sets are refused before
 * anything is computed, and the output follows the model's own order of the sets.
 */
#include "cli/DiagramCommand.h"

#include <algorithm>
#include <optional>

#include "core/diagrams/DiagramModel.h"
#include "core/import/CLocaleNumbers.h"

// A name wins over a position: with a set named "2" at index 0, the key "2" gives 0. Among equal
// names the first is taken, and -1 means no match.
int FindCliSet(const CSetCollection& collection, const std::string& key) {
    for (int k = 0; k < collection.GetCount(); ++k) {
        if (collection.GetSet(k)->name == key) {
            return k;
        }
    }
    // Else a position; an unsigned parse refuses a sign.
    const std::optional<unsigned> k = ParseWholeNumber<unsigned>(key, 0, kMaxSets - 1);
    return k && static_cast<int>(*k) < collection.GetCount() ? static_cast<int>(*k) : -1;
}

namespace {

std::string NameOf(const CSetCollection& collection, int k) {
    return k >= 0 ? collection.GetSet(k)->name : std::string();
}

}  // namespace

int RunDiagramCommand(CCliContext& context, const std::vector<std::string>& args) {
    if (args.size() != 2 && args.size() != 3) {
        return RefuseCommandLine(context, "diagram takes two or three sets");
    }
    const CSetCollection& collection = context.workspace.collection;
    std::vector<int> sets;
    for (const std::string& key : args) {
        const int k = FindCliSet(collection, key);
        if (k < 0) {
            return RefuseCommandLine(context, "diagram: no set " + key);
        }
        // A diagram of a set with itself has regions that cannot exist.
        if (std::find(sets.begin(), sets.end(), k) != sets.end()) {
            // Comparing indices also catches one set given once by name and once by position.
            return RefuseCommandLine(context, "diagram: the set " + key + " is named twice");
        }
        sets.push_back(k);
    }
    // The -1 stands for an absent third set; NameOf turns a negative index into an empty name.
    const CDiagramModel m = ComputeDiagramModel(collection, DiagramKind::kFan, sets[0], sets[1],
                                                sets.size() > 2 ? sets[2] : -1);
    std::ostream& out = context.out;
    out << "A=" << NameOf(collection, m.a) << "\nB=" << NameOf(collection, m.b)
        << "\nC=" << NameOf(collection, m.c) << "\nsizeA=" << m.sizeA << "\nsizeB=" << m.sizeB
        << "\nsizeC=" << m.sizeC << "\nnAB=" << m.nAB << "\nnAC=" << m.nAC << "\nnBC=" << m.nBC
        << "\nnABC=" << m.nABC << "\nunion=" << m.unionSize << '\n';
    return 0;
}
