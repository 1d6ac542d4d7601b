#pragma once

// The benchmarks that build widgets share one entry point (WidgetBenchMain.cpp), which runs
// them under a QApplication. Widgets must be gone before the application is, so each such
// program defines this function to drop the widgets its benchmarks keep between runs.
void ReleaseBenchWidgets();
