/*
 * Calls EnsureGuiApplication once and passes if it returns normally.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "draw/GuiApplication.h"
#include "qt/QtDrawContext.h"
#include "treemap/SetRenderer.h"

TEST(Screenshot, Placeholder) {
    EnsureGuiApplication();
}
