// The window's gene-set inputs: refused binaries, collections and their picker.
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QProgressDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QUrl>

#include "core/model/Set.h"
#include "gui/app/CommandLine.h"
#include "gui/import/GeneSetPickerDlg.h"
#include "gui/matrix/PermMatrixView.h"
#include "gui/selection/ReportListCtrl.h"
#include "gui/selection/SetSelectionFormView.h"
#include "gui/support/ImportTestSupport.h"
#include "gui/support/Screenshot.h"

namespace {
class GeneSetImportTest : public ImportTest {};
}  // namespace

TEST_F(GeneSetImportTest, BinaryFilesAreRefusedBeforeAnythingCloses) {
    StartWithPanels();
    const std::vector<std::string> loaded = LoadTwoSets();
    const std::string workbook = temp.Write("table.xls", "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1");
    const std::string text = temp.Write("fine.txt", "g1\n");
    struct Case {
        Command command;
        std::vector<std::string> answers;
    };
    // The first case puts a readable file ahead of the workbook. One bad file must refuse the
    // whole selection, so fine.txt may not load either, and the message must name the workbook.
    const std::vector<Case> cases = {
        {&CAppActions::fileOpen, {text, workbook}},
        {&CAppActions::openList, {workbook}},
        {&CAppActions::compareClusterings, {workbook}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        messages.shown.clear();
        if (c.answers.size() > 1) {
            files.answers.push_back(c.answers);
            ASSERT_TRUE(app->Actions().Run(app->Actions().*c.command));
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

namespace {

// A collection of 300 sets: SET_000 .. SET_299 of 1 to 50 genes (set i holds i % 50 + 1),
// every tenth named HALLMARK_i with "hypoxia" in its description.
std::string BigCollection() {
    // Each line has a name, a description and then the genes, separated by tabs. Set 20, for
    // example, is HALLMARK_020 with the 21 genes G20 to G40. The tests below derive their expected
    // counts from this pattern, so a change here changes those numbers.
    std::string text;
    for (int i = 0; i < 300; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, i % 10 == 0 ? "HALLMARK_%03d" : "SET_%03d", i);
        text += std::string(name) + (i % 10 == 0 ? "\tresponse to Hypoxia" : "\tother");
        for (int g = 0; g <= i % 50; ++g)
            text += "\tG" + std::to_string((i + g) % 400);
        text += "\n";
    }
    return text;
}

// Runs imports with the picker under the control of the test. SetUp installs a dialog runner that
// counts the picker, shows it and hands it to drive; the dialog's result then goes back to the
// import as if a user had closed it. A test assigns drive before the import, and may assign it
// again for a later one, because the runner reads the member at each call.
class GeneSetPickerTest : public ImportTest {
protected:
    void SetUp() override {
        ImportTest::SetUp();
        StartWithPanels();
        app->SetDialogRunner([this](QDialog& dialog) {
            auto* picker = dynamic_cast<CGeneSetPickerDlg*>(&dialog);
            // EXPECT and an explicit return are used because ASSERT returns without a value, which
            // a lambda returning int cannot do. The cast below gives both returns the same type.
            EXPECT_NE(picker, nullptr);
            if (picker == nullptr)
                return int(QDialog::Rejected);
            ++pickersShown;
            dialog.show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
            drive(*picker);
            return dialog.result();
        });
    }

    // Works through key presses so that the widget's own input handling runs. Selecting and
    // deleting first means the new text replaces the old, and an empty text just clears the field.
    static void Type(QWidget* widget, const QString& text) {
        widget->setFocus();
        QTest::keyClick(widget, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(widget, Qt::Key_Delete);
        QTest::keyClicks(widget, text);
    }
    static void TypeNumber(QSpinBox* box, int value) { Type(box, QString::number(value)); }
    static QStringList ShownNames(const CGeneSetPickerDlg& picker) {
        QStringList names;
        const QAbstractItemModel* model = picker.Table()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            names << model->index(row, 0).data().toString();
        return names;
    }
    // Toggles the check box of a shown row with the keyboard, as a user would.
    static void ToggleRow(const CGeneSetPickerDlg& picker, int row) {
        QTableView* table = picker.Table();
        table->setFocus();
        // The row counts shown rows. With a filter or a sort in force, row 0 need not be the first
        // set of the file.
        table->setCurrentIndex(table->model()->index(row, 0));
        QTest::keyClick(table, Qt::Key_Space);
    }
    static void Click(QWidget& dialog, const char* name) {
        auto* button = dialog.findChild<QPushButton*>(name);
        ASSERT_NE(button, nullptr) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    }
    static void ClickOk(CGeneSetPickerDlg& picker) {
        QPushButton* ok = picker.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
        ASSERT_TRUE(ok->isEnabled());
        QTest::mouseClick(ok, Qt::LeftButton);
    }

    // Cancels unless a test sets something else, so an unexpected picker loads nothing and still
    // shows up in pickersShown.
    std::function<void(CGeneSetPickerDlg&)> drive = [](CGeneSetPickerDlg& picker) {
        picker.reject();
    };
    int pickersShown = 0;
};

}  // namespace

TEST_F(GeneSetPickerTest, SearchSizeRangeAndSortNarrowWhatIsTicked) {
    const std::string path = temp.Write("c2.gmt", BigCollection());
    drive = [](CGeneSetPickerDlg& picker) {
        EXPECT_EQ(ShownNames(picker).size(), 300);
        EXPECT_TRUE(picker.CountLabel()->text().startsWith("0 of 128"));
        Type(picker.SearchEdit(), "HYPOXIA");  // descriptions too, any case
        EXPECT_EQ(ShownNames(picker).size(), 30);
        // The count follows the filters before anything is ticked.
        EXPECT_EQ(picker.CountLabel()->text(), "0 of 128 sets ticked, 30 shown of 300");
        TypeNumber(picker.MinSizeBox(), 20);
        TypeNumber(picker.MaxSizeBox(), 25);
        EXPECT_EQ(picker.CountLabel()->text(), "0 of 128 sets ticked, 6 shown of 300");
        // HALLMARK_i with i % 50 + 1 in 20..25: i = 20, 70, 120, 170, 220, 270.
        EXPECT_EQ(ShownNames(picker),
                  (QStringList{"HALLMARK_020", "HALLMARK_070", "HALLMARK_120", "HALLMARK_170",
                               "HALLMARK_220", "HALLMARK_270"}));
        // Sorting by name descending, then ticking the first two shown rows.
        QHeaderView* header = picker.Table()->horizontalHeader();
        const QPoint nameHeader(header->sectionViewportPosition(0) + 5, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, nameHeader);
        // The second click on the same column reverses the order, which puts HALLMARK_270 on top.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, nameHeader);
        EXPECT_EQ(ShownNames(picker).front(), "HALLMARK_270");
        ToggleRow(picker, 0);
        ToggleRow(picker, 1);
        EXPECT_TRUE(picker.CountLabel()->text().startsWith("2 of 128"));
        SaveScreenshot(picker, "gene-set-picker");
        // Ticks stay when the filter changes.
        Type(picker.SearchEdit(), "");
        // The size range is still in force without the search. Sizes 20 to 25 mean i % 50 from 19
        // to 24, six sets in each of the six blocks of 50.
        EXPECT_EQ(ShownNames(picker).size(), 36);  // sizes 20..25, six sets each
        ClickOk(picker);
    };
    app->Imports().OpenGeneSetFile(path);
    ProcessEvents();
    EXPECT_EQ(pickersShown, 1);
    EXPECT_TRUE(messages.shown.empty());
    // Loaded in file order, whatever the table's order.
    EXPECT_EQ(SetNames(), (std::vector<std::string>{"HALLMARK_220", "HALLMARK_270"}));
    EXPECT_EQ(workspace.collection.GetSet(0)->description, "response to Hypoxia");
    // The description is in the set's tooltip in the set list, below its name.
    EXPECT_EQ(Frame().GetSelectionPanel()->SetList()->topLevelItem(0)->toolTip(0),
              "HALLMARK_220\nresponse to Hypoxia");
    EXPECT_EQ(workspace.collection.GetSet(1)->GetElementCount(), 21);
    ExpectPanelsShowTheLoadedSets();
}

TEST_F(GeneSetPickerTest, TicksStopAt128) {
    const std::string path = temp.Write("c2.gmt", BigCollection());
    drive = [this](CGeneSetPickerDlg& picker) {
        Click(picker, "tickShown");
        EXPECT_EQ(picker.CountLabel()->text(),
                  "128 of 128 sets ticked, 300 shown of 300; 128 of 300 shown ticked (at most "
                  "128 sets)");
        ToggleRow(picker, 200);  // refused with a beep: the limit is reached
        EXPECT_EQ(picker.PickedIndices().size(), 128u);
        EXPECT_EQ(messages.beeps, 1);
        ToggleRow(picker, 0);  // untick one, then another fits
        ToggleRow(picker, 200);
        // Row 0 is out and row 200 is in. The indices are positions in the file, so the lowest is
        // 1, SET_001, and the highest is 200, HALLMARK_200, as 200 is a multiple of ten.
        const std::vector<int> picked = picker.PickedIndices();
        ASSERT_EQ(picked.size(), 128u);
        EXPECT_EQ(picked.front(), 1);
        EXPECT_EQ(picked.back(), 200);
        ClickOk(picker);
    };
    app->Imports().OpenGeneSetFile(path);
    ProcessEvents();
    ASSERT_EQ(workspace.collection.GetCount(), 128);
    EXPECT_EQ(workspace.collection.GetSet(0)->name, "SET_001");
    EXPECT_EQ(workspace.collection.GetSet(127)->name, "HALLMARK_200");
}

TEST_F(GeneSetPickerTest, CancelKeepsTheSetsAndSmallCollectionsLoadWhole) {
    const std::vector<std::string> loaded = LoadTwoSets();
    app->Imports().OpenGeneSetFile(temp.Write("c2.gmt", BigCollection()));
    ProcessEvents();
    EXPECT_EQ(pickersShown, 1);
    EXPECT_EQ(SetNames(), loaded);
    ExpectPanelsUnchanged();

    // In this format the sets stand in columns: names, descriptions, then genes. UP holds A and C,
    // DOWN holds B, and the last cell is empty because DOWN is shorter.
    files.answers.push_back(
        std::vector<std::string>{temp.Write("small.gmx", "UP\tDOWN\nna\tna\nA\tB\nC\t\n")});
    ASSERT_TRUE(app->Actions().Run(app->Actions().openGeneSets));
    ProcessEvents();
    EXPECT_EQ(pickersShown, 1);  // no picker for a collection that fits
    EXPECT_EQ(files.requests.back().title, "Open a gene-set collection");
    EXPECT_EQ(SetNames(), (std::vector<std::string>{"UP", "DOWN"}));
    ExpectPanelsShowTheLoadedSets();
}

TEST_F(GeneSetPickerTest, CommandLinePickOptionsLoadWithoutThePicker) {
    const std::string path = temp.Write("c2.gmt", BigCollection());
    // Takes args by value because it puts the collection's option in front of them. Clearing the
    // messages makes each run's count its own.
    const auto run = [&](std::vector<std::string> args) {
        args.insert(args.begin(), {"--gmt", path});
        std::string error;
        const auto line = ParseAppCommandLine(args, error);
        ASSERT_TRUE(line) << error;
        messages.shown.clear();
        app->RunCommandLineImport(*line);
        ProcessEvents();
    };
    // HALLMARK_000, _050, ... hold a single gene.
    run({"--pick", "hallmark_*", "--min-size", "11"});
    EXPECT_EQ(pickersShown, 0);
    EXPECT_TRUE(messages.shown.empty());
    // HALLMARK sizes are 1, 11, 21, 31 or 41. The six sets with one gene fall below 11, which
    // leaves 24 of 30; the pattern matches in spite of its lower case.
    ASSERT_EQ(workspace.collection.GetCount(), 24);
    EXPECT_EQ(SetNames().front(), "HALLMARK_010");
    ExpectPanelsShowTheLoadedSets();

    // All 300 sets have at most 50 genes, so this option leaves nothing out, but it still counts
    // as a pick option and keeps the picker away. 300 - 128 = 172 sets are over the limit.
    run({"--max-size", "50"});
    EXPECT_EQ(pickersShown, 0);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0], "172 matching sets are left out; only the first 128 are loaded.");
    ASSERT_EQ(workspace.collection.GetCount(), 128);
    EXPECT_EQ(SetNames().back(), "SET_127");

    // A pick without a match must keep what is loaded rather than empty the collection.
    const std::vector<std::string> loaded = SetNames();
    run({"--pick", "WNT*"});
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0], "No gene set matches the pick.");
    EXPECT_EQ(SetNames(), loaded);

    run({});
    EXPECT_EQ(pickersShown, 1);  // without pick options the window lets the user pick
}

namespace {

// The desktop entry's Exec line after the program, with %F replaced by the files, as a file
// manager runs it.
std::vector<std::string> DesktopEntryArguments(const std::vector<std::string>& files) {
    // The entry's path comes in as a macro. The loop stops at the first line that starts with
    // Exec=; rfind with position 0 looks at the line's start alone.
    std::ifstream entry(TAVRIN_DESKTOP_ENTRY);
    std::string line;
    while (std::getline(entry, line) && line.rfind("Exec=", 0) != 0) {
    }
    // 5 is the length of Exec=. If the entry cannot be opened, line is empty and a start of 5
    // would make substr throw.
    std::istringstream words(line.substr(line.empty() ? 0 : 5));
    std::vector<std::string> args;
    std::string word;
    words >> word;
    while (words >> word) {
        if (word == "%F") {
            // Each file stays one argument even if its path has spaces, because the paths go in
            // after the line was split. With no files the placeholder vanishes.
            args.insert(args.end(), files.begin(), files.end());
        } else {
            args.push_back(word);
        }
    }
    return args;
}

// A file-manager drop of the files onto the main window, as the platform delivers it.
bool DropFiles(QWidget& window, const std::vector<std::string>& paths) {
    QMimeData data;
    QList<QUrl> urls;
    for (const std::string& path : paths)
        urls << QUrl::fromLocalFile(QString::fromStdString(path));
    data.setUrls(urls);
    const QPoint at = window.rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &enter);
    // A drop follows an accepted enter; a window that refuses the drag gets no drop.
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &drop);
    // Tells that the window took the drop, not that the import has run; callers process events
    // before they look at the sets.
    return drop.isAccepted();
}

}  // namespace

TEST_F(GeneSetPickerTest, DroppedFilesOpenAsOneImportInDropOrder) {
    const std::string a = temp.Write("a.txt", "g1\ng2\n");
    const std::string b = temp.Write("b.csv", "id,x\ng2,1\n");
    // b goes first although a sorts before it, so the names prove that the drop order is kept.
    ASSERT_TRUE(DropFiles(Frame(), {b, a}));
    ProcessEvents();
    EXPECT_EQ(SetNames(), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(workspace.collection.GetSet(0)->GetElementCount(), 2);  // "id" and "g2", read as CSV
    ExpectPanelsShowTheLoadedSets();

    // A single collection goes through the picker.
    drive = [](CGeneSetPickerDlg& picker) {
        ToggleRow(picker, 3);
        ClickOk(picker);
    };
    ASSERT_TRUE(DropFiles(Frame(), {temp.Write("c2.gmt", BigCollection())}));
    ProcessEvents();
    EXPECT_EQ(pickersShown, 1);
    EXPECT_EQ(SetNames(), (std::vector<std::string>{"SET_003"}));

    // Text without files is not taken.
    QMimeData text;
    text.setText("CDK1");
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&Frame(), &enter);
    EXPECT_FALSE(enter.isAccepted());
}

TEST_F(GeneSetPickerTest, DesktopEntryOpensCollectionsAsCollectionsAndOtherFilesAsSets) {
    const auto launch = [this](const std::vector<std::string>& files) {
        std::string error;
        const auto line = ParseAppCommandLine(DesktopEntryArguments(files), error);
        ASSERT_TRUE(line) << error;
        app->RunCommandLineImport(*line);
        ProcessEvents();
    };
    const std::string gmt =
        temp.Write("hypoxia.gmt", "HYPOXIA\tlow oxygen\tHIF1A\tVEGFA\nHIF_REG\t\tHIF1A\tVHL\n");
    const std::string gmx = temp.Write("more.gmx", "WNT\tNOTCH\n\t\nCTNNB1\tNOTCH1\nAXIN2\t\n");
    launch({gmt});
    EXPECT_EQ(SetNames(), (std::vector<std::string>{"HYPOXIA", "HIF_REG"}));
    ExpectPanelsShowTheLoadedSets();
    launch({gmt, gmx});
    // Both files load into one collection in argument order, and the two sets left from the first
    // launch do not appear a second time.
    EXPECT_EQ(SetNames(), (std::vector<std::string>{"HYPOXIA", "HIF_REG", "WNT", "NOTCH"}));
    EXPECT_EQ(pickersShown, 0);

    drive = [](CGeneSetPickerDlg& picker) {
        ToggleRow(picker, 0);
        ClickOk(picker);
    };
    launch({temp.Write("c2.gmt", BigCollection())});
    EXPECT_EQ(pickersShown, 1);
    EXPECT_EQ(SetNames(), (std::vector<std::string>{"HALLMARK_000"}));

    launch({temp.Write("up.txt", "HIF1A\nVHL\n"), temp.Write("down.csv", "gene,x\nVEGFA,1\n")});
    // Plain files give one set each, named after the file without its extension.
    EXPECT_EQ(SetNames(), (std::vector<std::string>{"up", "down"}));
    // Started without files, the window loads nothing.
    launch({});
    EXPECT_EQ(SetNames(), (std::vector<std::string>{"up", "down"}));
    EXPECT_TRUE(messages.shown.empty());
}

// A drop that arrives while the matrix is being computed must not replace the sets under the
// running computation. The observer makes the drop in the middle of the rebuild, and the import
// may run after it.
TEST_F(GeneSetPickerTest, DropDuringALongOrderingWaitsItsTurn) {
    // Nine sets whose columns take the clustering long enough to report progress.
    std::vector<std::string> paths;
    std::vector<std::string> names;
    for (int k = 0; k < 9; ++k) {
        std::string text;
        for (int i = 1; i <= 300; ++i) {
            // Set k holds the numbers with bit k set: e5 is binary 101 and so belongs to w0 and
            // w2. 300 is below 512, so nine bits give each element its own pattern of sets, and
            // starting at 1 leaves none without a set.
            if ((i >> k) & 1)
                text += "e" + std::to_string(i) + "\n";
        }
        names.push_back("w" + std::to_string(k));
        paths.push_back(temp.Write(names.back() + ".txt", text));
    }
    app->Imports().OpenSetFiles(paths);
    ProcessEvents();
    ASSERT_EQ(SetNames(), names);

    const std::string dropped = temp.Write("dropped.txt", "x\n");
    CPermMatrixView* view = Frame().OpenMatrixWindow();
    int reports = 0;
    view->SetProgressObserver([&](QProgressDialog&) {
        if (reports++ == 0) {
            EXPECT_TRUE(DropFiles(Frame(), {dropped}));
            QCoreApplication::processEvents();  // as the progress dialog lets events through
            EXPECT_EQ(SetNames(), names);
        }
    });
    view->RebuildMatrix();
    // Taken off because it refers to locals of this test, while the view belongs to the window.
    view->SetProgressObserver({});
    ASSERT_GE(reports, 1);
    // Even with the rebuild finished the import has not run; it needs the event loop, which the
    // wait below turns.
    EXPECT_EQ(SetNames(), names);
    EXPECT_TRUE(QTest::qWaitFor([this] { return SetNames().size() == 1; }, 5000));
    EXPECT_EQ(SetNames(), (std::vector<std::string>{"dropped"}));
}

TEST_F(GeneSetPickerTest, RecentPickRunsAgainWithoutThePicker) {
    const std::string path = temp.Write("c2.gmt", BigCollection());
    drive = [](CGeneSetPickerDlg& picker) {
        ToggleRow(picker, 7);
        ToggleRow(picker, 30);
        ClickOk(picker);
    };
    app->Imports().OpenGeneSetFile(path);
    ProcessEvents();
    QAction* recent = app->Actions().recentFiles[0];
    EXPECT_EQ(recent->text(), "&1 2 gene sets of c2.gmt");

    // The collection changed: one picked set is gone, the other loads, and the user is told.
    std::string changed = BigCollection();
    // Cuts the lines of SET_007, SET_008 and SET_009. The message below names just SET_007, as the
    // other two were not picked.
    changed.erase(changed.find("SET_007"), changed.find("HALLMARK_010") - changed.find("SET_007"));
    temp.Write("c2.gmt", changed);
    // Loading other sets puts a newer entry on top, so the pick moves to second place; it also
    // makes sure that the final names come from the repeated pick.
    LoadTwoSets();
    recent = app->Actions().recentFiles[static_cast<std::size_t>(1)];
    ASSERT_EQ(recent->text(), "&2 2 gene sets of c2.gmt");
    recent->trigger();
    ProcessEvents();
    EXPECT_EQ(pickersShown, 1);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0],
              path + " no longer holds the sets SET_007; the others are loaded.");
    // Found by name and not by position: with three lines taken out, HALLMARK_030 has moved from
    // row 30 to row 27 of the collection.
    EXPECT_EQ(SetNames(), (std::vector<std::string>{"HALLMARK_030"}));
}
