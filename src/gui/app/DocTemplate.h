#pragma once

#include <functional>

class CTavrinDoc;
class QMdiSubWindow;

// What opens a document window: the child frame (with its view) that it makes for a
// document.
struct CDocTemplate {
    std::function<QMdiSubWindow*(CTavrinDoc&)> createFrame;
};
