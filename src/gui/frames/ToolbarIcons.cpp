/*
 * Paints small toolbar and tab icons with QPainter instead of loading image files. Each drawing
 * function fills a canvas about 16 pixels wide with fixed coordinates and sets its own pen and
 * brush. A command name is looked up in a table of such functions, and the one found is run on a
 * transparent pixmap that becomes the icon. Tab images skip the lookup and pick their function
 * directly.
 */
#include "gui/frames/ToolbarIcons.h"

#include <map>

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QString>

namespace {
// The coordinates in the drawing functions are written for this size and do not scale with it, so
// a change here means redrawing the icons.
constexpr int kWidth = 16;
constexpr int kHeight = 15;
const QColor kInk(40, 40, 40);

void DrawOpen(QPainter& p) {
    p.setPen(kInk);
    p.setBrush(QColor(240, 200, 80));
    p.drawPolygon(QPolygon({{1, 4}, {6, 4}, {7, 5}, {13, 5}, {13, 12}, {1, 12}}));
    p.setBrush(QColor(255, 225, 120));
    p.drawPolygon(QPolygon({{3, 7}, {15, 7}, {13, 12}, {1, 12}}));
}

void DrawList(QPainter& p) {
    p.setPen(kInk);
    p.setBrush(Qt::white);
    p.drawRect(2, 1, 11, 13);
    for (int y = 4; y <= 11; y += 3) {
        p.drawLine(4, y, 11, y);
    }
}

// A stack of cards: many sets in one file.
void DrawGeneSets(QPainter& p) {
    p.setPen(kInk);
    const QColor cards[] = {QColor(120, 170, 230), QColor(140, 210, 140), QColor(250, 250, 250)};
    for (int i = 0; i < 3; ++i) {
        p.setBrush(cards[i]);
        // Each card sits 2 pixels right of and below the one before, at 1, 3 and 5, and covers
        // part of it. The white card comes last, so the two text lines below land on it.
        p.drawRect(1 + i * 2, 1 + i * 2, 10, 9);
    }
    p.drawLine(7, 8, 13, 8);
    p.drawLine(7, 10, 11, 10);
}

void DrawKestrix(QPainter& p) {
    p.setPen(QPen(QColor(30, 110, 60), 1));
    p.setBrush(QColor(200, 235, 200));
    p.drawEllipse(QPoint(8, 4), 3, 3);
    p.drawEllipse(QPoint(4, 11), 3, 3);
    p.drawEllipse(QPoint(12, 11), 3, 3);
    p.drawLine(7, 7, 5, 8);
    p.drawLine(9, 7, 11, 8);
}

void DrawCompare(QPainter& p) {
    p.setPen(kInk);
    // The alpha of 150 lets the first circle show through the second where they overlap.
    p.setBrush(QColor(230, 80, 80, 150));
    p.drawEllipse(1, 2, 9, 9);
    p.setBrush(QColor(70, 110, 230, 150));
    p.drawEllipse(6, 4, 9, 9);
}

void DrawShape(QPainter& p) {
    p.setPen(kInk);
    p.setBrush(QColor(70, 150, 220));
    p.drawEllipse(1, 1, 8, 8);
    p.setBrush(QColor(230, 120, 40));
    p.drawRect(7, 6, 8, 8);
}

void DrawSwitch(QPainter& p) {
    p.setPen(kInk);
    const QColor cells[] = {QColor(220, 60, 60), QColor(60, 160, 80), QColor(60, 100, 220)};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            // Cells with an even row + col take their row's colour, which gives a checkerboard of
            // five coloured and four white cells.
            p.setBrush((row + col) % 2 == 0 ? cells[row] : QColor(Qt::white));
            p.drawRect(1 + col * 5, 1 + row * 4, 4, 3);
        }
    }
}

void DrawSpanningTree(QPainter& p) {
    p.setPen(QPen(kInk, 1));
    const QPoint nodes[] = {{3, 3}, {12, 3}, {8, 8}, {3, 12}, {13, 12}};
    // Edges go first so that the node circles cover their ends.
    p.drawLine(nodes[0], nodes[2]);
    p.drawLine(nodes[1], nodes[2]);
    p.drawLine(nodes[2], nodes[3]);
    p.drawLine(nodes[2], nodes[4]);
    p.setBrush(QColor(90, 170, 90));
    for (const QPoint& node : nodes) {
        p.drawEllipse(node, 2, 2);
    }
}

void DrawDendrogram(QPainter& p) {
    p.setPen(QPen(kInk, 1));
    p.drawLine(2, 13, 2, 8);
    p.drawLine(6, 13, 6, 8);
    p.drawLine(2, 8, 6, 8);
    p.drawLine(10, 13, 10, 10);
    p.drawLine(14, 13, 14, 10);
    p.drawLine(10, 10, 14, 10);
    // The upper stems start at the middle of each lower join: x = 4 between 2 and 6, x = 12
    // between 10 and 14.
    p.drawLine(4, 8, 4, 3);
    p.drawLine(12, 10, 12, 3);
    p.drawLine(4, 3, 12, 3);
}

void DrawLogScale(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(70, 110, 200));
    const int heights[] = {12, 9, 7, 5, 4};
    for (int i = 0; i < 5; ++i) {
        // Bars stand on y = 14, so a height of 12 starts at y = 2. Without a pen, no outline
        // widens them.
        p.drawRect(1 + i * 3, 14 - heights[i], 2, heights[i]);
    }
}

void DrawAbout(QPainter& p) {
    p.setPen(kInk);
    p.setBrush(QColor(250, 240, 170));
    p.drawEllipse(1, 0, 14, 14);
    QFont font = p.font();
    font.setPixelSize(11);
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRect(1, 0, 14, 14), Qt::AlignCenter, "?");
}

using Painter = void (*)(QPainter&);

// Returns null for a name outside the table; callers must check before drawing.
Painter PainterOf(const QString& commandName) {
    static const std::map<QString, Painter> painters = {
        {"fileOpen", DrawOpen},
        {"openList", DrawList},
        {"openGeneSets", DrawGeneSets},
        {"importKestrix", DrawKestrix},
        {"compareClusterings", DrawCompare},
        {"changeShape", DrawShape},
        {"treemapOrMatrix", DrawSwitch},
        {"clusteringOrdering", DrawDendrogram},
        {"spanningTreeOrdering", DrawSpanningTree},
        {"logScale", DrawLogScale},
        {"appAbout", DrawAbout},
    };
    const auto it = painters.find(commandName);
    return it == painters.end() ? nullptr : it->second;
}

QIcon IconFrom(Painter draw, int width, int height) {
    QPixmap pixmap(width, height);
    // A new pixmap has undefined content, so it is cleared before painting.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    return QIcon(pixmap);
}
}  // namespace

QIcon ToolbarIcon(const QString& commandName) {
    const Painter draw = PainterOf(commandName);
    return draw == nullptr ? QIcon() : IconFrom(draw, kWidth, kHeight);
}

QList<QIcon> TabImages(TabBar bar) {
    // Tab images are square, hence kWidth for both sides.
    return {IconFrom(bar == TabBar::kSetSelection ? DrawList : DrawCompare, kWidth, kWidth)};
}
