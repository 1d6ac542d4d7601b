#pragma once

#include <functional>
#include <string>

class CTavrinDoc;
class QMdiSubWindow;

// What opens a document window: the resource id of its menu and icon, the document
// string, and the child frame (with its view) that it makes for a document.
struct CDocTemplate {
    int resourceId = 129;
    std::string documentString = "\nTavri\nTavri\n\n\nTavrin.Document\nTavri Document";
    std::function<QMdiSubWindow*(CTavrinDoc&)> createFrame;
};
