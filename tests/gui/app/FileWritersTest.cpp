#include <functional>
#include <string>
#include <vector>

#include "core/matrix/MatrixExport.h"
#include "core/model/Workspace.h"
#include "gui/matrix/PermMatrixView.h"
#include "gui/support/PanelsFixture.h"
#include "support/FailingTarget.h"

namespace {

class FileWritersTest : public PanelsTest {
protected:
    struct Writer {
        std::string name;
        // Writes to the path as the user's command does; returns the text it should write.
        std::function<std::string(const std::string& path)> write;
    };

    // The three files the window writes: both matrix exports (chosen from the context menus
    // over the first set's label and the first column's header) and the saved element list.
    std::vector<Writer> Writers() {
        CPermMatrixView* view = Frame().OpenMatrixWindow();
        EXPECT_NE(view, nullptr);
        Frame().MaximizeChild(Frame().GetMatrixFrame());
        ProcessEvents();
        const CPermMatrix& m = workspace.matrix;
        const CMatrixLayout& l = view->Layout();
        const int s = l.CellSize();
        const QPoint overLabel(m.GetVisibleColumnCount() * s + 20,
                               l.GridTop() + m.RowOfSet(0) * s + s / 2);
        const QPoint overHeader(m.ScreenColumn(0) * s + s / 2, l.LabelBand() + s / 2);
        return {
            {"set export",
             [this, view, overLabel](const std::string& path) {
                 const std::string text = SetElementsText(workspace.collection, 0);
                 files.answers.push_back(std::vector<std::string>{path});
                 EXPECT_TRUE(ChooseFromMatrixMenu(*view, overLabel, "exportSet"));
                 return text;
             }},
            {"column export",
             [this, view, overHeader](const std::string& path) {
                 files.answers.push_back(std::vector<std::string>{path});
                 EXPECT_TRUE(ChooseFromMatrixMenu(*view, overHeader, "exportColumn"));
                 return ColumnElementsText(workspace.matrix, workspace.collection, 0);
             }},
            {"saved element list",
             [this](const std::string& path) {
                 Ranking().ShowMatrixFocus(2, -1);
                 files.answers.push_back(std::vector<std::string>{path});
                 QTest::mouseClick(Control(Ranking(), CRFFFormView::kSaveButton), Qt::LeftButton);
                 return Ranking().ElementListText();
             }},
        };
    }
};

TEST_F(FileWritersTest, AWriteReplacesAnEarlierLongerFileCompletely) {
    for (const Writer& writer : Writers()) {
        SCOPED_TRACE(writer.name);
        const std::string path = temp.Write(writer.name + ".txt", CFailingTarget::kEarlierBytes);
        const std::string expected = writer.write(path);
        ASSERT_FALSE(expected.empty());
        ASSERT_LT(expected.size(), CFailingTarget::kEarlierBytes.size());
        EXPECT_EQ(ReadWholeFile(path), expected);
    }
    EXPECT_TRUE(messages.shown.empty());
}

class FileWriterFailureTest : public FileWritersTest,
                              public ::testing::WithParamInterface<EWriteFailure> {};

TEST_P(FileWriterFailureTest, KeepsTheEarlierFileAndNamesTheFileAndTheReason) {
    for (const Writer& writer : Writers()) {
        SCOPED_TRACE(writer.name);
        messages.shown.clear();
        CFailingTarget target(temp, GetParam(), "out.txt");
        if (!target.Unavailable().empty()) {
            GTEST_SKIP() << target.Unavailable();
        }
        writer.write(target.Path());
        target.End();
        EXPECT_TRUE(target.LeftIntact());
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_NE(messages.shown[0].find(target.Path()), std::string::npos) << messages.shown[0];
        EXPECT_TRUE(target.NamesReason(messages.shown[0]));
    }
}

INSTANTIATE_TEST_SUITE_P(, FileWriterFailureTest, AllWriteFailures(), WriteFailureName);

}  // namespace
