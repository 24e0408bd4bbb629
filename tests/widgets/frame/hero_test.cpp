/*
 * Checks how tagged widgets on two pages are matched and how a flight between them is planned and
 * run. The plain tests look up tags and plan flights on page widgets that are not shown, while the
 * fixture tests push and pop real routes and inspect the flights found under the host. The list
 * and detail builders use fixed geometry, so the expected rectangles can be worked out by hand.
 * The builders do not own their pages: a test either wraps the page in a unique_ptr or hands it to
 * the navigation service.
 */
#include "frame_fixture.h"

#include "widgets/navigation/hero.h"
#include "widgets/navigation/hero_flight.h"

#include <QCoreApplication>
#include <QGraphicsEffect>
#include <QPointer>

#include <gtest/gtest.h>

namespace tovra {

namespace {

/// A list page: a clipped list area under a 100 px header with two rows in view and one scrolled
/// below its bottom edge.
struct HeroListPage
{
    // Members are initialised in the order they are declared, so the page has to come first, then
    // the list, then the rows that take it as parent.
    QWidget *page = new QWidget;
    QWidget *list = new QWidget(page);
    QWidget *fpt = new QWidget(list);
    QWidget *vnm = new QWidget(list);
    QWidget *hpg = new QWidget(list);

    HeroListPage()
    {
        page->resize(375, 812);
        list->setGeometry(0, 100, 375, 300);
        fpt->setGeometry(16, 10, 343, 72);
        vnm->setGeometry(16, 90, 343, 72);
        // Rows are placed in list coordinates. This one starts at 320, below the list's height of
        // 300, so the list clips it away entirely although it is not hidden.
        hpg->setGeometry(16, 320, 343, 72);
        setHeroTag(*fpt, QStringLiteral("FPT"));
        setHeroTag(*vnm, QStringLiteral("VNM"));
        setHeroTag(*hpg, QStringLiteral("HPG"));
    }
};

/// A detail page: a 56 px bar over a body tagged with `tag`.
struct HeroDetailPage
{
    QWidget *page = new QWidget;
    QWidget *body = new QWidget(page);

    explicit HeroDetailPage(const QString &tag)
    {
        page->resize(375, 812);
        body->setGeometry(0, 56, 375, 756);
        setHeroTag(*body, tag);
    }
};

} // namespace

TEST(Hero, ATagIsFoundWhereItShowsAndNowhereElse)
{
    HeroListPage list;
    // Deleting the page deletes the list and the rows too, since they are its descendants.
    std::unique_ptr<QWidget> owner(list.page);
    EXPECT_EQ(findHero(*list.page, QStringLiteral("FPT")), list.fpt);
    EXPECT_EQ(findHero(*list.page, QStringLiteral("HPG")), nullptr) << "scrolled out of the list";
    EXPECT_EQ(findHero(*list.page, QStringLiteral("SSI")), nullptr);
    EXPECT_EQ(findHero(*list.page, QString()), nullptr);
    // An explicit hide() is what counts. The page itself is not shown, so isVisible() is false for
    // all its rows, even for the FPT row that was found above.
    list.vnm->hide();
    EXPECT_EQ(findHero(*list.page, QStringLiteral("VNM")), nullptr);
    // A reused row takes the tag of what it shows now.
    setHeroTag(*list.fpt, QStringLiteral("SSI"));
    EXPECT_EQ(findHero(*list.page, QStringLiteral("SSI")), list.fpt);
    EXPECT_EQ(findHero(*list.page, QStringLiteral("FPT")), nullptr);
    // The page passed in is itself a candidate, not only its descendants.
    setHeroTag(*list.page, QStringLiteral("page"));
    EXPECT_EQ(findHero(*list.page, QStringLiteral("page")), list.page);
}

TEST(Hero, AFlightRunsBetweenTheRectanglesOfTheSharedTagBothWays)
{
    HeroListPage list;
    HeroDetailPage detail(QStringLiteral("FPT"));
    std::unique_ptr<QWidget> listOwner(list.page);
    std::unique_ptr<QWidget> detailOwner(detail.page);

    // VNM is in view on the list but has no partner on the detail page, so only FPT gives a
    // flight.
    const QList<HeroFlightPlan> push = planHeroFlights(*list.page, *detail.page);
    ASSERT_EQ(push.size(), 1);
    EXPECT_EQ(push[0].tag, QStringLiteral("FPT"));
    EXPECT_EQ(push[0].from, list.fpt);
    EXPECT_EQ(push[0].to, detail.body);
    // The row lies at (16, 10) in a list placed at (0, 100), which makes (16, 110) in page
    // coordinates; the size stays 343 x 72.
    EXPECT_EQ(push[0].start, QRect(16, 110, 343, 72));
    EXPECT_EQ(push[0].end, QRect(0, 56, 375, 756));

    const QList<HeroFlightPlan> pop = planHeroFlights(*detail.page, *list.page);
    ASSERT_EQ(pop.size(), 1);
    EXPECT_EQ(pop[0].start, push[0].end);
    EXPECT_EQ(pop[0].end, push[0].start);
}

TEST(Hero, NoFlightUnlessBothPagesShowTheTag)
{
    struct Case
    {
        const char *what;
        QString detailTag;
        // An empty function means the pages stay as built. It is tested before the call, since
        // calling an empty std::function throws.
        std::function<void(HeroListPage &, HeroDetailPage &)> change;
    };
    const std::vector<Case> cases{
        {"no shared tag", QStringLiteral("SSI"), {}},
        {"row scrolled out", QStringLiteral("HPG"), {}},
        {"detail body hidden", QStringLiteral("FPT"),
         [](HeroListPage &, HeroDetailPage &detail) { detail.body->hide(); }},
        {"tag cleared", QStringLiteral("FPT"),
         [](HeroListPage &list, HeroDetailPage &) { setHeroTag(*list.fpt, QString()); }},
    };
    for (const Case &c : cases) {
        // A new pair is built for each case, so a hidden body or a cleared tag does not carry over
        // to the next one.
        HeroListPage list;
        HeroDetailPage detail(c.detailTag);
        std::unique_ptr<QWidget> listOwner(list.page);
        std::unique_ptr<QWidget> detailOwner(detail.page);
        if (c.change)
            c.change(list, detail);
        EXPECT_TRUE(planHeroFlights(*list.page, *detail.page).isEmpty()) << c.what;
        EXPECT_TRUE(planHeroFlights(*detail.page, *list.page).isEmpty()) << c.what;
    }
}

class HeroNavigationTest : public test::FrameFixture
{
protected:
    // Looks at direct children of the host only; a flight nested inside a page would not be
    // listed.
    [[nodiscard]] QList<HeroFlight *> flights() const
    {
        return m_host->findChildren<HeroFlight *>(Qt::FindDirectChildrenOnly);
    }
    std::vector<QCoro::Task<std::any>> m_pending;
};

TEST_F(HeroNavigationTest, PushAndPopFlyThePictureAboveThePagesAndShowTheHeroesOnLanding)
{
    m_nav->setAnimationsEnabled(true);
    HeroListPage list;
    m_pending.push_back(m_nav->pushPage(list.page));
    HeroDetailPage detail(QStringLiteral("FPT"));
    m_pending.push_back(m_nav->pushPage(detail.page));

    // No event has been processed since the push: the flight has to exist, at the row's rectangle,
    // as soon as pushPage returns.
    ASSERT_EQ(flights().size(), 1);
    HeroFlight *flight = flights().first();
    EXPECT_EQ(flight->geometry(), QRect(16, 110, 343, 72));
    EXPECT_TRUE(flight->isVisible());
    EXPECT_TRUE(flight->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_NE(detail.body->graphicsEffect(), nullptr) << "the body waits under the picture";
    // The guarded pointer turns null when the flight is deleted, so deletion can be checked
    // without touching the object. It has to be taken before land().
    const QPointer<HeroFlight> landed(flight);
    flight->land();
    // deleteLater() only posts an event. This delivers the posted deletions at once, without
    // running the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(landed.isNull());
    EXPECT_EQ(detail.body->graphicsEffect(), nullptr);

    m_nav->pop();
    ASSERT_EQ(flights().size(), 1);
    EXPECT_EQ(flights().first()->geometry(), QRect(0, 56, 375, 756));
    EXPECT_NE(list.fpt->graphicsEffect(), nullptr);
    flights().first()->land();
    // Checked with no event delivered in between: the row is shown again by land() itself, not by
    // the later deletion of the flight.
    EXPECT_EQ(list.fpt->graphicsEffect(), nullptr);
}

TEST_F(HeroNavigationTest, NoFlightWithoutAMatchOrWithAnimationsOff)
{
    m_nav->setAnimationsEnabled(true);
    HeroListPage list;
    m_pending.push_back(m_nav->pushPage(list.page));
    // The builder is a temporary that ends with this statement, but it holds only raw pointers, so
    // the page lives on.
    m_pending.push_back(m_nav->pushPage(HeroDetailPage(QStringLiteral("SSI")).page));
    EXPECT_TRUE(flights().isEmpty());
    m_nav->pop();
    EXPECT_TRUE(flights().isEmpty());

    m_nav->setAnimationsEnabled(false);
    // Now both pages carry FPT, so nothing but the animation switch can hold the flight back.
    m_pending.push_back(m_nav->pushPage(HeroDetailPage(QStringLiteral("FPT")).page));
    EXPECT_TRUE(flights().isEmpty());
    m_nav->pop();
    EXPECT_TRUE(flights().isEmpty());
}

} // namespace tovra
