#pragma once

#include <QIcon>

// The program's one icon (a scalable image bundled with the program), for the main window,
// the document windows and the About box.
QIcon AppIcon();
