#pragma once

#include <QIcon>
#include <QList>

// The toolbar's button images (16 x 15) and the tab images of the two bars, drawn here
// rather than loaded from files.
QIcon ToolbarIcon(int commandId);
QList<QIcon> TabImages(int bitmapId);
