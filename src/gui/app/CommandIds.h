/*
 * Gives the commands fixed integer ids as compile-time constants, usable as case labels and shared
 * by the sources that include them. No two constants have the same value, and an added one must
 * keep it so, or two commands could not be told apart.
 */
#pragma once

// Command ids of menus, toolbar buttons and accelerators.
namespace cmd {
inline constexpr int kFileNew = 57600;
inline constexpr int kFileOpen = 57601;
inline constexpr int kFileClose = 57602;
inline constexpr int kFileSave = 57603;
inline constexpr int kFilePrintSetup = 57606;
inline constexpr int kFilePrint = 57607;
inline constexpr int kFilePrintPreview = 57609;
inline constexpr int kFileMru1 = 57616;
// The list is not sorted by value, so a number that seems free may be taken further down: 57665
// stands after 57669.
inline constexpr int kEditUndo = 57643;
inline constexpr int kEditCut = 57635;
inline constexpr int kEditCopy = 57634;
inline constexpr int kEditPaste = 57637;
inline constexpr int kAppAbout = 57664;
inline constexpr int kHelpFinder = 57667;
inline constexpr int kContextHelp = 57669;
inline constexpr int kAppExit = 57665;
inline constexpr int kWindowArrange = 57649;
inline constexpr int kWindowCascade = 57650;
inline constexpr int kWindowTileHorz = 57651;
inline constexpr int kViewToolbar = 59392;
inline constexpr int kViewStatusBar = 59393;

// The ids from here on lie between 32774 and 32902, below those above, and are not in numeric
// order either.
inline constexpr int kOpenList = 32782;
inline constexpr int kImportKestrix = 32774;
inline constexpr int kCompareClusterings = 32787;
inline constexpr int kPermutationMatrix = 32775;
inline constexpr int kChangeShape = 32776;
inline constexpr int kTreemapOrMatrix = 32777;
inline constexpr int kToggleHorizontalBar = 32778;
inline constexpr int kToggleVerticalBar = 32779;
inline constexpr int kSpanningTreeOrdering = 32781;
inline constexpr int kClusteringOrdering = 32792;
inline constexpr int kLogScale = 32797;
inline constexpr int kExportFigure = 32810;
inline constexpr int kCopyFigure = 32811;
inline constexpr int kDiagramLabels = 32812;
inline constexpr int kOpenGeneSets = 32900;
inline constexpr int kSaveSession = 32901;
inline constexpr int kOpenSession = 32902;
}  // namespace cmd
