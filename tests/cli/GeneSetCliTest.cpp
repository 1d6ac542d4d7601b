/*
 * Loads gene sets through the batch front end from set files, list files, GMT and GMX collections
 * and cluster files, and checks which sets arrive, what stderr tells and which inputs are refused.
 * The session tests save a loaded state, open it in a second run and expect the same output, then
 * damage the saved text one value at a time and expect a message for each. Most checks read the
 * tab-separated lines of the sets command: index, name, size, a 0 or 1 for hidden or shown, and a
 * colour.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cli/CliRun.h"
#include "support/TempDir.h"

TEST(GeneSetCli, BinaryInputIsRefusedWithStatusTwo) {
    CTempDir dir;
    const std::string text = dir.Write("up.txt", "A\n");
    const std::string pdf = dir.Write("paper.pdf", "%PDF-1.4\n");
    // One unreadable file refuses the whole load, even behind a good one. The first entry spells
    // out its type because the loop deduces its element type from it; the bare braces of the
    // second could not supply one.
    for (const std::vector<std::string>& input :
         {std::vector<std::string>{"--sets", text, pdf}, {"--list", pdf}}) {
        std::vector<std::string> args = input;
        args.push_back("sets");
        const CliRun run = RunTavrinCli(args);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "tavrin-cli: " + pdf +
                               " looks like a PDF document; save it as tab-delimited text or "
                               "CSV\n");
    }
}

TEST(GeneSetCli, GmtPicksByPatternAndSizeThenTheFirst128) {
    CTempDir dir;
    std::string text = "EMPTY\tno genes\n";
    // Gives 200 sets, enough to pass the limit of 128. SET_0 gets G0 as its own gene and as the
    // shared one, which makes the single repeated entry.
    for (int i = 0; i < 200; ++i)
        text += "SET_" + std::to_string(i) + "\td\tG" + std::to_string(i) + "\tG0\n";
    text += "HALLMARK_A\td\tX\tY\tZ\nhallmark_b\td\tX\n";
    const std::string gmt = dir.Write("c2.gmt", text);
    const std::string gmx = dir.Write("more.gmx", "EXTRA_1\tEXTRA_2\nna\tna\nX\tQ\n");

    // Patterns ignore case and add up: hallmark* matches both spellings and EXTRA_? brings in the
    // GMX sets. HALLMARK_A then drops out with three genes against a maximum of 2.
    const CliRun picked =
        RunTavrinCli({"--seed", "1", "--gmt", gmt, gmx, "--pick", "hallmark*", "--pick", "EXTRA_?",
                      "--min-size", "1", "--max-size", "2", "sets"});
    EXPECT_EQ(picked.status, 0) << picked.err;
    std::vector<std::string> names;
    std::istringstream lines(picked.out);
    // The name is cut out on the assumption of a one-digit index: the first tab is at 1, the name
    // starts at 2 and the next tab ends it. From the eleventh set on this would go wrong.
    for (std::string line; std::getline(lines, line);)
        names.push_back(line.substr(line.find('\t') + 1, line.find('\t', 2) - 2));
    EXPECT_EQ(names, (std::vector<std::string>{"hallmark_b", "EXTRA_1", "EXTRA_2"}));
    // Both counts describe the file as read, not the picked sets: neither EMPTY nor SET_0 matches
    // a pattern.
    EXPECT_EQ(picked.err,
              "tavrin-cli: 1 sets without a name or genes skipped\n"
              "tavrin-cli: c2.gmt: 1 repeated entry merged\n");  // SET_0 lists G0 twice

    // EMPTY is skipped before the limit applies, so 200 + 2 sets compete for 128 places and 202 -
    // 128 = 74 are left out.
    const CliRun capped = RunTavrinCli({"--gmt", gmt, "sets"});
    EXPECT_EQ(capped.status, 0);
    EXPECT_EQ(std::count(capped.out.begin(), capped.out.end(), '\n'), 128);
    EXPECT_NE(capped.err.find("74 matching sets left out; only the first 128 are loaded"),
              std::string::npos)
        << capped.err;

    const CliRun example =
        RunTavrinCli({"--gmt", Example("signalling_and_metabolism.gmt"), "sets"});
    EXPECT_EQ(example.status, 0);
    EXPECT_EQ(std::count(example.out.begin(), example.out.end(), '\n'), 39);

    // A size that is not a number and a file that does not exist end with the same status.
    EXPECT_EQ(RunTavrinCli({"--gmt", gmt, "--min-size", "many", "sets"}).status, 2);
    EXPECT_EQ(RunTavrinCli({"--gmt", dir.PathOf("missing.gmt"), "sets"}).status, 2);
}

namespace {

// Works on a copy of args, so a list shared by several runs is never changed.
std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more) {
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

}  // namespace

// A session saved by one run and opened by the next gives the same sets and columns.
namespace {

// Ends each kept line with a newline, so the result equals the input only where that ended with
// one too.
std::string WithoutLinesHolding(const std::string& text, const std::string& part) {
    std::istringstream lines(text);
    std::string kept;
    for (std::string line; std::getline(lines, line);) {
        if (line.find(part) == std::string::npos) {
            kept += line + "\n";
        }
    }
    return kept;
}

}  // namespace

TEST(GeneSetCli, SessionReopensAsItWasSaved) {
    CTempDir dir;
    const std::string session = dir.PathOf("work.tavrin");
    // One entry for each way of loading, since a session has to record how its sets were imported
    // in order to load them again. The GMT entry also has a pattern and a size bound to keep.
    const std::vector<std::vector<std::string>> inputs = {
        {"--sets", Example("cell_cycle.txt"), Example("dna_repair.txt"), Example("p53_targets.txt"),
         Example("apoptosis.csv")},
        {"--list", Example("pathways.list.txt")},
        {"--gmt", Example("signalling_and_metabolism.gmt"), "--pick", "*SIGNALLING", "--max-size",
         "14"},
        {"--clusters", Example("kmeans_run1.dat"), Example("hierarchical_run2.dat")},
    };
    for (const std::vector<std::string>& input : inputs) {
        SCOPED_TRACE(input[1]);
        // The empty text after --hide holds the place of a name that is known only after the run
        // below.
        const auto saved =
            With(With({"--seed", "3"}, input), {"--order-sets", "name", "--hide", "", "--filter",
                                                "2", "--gray", "--order-columns", "membership"});
        // Hide the second set by its name, whatever the input.
        const CliRun names = RunTavrinCli(With(With({"--seed", "3"}, input), {"sets"}));
        ASSERT_EQ(names.status, 0) << names.err;
        std::istringstream lines(names.out);
        std::string first, second;
        std::getline(lines, first);
        std::getline(lines, second);
        auto args = saved;
        // Finds the place held after --hide and fills in the name. A name is used because the
        // first run lists the sets in load order while the saved one sorts them, so a position
        // could mean another set. The cut at 2 relies on the one-digit index of the second line.
        args[std::find(args.begin(), args.end(), "--hide") - args.begin() + 1] =
            second.substr(second.find('\t') + 1, second.find('\t', 2) - 2);

        const CliRun save = RunTavrinCli(With(args, {"save-session", session}));
        ASSERT_EQ(save.status, 0) << save.err;
        for (const char* command : {"sets", "columns"}) {
            const CliRun before = RunTavrinCli(With(args, {command}));
            // Only the seed and the session are passed: ordering, hidden set, filter and colours
            // have to come from the file for the outputs to agree.
            const CliRun after = RunTavrinCli({"--seed", "3", "--session", session, command});
            EXPECT_EQ(after.status, 0) << after.err;
            // The session tells of merged repeats as the load did, and of nothing else.
            EXPECT_EQ(after.err, WithoutLinesHolding(before.err, "sets without a name"));
            EXPECT_EQ(after.out, before.out) << command;
            if (std::string(command) == "sets") {
                // Makes sure that a set really is hidden; otherwise the two outputs could agree
                // with the tick lost in both.
                EXPECT_NE(after.out.find("\t0\t#"), std::string::npos) << "the hidden set";
            }
        }
    }
}

TEST(GeneSetCli, SessionsThatCannotBeAppliedAreRefused) {
    CTempDir dir;
    const std::string a = dir.Write("a.txt", "x\ny\n");
    const std::string b = dir.Write("b.txt", "y\n");
    const std::string session = dir.PathOf("s.tavrin");
    ASSERT_EQ(RunTavrinCli({"--sets", a, b, "--hide", "b", "save-session", session}).status, 0);
    const std::string text = ReadWholeFile(session);
    // The cases below edit this text by its exact spelling, so a new version number has to be
    // carried into them.
    ASSERT_NE(text.find("\"version\": 2"), std::string::npos) << text;

    struct Case {
        const char* what;
        std::string contents;
        const char* message;
    };
    // Changes the first match only. A text that is not found makes replace throw
    // std::out_of_range, so a renamed key fails the test instead of passing an undamaged session.
    const auto replaced = [&text](const std::string& from, const std::string& to) {
        std::string changed = text;
        changed.replace(changed.find(from), from.size(), to);
        return changed;
    };
    // Each case damages one thing and leaves the rest valid, so that the message can be tied to
    // it. The column list, for example, moves to the key x to keep the JSON well formed. 1e23 and
    // 1e308 fit no 64-bit integer, and converting such a double is undefined in C++, so they have
    // to be refused while still doubles. The case without an import has version 1 and fails on the
    // import, not on its version.
    const std::vector<Case> cases = {
        {"newer version", replaced("\"version\": 2", "\"version\": 3"),
         "a session of version 3, which this program does not read"},
        {"fractional version", replaced("\"version\": 2", "\"version\": 1.5"),
         "a session of version 1.5"},
        {"not JSON", "sets a b\n", "not a session file"},
        {"unknown ordering", replaced("\"hac\"", "\"zigzag\""), "unknown column ordering 'zigzag'"},
        {"no import", "{\"format\": \"tavrin-session\", \"version\": 1}",
         "the import is not described"},
        {"fractional threshold", replaced("\"threshold\": 0", "\"threshold\": 2.5"),
         "the filter threshold 2.5 is not a whole number from 0 to 128"},
        {"huge threshold", replaced("\"threshold\": 0", "\"threshold\": 1e23"),
         "the filter threshold 1e+23 is not a whole number"},
        {"largest double", replaced("\"threshold\": 0", "\"threshold\": 1e308"),
         "the filter threshold 1e+308 is not a whole number"},
        {"unknown criterion", replaced("\"criterion\": \"size\"", "\"criterion\": \"luck\""),
         "unknown ranking criterion 'luck'"},
        {"negative background", replaced("\"background\": 0", "\"background\": -1"),
         "the ranking's background -1 is not a whole number"},
        {"columns not a list", replaced("\"columns\": [", "\"columns\": 7, \"x\": ["),
         "the columns are not listed"},
        {"unknown counting mode", replaced("\"count\": \"exclusive\"", "\"count\": \"all\""),
         "the counting mode 'all' is not exclusive or inclusive"},
        {"degrees the wrong way round", replaced("\"minDegree\": 0", "\"minDegree\": 200"),
         "the shown intersections are not whole numbers with a degree range from 0 to 128"},
    };
    for (const Case& c : cases) {
        const CliRun run = RunTavrinCli({"--session", dir.Write("bad.tavrin", c.contents), "sets"});
        EXPECT_EQ(run.status, 2) << c.what;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.what << ": " << run.err;
        // A refused session prints no sets at all, not even those it could still describe.
        EXPECT_EQ(run.out, "");
    }

    // A set file that is gone: told, and the rest loads with its ticks.
    std::filesystem::remove(a);
    const CliRun partial = RunTavrinCli({"--session", session, "sets"});
    EXPECT_EQ(partial.status, 0);
    EXPECT_NE(partial.err.find(a + " cannot be opened; loaded without it"), std::string::npos)
        << partial.err;
    // With a.txt gone, b moves up to index 0 but stays hidden. Ticks matched by position would
    // have given it the 1 of the lost set. The colour is cut off before comparing.
    EXPECT_EQ(partial.out.substr(0, partial.out.find("\t#")), "0\tb\t1\t0");
}
