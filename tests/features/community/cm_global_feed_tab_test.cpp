// A feed tab read on a phone-sized window: a further page appends its posts and leaves the cards
// already shown as they were, and a card scrolled far away lets its picture go, then itself,
// and is built again as the reader left it when it comes back.

#include "core/i18n.h"
#include "core/registry/container.h"
#include "fake_cm_feed_repository.h"
#include "features/community/community_injector.h"
#include "features/community/domain/cm_post_use_cases.h"
#include "features/community/feed/ui/bloc/cm_global_feed_bloc.h"
#include "features/community/feed/ui/bloc/post_reaction_bloc.h"
#include "features/community/feed/ui/cm_feed_providers.h"
#include "features/community/feed/ui/newsfeed/cm_global_feed_screen.h"
#include "features/community/feed/ui/newsfeed/cm_post_card.h"
#include "features/community/feed/ui/newsfeed/media/cm_media_views.h"
#include "shared/layout/size_config.h"
#include "support/window_clicks.h"
#include "widgets/images/image_disk_cache.h"
#include "widgets/images/network_image_loader.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace tovra::community {
namespace {

using test_fakes::FakeCmFeedRepository;

/// Counts the times a widget was hidden or shown again.
class ShowCounter final : public QObject
{
public:
    int count = 0;

protected:
    // Installed on the cards as an event filter. It returns false so that the event still reaches
    // the widget, which behaves as if it were not watched.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Show || event->type() == QEvent::Hide)
            ++count;
        return false;
    }
};

// Sets up what a feed tab takes from the process at large: language, sizes, the reaction bloc's
// factory, the feed providers and the shared image loader. The fixture owns the objects while the
// globals hold bare pointers to them, so TearDown has to clear those pointers before the objects
// go.
class CmGlobalFeedTabTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(loadTranslations(u"vi"_qs));
        SizeConfig::init(QSizeF(540, 1080));
        // Makes a new bloc for each request, all over the one fake repository. The factory
        // captures the fixture, so it must not stay registered after the test.
        communityInjector().registerFactory<PostReactionBloc>([this] {
            return std::make_unique<PostReactionBloc>(UpdateReactionUseCase(repository),
                                                      CopyTradingUseCase(repository),
                                                      GetPostDetailUseCase(repository));
        });
        providers = std::make_unique<CmFeedProviders>();
        setCmFeedProviders(providers.get());
        // The cache lives in the temporary folder, limited to 8 MiB, so no picture carries over
        // from one run to the next.
        loader = std::make_unique<NetworkImageLoader>(
            std::make_shared<ImageDiskCache>(folder.filePath(u"cache"_qs), 8LL * 1024 * 1024));
        NetworkImageLoader::setShared(loader.get());
        // A real file of 600 by 400, the size that page() declares for it, lets pictures load
        // without a network.
        QImage picture(600, 400, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        ASSERT_TRUE(picture.save(folder.filePath(u"picture.png"_qs)));
    }
    void TearDown() override
    {
        // The global pointers are cleared first; the providers are destroyed after that, and the
        // loader later still, with the fixture's members.
        NetworkImageLoader::setShared(nullptr);
        setCmFeedProviders(nullptr);
        providers.reset();
        communityInjector().unregister<PostReactionBloc>();
    }

    /// Posts `first`.. of a page of ten, scored to page by; the first of them has a picture.
    QList<CmPost> page(int first)
    {
        QList<CmPost> posts;
        for (int n = first; n < first + 10; ++n) {
            CmPost post = FakeCmFeedRepository::post(QStringLiteral("p-%1").arg(n));
            post.author.fullName = QStringLiteral("Tác giả %1").arg(n);
            post.text = QStringLiteral("Bài viết số %1 về thị trường hôm nay.").arg(n);
            // Scores fall from one page to the next, p-9 having 991 and p-10 having 990, so the
            // pages follow on from each other in the order of the trend feed.
            post.edgeRankScore = 1000 - n;
            if (n == first) {
                CmPostData data;
                data.type = CmPostDataType::image;
                data.image = ImagePostData{
                    QUrl::fromLocalFile(folder.filePath(u"picture.png"_qs)).toString(), 600, 400};
                post.data = data;
            }
            posts.append(post);
        }
        return posts;
    }

    /// A person's wheel over the list, `steps` notches down (negative: up).
    static void wheel(CmGlobalFeedTab &tab, int steps)
    {
        QWidget *viewport = tab.viewport();
        const QPointF at(viewport->width() / 2.0, viewport->height() / 2.0);
        for (int i = 0; i < std::abs(steps); ++i) {
            // One notch is 120 in Qt's wheel units, and a negative value scrolls down. The event
            // goes straight to the viewport, at its centre.
            QWheelEvent event(at, viewport->mapToGlobal(at), {}, {0, steps > 0 ? -120 : 120},
                              Qt::NoButton, {}, Qt::NoScrollPhase, false);
            QApplication::sendEvent(viewport, &event);
            // Lets the tab react after each notch, as it would to a person's hand, instead of
            // meeting the whole distance in one jump.
            QApplication::processEvents();
        }
    }
    // Walks all child widgets and tests their C++ type, which works whether or not the class has
    // its own meta-object. Returns the first match, or null for a card without a picture.
    static CmCachedImage *pictureOf(CmPostCard *card)
    {
        for (QWidget *child : card->findChildren<QWidget *>())
            if (auto *picture = dynamic_cast<CmCachedImage *>(child))
                return picture;
        return nullptr;
    }

    // Declared first and therefore destroyed last, after the loader whose cache lies in it.
    QTemporaryDir folder;
    std::shared_ptr<FakeCmFeedRepository> repository = std::make_shared<FakeCmFeedRepository>();
    std::unique_ptr<CmFeedProviders> providers;
    std::unique_ptr<NetworkImageLoader> loader;
};

TEST_F(CmGlobalFeedTabTest, APageReadToItsEndAppendsTheNextAndLeavesTheShownCardsAsTheyWere)
{
    repository->trendPages = {page(0), page(10), page(20)};
    CmGlobalFeedBlocTrend bloc(repository);
    CmGlobalFeedTab tab(CmFeedTab::trend, bloc, *providers);
    tab.resize(540, 900);
    tab.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return tab.postCount() == 10; }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !tab.cards().isEmpty(); }));
    // Kept as pointers, so that the comparison further down can tell the same cards from equal
    // ones built anew.
    const QList<CmPostCard *> first = tab.cards();
    ShowCounter shows;
    // The cards are on screen by now, so their first showing isn't counted, and any later count
    // means a flicker.
    for (CmPostCard *card : first)
        card->installEventFilter(&shows);

    // The reader scrolls to the end: the next ten come after the first, in order.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        // Scrolls inside the wait condition, because the page arrives asynchronously: the wheel
        // keeps turning until twenty posts are there or the wait runs out.
        wheel(tab, 5);
        return tab.postCount() == 20;
    })) << "reading to the end brought no further page";
    QTest::qWait(50);
    const QList<CmPostCard *> shown = tab.cards();
    ASSERT_GT(shown.size(), first.size()) << "the new posts near the view were not built";
    EXPECT_EQ(shown.mid(0, first.size()), first) << "the cards shown were built again";
    // The cards run from p-0 without a gap, so none was dropped at the top and the new ones were
    // added in order.
    for (int i = 0; i < shown.size(); ++i)
        EXPECT_EQ(shown[i]->post().id, QStringLiteral("p-%1").arg(i));
    EXPECT_EQ(shows.count, 0) << "the cards shown were hidden and shown again";
    // Qt lays widgets out through posted events; delivering them now makes the positions read
    // below current.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // Positions are taken within the scrolled content, so they don't depend on how far the reader
    // has scrolled.
    EXPECT_GT(shown.constLast()->mapTo(tab.widget(), QPoint(0, 0)).y(),
              first.constLast()->mapTo(tab.widget(), QPoint(0, 0)).y())
        << "the new posts are not laid out after the old";
}

TEST_F(CmGlobalFeedTabTest, ACardScrolledFarAwayIsLetGoAndComesBackAsTheReaderLeftIt)
{
    QList<CmPost> first = page(0);
    // Repeated eight times, so that the text is long enough to be cut short with a link to read
    // on.
    first[0].text =
        QStringLiteral("Dòng tiền quay lại nhóm ngân hàng, thép đi ngang. ").repeated(8);
    repository->trendPages = {first, page(10), page(20), page(30), page(40)};
    CmGlobalFeedBlocTrend bloc(repository);
    CmGlobalFeedTab tab(CmFeedTab::trend, bloc, *providers);
    tab.resize(540, 900);
    tab.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !tab.cards().isEmpty(); }));
    // The card and its picture are expected to be deleted during the test, and a QPointer turns
    // null by itself when that happens.
    QPointer<CmPostCard> card = tab.cards().first();
    QPointer<CmCachedImage> picture = pictureOf(card);
    ASSERT_NE(picture, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return picture->isLoaded(); })) << "the picture never came";
    // The reader reads the long text on.
    auto *more = card->findChild<QLabel *>(QStringLiteral("CmReadMoreLink"));
    ASSERT_NE(more, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return more->isVisible(); }));
    // The click goes to the window at the link's position, so it takes the way of a real click and
    // reaches the link only if nothing covers it.
    QTest::mouseClick(tab.window()->windowHandle(), Qt::LeftButton, {}, test::windowPointOf(*more));
    ASSERT_TRUE(QTest::qWaitFor([&] { return card->isTextExpanded(); }));
    // Gives the expanded card time to settle, because its height is compared with that of the
    // rebuilt card at the end.
    QTest::qWait(200);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const int readHeight = card->height();
    const int screen = tab.viewport()->height();
    // Measured within the content, which makes it directly comparable with the scroll bar's value.
    const int cardBottom = card->mapTo(tab.widget(), QPoint(0, card->height())).y();

    // Two screens past it the card stays, without its picture.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        // One notch at a time, to stop soon after the limit. With a view 900 px high the scroll
        // value has to pass the card's bottom by 1850.
        wheel(tab, 1);
        return tab.verticalScrollBar()->value() > cardBottom + 2 * screen + 50;
    })) << "the list did not scroll far";
    // Guards the checks that follow: had the list run on by four screens (3600 px at a height of
    // 900), the card might rightly be gone already.
    ASSERT_LT(tab.verticalScrollBar()->value(), cardBottom + 4 * screen);
    ASSERT_TRUE(card);
    // Either outcome will do: the image widget is deleted, or it stays and has dropped its
    // picture.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !picture || !picture->isLoaded(); }))
        << "a card far off screen still holds its picture";
    EXPECT_FALSE(card->picturesHeld());

    // Further on it is let go, as is every card far from the view.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        wheel(tab, 10);
        return tab.postCount() >= 40 && tab.verticalScrollBar()->value() > cardBottom + 5 * screen;
    })) << "the list did not scroll far";
    // The QPointer turning null shows that the card was really destroyed, not just hidden.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !card; })) << "a card far off screen was kept";
    const int value = tab.verticalScrollBar()->value();
    for (CmPostCard *built : tab.cards()) {
        const int top = built->mapTo(tab.widget(), QPoint(0, 0)).y();
        // Allows five screens on either side of the view. The lower limit is six because it is
        // measured from the view's top: at a height of 900 and a scroll value of 10000, a card
        // must end at 5500 or below and start at 15400 or above.
        EXPECT_TRUE(top + built->height() >= value - 5 * screen && top <= value + 6 * screen)
            << qPrintable(built->post().id) << " is kept " << top - value << " px from the view";
    }

    // Back to the top, a notch at a time so as not to pull for a refresh: the card is built
    // again as it was left, with its picture.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        wheel(tab, -1);
        return tab.verticalScrollBar()->value() == 0;
    }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return tab.cards().first()->post().id == u"p-0"_qs; }));
    CmPostCard *again = tab.cards().first();
    // The first card was destroyed, so the expanded state must have been kept outside it and
    // handed to this new one.
    EXPECT_TRUE(again->isTextExpanded()) << "the text read on is collapsed again";
    QTest::qWait(200);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // Settled in the same way as before the first measurement; an equal height means the content
    // below has not shifted for the reader.
    EXPECT_EQ(again->height(), readHeight);
    CmCachedImage *shown = pictureOf(again);
    ASSERT_NE(shown, nullptr);
    // The new card loads its picture asynchronously, so the check waits for it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown->isLoaded(); }))
        << "the picture did not come back with its card";
}

} // namespace
} // namespace tovra::community
