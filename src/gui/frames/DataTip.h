#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <string>
#include <vector>

#include "core/model/Color.h"
#include "render/frames/DataTipPainter.h"

// A tooltip-like popup that a view arms at the pointer with some lines of text. It shows
// just below the pointer once the pointer rests, and hides as soon as the pointer moves
// away, a key is pressed or a button is clicked; clicks go on to the owner beneath. At most
// one tip shows at a time.
class CDataTip : public QWidget {
public:
    static constexpr int kTextStyle = 2;

    explicit CDataTip(QWidget* owner);
    ~CDataTip() override;

    bool CreateTip(QWidget* owner);
    void ClearLines();
    void AddLine(const QString& text);
    // x and y in the owner's client coordinates; the rectangle likewise (text tips ignore it).
    void ShowTip(int x, int y, int style, COLORREF textColor, const QRect& shape, int penWidth);
    void HideTip();

    bool enabled = false;
    QSize tolerance{2, 2};

    const QStringList& Lines() const { return lines_; }
    bool IsArmed() const { return showTimer_.isActive(); }
    // The tip that is showing, or null.
    static CDataTip* Current();
    // What every tip measures and paints its lines with.
    static CDataTipPainter& TipPainter();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void OnShowTimer();
    void ShowNow();
    QRect OnScreen(QRect tip) const;
    bool WithinTolerance(const QPoint& screenPoint) const;
    void PassClickToOwner(QMouseEvent* event);
    void PassToOwner(const QMouseEvent& event, const QPoint& global);
    std::vector<std::string> LinesAsText() const;

    QWidget* owner_ = nullptr;
    QStringList lines_;
    int style_ = kTextStyle;
    COLORREF textColor_ = 0;
    QRect shape_;
    QPoint position_;
    QPoint armedCursor_;
    bool created_ = false;
    int penWidth_ = 2;
    QTimer showTimer_;
    QTimer hideTimer_;
};
