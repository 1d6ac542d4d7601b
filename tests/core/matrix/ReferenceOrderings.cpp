/*
 * Orders n items so that close ones tend to stand together, in two plain ways. The first grows a
 * tree from item 0, adding the item nearest to what the tree already holds. The second fills a
 * triangle of pairwise distances, notes the largest, merges the closest clusters n - 1 times and
 * reads the leaves of the resulting binary tree from left to right. While merging, clusters live
 * in slots, which address the distances; child links use node numbers, 0 to n - 1 for leaves and n
 * upwards for merges.
 */
#include "core/matrix/ReferenceOrderings.h"

#include <algorithm>
#include <cfloat>
#include <cstddef>
#include <memory>

namespace {

// A key above every distance: marks an item that is already part of the tree.
constexpr double kInTree = 100.0;

struct ClusterNode {
    unsigned char isLeaf = 0;
    int left = -1;
    int right = -1;
    int size = 1;
    float similarity = 1.0f;
};

// The triangle of distances of the pairs j < i, row by row: row i starts at i (i - 1) / 2.
class CTriangle {
public:
    bool Allocate(int n) {
        const std::size_t count = static_cast<std::size_t>(n) * static_cast<std::size_t>(n - 1) / 2;
        data_.reset(new float[count]);
        return data_ != nullptr;
    }
    float* Row(int i) { return data_.get() + static_cast<std::size_t>(i) * (i - 1) / 2; }
    // Either order of i and j works, but they must differ: At(i, i) would land on the first entry
    // of row i + 1.
    float& At(int i, int j) { return i > j ? Row(i)[j] : Row(j)[i]; }

private:
    std::unique_ptr<float[]> data_;
};

// The child that goes left when nodes a and b merge.
int LeftChild(const std::vector<ClusterNode>& nodes, int a, int b) {
    const ClusterNode& na = nodes[static_cast<std::size_t>(a)];
    const ClusterNode& nb = nodes[static_cast<std::size_t>(b)];
    // On equal sizes the more similar node goes left. Two leaves both have similarity 1, so b is
    // returned, which Merge passes as the node of the lower slot.
    if (na.size == nb.size) {
        if (na.similarity > nb.similarity) {
            return a;
        }
        if (na.similarity == 0.0f && nb.similarity == 0.0f) {
            return std::min(a, b);
        }
        return b;
    }
    const int larger = na.size > nb.size ? a : b;
    const int smaller = larger == a ? b : a;
    // The larger node goes left unless its similarity is 0 and the smaller one is itself a merge:
    // sizes 3 and 2 then swap, 3 and 1 do not.
    const bool largerUnsimilar = nodes[static_cast<std::size_t>(larger)].similarity == 0.0f;
    return largerUnsimilar && nodes[static_cast<std::size_t>(smaller)].size != 1 ? smaller : larger;
}

std::vector<int> LeafOrder(const std::vector<ClusterNode>& nodes, int root) {
    std::vector<int> order;
    std::vector<int> stack{root};
    while (!stack.empty()) {
        const int node = stack.back();
        stack.pop_back();
        const ClusterNode& record = nodes[static_cast<std::size_t>(node)];
        if (record.isLeaf) {
            order.push_back(node);
        } else {
            // Right is pushed first so that the whole left subtree is written out before it.
            stack.push_back(record.right);
            stack.push_back(record.left);
        }
    }
    return order;
}

// The straightforward method: every cached nearest slot lies below its slot; a merge keeps
// the higher slot, empties the lower one and rescans the rows that pointed at either.
class CAverageLinkage {
public:
    CAverageLinkage(int n, CTriangle& distances) : n_(n), d_(distances) {}

    std::vector<int> Run(float dmax) {
        dmax_ = dmax;
        // All 2n - 1 nodes are allocated up front, so the node reference held in Merge stays
        // valid; the last one, 2n - 2, is the root.
        nodes_.assign(static_cast<std::size_t>(2 * n_ - 1), ClusterNode{});
        active_.resize(static_cast<std::size_t>(n_));
        nearest_.assign(static_cast<std::size_t>(n_), 0);
        nearestDistance_.assign(static_cast<std::size_t>(n_), FLT_MAX);
        for (int k = 0; k < n_; ++k) {
            nodes_[static_cast<std::size_t>(k)].isLeaf = 1;
            active_[static_cast<std::size_t>(k)] = k;
        }
        for (int k = 1; k < n_; ++k) {
            Rescan(k);
        }
        for (int m = n_; m < 2 * n_ - 1; ++m) {
            Merge(m);
        }
        return LeafOrder(nodes_, 2 * n_ - 2);
    }

private:
    bool IsActive(int slot) const { return active_[static_cast<std::size_t>(slot)] != -1; }
    ClusterNode& Node(int node) { return nodes_[static_cast<std::size_t>(node)]; }

    // Smallest distance over the active slots below r, the last such slot on a tie.
    void Rescan(int r) {
        int best = -1;
        float bestDistance = 0.0f;
        for (int l = 0; l < r; ++l) {
            if (IsActive(l) && (best == -1 || d_.At(r, l) <= bestDistance)) {
                best = l;
                bestDistance = d_.At(r, l);
            }
        }
        // With no active slot below r, the cache keeps naming an emptied slot, which makes
        // PickSlot pass r over.
        if (best != -1) {
            nearest_[static_cast<std::size_t>(r)] = best;
            nearestDistance_[static_cast<std::size_t>(r)] = bestDistance;
        }
    }

    int PickSlot() const {
        int best = -1;
        for (int k = 1; k < n_; ++k) {
            const std::size_t s = static_cast<std::size_t>(k);
            // Ties go to the highest slot. While two slots are active, the highest of them has an
            // active one below, so a pick is found.
            if (IsActive(k) && IsActive(nearest_[s]) &&
                (best == -1 ||
                 nearestDistance_[s] <= nearestDistance_[static_cast<std::size_t>(best)])) {
                best = k;
            }
        }
        return best;
    }

    void Merge(int m) {
        const int k = PickSlot();
        const int low = nearest_[static_cast<std::size_t>(k)];
        const float d = nearestDistance_[static_cast<std::size_t>(k)];
        const int a = active_[static_cast<std::size_t>(k)];
        const int b = active_[static_cast<std::size_t>(low)];
        const int left = LeftChild(nodes_, a, b);
        ClusterNode& node = Node(m);
        node.left = left;
        node.right = left == a ? b : a;
        node.size = Node(a).size + Node(b).size;
        // Capped by both children, so similarity never rises towards the root: with dmax 4 and d 1
        // the merge gets 0.75, or 0.5 if a child has 0.5.
        node.similarity = std::min({1.0f - d / dmax_, Node(a).similarity, Node(b).similarity});

        const float sizeA = static_cast<float>(Node(a).size);
        const float sizeB = static_cast<float>(Node(b).size);
        const float sizeAB = static_cast<float>(Node(a).size + Node(b).size);
        for (int t = 0; t < n_; ++t) {
            if (IsActive(t) && t != k && t != low) {
                // The average is weighted by cluster size: sizes 2 and 1 at distances 3 and 6 give
                // (2 * 3 + 1 * 6) / 3 = 4.
                float& dkt = d_.At(k, t);
                dkt = (sizeA * dkt + sizeB * d_.At(low, t)) / sizeAB;
            }
        }
        active_[static_cast<std::size_t>(k)] = m;
        active_[static_cast<std::size_t>(low)] = -1;
        // Runs after the slots are updated, so that the emptied one is skipped. Rows below low
        // cannot point at either slot, and a row pointing elsewhere keeps its nearest, since an
        // average of two distances is no smaller than the lesser one.
        for (int r = std::min(k, low); r < n_; ++r) {
            const int pointsAt = nearest_[static_cast<std::size_t>(r)];
            if (IsActive(r) && (pointsAt == k || pointsAt == low)) {
                Rescan(r);
            }
        }
    }

    int n_;
    CTriangle& d_;
    float dmax_ = FLT_MIN;
    std::vector<ClusterNode> nodes_;
    std::vector<int> active_;
    std::vector<int> nearest_;
    std::vector<float> nearestDistance_;
};

}  // namespace

std::vector<int> ReferenceSpanningTreeGrowth(int n, const CPairDistance& distance) {
    std::vector<int> order;
    if (n <= 0) {
        return order;
    }
    order.push_back(0);
    std::vector<double> key(static_cast<std::size_t>(n), kInTree);
    for (int k = 1; k < n; ++k) {
        key[static_cast<std::size_t>(k)] = distance(0, k);
    }
    for (int step = 1; step < n; ++step) {
        // Item 1 may already be in the tree, but its key is then above every distance, so the
        // first item outside replaces it. Ties go to the lowest index.
        int m = 1;
        for (int k = 2; k < n; ++k) {
            if (key[static_cast<std::size_t>(k)] < key[static_cast<std::size_t>(m)]) {
                m = k;
            }
        }
        order.push_back(m);
        key[static_cast<std::size_t>(m)] = kInTree;
        for (int k = 1; k < n; ++k) {
            double& keyK = key[static_cast<std::size_t>(k)];
            // With distances 0-1 = 5, 0-2 = 2 and 1-2 = 1, adding 2 lowers the key of 1 from 5 to
            // 1.
            if (keyK < kInTree && distance(m, k) < keyK) {
                keyK = distance(m, k);
            }
        }
    }
    return order;
}

std::vector<int> ReferenceAverageLinkageOrder(int n, const CDistanceRowFiller& fillRow) {
    if (n <= 1) {
        return std::vector<int>(static_cast<std::size_t>(std::max(n, 0)), 0);
    }
    CTriangle distances;
    distances.Allocate(n);
    // Starting above zero keeps the later division by dmax defined when all distances are 0.
    float dmax = FLT_MIN;
    for (int i = 1; i < n; ++i) {
        float* row = distances.Row(i);
        fillRow(i, row);
        for (int j = 0; j < i; ++j) {
            dmax = std::max(dmax, row[j]);
        }
    }
    return CAverageLinkage(n, distances).Run(dmax);
}
