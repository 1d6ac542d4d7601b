/*
 * Arms, shows and takes down a popup of text lines at the pointer. An owner calls CreateTip once,
 * sets enabled, then fills the lines and calls ShowTip, which notes the pointer and starts a
 * timer; when that fires and the pointer has stayed, ShowNow places the popup and grabs the mouse.
 * From then on mouse events come to the tip, which hides and passes them to the owner. The pointer
 * to the showing tip is shared by all tips, and through it one key filter for the whole
 * application can hide whichever is up.
 */
#include "gui/frames/DataTip.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCursor>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyleHints>

#include "qt/QtDrawContext.h"

namespace {
// Set by ShowNow, and cleared by HideTip and the destructor of that same tip, so it does not point
// to a hidden or deleted one.
CDataTip* currentTip = nullptr;
// Tips alive: the first one installs the key filter, the last one to go deletes it.
int tipCount = 0;

// Stands in for a keyboard hook of the thread: any key hides the showing tip; the key
// itself goes on as usual.
class CTipKeyFilter : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if ((event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) &&
            currentTip != nullptr) {
            currentTip->HideTip();
        }
        return QObject::eventFilter(watched, event);
    }
};
CTipKeyFilter* keyFilter = nullptr;

COLORREF ColorRefOf(const QColor& color) {
    return Rgb(color.red(), color.green(), color.blue());
}
}  // namespace

CDataTipPainter& CDataTip::TipPainter() {
    static CDataTipPainter painter;
    return painter;
}

CDataTip* CDataTip::Current() {
    return currentTip;
}

CDataTip::CDataTip(QWidget* owner)
    : QWidget(owner, Qt::ToolTip | Qt::FramelessWindowHint), owner_(owner) {
    // The owner's window stays active while the tip shows, so typing still reaches it.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::ToolTipBase);
    showTimer_.setObjectName("showTimer");
    showTimer_.setSingleShot(true);
    hideTimer_.setObjectName("hideTimer");
    hideTimer_.setSingleShot(true);
    connect(&showTimer_, &QTimer::timeout, this, &CDataTip::OnShowTimer);
    connect(&hideTimer_, &QTimer::timeout, this, &CDataTip::HideTip);
    if (keyFilter == nullptr) {
        keyFilter = new CTipKeyFilter;
        // Installed on the application because the tip takes no focus, so keys go to other widgets
        // and not to it.
        qApp->installEventFilter(keyFilter);
    }
    ++tipCount;
}

CDataTip::~CDataTip() {
    showTimer_.stop();
    hideTimer_.stop();
    // The key filter would otherwise call HideTip on a deleted tip.
    if (currentTip == this) {
        currentTip = nullptr;
    }
    if (--tipCount == 0) {
        delete keyFilter;
        keyFilter = nullptr;
    }
}

bool CDataTip::CreateTip(QWidget* owner) {
    owner_ = owner;
    setGeometry(0, 0, 10, 10);
    // ShowNow and HideTip do nothing until this is true, so a tip without an owner can be neither
    // shown nor hidden.
    created_ = owner_ != nullptr;
    return created_;
}

void CDataTip::ClearLines() {
    lines_.clear();
    position_ = QPoint(0, 0);
}

void CDataTip::AddLine(const QString& text) {
    lines_ << text;
}

void CDataTip::ShowTip(int x, int y, int style, COLORREF textColor, const QRect& shape,
                       int penWidth) {
    if (!enabled) {
        return;
    }
    // Comes before the bounds check, so asking for a tip outside the owner still takes down the
    // one showing or armed.
    HideTip();
    penWidth_ = penWidth;
    if (owner_ == nullptr || !owner_->rect().contains(x, y)) {
        return;
    }
    style_ = style;
    textColor_ = textColor;
    shape_ = QRect(owner_->mapToGlobal(shape.topLeft()), shape.size());
    position_ = owner_->mapToGlobal(QPoint(x, y));
    if (style_ == kTextStyle) {
        // Puts the text below the pointer: a tip asked for at screen y = 100 starts at 122, before
        // ShowNow adds its margin.
        position_.ry() += 22;
    }
    // The resting place that WithinTolerance compares with, both before showing and while the tip
    // is up; OnScreen also picks the screen by it.
    armedCursor_ = QCursor::pos();
    // A zero timeout fires once control is back in the event loop, so ShowTip returns before the
    // tip appears, and IsArmed is true in between.
    showTimer_.start(0);
}

bool CDataTip::WithinTolerance(const QPoint& screenPoint) const {
    // With a tolerance of 2 and the pointer armed at x = 100, the rectangle starts at 98 and is 4
    // wide, so it holds 98 to 101; y works alike.
    const QRect around(armedCursor_ - QPoint(tolerance.width(), tolerance.height()),
                       QSize(2 * tolerance.width(), 2 * tolerance.height()));
    return around.contains(screenPoint);
}

void CDataTip::OnShowTimer() {
    showTimer_.stop();
    // A pointer that has moved on drops the tip for good; the owner has to arm it again.
    if (WithinTolerance(QCursor::pos())) {
        ShowNow();
    }
}

// A tip below the pointer near the screen's foot goes above it instead, and one past a
// side moves in: over the lowest rows or the labels at the right edge it stays readable.
QRect CDataTip::OnScreen(QRect tip) const {
    const QScreen* screen = QGuiApplication::screenAt(armedCursor_);
    if (screen == nullptr) {
        return tip;
    }
    const QRect area = screen->availableGeometry();
    // Flipping comes before the clamps: on a screen ending at 1079, a tip reaching 1085 with the
    // pointer at 1070 gets its bottom at 1066, clear of the pointer. The top is clamped after the
    // bottom and the left after the right, so a tip larger than the screen keeps the start of its
    // text in view.
    if (tip.bottom() > area.bottom() && style_ == kTextStyle) {
        tip.moveBottom(armedCursor_.y() - 4);
    }
    if (tip.bottom() > area.bottom()) {
        tip.moveBottom(area.bottom());
    }
    if (tip.top() < area.top()) {
        tip.moveTop(area.top());
    }
    if (tip.right() > area.right()) {
        tip.moveRight(area.right());
    }
    if (tip.left() < area.left()) {
        tip.moveLeft(area.left());
    }
    return tip;
}

void CDataTip::ShowNow() {
    if (!created_ || (style_ == kTextStyle && lines_.isEmpty())) {
        return;
    }
    QImage scratch(1, 1, QImage::Format_RGB32);
    QPainter painter(&scratch);
    CQtDrawContext dc(painter);
    const CSize text = TipPainter().MeasureText(dc, LinesAsText());
    // The other tip has to give up the mouse before this one grabs it, and this keeps a single tip
    // on screen.
    if (currentTip != nullptr && currentTip != this) {
        currentTip->HideTip();
    }
    // The margin is 4 pixels at the sides and 2 above and below: text of 100 by 20 at (200, 122)
    // gives a window of 108 by 24 at (196, 120). It is added before OnScreen, so the margin stays
    // on the screen too.
    setGeometry(OnScreen(QRect(position_, QSize(text.cx, text.cy)).adjusted(-4, -2, 4, 2)));
    show();
    raise();
    // Moves outside the popup now arrive here as well, which is how mouseMoveEvent notices that
    // the pointer has left its resting place.
    grabMouse();
    currentTip = this;
}

void CDataTip::HideTip() {
    if (!created_) {
        return;
    }
    hide();
    // Stopping this timer also cancels a tip that is armed but not yet up.
    showTimer_.stop();
    hideTimer_.stop();
    releaseMouse();
    if (currentTip == this) {
        currentTip = nullptr;
    }
}

std::vector<std::string> CDataTip::LinesAsText() const {
    std::vector<std::string> lines;
    for (const QString& line : lines_) {
        lines.push_back(line.toStdString());
    }
    return lines;
}

void CDataTip::paintEvent(QPaintEvent* /*event*/) {
    if (owner_ == nullptr || !owner_->isVisible()) {
        return;
    }
    const QPalette& colors = palette();
    const COLORREF text =
        textColor_ != 0 ? textColor_ : ColorRefOf(colors.color(QPalette::ToolTipText));
    QPainter painter(this);
    CQtDrawContext dc(painter);
    TipPainter().Paint(dc, CRect{0, 0, width(), height()}, LinesAsText(), text,
                       ColorRefOf(colors.color(QPalette::ToolTipBase)));
}

// While the tip shows it holds the mouse, so the owner sees none of the pointer's moves:
// the move that hides the tip goes on to the owner, or, when the pointer has left the
// owner meanwhile, the leave the owner missed.
void CDataTip::mouseMoveEvent(QMouseEvent* event) {
    const QPoint global = event->globalPosition().toPoint();
    if (WithinTolerance(global)) {
        return;
    }
    // The mouse is released before the owner hears of the move, so that the owner can arm a new
    // tip while handling it.
    HideTip();
    if (owner_ == nullptr) {
        return;
    }
    if (owner_->rect().contains(owner_->mapFromGlobal(global))) {
        PassToOwner(*event, global);
    } else {
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(owner_, &leave);
    }
}

// A scroll area takes its mouse events through its viewport.
void CDataTip::PassToOwner(const QMouseEvent& event, const QPoint& global) {
    auto* area = qobject_cast<QAbstractScrollArea*>(owner_);
    QWidget* target = area != nullptr ? area->viewport() : owner_;
    // The event is built anew because its local position refers to the tip; the target needs the
    // same screen point in its own coordinates. Sending is synchronous, so an event on the stack
    // is enough.
    QMouseEvent passed(event.type(), target->mapFromGlobal(global), global, event.button(),
                       event.buttons(), event.modifiers());
    QCoreApplication::sendEvent(target, &passed);
}

void CDataTip::PassClickToOwner(QMouseEvent* event) {
    HideTip();
    if (owner_ != nullptr) {
        PassToOwner(*event, mapToGlobal(event->position().toPoint()));
    }
    if (!hideTimer_.isActive()) {
        // HideTip runs once more when the double-click time is over: with an interval of 400 ms,
        // after 500 ms. A tip that the owner armed while handling this click goes down then. A
        // later ShowTip stops this timer through its own HideTip.
        hideTimer_.start(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 100);
    }
}

void CDataTip::mousePressEvent(QMouseEvent* event) {
    PassClickToOwner(event);
}
void CDataTip::mouseReleaseEvent(QMouseEvent* event) {
    PassClickToOwner(event);
}
void CDataTip::mouseDoubleClickEvent(QMouseEvent* event) {
    PassClickToOwner(event);
}
