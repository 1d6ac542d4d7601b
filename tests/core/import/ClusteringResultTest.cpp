/*
 * Checks that the clustering reader drops the first two lines, groups the elements of the other
 * lines under their id and returns the clusters sorted by id. One reader object reads several
 * files in turn, so a read must replace what the one before it left.
 */
#include "core/import/ClusteringResult.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TempDir.h"

namespace {

std::vector<std::string> Ids(const std::vector<CNamedElements>& clusters) {
    std::vector<std::string> ids;
    for (const auto& c : clusters)
        ids.push_back(c.name);
    return ids;
}

}  // namespace

TEST(ClusteringResult, SkipsTwoLinesAndGroupsByIdInByteOrder) {
    CTempDir dir;
    CClusteringResult result;
    ASSERT_TRUE(result.Read(dir.Write("r.dat", "9\tdata\n\nc1\tg1\nc2\tg2\nc1\tg3\nc2\n")));
    const auto clusters = result.Clusters();
    EXPECT_EQ(Ids(clusters), (std::vector<std::string>{"c1", "c2"}));
    EXPECT_EQ(clusters[0].elements, (std::vector<std::string>{"g1", "g3"}));
    // A line with only an id keeps the element of the line above.
    EXPECT_EQ(clusters[1].elements, (std::vector<std::string>{"g2", "g3"}));

    ASSERT_TRUE(result.Read(dir.Write("ids.dat", "h1\nh2\n2\ta\n10\tb\n1\tc\n")));
    // Ids compare as text, not as numbers, so "10" comes before "2".
    EXPECT_EQ(Ids(result.Clusters()), (std::vector<std::string>{"1", "10", "2"}));

    // Both lines fall to the skipped header, so the read succeeds with no clusters.
    ASSERT_TRUE(result.Read(dir.Write("two.dat", "1\tx\n2\ty\n")));
    EXPECT_TRUE(result.Clusters().empty());
    EXPECT_FALSE(result.Read(dir.PathOf("missing.dat")));
}

TEST(ClusteringResult, TakesAtMost128Ids) {
    CTempDir dir;
    std::string content = "header\nheader\n";
    for (int i = 0; i < 200; ++i) {
        content += "k" + std::to_string(1000 + i) + "\tgene" + std::to_string(i) + "\n";
    }
    CClusteringResult result;
    ASSERT_TRUE(result.Read(dir.Write("many.dat", content)));
    const auto clusters = result.Clusters();
    ASSERT_EQ(clusters.size(), 128u);
    // The 200 ids start at k1000, so the 128th and last one kept is k1127.
    EXPECT_EQ(clusters.back().name, "k1127");
}
