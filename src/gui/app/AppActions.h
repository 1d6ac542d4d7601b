#pragma once

#include <array>
#include <functional>
#include <vector>

#include <QAction>
#include <QObject>
#include <QString>

#include "qt/AppSettings.h"

class QMenuBar;
class QToolBar;
class QWidget;

// Every command of the window as a named QAction: its text, accelerator, prompts and
// object name are set here, and the menus and the toolbar are built from these members.
//
// Adding a command:
//  1. add a member below, made with Make(objectName, "Text\tShortcut", "Status tip\nTooltip")
//     (Checkable(...) for a command with a check mark);
//  2. place it in BuildMenus and, with an icon in ToolbarIcons.cpp, in BuildToolBar;
//  3. where its work lives, give it a handler with Handle(action, ...);
//  4. where the state it depends on announces a change, set its enabled or checked state
//     (a command starts disabled; Handle enables it).
// Commands are looked up by member (tests too), never by number.
class CAppActions : public QObject {
public:
    static constexpr int kRecentFileCount = CAppSettings::kRecentFileCount;

    explicit CAppActions(QObject* parent = nullptr);

    // Makes the action run the handler when triggered (by a menu, a button, an accelerator
    // or Run) and enables it. While a handler runs, no other command starts.
    void Handle(QAction* action, std::function<void()> handler);
    // Runs the command if it is enabled and no other command is running; returns whether
    // it ran.
    bool Run(QAction* action);

    // The Window menu is named "windowMenu"; its owner lists the open windows below its
    // commands.
    void BuildMenus(QMenuBar& bar) const;
    void BuildToolBar(QToolBar& bar) const;
    // Adds every command to the widget, so their accelerators work anywhere in it, also
    // those that are in no menu.
    void AddAllTo(QWidget& widget) const;

    // File
    QAction* const fileNew = Make("fileNew", "&New\tCtrl+N", "Create a new document\nNew");
    QAction* const fileOpen =
        Make("fileOpen", "&Open...\tCtrl+O", "Open an existing document\nOpen");
    QAction* const openGeneSets = Make("openGeneSets", "Open a gene-set collection...",
                                       "Open a GMT or GMX file of gene sets and pick the sets to "
                                       "explore\nOpen a gene-set collection");
    QAction* const openList = Make("openList", "Open a list", "Open a list\nOpen a list");
    QAction* const importKestrix = Make("importKestrix", "Import KESTRIX results",
                                        "Import KESTRIX results\nImport KESTRIX results");
    QAction* const compareClusterings =
        Make("compareClusterings", "Compare Two Clustering Results",
             "Compare Two Clustering Results\nCompare Two Clustering Results");
    QAction* const loadAttributes =
        Make("loadAttributes", "Load Element Attributes...",
             "Load a table of values per element (log fold change, p-values, sample data) "
             "beside the sets\nLoad Element Attributes");
    QAction* const openSession =
        Make("openSession", "Open Session...", "Load a saved session again\nOpen Session");
    QAction* const saveSession =
        Make("saveSession", "Save Session...",
             "Save the loaded sets with their order, ticks, ordering, filter and diagram\nSave "
             "Session");
    QAction* const fileClose = Make("fileClose", "&Close", "Close the active document\nClose");
    QAction* const fileSave = Make("fileSave", "&Save\tCtrl+S", "Save the active document\nSave");
    QAction* const exportFigure =
        Make("exportFigure", "&Export Figure...\tCtrl+Shift+E",
             "Save the whole content of the active window as a PNG, SVG or PDF figure\nExport "
             "Figure");
    QAction* const filePrint =
        Make("filePrint", "&Print...\tCtrl+P", "Print the active document\nPrint");
    QAction* const filePrintPreview =
        Make("filePrintPreview", "Print Pre&view", "Display full pages\nPrint Preview");
    QAction* const filePrintSetup = Make("filePrintSetup", "P&rint Setup...",
                                         "Change the printer and printing options\nPrint Setup");
    // Hidden until the settings hold as many recent imports.
    const std::array<QAction*, kRecentFileCount> recentFiles = MakeRecentFiles();
    QAction* const appExit =
        Make("appExit", "E&xit", "Quit the application; prompts to save documents\nExit");

    // Edit
    QAction* const editUndo = Make("editUndo", "&Undo\tCtrl+Z", "Undo the last action\nUndo");
    QAction* const editCut =
        Make("editCut", "Cu&t\tCtrl+X", "Cut the selection and put it on the Clipboard\nCut");
    QAction* const editCopy =
        Make("editCopy", "&Copy\tCtrl+C", "Copy the selection and put it on the Clipboard\nCopy");
    QAction* const editPaste =
        Make("editPaste", "&Paste\tCtrl+V", "Insert Clipboard contents\nPaste");
    QAction* const copyFigure =
        Make("copyFigure", "Copy &Figure\tCtrl+Shift+C",
             "Copy the whole content of the active window as a picture\nCopy Figure");

    // View
    QAction* const viewToolbar =
        Checkable("viewToolbar", "&Toolbar", "Show or hide the toolbar\nToggle ToolBar");
    QAction* const viewStatusBar =
        Checkable("viewStatusBar", "&Status Bar", "Show or hide the status bar\nToggle StatusBar");
    QAction* const toggleHorizontalBar =
        Checkable("toggleHorizontalBar", "&Horizontal Control Bar",
                  "Show or hide the Horizontal Control Bar\nToggle Horizontal Control Bar");
    QAction* const toggleVerticalBar =
        Checkable("toggleVerticalBar", "&Vertical Control Bar",
                  "Show or hide the Vertical Control Bar\nToggle Vertical Control Bar");
    QAction* const treemapOrMatrix =
        Make("treemapOrMatrix", "Treemap or Permutation Matrix\tCtrl+M",
             "Treemap or Permutation Matrix\nTreemap or Permutation Matrix");
    QAction* const changeShape = Make("changeShape", "Change shape of elements\tCtrl+E",
                                      "Change shape of elements\nChange shape of elements");
    QAction* const logScale =
        Checkable("logScale", "log10 scale for degree of aggregation graph\tCtrl+L",
                  "log10 scale for degree of aggregation graph\nlog10 scale for degree of "
                  "aggregation graph");
    QAction* const clusteringOrdering =
        Make("clusteringOrdering", "Hierarchical Agglomerative Clustering Ordering\tCtrl+H",
             "Hierarchical Agglomerative Clustering Ordering\nHierarchical Agglomerative "
             "Clustering Ordering");
    QAction* const spanningTreeOrdering =
        Make("spanningTreeOrdering", "Minimum-Cost Spanning Tree Ordering\tCtrl+T",
             "Minimum-Cost Spanning Tree Ordering\nMinimum-Cost Spanning Tree Ordering");
    // The matrix: how its columns are ordered (one per ordering, in the order of
    // ColumnOrders(), named "sortColumns_" and the ordering's word), what a count counts,
    // which intersections are shown, and how it is drawn.
    const std::vector<QAction*> sortColumns = MakeColumnOrders();
    // The View menu's entry that opens the orderings.
    QAction* const sortColumnsMenu = Make("sortColumnsMenu", "Sort columns");
    QAction* const countExclusive =
        Checkable("countExclusive", "Count Exclusive Intersections",
                  "Count the elements in exactly a column's sets\nCount exclusive");
    QAction* const countInclusive =
        Checkable("countInclusive", "Count Inclusive Intersections",
                  "Count the elements in at least a column's sets, whatever else they are "
                  "in\nCount inclusive");
    QAction* const intersections =
        Make("intersections", "Intersections...",
             "Show only the largest intersections, those of at least some elements or of a "
             "range of degrees\nIntersections");
    QAction* const dotCells =
        Checkable("dotCells", "Dots and Lines",
                  "Draw the matrix's cells as dots joined by lines instead of grey "
                  "squares\nDots and Lines");
    QAction* const dotsInSetColours =
        Checkable("dotsInSetColours", "Dots in Set Colours",
                  "Draw a column's dots in the colours of their sets\nDots in Set Colours");
    QAction* const setSizeBars = Checkable("setSizeBars", "Set-Size Bars",
                                           "Show the sets' sizes as bars beside their "
                                           "labels\nSet-Size Bars");
    QAction* const deviationBand =
        Checkable("deviationBand", "Deviation from Independence",
                  "Show each column's deviation from independence under its "
                  "size\nDeviation from Independence");
    QAction* const tallerSizeBand =
        Make("tallerSizeBand", "Taller Size Band", "Give the intersection sizes more room\nTaller");
    QAction* const shorterSizeBand = Make("shorterSizeBand", "Shorter Size Band",
                                          "Give the intersection sizes less room\nShorter");
    QAction* const diagramLabels =
        Checkable("diagramLabels", "Diagram Labels",
                  "Show the set names, sizes and region counts on the diagrams\nDiagram Labels");
    // In no menu: the matrix window comes up by itself after every import.
    QAction* const permutationMatrix =
        Make("permutationMatrix", "Permutation Matrix", "Permutation Matrix\nPermutation Matrix");

    // Window
    QAction* const windowCascade = Make("windowCascade", "&Cascade");
    QAction* const windowTile = Make("windowTile", "&Tile");
    QAction* const windowArrange = Make("windowArrange", "&Arrange Icons");

    // Help
    QAction* const helpFinder =
        Make("helpFinder", "Tavrin &Help\tF1",
             "Open the help on the window or panel under the pointer\nTavrin Help");
    QAction* const contextHelp = Make("contextHelp", "What's &This?\tShift+F1",
                                      "Click a control to read what it does\nWhat's This?");
    QAction* const appAbout =
        Make("appAbout", "&About Tavrin...",
             "Display program information, version number and copyright\nAbout");

private:
    // The text may carry an accelerator after a tab ("&Open...\tCtrl+O"). The prompt is
    // the status-bar text before its line break and the tooltip after it.
    QAction* Make(const char* name, const QString& text, const QString& prompt = {});
    QAction* Checkable(const char* name, const QString& text, const QString& prompt);
    std::array<QAction*, kRecentFileCount> MakeRecentFiles();
    std::vector<QAction*> MakeColumnOrders();

    bool running_ = false;
};
