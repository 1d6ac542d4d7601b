#pragma once

#include <QGuiApplication>

// Qt's fonts and paint devices need a running QGuiApplication; the draw tests share one.
inline void EnsureGuiApplication() {
    if (QGuiApplication::instance() == nullptr) {
        static int argc = 1;
        static char name[] = "tavrin_draw_tests";
        static char* argv[] = {name, nullptr};
        static QGuiApplication app(argc, argv);
    }
}
