// The window's gene-set inputs: refused binaries, collections and their picker.
#include <string>
#include <vector>

#include "core/model/Set.h"
#include "gui/support/ImportTestSupport.h"

namespace {
class GeneSetImportTest : public ImportTest {};
}  // namespace

TEST_F(GeneSetImportTest, BinaryFilesAreRefusedBeforeAnythingCloses) {
    StartWithPanels();
    const std::vector<std::string> loaded = LoadTwoSets();
    const std::string workbook = temp.Write("table.xls", "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1");
    const std::string text = temp.Write("fine.txt", "g1\n");
    struct Case {
        int command;
        std::vector<std::string> answers;
    };
    const std::vector<Case> cases = {
        {cmd::kFileOpen, {text, workbook}},
        {cmd::kOpenList, {workbook}},
        {cmd::kCompareClusterings, {workbook}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        messages.shown.clear();
        if (c.answers.size() > 1) {
            files.answers.push_back(c.answers);
            ASSERT_TRUE(app->Commands().Execute(c.command));
            ProcessEvents();
        } else {
            Run(c.command, c.answers);
        }
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0], workbook +
                                         " looks like an Excel workbook; save it as "
                                         "tab-delimited text or CSV");
        EXPECT_EQ(SetNames(), loaded);
        ExpectPanelsUnchanged();
    }
}
