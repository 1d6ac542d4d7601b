/*
 * Checks when a data tip appears, where it goes and what happens to the mouse and key events it
 * meets. ShowTip only arms the tip; it becomes visible while events are processed, provided the
 * pointer is still close to the armed point. The first fixture arms the tip by hand and then
 * settles the event queue. The second has an owner that re-arms the tip at each move it receives,
 * so events passed on by the visible tip can be counted.
 */
#include <QCursor>
#include <QGuiApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTest>

#include "gui/frames/DataTip.h"
#include "gui/support/GuiTestSupport.h"
#include "qt/QtDrawContext.h"

namespace {
// An owner that records the button presses it receives.
class COwner : public QWidget {
public:
    // Positions in the owner's own coordinates, in order of arrival.
    std::vector<QPoint> presses;

protected:
    void mousePressEvent(QMouseEvent* event) override {
        presses.push_back(event->position().toPoint());
    }
};

class DataTipTest : public ::testing::Test {
protected:
    void SetUp() override {
        owner.setGeometry(100, 100, 300, 200);
        owner.show();
        tip.CreateTip(&owner);
        tip.enabled = true;
        // The tolerance is how far the pointer may stray between arming and showing. The tests
        // below move it by one or two pixels against this value.
        tip.tolerance = QSize(1, 1);
        // Puts the pointer on the default point of Arm, so a test that moves nothing meets the
        // condition for showing.
        QCursor::setPos(owner.mapToGlobal(QPoint(50, 40)));
    }
    void TearDown() override { tip.HideTip(); }
    static void Settle() {
        // Several rounds, since handling one event may post others that a single pass could leave
        // waiting.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
        }
    }
    void Arm(QStringList lines, QPoint at = QPoint(50, 40)) {
        tip.ClearLines();
        for (const QString& line : lines) {
            tip.AddLine(line);
        }
        tip.ShowTip(at.x(), at.y(), CDataTip::kTextStyle, 0, QRect(), 2);
    }

    // Declared before the tip, which takes its address, so the owner is built first and destroyed
    // last.
    COwner owner;
    CDataTip tip{&owner};
};
}  // namespace

TEST_F(DataTipTest, ShowsBelowThePointerSizedToItsLines) {
    Arm({"BRCA1", "a much longer second line"});
    EXPECT_TRUE(tip.IsArmed());
    Settle();
    ASSERT_TRUE(tip.isVisible());
    EXPECT_EQ(CDataTip::Current(), &tip);
    // A one-pixel image is enough here: the painter serves only to measure text with the tip's own
    // font.
    QImage scratch(1, 1, QImage::Format_RGB32);
    QPainter painter(&scratch);
    CQtDrawContext dc(painter);
    const CFont& font = CDataTip::TipPainter().Font();
    const CSize wide = dc.GetTextExtent("a much longer second line", font);
    const CSize narrow = dc.GetTextExtent("BRCA1", font);
    const QPoint pointer = owner.mapToGlobal(QPoint(50, 40));
    // The tip starts 4 left of the pointer and 20 below it. It is as wide as its longest line plus
    // 8 and as high as both lines plus 4. With the owner at (100, 100) the pointer is at (150,
    // 140), so the tip's corner is at (146, 160).
    const QRect expected(pointer.x() - 4, pointer.y() + 20, wide.cx + 8, wide.cy + narrow.cy + 4);
    EXPECT_EQ(tip.geometry(), expected);
}

// Near the screen's bottom-right corner the tip goes above the pointer and moves in from
// the right edge, instead of hanging off the screen.
TEST_F(DataTipTest, NearTheScreensCornerTheTipStaysOnItAboveThePointer) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // With the point (130, 45) below, the pointer lies 20 pixels from the area's right edge and 15
    // from its bottom. A tip placed 20 below it would start off the screen.
    owner.setGeometry(area.right() - 150, area.bottom() - 60, 140, 50);
    Settle();
    const QPoint at(130, 45);
    const QPoint pointer = owner.mapToGlobal(at);
    QCursor::setPos(pointer);
    Arm({"SET_128_WITH_A_RATHER_LONG_NAME and 3,211 more elements", "exclusive 4, inclusive 5",
         "log2FoldChange: 3,212 with values"},
        at);
    Settle();
    ASSERT_TRUE(tip.isVisible());
    EXPECT_TRUE(area.contains(tip.geometry())) << tip.geometry().x() << "," << tip.geometry().y();
    EXPECT_LT(tip.geometry().bottom(), pointer.y());
    EXPECT_FALSE(tip.geometry().contains(pointer));
}

TEST_F(DataTipTest, StaysHiddenWhenItCannotShow) {
    struct Case {
        const char* what;
        QStringList lines;
        QPoint at;
        bool enabled;
        QPoint cursorMove;
    };
    // The last column moves the pointer after arming. With a tolerance of 1, two pixels to the
    // right is too far, and so is one pixel down, although the next test accepts one pixel up and
    // left: the far edge does not belong to the tolerated area.
    const Case cases[] = {
        {"no lines", {}, {50, 40}, true, {0, 0}},
        {"outside the owner", {"x"}, {400, 40}, true, {0, 0}},
        {"not enabled", {"x"}, {50, 40}, false, {0, 0}},
        {"pointer moved beyond tolerance", {"x"}, {50, 40}, true, {2, 0}},
        {"pointer on the excluded edge", {"x"}, {50, 40}, true, {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The pointer goes back to the start for each case, because the case before may have moved
        // it.
        QCursor::setPos(owner.mapToGlobal(QPoint(50, 40)));
        tip.enabled = c.enabled;
        Arm(c.lines, c.at);
        // The move has to fall between arming and settling, as the pointer's position is compared
        // when the tip is about to show.
        QCursor::setPos(QCursor::pos() + c.cursorMove);
        Settle();
        EXPECT_FALSE(tip.isVisible());
        EXPECT_EQ(CDataTip::Current(), nullptr);
    }
}

TEST_F(DataTipTest, AMoveWithinToleranceStillShows) {
    Arm({"x"});
    QCursor::setPos(QCursor::pos() + QPoint(-1, -1));
    Settle();
    EXPECT_TRUE(tip.isVisible());
}

TEST_F(DataTipTest, AKeyPressHidesTheTip) {
    Arm({"x"});
    Settle();
    ASSERT_TRUE(tip.isVisible());
    // The key goes to the owner, not to the tip, so the tip has to notice keys meant for other
    // widgets.
    QTest::keyClick(&owner, Qt::Key_Shift);
    EXPECT_FALSE(tip.isVisible());
    EXPECT_EQ(CDataTip::Current(), nullptr);
}

TEST_F(DataTipTest, AClickHidesTheTipAndReachesTheOwnerBeneath) {
    Arm({"x"});
    Settle();
    ASSERT_TRUE(tip.isVisible());
    QTest::mousePress(&tip, Qt::LeftButton, {}, QPoint(3, 2));
    EXPECT_FALSE(tip.isVisible());
    ASSERT_EQ(owner.presses.size(), 1u);
    // The press was made in the tip's coordinates and must arrive in the owner's, so the expected
    // point is mapped through the screen.
    EXPECT_EQ(owner.presses[0], owner.mapFromGlobal(tip.mapToGlobal(QPoint(3, 2))));
}

TEST_F(DataTipTest, OnlyOneTipShowsAtATime) {
    COwner second;
    second.setGeometry(100, 400, 300, 200);
    second.show();
    CDataTip other(&second);
    other.CreateTip(&second);
    other.enabled = true;
    Arm({"first"});
    Settle();
    ASSERT_TRUE(tip.isVisible());
    // The pointer has to rest on the second owner's point, or the second tip would not show and
    // the first would have nothing to give way to.
    QCursor::setPos(second.mapToGlobal(QPoint(20, 20)));
    other.AddLine("second");
    other.ShowTip(20, 20, CDataTip::kTextStyle, 0, QRect(), 2);
    Settle();
    EXPECT_TRUE(other.isVisible());
    EXPECT_EQ(CDataTip::Current(), &other);
    EXPECT_FALSE(tip.isVisible());
    // TearDown hides only the fixture's tip, so this one is hidden before it and its owner are
    // destroyed.
    other.HideTip();
}

namespace {
// An owner that arms its tip at every move it sees, as the views do, and counts its leaves.
class CTrackingOwner : public QWidget {
public:
    CDataTip* tip = nullptr;
    std::vector<QPoint> moves;
    int leaves = 0;

protected:
    void mouseMoveEvent(QMouseEvent* event) override {
        const QPoint at = event->position().toPoint();
        moves.push_back(at);
        tip->ClearLines();
        // The text carries the x of the move, so a test can tell which move the visible tip
        // belongs to.
        tip->AddLine(QString("at %1").arg(at.x()));
        tip->ShowTip(at.x(), at.y(), CDataTip::kTextStyle, 0, QRect(), 2);
    }
    void leaveEvent(QEvent* /*event*/) override { ++leaves; }
};

class DataTipPassOnTest : public ::testing::Test {
protected:
    void SetUp() override {
        owner.setGeometry(100, 100, 300, 200);
        // Without tracking, Qt delivers moves to a widget only while a button is held.
        owner.setMouseTracking(true);
        owner.show();
        tip.CreateTip(&owner);
        tip.enabled = true;
        // Set before a test moves the pointer, since the owner's move handler uses it without a
        // check.
        owner.tip = &tip;
    }
    void TearDown() override { tip.HideTip(); }

    // The pointer moves to a point of the owner; the move reaches whoever holds the mouse,
    // as the window system would deliver it.
    void MoveTo(const QPoint& local) {
        const QPoint global = owner.mapToGlobal(local);
        QCursor::setPos(global);
        // If some widget has grabbed the mouse, it gets the move, even when the pointer is over
        // the owner or beyond it. The local position is worked out for that receiver, while the
        // global one stays the same.
        QWidget* receiver = QWidget::mouseGrabber() != nullptr ? QWidget::mouseGrabber() : &owner;
        QMouseEvent move(QEvent::MouseMove, receiver->mapFromGlobal(global), global, Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(receiver, &move);
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
        }
    }

    CTrackingOwner owner;
    CDataTip tip{&owner};
};
}  // namespace

// Each move lands on the owner and the tip shows at rest for the last point, after an odd
// or an even number of moves alike.
TEST_F(DataTipPassOnTest, EveryMoveReachesTheOwnerAndTheTipShowsAtRest) {
    const std::vector<QPoint> path = {{20, 30}, {60, 30}, {100, 50}, {140, 80}};
    for (std::size_t n = 0; n < path.size(); ++n) {
        SCOPED_TRACE(n);
        MoveTo(path[n]);
        // One more move per step means that none is swallowed by the visible tip and none arrives
        // twice.
        ASSERT_EQ(owner.moves.size(), n + 1);
        EXPECT_EQ(owner.moves.back(), path[n]);
        EXPECT_TRUE(tip.isVisible());
        EXPECT_EQ(tip.Lines(), QStringList{QString("at %1").arg(path[n].x())});
    }
    EXPECT_EQ(owner.leaves, 0);
}

TEST_F(DataTipPassOnTest, LeavingTheOwnerWhileTheTipShowsReachesTheOwnerAsALeave) {
    MoveTo({20, 30});
    ASSERT_TRUE(tip.isVisible());
    // The owner is 300 wide, so x = 350 is outside. The tip must hide and the owner must get one
    // leave, while its count of moves stays at the one from before.
    MoveTo({350, 30});  // beyond the owner's right edge
    EXPECT_FALSE(tip.isVisible());
    EXPECT_EQ(owner.leaves, 1);
    EXPECT_EQ(owner.moves.size(), 1u);
}
