/*
 * Checks what render does to a file that already stands at the output path, for PNG, SVG and PDF.
 * The fixture writes two small sets and calls RunCli directly with string streams, keeping the
 * status and the error text. A successful run must replace the old bytes entirely, and a run whose
 * write is made to fail must leave them as they were and say why in one line. The failing runs are
 * repeated for each kind of write failure.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "cli/CliApplication.h"
#include "qt/support/GuiApplication.h"
#include "support/FailingTarget.h"
#include "support/TempDir.h"

namespace {

struct CliRun {
    int status;
    std::string err;
};

// Figures of both formats, of two small overlapping sets.
class RenderWriteTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureGuiApplication(); }

    CliRun Render(const std::string& out) const {
        // The set names a and b stand after --out and its value, so options may come between the
        // view and its sets.
        const std::vector<std::string> args = {"--seed", "5",     "--sets", a_,  b_, "render",
                                               "venn",   "--out", out,      "a", "b"};
        std::ostringstream stdOut;
        std::ostringstream stdErr;
        const int status = RunCli(args, stdOut, stdErr);
        return {status, stdErr.str()};
    }

    static const std::vector<std::string>& Formats() {
        static const std::vector<std::string> formats = {"png", "svg", "pdf"};
        return formats;
    }

    // Must be declared before a_ and b_: members are initialised in this order, and both
    // initialisers write into this directory.
    CTempDir temp;

private:
    std::string a_ = temp.Write("a.txt", "g1\ng2\ng3\n");
    std::string b_ = temp.Write("b.txt", "g2\ng3\ng4\n");
};

TEST_F(RenderWriteTest, AFigureReplacesAnEarlierFileCompletely) {
    for (const std::string& format : Formats()) {
        SCOPED_TRACE(format);
        const std::string fresh = temp.PathOf("fresh." + format);
        ASSERT_EQ(Render(fresh).status, 0);
        // The figure written to a new path is the yardstick for the one written over an earlier
        // file.
        const std::string expected = ReadWholeFile(fresh);
        ASSERT_FALSE(expected.empty());

        // The path starts out with other bytes, so anything left over from them would show up in
        // the comparison.
        const std::string path = temp.Write("earlier." + format, CFailingTarget::kEarlierBytes);
        const CliRun run = Render(path);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        const std::string written = ReadWholeFile(path);
        if (format == "pdf") {
            // A PDF carries the time it was made, so two of them differ in those bytes.
            EXPECT_TRUE(written.starts_with("%PDF-")) << written.substr(0, 16);
            EXPECT_TRUE(written.ends_with("%%EOF\n")) << written.substr(written.size() - 16);
            // The time has a fixed length, so the sizes still agree. Remains of an earlier, longer
            // file would change the size or the ending.
            EXPECT_EQ(written.size(), expected.size());
        } else {
            EXPECT_EQ(written, expected);
        }
    }
}

// TEST_P needs the parameter interface as well as a test fixture. The parameter is the kind of
// failure, while the formats are looped over inside the test.
class RenderWriteFailureTest : public RenderWriteTest,
                               public ::testing::WithParamInterface<EWriteFailure> {};

TEST_P(RenderWriteFailureTest, KeepsTheEarlierFileAndReportsTheFileAndTheReasonInOneLine) {
    for (const std::string& format : Formats()) {
        SCOPED_TRACE(format);
        CFailingTarget target(temp, GetParam(), "figure." + format);
        if (!target.Unavailable().empty()) {
            // Skips when this kind of failure cannot be produced here. GTEST_SKIP returns from the
            // test body, so the formats still to come are left out too.
            GTEST_SKIP() << target.Unavailable();
        }
        const CliRun run = Render(target.Path());
        // The failure is ended once the command has run and before the file is examined.
        target.End();
        EXPECT_TRUE(target.LeftIntact());
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err.rfind("tavrin-cli: render: cannot write " + target.Path() + ": ", 0), 0u)
            << run.err;
        EXPECT_TRUE(target.NamesReason(run.err));
        // Exactly one line break, and with the next check it is the last character, so the message
        // is one complete line.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_TRUE(run.err.ends_with('\n')) << run.err;
    }
}

// The empty first argument leaves the test names without a prefix. WriteFailureName supplies the
// part that tells the failures apart.
INSTANTIATE_TEST_SUITE_P(, RenderWriteFailureTest, AllWriteFailures(), WriteFailureName);

}  // namespace
