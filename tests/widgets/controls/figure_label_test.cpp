#include "widgets/animation/animated_text.h"
#include "widgets/controls/figure_label.h"

#include "widgets/controls/controls_test_env.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace tovra {
namespace {

/// Counts one kind of event of the widgets it filters.
class EventCounter final : public QObject
{
public:
    EventCounter(QEvent::Type type, int &count) : m_type(type), m_count(count) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == m_type)
            ++m_count;
        return QObject::eventFilter(watched, event);
    }

private:
    QEvent::Type m_type;
    int &m_count;
};

/// A shown row that counts the layout requests its figures send it.
class FigureRow final : public QWidget
{
public:
    FigureRow() : row(new QHBoxLayout(this)) { resize(300, 60); }

    int layoutsAfter(const std::function<void()> &change)
    {
        QCoreApplication::sendPostedEvents();
        requests = 0;
        change();
        QCoreApplication::sendPostedEvents();
        return requests;
    }

    QHBoxLayout *row;
    int requests = 0;

protected:
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::LayoutRequest)
            ++requests;
        return QWidget::event(event);
    }
};

// A price tick that keeps the figure's width repaints it alone; the page is laid out again
// only for a wider or narrower figure.
TEST(FigureLabel, AsksForALayoutOnlyWhenItsWidthChanges)
{
    FigureRow page;
    auto *figure = new FigureLabel(TextStyle{15, 600, 20, Qt::black}, Qt::AlignRight, &page);
    page.row->addWidget(figure);
    figure->setText(QStringLiteral("118.500"));
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    const QSize before = figure->sizeHint();
    EXPECT_EQ(
        before.width(),
        std::ceil(QFontMetricsF(figure->font()).horizontalAdvance(QStringLiteral("118.500"))));

    EXPECT_EQ(page.layoutsAfter([&] { figure->setText(QStringLiteral("811.005")); }), 0);
    EXPECT_EQ(figure->text(), QStringLiteral("811.005"));
    EXPECT_EQ(page.layoutsAfter([&] { figure->setText(QStringLiteral("1.118.500")); }), 1);
    EXPECT_GT(figure->sizeHint().width(), before.width());
    EXPECT_EQ(page.layoutsAfter([&] {
        figure->setTextStyle(TextStyle{20, 600, 26, Qt::red});
    }),
              1)
        << "a larger font is a new size";
    EXPECT_EQ(page.layoutsAfter([&] { figure->setColor(Qt::green); }), 0);
}

// A column short of room shrinks its other rows, never the figure below its line.
TEST(AnimatedNumberText, IsNotSqueezedByAColumnShortOfRoom)
{
    QWidget column;
    auto *rows = new QVBoxLayout(&column);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    rows->setSizeConstraint(QLayout::SetNoConstraint);
    auto *figure = new AnimatedText(200'020'821, 200'020'821, 50, TextStyle{24, 700, 32}.font(),
                                    Qt::black, ValueType::balance, &column);
    // A row that would take 100 and can give all of it up.
    rows->addItem(new QSpacerItem(0, 100, QSizePolicy::Preferred, QSizePolicy::Preferred));
    rows->addWidget(figure, 0, Qt::AlignLeft);
    column.resize(300, figure->sizeHint().height() + 20);
    column.show();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(figure->size(), figure->sizeHint());
}

TEST(AnimatedNumberText, NewEndsOfTheSameWidthKeepTheLayout)
{
    FigureRow page;
    auto *figure = new AnimatedText(100'000, 200'000, 50, TextStyle{}.font(), Qt::black,
                                    ValueType::balance, &page);
    page.row->addWidget(figure);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    const int width = figure->sizeHint().width();

    EXPECT_EQ(page.layoutsAfter([&] { figure->setValues(200'000, 100'000); }), 0);
    EXPECT_TRUE(figure->isRunning());
    EXPECT_EQ(page.layoutsAfter([&] { figure->setValues(100'000, 200'020'821); }), 1);
    EXPECT_GT(figure->sizeHint().width(), width);
}

// A count-up repaints only the frames whose text or size differ, and ends on the picture of a
// figure that never moved.
TEST(AnimatedNumberText, RepaintsOnlyNewFramesAndEndsOnTheStillPicture)
{
    const QFont font = TextStyle{16, 700, 22}.font();
    AnimatedText moving(200'000'000, 200'000'000, 1000, font, Qt::black, ValueType::balance);
    AnimatedText still(200'000'000, 200'000'000, 1000, font, Qt::black, ValueType::balance);
    for (AnimatedText *figure : {&moving, &still}) {
        figure->resize(figure->sizeHint());
        figure->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(figure));
    }
    int paints = 0;
    EventCounter counter(QEvent::Paint, paints);
    QTest::qWait(50);
    moving.installEventFilter(&counter);
    // Less than a đồng: the text stays, and only the swell's few font sizes are new frames,
    // of the about 24 the paced clock steps.
    moving.setValues(200'000'000, 200'000'000.4);
    ASSERT_TRUE(moving.isRunning());
    QTRY_VERIFY_WITH_TIMEOUT(!moving.isRunning(), 5000);
    QTest::qWait(50);
    moving.removeEventFilter(&counter);
    EXPECT_GE(paints, 3);
    EXPECT_LE(paints, 7);
    EXPECT_EQ(moving.grab().toImage(), still.grab().toImage());
}

} // namespace
} // namespace tovra
