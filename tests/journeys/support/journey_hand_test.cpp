/*
 * Checks, on a window that is really shown, that the pointer of JourneyHand acts like a mouse. The
 * fixture lays out a button partly covered by a label and, below them, a pad that records what it
 * gets. The tests turn widget coordinates into global ones, drive the hand there and read the
 * effect from a click counter or the pad's lists. The window must be exposed first, because the
 * hand searches the visible windows for the one under a point.
 */
#include "journey_hand.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace tovra::test {
namespace {

/// Records the mouse events a widget gets.
class Pad : public QWidget
{
public:
    using QWidget::QWidget;
    QList<QEvent::Type> events;
    // Without mouse tracking Qt sends a widget moves only while a button is held, so the hand's
    // first move to the start leaves no entry.
    QList<Qt::MouseButtons> moveButtons;

protected:
    void mousePressEvent(QMouseEvent *) override { events.append(QEvent::MouseButtonPress); }
    void mouseReleaseEvent(QMouseEvent *) override { events.append(QEvent::MouseButtonRelease); }
    void mouseDoubleClickEvent(QMouseEvent *) override
    {
        events.append(QEvent::MouseButtonDblClick);
    }
    void mouseMoveEvent(QMouseEvent *event) override { moveButtons.append(event->buttons()); }
};

class JourneyHandTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_window.resize(300, 300);
        m_button.setGeometry(20, 20, 120, 40);
        // The button spans x 20 to 140 and the label 60 to 180, so they overlap from 60 to 140.
        // Made later, the label lies on top.
        m_cover.setGeometry(60, 20, 120, 40);
        m_pad.setGeometry(20, 120, 200, 150);
        m_window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
    }

    QPoint global(QWidget &widget, QPoint at) const { return widget.mapToGlobal(at); }

    QWidget m_window;
    QPushButton m_button{QStringLiteral("Mua"), &m_window};
    QLabel m_cover{QStringLiteral("lớp phủ"), &m_window};
    Pad m_pad{&m_window};
    JourneyHand m_hand;
};

TEST_F(JourneyHandTest, APressGoesToWhatIsDrawnOnTopUnlessItLetsThePointerThrough)
{
    int clicks = 0;
    QObject::connect(&m_button, &QPushButton::clicked, [&] { ++clicks; });
    const QPoint underCover = global(m_button, QPoint(100, 20));

    EXPECT_EQ(JourneyHand::widgetAt(underCover), &m_cover);
    m_hand.click(underCover);
    EXPECT_EQ(clicks, 0) << "the label on top took the press";

    m_hand.click(global(m_button, QPoint(10, 20)));
    EXPECT_EQ(clicks, 1);

    m_cover.setAttribute(Qt::WA_TransparentForMouseEvents);
    EXPECT_EQ(JourneyHand::widgetAt(underCover), &m_button);
    m_hand.click(underCover);
    EXPECT_EQ(clicks, 2);
}

TEST_F(JourneyHandTest, TwoTapsMakeADoubleClickOnlyWhenAskedFor)
{
    const QPoint at = global(m_pad, QPoint(50, 50));
    m_hand.click(at);
    m_hand.click(at);
    EXPECT_FALSE(m_pad.events.contains(QEvent::MouseButtonDblClick)) << "two taps stay two";

    m_pad.events.clear();
    m_hand.doubleClick(at);
    EXPECT_TRUE(m_pad.events.contains(QEvent::MouseButtonDblClick));
}

TEST_F(JourneyHandTest, ADragHoldsTheButtonThroughItsMovesAndEndsWhereItGoes)
{
    // The press's widget keeps the moves and the release, even past its edge.
    m_hand.drag(global(m_pad, QPoint(10, 10)), global(m_pad, QPoint(10, 200)), 5);
    // The drag ends at window y 320, below the pad and below the window's 300 px too.
    EXPECT_EQ(m_pad.events,
              (QList<QEvent::Type>{QEvent::MouseButtonPress, QEvent::MouseButtonRelease}));
    EXPECT_EQ(m_pad.moveButtons.count(Qt::LeftButton), 5);
}

} // namespace
} // namespace tovra::test
