/*
 * Drives the contest leaderboard tab, its shared picture and its update line, and checks what they
 * show. open() hands a scripted service to a bloc and builds the tab on that bloc. A test then
 * rewrites the service's data through m_service, adds a MoxGetLeaderboardEvent to fetch it, and
 * turns the event loop with flush() until the widgets have followed. The clock from MoxUiTest
 * decides the period of the contest, so a test that needs another time sets it before open().
 * Navigation ends up as strings in m_calls, or as snack bars when sharing.
 */
#include "fake_mox_navigator.h"
#include "features/mox/fake_mox_service.h"
#include "features/mox/ui/leaderboard/mox_leaderboard_community.h"
#include "features/mox/ui/leaderboard/mox_leaderboard_podium.h"
#include "features/mox/ui/leaderboard/mox_leaderboard_podium_bottom.h"
#include "features/mox/ui/leaderboard/mox_leaderboard_share_picture.h"
#include "features/mox/ui/leaderboard/mox_leaderboard_tiles.h"
#include "features/mox/ui/state/mox_leaderboard_bloc.h"
#include "mox_ui_fixture.h"

#include "core/i18n.h"
#include "core/rx/subject.h"
#include "features/mox/ui/controls/mox_animated_text.h"
#include "shared/config/app_links.h"
#include "support/recording_navigation.h"
#include "support/screenshot_folder.h"
#include "widgets/images/tovra_qr_code.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

namespace tovra::mox::test {

namespace {

// The uid, name and prize all come from the rank, so a test can tell a contestant from the place
// held: after two contestants swap places, "u2" still names the one who began second. The pnl is a
// fraction, so 0.49 shows as 49 percent.
MoxContestant row(int rank, double pnl)
{
    MoxContestant contestant;
    contestant.uid = QStringLiteral("u%1").arg(rank);
    contestant.fullName = QStringLiteral("Nguyễn Văn %1").arg(rank);
    contestant.rank = rank;
    contestant.pnl = pnl;
    contestant.prize = QStringLiteral("Giải %1").arg(rank);
    return contestant;
}

// Ranks run from 1 without gaps and the pnl falls by 0.01 per rank: 0.49 for rank 1, 0.30 for rank
// 20. Zero rows give an empty list.
QList<MoxContestant> board(int rows)
{
    QList<MoxContestant> list;
    for (int rank = 1; rank <= rows; ++rank)
        list.append(row(rank, 0.5 - rank * 0.01));
    return list;
}

class MoxLeaderboardViewTest : public MoxUiTest
{
protected:
    /// The tab on a loaded board; `meRank` puts the user's own row on it.
    std::unique_ptr<MoxLeaderboardCommunity> open(int rows, std::optional<int> meRank)
    {
        auto fake = std::make_unique<FakeMoxService>();
        fake->leaderboard.board = board(rows);
        // Built by the same formula as board(), so the own row equals the board's row at that
        // rank, uid included. With no meRank, currentRank is left as the fake has it.
        if (meRank)
            fake->leaderboard.currentRank = row(*meRank, 0.5 - *meRank * 0.01);
        // The pointer is taken before the service moves into the bloc. It does not own the
        // service, and the next open() replaces it together with the bloc.
        m_service = fake.get();
        // Assigning here destroys the bloc of an earlier open(). A tab is built on a reference to
        // its bloc, so the earlier tab has to be gone by then; tests that open several keep each
        // one inside the loop body.
        m_bloc = std::make_unique<MoxLeaderboardBloc>(MoxLeaderboardBloc::Deps{
            .service = std::move(fake),
            .livePrices = [this] { return m_prices.stream(); },
            .userId = [] { return QStringLiteral("me"); },
        });
        auto tab = std::make_unique<MoxLeaderboardCommunity>(
            *m_bloc, std::make_unique<FakeMoxNavigator>(m_calls), m_onScreen.stream());
        tab->resize(375, 800);
        // Waits for the board to load, for at most 50 turns. Running out of turns is not reported
        // here, so callers check view() first. The extra flush() afterwards lets the tab act on
        // the loaded state and drops the controls it replaced.
        for (int i = 0; i < 50 && m_bloc->state().status != DataLoadStatus::success; ++i)
            flush();
        flush();
        return tab;
    }

    // A row without a rank becomes -1, which matches no expected rank and so shows up in a
    // comparison.
    static QList<qint64> ranksOf(const MoxLeaderboardPodiumBottom *rows)
    {
        QList<qint64> ranks;
        for (const MoxLeaderboardTileWithPrize *tile : rows->tiles())
            ranks.append(tile->contestant().rank.value_or(-1));
        return ranks;
    }

    FakeMoxService *m_service = nullptr;
    rx::BehaviorSubject<market::LivePrices> m_prices{nullptr};
    // Starts off screen, so a tab from open() is not live until a test adds true.
    rx::BehaviorSubject<bool> m_onScreen{false};
    std::unique_ptr<MoxLeaderboardBloc> m_bloc;
    QStringList m_calls;
};

// `collapsed` holds the ranks listed under the podium before the list is opened, and `expanded`
// the number of rows after. Neither counts the three on the podium.
struct CollapsedCase
{
    std::optional<int> meRank;
    QList<qint64> collapsed;
    qsizetype expanded;
};

TEST_F(MoxLeaderboardViewTest, CollapsedRowsLeaveTheOwnRowOutAndStillEndAtRankTen)
{
    // Of 20 rows the podium takes three, which leaves 17. An own row at rank 7 or 15 is taken out
    // of the list, giving 16, while rank 2 stands on the podium and takes nothing away. Collapsed,
    // the list stops at rank 10 and does not refill: without rank 7 it has six rows, not seven
    // with rank 11 added.
    const QList<CollapsedCase> cases{
        {7, {4, 5, 6, 8, 9, 10}, 16},
        {15, {4, 5, 6, 7, 8, 9, 10}, 16},
        {2, {4, 5, 6, 7, 8, 9, 10}, 17},
        {std::nullopt, {4, 5, 6, 7, 8, 9, 10}, 17},
    };
    for (const CollapsedCase &c : cases) {
        auto tab = open(20, c.meRank);
        ASSERT_EQ(tab->view(), MoxLeaderboardCommunity::View::board);
        EXPECT_EQ(ranksOf(tab->rows()), c.collapsed) << c.meRank.value_or(0);
        // The height is exactly the rows listed, so the row left out leaves no gap behind.
        EXPECT_EQ(tab->rows()->height(), kMoxRowHeight * c.collapsed.size());
        // The own row is shown whenever the user has a rank, even at rank 2, where the podium
        // shows the same contestant.
        EXPECT_EQ(tab->ownRow() != nullptr, c.meRank.has_value());
        if (tab->ownRow()) {
            EXPECT_EQ(tab->ownRow()->nameText(), QStringLiteral("Bạn"));
        }
        // The footer offers to open the list while it is collapsed and to close it once it is
        // open.
        EXPECT_EQ(tab->footer()->kind(), MoxLeaderboardFooter::Kind::more);
        tab->setExpanded(true);
        flush();
        EXPECT_EQ(tab->rows()->tiles().size(), c.expanded) << c.meRank.value_or(0);
        EXPECT_EQ(tab->footer()->kind(), MoxLeaderboardFooter::Kind::less);
    }
}

TEST_F(MoxLeaderboardViewTest, ThreeRowsShowThePodiumAndAFooterOverAnEmptyList)
{
    auto tab = open(3, std::nullopt);
    ASSERT_EQ(tab->view(), MoxLeaderboardCommunity::View::board);
    ASSERT_EQ(tab->podium().size(), 3);
    // Second, first and third from the left.
    EXPECT_EQ(tab->podium()[0]->card()->contestant().rank, 2);
    EXPECT_EQ(tab->podium()[1]->card()->contestant().rank, 1);
    EXPECT_EQ(tab->podium()[2]->card()->contestant().rank, 3);
    // The card shortens "Nguyễn Văn 1" to its last two words.
    EXPECT_EQ(tab->podium()[1]->card()->nameText(), QStringLiteral("Văn 1"));
    // Rank 1 holds 0.5 - 0.01 = 0.49, written as a percentage with a sign and three decimals.
    EXPECT_EQ(tab->podium()[1]->card()->pnlText(), QStringLiteral("+49.000%"));
    // The podium uses up the three rows. The list stays as a widget of height 0, and the footer is
    // still there.
    EXPECT_TRUE(tab->rows()->tiles().isEmpty());
    EXPECT_EQ(tab->rows()->height(), 0);
    EXPECT_NE(tab->footer(), nullptr);
}

TEST_F(MoxLeaderboardViewTest, FewerThanThreeRowsShowTheEmptyBoardWithoutAPodium)
{
    // The podium needs three contestants, so even two loaded rows give the empty board instead of
    // a partly filled podium.
    for (const int rows : {0, 1, 2}) {
        auto tab = open(rows, std::nullopt);
        EXPECT_EQ(tab->view(), MoxLeaderboardCommunity::View::emptyBoard) << rows;
        EXPECT_TRUE(tab->podium().isEmpty()) << rows;
        // The tab has not been shown, so isVisible() would be false here. isVisibleTo() asks
        // whether the widget would appear once the tab does.
        EXPECT_TRUE(tab->updateLine()->isVisibleTo(tab.get()));
        EXPECT_TRUE(tab->registerButton()->isVisibleTo(tab.get()));
    }
}

TEST_F(MoxLeaderboardViewTest, BeforeTheStartTheBoardIsNotShownWhateverIsHeld)
{
    // 30 November is a day before the contest opens on 1 December at 09:00. The clock is set
    // before open(), so the tab is built in that period although the service already holds 20 rows
    // and an own rank.
    setNow(vietnam(11, 30, 10));
    auto tab = open(20, 5);
    EXPECT_EQ(tab->view(), MoxLeaderboardCommunity::View::beforeEvent);
    EXPECT_EQ(tab->updateLine()->text(), QStringLiteral("Kết quả sẽ sớm được cập nhật"));
}

TEST_F(MoxLeaderboardViewTest, SwappedPlacesFlipTheirCardsAndAPnlChangeAloneDoesNot)
{
    auto tab = open(5, std::nullopt);
    tab->show();
    // The first two contestants trade positions and their ranks are rewritten to fit, so u2 leads
    // and u1 is second. The other three keep their uid, rank and pnl.
    QList<MoxContestant> swapped = board(5);
    std::swap(swapped[0], swapped[1]);
    swapped[0].rank = 1;
    swapped[1].rank = 2;
    m_service->leaderboard.board = swapped;
    m_bloc->add(MoxGetLeaderboardEvent{.showLoading = false});
    // Turns the loop often enough for the new board to arrive, but does not wait for the cards to
    // settle, because the flip has to be caught while it is running.
    for (int i = 0; i < 20; ++i)
        flush();
    EXPECT_EQ(tab->podium()[1]->card()->contestant().uid, QStringLiteral("u2"));
    EXPECT_EQ(tab->podium()[0]->card()->contestant().uid, QStringLiteral("u1"));
    // One card still turning is enough, since the two need not be at the same point of their flip.
    EXPECT_TRUE(tab->podium()[0]->isFlipping() || tab->podium()[1]->isFlipping());
    EXPECT_FALSE(tab->podium()[2]->isFlipping());
    EXPECT_EQ(tab->podium()[2]->card()->contestant().uid, QStringLiteral("u3"));
}

// The list is as tall as the rows it draws: rows coming in grow from nothing, so no space waits
// for an invisible row above the footer.
TEST_F(MoxLeaderboardViewTest, TheListIsAsTallAsTheRowsItDrawsAndTheFooterFollowsIt)
{
    // The own row at rank 7 is out of the list, so it has six rows collapsed and 16 expanded. The
    // heights below rest on these two numbers.
    auto tab = open(20, 7);
    tab->resize(540, 1080);
    tab->show();
    flush();
    MoxLeaderboardPodiumBottom *rows = tab->rows();
    // Measures from the bottom of the list to the top of the footer, both in the tab's
    // coordinates. Zero means they touch, and a negative value would mean they overlap. Layout
    // requests are sent several times because laying out one widget can ask its parent for another
    // pass.
    const auto gapAboveFooter = [&] {
        // As laid out for the height the list has now.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        const QPoint rowsEnd = rows->mapTo(tab.get(), QPoint(0, rows->height()));
        return tab->footer()->mapTo(tab.get(), QPoint(0, 0)).y() - rowsEnd.y();
    };
    // The first rows show at once.
    EXPECT_FALSE(rows->isAnimating());
    EXPECT_EQ(rows->height(), 6 * kMoxRowHeight);
    EXPECT_EQ(gapAboveFooter(), 0);

    tab->setExpanded(true);
    flush();
    EXPECT_TRUE(rows->isAnimating());
    // The list opens from 6 rows towards 16. The bound of 8 leaves room for what the animation has
    // already gained during flush(), yet fails if space for the ten new rows is taken at once.
    EXPECT_LT(rows->height(), 8 * kMoxRowHeight) << "the new rows start from nothing";
    int last = rows->height();
    // The conditions are checked on each poll, not just at the end: the list may not shrink while
    // it opens, and the footer has to stay against it at each height seen.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        flush();
        EXPECT_GE(rows->height(), last);
        last = rows->height();
        EXPECT_EQ(gapAboveFooter(), 0);
        return !rows->isAnimating();
    }));
    EXPECT_EQ(rows->height(), 16 * kMoxRowHeight);
    tab->grab().save(tovra::test::screenshotFolder() + QStringLiteral("/contest_board_open.png"));

    // A refetch that changes every figure replaces every row: the leaving ones shrink as the
    // new ones grow, so the list keeps its height.
    QList<MoxContestant> moved = board(20);
    for (MoxContestant &c : moved)
        c.pnl = *c.pnl + 0.001;
    m_service->leaderboard.board = moved;
    // Index 6 is rank 7, so the own row keeps its place and the list still has 16 rows after the
    // refetch.
    m_service->leaderboard.currentRank = moved[6];
    m_bloc->add(MoxGetLeaderboardEvent{.showLoading = false});
    ASSERT_TRUE(QTest::qWaitFor([&] {
        flush();
        // The tolerance comes to one pixel for each of the 16 rows.
        EXPECT_NEAR(rows->height(), 16 * kMoxRowHeight, 16);
        // An idle list alone proves nothing, because it is also idle before the refetch arrives.
        // The first listed row is rank 4, at index 3, so its new pnl shows that the new rows are
        // in.
        return !rows->isAnimating() && rows->tiles().front()->contestant().pnl == moved[3].pnl;
    }));
    EXPECT_EQ(rows->height(), 16 * kMoxRowHeight);
    // Runs the deferred deletions, so that the count below sees the rows still in use and not the
    // replaced ones waiting to be deleted.
    flush();
    EXPECT_EQ(rows->findChildren<MoxLeaderboardTileWithPrize *>().size(), 16);
}

TEST_F(MoxLeaderboardViewTest, SignedFiguresShowWholeAfterTheyChange)
{
    auto tab = open(8, 6);
    tab->resize(390, 844);
    tab->show();
    QList<MoxContestant> moved = board(8);
    for (MoxContestant &c : moved)
        c.pnl = *c.pnl - 1.2345; // every one a loss now
    m_service->leaderboard.board = moved;
    // Index 5 is rank 6, the rank the tab was opened with.
    m_service->leaderboard.currentRank = moved[5];
    m_bloc->add(MoxGetLeaderboardEvent{.showLoading = false});
    // Looked up again on each call, because a refetch can replace the widgets and leave older
    // pointers dangling.
    const auto figures = [&] { return tab->findChildren<MoxAnimatedText *>(); };
    // Waits until no figure is running and those written in percent begin with a minus. Rank 1,
    // for example, goes from 0.49 to -0.7445. Checking the sign keeps the wait from ending on the
    // old gains before the refetch arrives, and the final test refuses an empty set, which the
    // loop would let through.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        flush();
        for (const MoxAnimatedText *figure : figures())
            if (figure->isRunning() || (figure->currentText().endsWith(QLatin1Char('%')) &&
                                        !figure->currentText().startsWith(QLatin1Char('-'))))
                return false;
        return !figures().isEmpty();
    }));
    flush();
    for (const MoxAnimatedText *figure : figures()) {
        if (!figure->isVisibleTo(tab.get()))
            continue;
        // Compares the width of the text in the figure's own font with the room inside the widget,
        // so a figure cut off after its change fails. Hidden figures are skipped above.
        const int drawn = QFontMetrics(figure->font()).horizontalAdvance(figure->currentText());
        EXPECT_LE(drawn, figure->contentsRect().width()) << figure->currentText().toStdString();
    }
    tab->grab().save(tovra::test::screenshotFolder() + QStringLiteral("/contest_leaderboard.png"));
}

// The shared picture is the board without its buttons and footer, over the product's band with
// the download code.
TEST_F(MoxLeaderboardViewTest, TheSharedPictureIsTheBoardOverTheBrandBand)
{
    auto tab = open(20, 7);
    // Built from the same bloc state as the tab, which makes the tab the reference for the rows
    // further down.
    MoxLeaderboardSharePicture composition(m_bloc->state(), false, 375);
    const QPixmap picture = composition.render();
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.width(), 375);
    const QStringList texts = textsOf(&composition, QString());
    EXPECT_TRUE(texts.contains(QStringLiteral("Bảng xếp hạng")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Sàn đấu chứng khoán 2022")));
    EXPECT_TRUE(texts.contains(QStringLiteral("MOXCUP")));
    EXPECT_FALSE(texts.contains(QStringLiteral("Chia sẻ"))) << "no buttons";
    EXPECT_FALSE(texts.contains(QStringLiteral("Thể lệ")));
    EXPECT_EQ(composition.findChildren<MoxLeaderboardPodiumCard *>().size(), 3);
    auto *rows = composition.findChild<MoxLeaderboardPodiumBottom *>();
    ASSERT_NE(rows, nullptr);
    // Both lists leave out the own row at rank 7, and the picture keeps to the collapsed ranks the
    // tab is showing.
    EXPECT_EQ(ranksOf(rows), ranksOf(tab->findChild<MoxLeaderboardPodiumBottom *>()))
        << "the rows as the screen shows them";
    // The rows are drawn, not a band of the page under them still fading in.
    const QImage drawn = picture.toImage();
    const qreal ratio = picture.devicePixelRatio();
    // mapTo() answers in logical pixels while pixelColor() reads device pixels, hence the ratio.
    // One point lies halfway down the first row and the other 4 pixels below the last; equal
    // colours would mean the row's background was not painted.
    const QPoint inRow = rows->mapTo(&composition, QPoint(8, kMoxRowHeight / 2)) * ratio;
    const QPoint underRows = rows->mapTo(&composition, QPoint(8, rows->height() + 4)) * ratio;
    EXPECT_NE(drawn.pixelColor(inRow), drawn.pixelColor(underRows));
    auto *code = composition.findChild<TovraQrCode *>(QStringLiteral("moxShareQr"));
    ASSERT_NE(code, nullptr);
    EXPECT_TRUE(code->isEncoded());
    EXPECT_EQ(code->value(), appDownloadUrl());
    EXPECT_EQ(code->width(), MoxLeaderboardSharePicture::kQrSide);
    // The band closes the picture on the page colour, under the board.
    QWidget *band = composition.findChild<QWidget *>(QStringLiteral("moxShareBand"));
    ASSERT_NE(band, nullptr);
    // The picture's height is in device pixels and the geometry in logical ones, so it is divided
    // by the ratio. QRect::bottom() is the last row inside the rectangle, which accounts for the
    // -1.
    EXPECT_EQ(band->geometry().bottom(), picture.height() / picture.devicePixelRatio() - 1);
    picture.save(::tovra::test::screenshotFolder() +
                 QStringLiteral("/contest_leaderboard_share.png"));
}

// A picture that cannot be written says so; a written one tells where it went.
TEST_F(MoxLeaderboardViewTest, SharingSaysWhereThePictureWentOrThatItFailed)
{
    // The container is shared by the whole process. This makes sure the recorder does not replace
    // another registration, so unregistering at the end removes only what was added here.
    ASSERT_FALSE(locator().isRegistered<NavigationServiceType>());
    locator().registerSingleton<NavigationServiceType>(
        std::make_unique<::tovra::test::RecordingNavigation>());
    auto &navigation =
        static_cast<::tovra::test::RecordingNavigation &>(locator().get<NavigationServiceType>());
    // Qt resolves the documents folder from the user's home, so HOME is pointed at a temporary
    // directory for the pictures to land in. The old values are kept to be put back at the end.
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("HOME");
    const QByteArray oldDocs = qgetenv("XDG_DOCUMENTS_DIR");
    qputenv("HOME", home.path().toUtf8());
    qunsetenv("XDG_DOCUMENTS_DIR");
    auto tab = open(20, 7);
    tab->share();
    // The message has to be there when share() returns, as no event loop turn is given in between.
    ASSERT_EQ(navigation.snackBars.size(), 1);
    EXPECT_TRUE(navigation.snackBars.first().contains(QStringLiteral("cm_mx_share_")))
        << navigation.snackBars.first().toStdString();
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    EXPECT_EQ(QDir(folder).entryList({QStringLiteral("cm_mx_share_*.png")}).size(), 1);

    // The documents folder is a file: nothing can be written there.
    ASSERT_TRUE(QDir(folder).removeRecursively());
    QFile blocker(folder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    tab->share();
    ASSERT_EQ(navigation.snackBars.size(), 2);
    EXPECT_EQ(navigation.snackBars.last(), QStringLiteral("Không lưu được ảnh bảng xếp hạng"));
    // The environment outlives the test, so both variables are restored. An XDG_DOCUMENTS_DIR that
    // was unset or empty stays unset.
    qputenv("HOME", oldHome);
    if (!oldDocs.isEmpty())
        qputenv("XDG_DOCUMENTS_DIR", oldDocs);
    locator().unregister<NavigationServiceType>();
}

TEST_F(MoxLeaderboardViewTest, TappingOnesOwnRowOpensTheContest)
{
    auto tab = open(20, 7);
    QTest::mouseClick(tab->ownRow(), Qt::LeftButton);
    // The fake navigator writes into m_calls, so the exact comparison also shows that one tap asks
    // for one navigation.
    EXPECT_EQ(m_calls, QStringList{QStringLiteral("start")});
}

TEST_F(MoxLeaderboardViewTest, GoesLiveOnlyWhileOnScreenInTradingHours)
{
    // 12 December 2022 is a Monday, and 10:00 falls in the trading session. The fixture's default,
    // 10 December, is a Saturday and would not do here.
    setNow(vietnam(12, 12, 10));
    auto tab = open(20, std::nullopt);
    EXPECT_FALSE(tab->isLive());
    m_onScreen.add(true);
    EXPECT_TRUE(tab->isLive());
    // The bloc's subscription to prices has to follow the tab in both directions: it starts when
    // the tab comes on screen and ends when the tab leaves it.
    EXPECT_TRUE(m_bloc->isListeningLiveStocks());
    m_onScreen.add(false);
    EXPECT_FALSE(tab->isLive());
    EXPECT_FALSE(m_bloc->isListeningLiveStocks());
}

// The hour is written as each language writes it, on Vietnam's clock: an update at 00:30 on
// 28/12 in Vietnam reads 28/12 on a device whose day is still the 27th.
TEST(MoxUpdateLine, WritesTheHourAsTheLanguageDoesOnVietnamsClock)
{
    // Vietnam is at UTC+7: 02:05 UTC reads 9:05, and 17:30 UTC on the 27th reads 0:30 on the 28th.
    // In the last case 00:30 at UTC-5 is 05:30 UTC, so 12:30 in Vietnam. The hour and the day are
    // written without a leading zero, the minute and the month with one.
    const struct
    {
        QDateTime time;
        const char *locale;
        const char *line;
    } cases[] = {
        {QDateTime(QDate(2026, 1, 5), QTime(2, 5), QTimeZone::utc()), "vi",
         "Cập nhật lần cuối lúc 9g05 ngày 5/01/2026"},
        {QDateTime(QDate(2026, 1, 5), QTime(2, 5), QTimeZone::utc()), "en",
         "Last updated at 9:05 on 5/01/2026"},
        {QDateTime(QDate(2026, 12, 27), QTime(17, 30), QTimeZone::utc()), "vi",
         "Cập nhật lần cuối lúc 0g30 ngày 28/12/2026"},
        {QDateTime(QDate(2026, 12, 28), QTime(0, 30), QTimeZone(-5 * 3600)), "vi",
         "Cập nhật lần cuối lúc 12g30 ngày 28/12/2026"},
    };
    for (const auto &c : cases) {
        ASSERT_TRUE(loadTranslations(QString::fromLatin1(c.locale)));
        EXPECT_EQ(moxUpdateLineText(c.time), QString::fromUtf8(c.line)) << c.locale;
    }
    // The loaded language is shared by the process, so Vietnamese is put back for the tests that
    // follow.
    loadTranslations(QStringLiteral("vi"));
}

} // namespace

} // namespace tovra::mox::test
