#pragma once

#include <QIcon>
#include <QList>
#include <QString>

// The two docking bars, each with its tab image.
enum class TabBar { kSetSelection, kRanking };

// The toolbar's button images (16 x 15), by the object name of the command, and the tab
// images of the two bars, drawn here rather than loaded from files.
QIcon ToolbarIcon(const QString& commandName);
QList<QIcon> TabImages(TabBar bar);
