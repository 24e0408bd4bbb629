// A member writes a post with a picture in the post editor: the text typed key by key stays as
// typed, the picture goes to the sandbox's storage under the author's folder, and the post
// heads the community feed. The editor is then shown with every kind of attachment, and a
// filled order is picked from the member's order history, and a post's watch list is opened
// by its author and copied by a reader.

#include "core/i18n.h"
#include "core/notification_center.h"
#include "core/registry/container.h"
#include "document_editor/core/document_composer.h"
#include "document_editor/core/document_editor.h"
#include "document_editor/default_editor/text_node.h"
#include "document_editor/ui/single_column_document_layout.h"
#include "document_editor/ui/super_editor.h"
#include "features/buysell/buy_sell_injector.h"
#include "features/buysell/data/model/stock_order.h"
#include "features/buysell/domain/submit_order_use_case.h"
#include "features/community/community_injector.h"
#include "features/community/data/cm_backend_service.h"
#include "features/community/data/cm_room_repository.h"
#include "features/community/editor/cm_create_post_hooks.h"
#include "features/community/editor/ui/create_post/cm_create_post_bloc.h"
#include "features/community/editor/ui/create_post/cm_create_post_pickers.h"
#include "features/community/editor/ui/create_post/cm_create_post_screen.h"
#include "features/community/editor/ui/create_post/cm_create_post_toolbar.h"
#include "features/community/editor/ui/create_post/cm_order_history_bloc.h"
#include "features/community/editor/ui/create_post/cm_post_data_overview.h"
#include "features/community/editor/ui/create_post/cm_transaction_history_screen.h"
#include "features/community/feed/ui/newsfeed/cm_global_feed_screen.h"
#include "features/community/feed/ui/newsfeed/cm_post_card.h"
#include "market_buy_steps.h"
#include "platform/api/api_input.h"
#include "platform/api/api_manager_v2.h"
#include "platform/firestore/document_client.h"
#include "platform/net/http_transport.h"
#include "screens/main_tab_bar/main_tab_bar_view.h"
#include "screens/main_tab_bar/main_tab_bar_view_model.h"
#include "screens/main_tab_bar/main_tab_bottom_bar.h"
#include "shared/config/config.h"
#include "support/screenshot_folder.h"
#include "widgets/navigation/snack_bar.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QToolButton>

namespace tovra::test {
namespace {

using namespace tovra::community;

// SetUp puts this value into the process environment for the GIF search and TearDown takes it out
// again, so it does not stay behind for tests of other fixtures in the same process.
constexpr char kGifKey[] = "3f1c2b7a-9d4e-4b8a-a6f2-7c5e1d0b9a34";

// Builds on the market-buy pages because one test has to place an order before it can pick it. The
// usual path is openFeed, a tap on the create button, then editorOnTop; attachments are given
// either through the widgets or as events to the editor's bloc, and the result is read from its
// state and its overview.
class CommunityCreatePostE2E : public MarketBuyPages
{
protected:
    void SetUp() override
    {
        // Set before the base SetUp, so that the variable is already there for whatever the base
        // starts up.
        qputenv("TOVRA_GIF_API_KEY", kGifKey);
        PagesE2E::SetUp();
    }
    void TearDown() override
    {
        // The reverse order of SetUp: the base is torn down while the variable is still set.
        PagesE2E::TearDown();
        qunsetenv("TOVRA_GIF_API_KEY");
    }

    // Launches as the demo user and clears what may lie over the feed, namely the terms, the
    // first-time tour and a tip. It returns once the timeline has cards. The checks are EXPECTs,
    // as a fatal assertion cannot stand in a function that returns a value, so callers must test
    // the result for null.
    CmGlobalFeedScreen *openFeed()
    {
        launch(QStringLiteral("demo@tovra.vn"));
        open(QStringLiteral("main_tab_bar"));
        auto *tabs = qobject_cast<screens::MainTabBarView *>(topPage());
        EXPECT_NE(tabs, nullptr);
        if (!tabs)
            return nullptr;
        // The terms the demo account is asked to accept are signed under an overlay that must
        // be gone before a page goes on top.
        if (pagesWaitFor([&] { return pagesButton(m_app.get(), QStringLiteral("Xác nhận")); },
                         3000)) {
            pagesTap(pagesButton(m_app.get(), QStringLiteral("Xác nhận")));
            EXPECT_TRUE(pagesWaitFor(
                [&] { return !pagesButton(m_app.get(), QStringLiteral("Xác nhận")); }));
            (void)pagesWaitFor([&] { return !topOverlay(); }, 5000);
        }
        // Switched off before the community tab is tapped, so that the tour does not come up over
        // the pages the tests tap.
        locator().get<screens::MainTabBarViewModel>().setShowFirstTimeTour(false);
        pagesTap(tabs->bottomBar()->item(screens::MainTabBarItem::community));
        CmGlobalFeedScreen *feed = nullptr;
        // The feed is looked up anew on each poll, as the tab's content may be built only after
        // the tap. Waiting for a card as well means that callers start from a loaded timeline.
        EXPECT_TRUE(pagesWaitFor([&] {
            feed = tabs->findChild<CmGlobalFeedScreen *>();
            return feed && feed->isVisible() && timeline(feed) &&
                   !timeline(feed)->cards().isEmpty();
        }));
        const auto tipClose = [&] {
            auto *close = m_app->window()->findChild<QWidget *>(QStringLiteral("firstTimeClose"));
            return close && close->isVisible() ? close : nullptr;
        };
        // The tip may or may not appear, so it gets three seconds and its absence is no failure.
        // Left open, it could take the tap meant for the create button.
        if (pagesWaitFor([&] { return tipClose() != nullptr; }, 3000))
            pagesTap(tipClose());
        return feed;
    }
    static CmGlobalFeedTab *timeline(CmGlobalFeedScreen *feed)
    {
        return feed->mainView()->postTab(CmFeedTab::timeline);
    }
    CmCreatePostScreen *editorOnTop()
    {
        // Polls until the top page is a visible editor. After a timeout the failure is recorded
        // and the last lookup is returned, which is null when another page is on top, so callers
        // assert on it.
        CmCreatePostScreen *screen = nullptr;
        EXPECT_TRUE(pagesWaitFor([&] {
            screen = dynamic_cast<CmCreatePostScreen *>(topPage());
            return screen && screen->isVisible();
        })) << "the post editor did not open";
        return screen;
    }
    void picture(const QString &name)
    {
        // A longer settling than a plain event drain, so that page transitions are over before the
        // window is grabbed. The outcome of save() is not checked.
        settleForPicture(400);
        m_app->grab().save(QDir(screenshotFolder()).filePath(name + QStringLiteral(".png")));
    }
    /// A chart-like picture on disk, as the file dialog would hand it over.
    MediaFile chartFile()
    {
        // The size must agree with the width and height given in the MediaFile below and with the
        // checks on the downloaded picture, which expect 960 by 540.
        QImage image(960, 540, QImage::Format_RGB32);
        image.fill(QColor(245, 248, 252));
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(39, 174, 96), 6));
        QPolygonF line;
        // Thirteen points, 72 apart, with a rise and a sawtooth. For x = 0, 1, 2, 3 the heights
        // are 420, 358, 296 and 354; the smallest, at x = 11, is 420 - 80 - 242 = 98, and the last
        // point lies at 904, so the line stays inside the picture.
        for (int x = 0; x <= 12; ++x)
            line << QPointF(40 + x * 72, 420 - (x % 3) * 40 - x * 22);
        painter.drawPolyline(line);
        // Painting is ended explicitly so that the image is complete before it is saved.
        painter.end();
        // The file lies in the fixture's temporary folder, so it outlives this call and is still
        // there when the editor uploads it. The name is fixed, so a second call in one test would
        // overwrite the first picture.
        const QString path = m_files.filePath(QStringLiteral("fpt_chart.png"));
        image.save(path);
        return MediaFile{.path = path,
                         .extension = QStringLiteral("png"),
                         .size = QFileInfo(path).size(),
                         .width = 960,
                         .height = 540};
    }

    /// A market buy of `symbol`, confirmed with the e-mailed code as the confirmation screen
    /// does; its id.
    QString placeMarketBuy(const QString &symbol, double quantity)
    {
        // Sends the order through the API helper and not through the buy screens. Without data the
        // result is an empty string, which the caller asserts on; an answer that lacks the "data"
        // string makes the JSON call throw.
        const auto answer = submitMarketBuy(QStringLiteral("demo@tovra.vn"), symbol, quantity);
        EXPECT_EQ(answer.statusCode(), 200);
        if (!answer.data())
            return QString();
        return QString::fromStdString(nlohmann::ordered_json::parse(answer.data()->toStdString())
                                          .at("data")
                                          .get<std::string>());
    }

    /// A tap where the editor is drawn, through the window, as a pointer gives it: the editor's
    /// gestures place the caret.
    static void tapIntoTheText(CmCreatePostScreen *editor)
    {
        QWidget &text = editor->editor();
        // A fatal assertion here leaves just this helper and not the test. Its callers therefore
        // wait for the composer to have a selection, which fails if the tap did not reach the
        // text.
        ASSERT_TRUE(waitForTapToLand(text, text.rect().center()));
        // The click goes to the native window at the point where the editor lies, so it takes the
        // normal route of a pointer event instead of being handed to the widget.
        QTest::mouseClick(text.window()->windowHandle(), Qt::LeftButton, {}, windowPointOf(text));
    }

    // Removed with its contents when the fixture is destroyed, which is after TearDown has run.
    QTemporaryDir m_files;
};

TEST_F(CommunityCreatePostE2E, APostWithAPictureWrittenInTheEditorHeadsTheFeed)
{
    CmGlobalFeedScreen *feed = openFeed();
    ASSERT_NE(feed, nullptr);
    pagesTap(feed->createPostButton());
    CmCreatePostScreen *editor = editorOnTop();
    ASSERT_NE(editor, nullptr);
    // With neither text nor attachment the post button does not show the hand cursor, which is how
    // the test sees that an empty post cannot be sent.
    EXPECT_FALSE(editor->postButton()->cursor().shape() == Qt::PointingHandCursor);
    picture(QStringLiteral("create_post_empty"));

    // Typed as a keyboard gives it; "-- " stays text in the post editor.
    // A tap in the text places the caret, as a pointer gives it.
    tapIntoTheText(editor);
    // Keys typed before the caret is placed would have nowhere to go, so the selection has to be
    // there first.
    ASSERT_TRUE(pagesWaitFor([&] { return editor->bloc().composer().selection().has_value(); }));
    QTest::keyClicks(&editor->editor(), QStringLiteral("-- Bieu do #FPT phien chieu"));
    // The bloc's description follows the document, so the test polls it instead of reading it
    // right after the keys. A failure prints the text that did arrive.
    ASSERT_TRUE(pagesWaitFor([&] {
        return editor->bloc().state().description == u"-- Bieu do #FPT phien chieu"_qs;
    })) << editor->bloc().state().description.toStdString();
    // The counter takes in the dashes, the spaces and the hash sign: 3 for "-- ", 5 for "Bieu ", 3
    // for "do ", 5 for "#FPT ", 6 for "phien " and 5 for "chieu" make 27.
    EXPECT_EQ(editor->counter()->text(), u"27/1000"_qs);

    // The file dialog's pick.
    editor->bloc().add(CmUpdatePostDataEvent{CmUiImageGalleryData{chartFile()}});
    ASSERT_TRUE(pagesWaitFor([&] { return editor->overview() != nullptr; }));
    EXPECT_NE(editor->overview()->removeButton(), nullptr);
    picture(QStringLiteral("create_post_image"));

    // Posting may rebuild the page under the editor. The QPointer turns null if this feed is
    // destroyed, and the poll then gives false instead of reading a dead widget.
    const QPointer<CmGlobalFeedScreen> shown(feed);
    pagesTap(editor->postButton());
    // Fifteen seconds, since the upload of the picture, the storing of the post and the refresh of
    // the feed all have to fit in. The text must be on the first card, so a post further down does
    // not count.
    ASSERT_TRUE(pagesWaitFor(
        [&] {
            CmGlobalFeedTab *tab = shown ? timeline(shown) : nullptr;
            return tab && !tab->cards().isEmpty() &&
                   tab->cards().first()->post().text == u"-- Bieu do #FPT phien chieu"_qs;
        },
        15000))
        << "the new post does not head the timeline";
    // Posting has to lead back to the tab page with the community tab still selected, not just
    // close the editor on some other page.
    EXPECT_EQ(topPageName(), u"main_tab_bar"_qs);
    EXPECT_TRUE(locator().get<screens::MainTabBarViewModel>().selectedTab() ==
                screens::MainTabBarItem::community);

    auto backend = communityInjector().create<CmBackendService>();
    // Asked from the backend and not from the cards, so that a post which the feed had merely
    // added on its own side would not pass.
    const QList<CmPost> stored = runTask(backend->getPostListTimeline());
    ASSERT_FALSE(stored.isEmpty());
    const CmPost &post = stored.first();
    EXPECT_EQ(post.text, u"-- Bieu do #FPT phien chieu"_qs);
    // The tag is taken from the text and keeps its hash sign.
    EXPECT_EQ(post.hashtags, QStringList{u"#FPT"_qs});
    EXPECT_EQ(post.author.userId, u"demo0000000000000000000001"_qs);
    ASSERT_TRUE(post.data.has_value());
    ASSERT_TRUE(post.data->image.has_value());
    const QString url = post.data->image->imageUrl;
    // The storage path sits in the address as one encoded segment, so its slashes appear as %2F.
    // The folder after "post" is the author's id, the same as checked above.
    EXPECT_TRUE(url.contains(u"community%2Fpost%2Fdemo0000000000000000000001%2F"_qs))
        << url.toStdString();
    EXPECT_EQ(post.data->image->width, 960);
    net::HttpRequest download;
    download.url = QUrl(url);
    // Fetching and decoding the picture shows that the address leads to the real content; 960 by
    // 540 are the measures chartFile drew with.
    const net::HttpAnswer answer = runTask(net::send(std::move(download)));
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(QImage::fromData(answer.body).size(), QSize(960, 540));
    picture(QStringLiteral("create_post_in_feed"));
}

TEST_F(CommunityCreatePostE2E, APasteIntoAListItemIsRefusedWithASnackBar)
{
    CmGlobalFeedScreen *feed = openFeed();
    ASSERT_NE(feed, nullptr);
    pagesTap(feed->createPostButton());
    CmCreatePostScreen *editor = editorOnTop();
    ASSERT_NE(editor, nullptr);
    tapIntoTheText(editor);
    ASSERT_TRUE(pagesWaitFor([&] { return editor->bloc().composer().selection().has_value(); }));
    // The star and the space turn the paragraph into a list item and are dropped from the text, so
    // "* muc" leaves an item that reads "muc". The conversion is awaited before the selection is
    // remembered, because it moves the caret.
    QTest::keyClicks(&editor->editor(), QStringLiteral("* muc"));
    const auto &document = editor->bloc().editor().document();
    ASSERT_TRUE(pagesWaitFor([&] {
        return dynamic_cast<const document_editor::ListItemNode *>(
                   document.nodes().first().get()) != nullptr;
    }));
    const auto selection = editor->bloc().composer().selection();
    // A refusal's snack bar not seen before.
    const auto refusal = [&]() -> SnackBar * {
        for (SnackBar *bar : m_app->findChildren<SnackBar *>())
            if (bar->message() == i18n(QStringLiteral("cm_paste_refused")) &&
                !bar->property("seen").toBool())
                return bar;
        return nullptr;
    };
    QGuiApplication::clipboard()->setText(QStringLiteral("dan"));

    // The keyboard pastes through the editor, the floating toolbar through the post's state.
    QTest::keyClick(&editor->editor(), Qt::Key_V, Qt::ControlModifier);
    ASSERT_TRUE(pagesWaitFor([&] { return refusal() != nullptr; })) << "the keyboard's refusal";
    refusal()->setProperty("seen", true);
    editor->bloc().operations().paste();
    ASSERT_TRUE(pagesWaitFor([&] { return refusal() != nullptr; })) << "the toolbar's refusal";
    // Neither refusal may have touched the document: the selection equals the one from before the
    // pastes, and the item below still reads "muc" without the clipboard's text.
    EXPECT_EQ(editor->bloc().composer().selection(), selection);
    const auto *item =
        dynamic_cast<const document_editor::ListItemNode *>(document.nodes().first().get());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text().text(), u"muc"_qs);
}

TEST_F(CommunityCreatePostE2E, TheEditorShowsEveryKindOfAttachment)
{
    CmGlobalFeedScreen *feed = openFeed();
    ASSERT_NE(feed, nullptr);
    pagesTap(feed->createPostButton());
    CmCreatePostScreen *editor = editorOnTop();
    ASSERT_NE(editor, nullptr);
    tapIntoTheText(editor);
    ASSERT_TRUE(pagesWaitFor([&] { return editor->bloc().composer().selection().has_value(); }));
    QTest::keyClicks(&editor->editor(), QStringLiteral("Chia se voi moi nguoi #VNM"));

    // The GIF search of the sandbox, through the toolbar.
    pagesTap(editor->toolbar().option(QStringLiteral("3")));
    // Choosing a GIF may close and delete the dialog, hence a QPointer; the conditions below test
    // it before they use it.
    QPointer<CmGifPickerDialog> gifs;
    // The search goes through the top-level windows, so the dialog is found whether it is a window
    // itself holding the named widget or lies inside the application's window.
    const auto gifDialog = [&] {
        for (QWidget *window : QApplication::topLevelWidgets())
            if (auto *found = dynamic_cast<CmGifPickerDialog *>(
                    window->findChild<QWidget *>(QStringLiteral("CmGifPickerDialog"))))
                return found;
        // The cast gives this return the same type as the one in the loop; a bare nullptr would
        // leave the lambda with two different deduced types.
        return static_cast<CmGifPickerDialog *>(nullptr);
    };
    // Six tiles are the sandbox's answer before a search term is typed. On a timeout the message
    // carries the dialog's own status text, or says that there was no dialog.
    ASSERT_TRUE(pagesWaitFor([&] {
        gifs = gifDialog();
        return gifs && gifs->tiles().size() == 6;
    })) << "the GIF search shows no GIFs: "
        << (gifs ? gifs->status()->text().toStdString() : std::string("no dialog"));
    pagesType(gifs->searchField(), QStringLiteral("tang"));
    // Exactly three tiles are awaited, so the six of the first answer cannot be taken for the
    // result of the search.
    ASSERT_TRUE(pagesWaitFor([&] { return gifs && gifs->tiles().size() == 3; }));
    picture(QStringLiteral("create_post_gif_picker"));
    pagesTap(gifs->tiles().first());
    // The state and the overview are both awaited, because the picture needs the widget and not
    // just the data behind it.
    ASSERT_TRUE(pagesWaitFor([&] {
        const auto &data = editor->bloc().state().data;
        return data && std::holds_alternative<CmUiGifData>(*data) && editor->overview();
    }));
    picture(QStringLiteral("create_post_gif"));

    // Built by hand and sent as an event, so this test needs no trading. The filled quantity
    // equals the ordered one, to agree with the status Filled.
    buysell::Order order;
    order.id = QStringLiteral("order-fpt");
    order.stockSymbol = QStringLiteral("FPT");
    order.quotedPrice = 98500;
    order.quantity = 100;
    order.filledQuantity = 100;
    order.status = buysell::OrderStatus::Filled;
    order.createdAt = QDateTime::currentDateTime();
    // A new attachment takes the place of the former one, which is why the steps of this test need
    // no removal in between. With false as the second value, the order's overview has no remove
    // button.
    editor->bloc().add(CmUpdatePostDataEvent{CmUiTransactionData{order, false}});
    ASSERT_TRUE(
        pagesWaitFor([&] { return editor->overview() && !editor->overview()->removeButton(); }));
    picture(QStringLiteral("create_post_order"));

    watch_list::WatchList list;
    list.id = QStringLiteral("wl-bank");
    list.icon = QStringLiteral("🏦");
    list.name = QStringLiteral("Ngân hàng");
    list.stocks = {QStringLiteral("VCB"), QStringLiteral("TCB"), QStringLiteral("MBB")};
    editor->bloc().add(CmUpdatePostDataEvent{CmUiWatchListData{list}});
    // The order's overview had no remove button, so its return tells that the watch list is now
    // the one shown.
    ASSERT_TRUE(
        pagesWaitFor([&] { return editor->overview() && editor->overview()->removeButton(); }));
    picture(QStringLiteral("create_post_watch_list"));

    // Both prices start empty, and the post is not valid until they are filled in. The price field
    // exists for the alert's overview, which makes it a fit sign that the switch has happened.
    editor->bloc().add(CmUpdatePostDataEvent{CmUiAlertData{QStringLiteral("HPG"), {}, {}}});
    ASSERT_TRUE(
        pagesWaitFor([&] { return editor->overview() && editor->overview()->targetPriceField(); }));
    EXPECT_FALSE(editor->bloc().state().isValid());
    pagesType(editor->overview()->targetPriceField(), QStringLiteral("32500"));
    pagesType(editor->overview()->cutLossPriceField(), QStringLiteral("27000"));
    ASSERT_TRUE(pagesWaitFor([&] { return editor->bloc().state().isValid(); }));
    // The field formats while typing: the digits 32500 are shown with a dot for the thousands and
    // the currency sign.
    EXPECT_EQ(editor->overview()->targetPriceField()->text(), u"32.500đ"_qs);
    pagesTap(editor->toolbar().option(QStringLiteral("0")));
    ASSERT_TRUE(pagesWaitFor([&] { return editor->toolbar().subToolbarHeight() > 0; }));
    picture(QStringLiteral("create_post_alert"));

    pagesTap(editor->toolbar().option(QStringLiteral("4")));
    // Option "6" appears only after "4" has been tapped, so the wait tells that the other row of
    // options is up before the picture is taken.
    ASSERT_TRUE(pagesWaitFor([&] { return editor->toolbar().option(QStringLiteral("6")); }));
    pagesTap(editor->overview()->removeButton());
    // The attachment is an optional in the state, and removing it empties the optional. The typed
    // text is left alone.
    ASSERT_TRUE(pagesWaitFor([&] { return !editor->bloc().state().data; }));
    picture(QStringLiteral("create_post_text_styles"));
    pagesTap(editor->toolbar().option(QStringLiteral("5")));

    // Read once, so that the day and the two times stay on the same date even if midnight passes
    // during the test.
    const QDate tomorrow = QDate::currentDate().addDays(1);
    editor->bloc().add(CmUpdatePostDataEvent{
        CmUiAmaData{QStringLiteral("Hỏi đáp về cổ phiếu ngân hàng"), tomorrow,
                    QDateTime(tomorrow, QTime(20, 0)), QDateTime(tomorrow, QTime(21, 30))}});
    // Waits for the child made for this kind of attachment, as an overview alone would not tell
    // which kind it shows. Unlike the alert, this one is complete as given and valid at once.
    ASSERT_TRUE(pagesWaitFor([&] {
        return editor->overview() &&
               editor->overview()->findChild<QWidget *>(u"CmAmaViewCreate"_qs);
    }));
    EXPECT_TRUE(editor->bloc().state().isValid());
    picture(QStringLiteral("create_post_ama"));

    auto rooms = communityInjector().create<CmRoomRepository>();
    // A real room of the sandbox is used, so the overview has proper data to show; with an empty
    // list, first() below would have nothing to return.
    const QList<CmRoomBasics> trendy = runTask(rooms->getTrendyRoomList());
    ASSERT_FALSE(trendy.isEmpty());
    editor->bloc().add(CmUpdatePostDataEvent{CmUiRoomData{trendy.first()}});
    ASSERT_TRUE(pagesWaitFor([&] {
        return editor->overview() &&
               editor->overview()->findChild<QWidget *>(u"CmRoomOverviewCreate"_qs);
    }));
    EXPECT_EQ(editor->overview()->removeButton(), nullptr) << "a shared room stays";
    picture(QStringLiteral("create_post_room"));
}

TEST_F(CommunityCreatePostE2E, AFilledOrderIsPickedFromTheHistoryAndCanBeDropped)
{
    openTheTradingSession(20261217);
    CmGlobalFeedScreen *feed = openFeed();
    ASSERT_NE(feed, nullptr);
    // The id is kept because the demo user's seeded orders include one for FPT too, so the symbol
    // could not tell the new order from the old one.
    const QString placed = placeMarketBuy(QStringLiteral("FPT"), 100);
    ASSERT_FALSE(placed.isEmpty());
    pagesTap(feed->createPostButton());
    CmCreatePostScreen *editor = editorOnTop();
    ASSERT_NE(editor, nullptr);

    editor->bloc().add(CmTapPostDataTypeEvent{CmUiPostDataType::transaction});
    CmTransactionHistoryScreen *picker = nullptr;
    ASSERT_TRUE(pagesWaitFor([&] {
        picker = dynamic_cast<CmTransactionHistoryScreen *>(topPage());
        return picker != nullptr;
    }));
    // The condition has a side effect on purpose: each poll that does not find the order asks for
    // the list again. Without this the picker would keep the list it loaded before the order was
    // filled. The rows are checked too, since the data may be there before the widgets.
    ASSERT_TRUE(pagesWaitFor(
        [&] {
            // The seeded orders are older: the new one leads once it is filled.
            const auto &orders = picker->bloc().state().data;
            if (orders && !orders->isEmpty() && orders->first().id == placed &&
                !picker->rows().isEmpty())
                return true;
            // The sandbox fills a market order in a moment; pulling again brings it in.
            picker->bloc().add(OrderHistoryRefreshEvent{});
            return false;
        },
        10000))
        << "no filled order in the picker";
    pagesTap(picker->rows().first());
    // The tap just marks the row; the order is handed to the editor by the done button below.
    ASSERT_TRUE(pagesWaitFor([&] { return picker->rows().first()->isSelected(); }));
    picture(QStringLiteral("create_post_order_picker"));

    pagesTap(picker->doneButton());
    // The picker's result reaches the editor after the tap, so the kind of attachment is awaited
    // before std::get, which would throw for another kind.
    ASSERT_TRUE(pagesWaitFor([&] {
        const auto &data = editor->bloc().state().data;
        return data && std::holds_alternative<CmUiTransactionData>(*data) && editor->overview();
    }));
    const auto &picked = std::get<CmUiTransactionData>(*editor->bloc().state().data);
    EXPECT_EQ(picked.order.id, placed);
    EXPECT_FALSE(picked.order.transactions.isEmpty()) << "the order is read again with its fill";
    // A picked order can be dropped again, unlike the one that was sent with false in the
    // attachment test.
    ASSERT_NE(editor->overview()->removeButton(), nullptr);
    picture(QStringLiteral("create_post_order_picked"));
    pagesTap(editor->overview()->removeButton());
    EXPECT_TRUE(pagesWaitFor([&] { return !editor->bloc().state().data; }));
}

// A fresh sandbox: the demo user's seeded filled orders are there to pick, without trading first.
TEST_F(CommunityCreatePostE2E, TheSeededOrdersOfTheDemoUserAreInThePicker)
{
    CmGlobalFeedScreen *feed = openFeed();
    ASSERT_NE(feed, nullptr);
    pagesTap(feed->createPostButton());
    CmCreatePostScreen *editor = editorOnTop();
    ASSERT_NE(editor, nullptr);
    editor->bloc().add(CmTapPostDataTypeEvent{CmUiPostDataType::transaction});
    CmTransactionHistoryScreen *picker = nullptr;
    ASSERT_TRUE(pagesWaitFor([&] {
        picker = dynamic_cast<CmTransactionHistoryScreen *>(topPage());
        // The count has to be exactly four, so an order left over from trading in the same sandbox
        // would make this wait fail.
        return picker && picker->rows().size() == 4;
    })) << "the picker does not show the four seeded orders";
    QStringList symbols;
    for (const buysell::Order &order : *picker->bloc().state().data)
        symbols.append(order.stockSymbol);
    // The order of the list is compared as well as its content.
    EXPECT_EQ(symbols, (QStringList{"MWG", "HPG", "VNM", "FPT"})) << "newest first";
}

// The sheet lists the demo user's seeded watch lists, in their stored order.
TEST_F(CommunityCreatePostE2E, AWatchListIsChosenFromTheSheetAndSharedFromItsScreen)
{
    CmGlobalFeedScreen *feed = openFeed();
    ASSERT_NE(feed, nullptr);
    pagesTap(feed->createPostButton());
    CmCreatePostScreen *editor = editorOnTop();
    ASSERT_NE(editor, nullptr);

    editor->bloc().add(CmTapPostDataTypeEvent{CmUiPostDataType::watchlist});
    CmWatchlistDialog *sheet = nullptr;
    ASSERT_TRUE(pagesWaitFor([&] {
        // The sheet is a child of the application's window and is found by its object name. The
        // two rows are awaited together with it, since the sheet may open before its lists are
        // loaded.
        sheet = dynamic_cast<CmWatchlistDialog *>(
            m_app->window()->findChild<QWidget *>(QStringLiteral("CmWatchlistDialog")));
        return sheet && sheet->rows().size() == 2;
    })) << "the watch-list sheet did not show the seeded lists";
    picture(QStringLiteral("create_post_watch_list_sheet"));
    pagesTap(sheet->rows().last());
    CmWatchListScreen *screen = nullptr;
    ASSERT_TRUE(pagesWaitFor([&] {
        screen = dynamic_cast<CmWatchListScreen *>(topPage());
        // The sheet must be gone as well, or its overlay would take the tap meant for the share
        // button.
        return screen && screen->button() && !topOverlay();
    }));
    picture(QStringLiteral("create_post_watch_list_screen"));
    pagesTap(screen->button());
    // The page on top must be the very editor that opened the sheet, not a new one, and it must
    // hold the list; otherwise a text already begun could be lost unnoticed.
    ASSERT_TRUE(pagesWaitFor([&] {
        const auto &data = editor->bloc().state().data;
        return data && std::holds_alternative<CmUiWatchListData>(*data) &&
               dynamic_cast<CmCreatePostScreen *>(topPage()) == editor;
    }));
    // This is the id of the second seeded list, matching the tap on the sheet's last row.
    EXPECT_EQ(std::get<CmUiWatchListData>(*editor->bloc().state().data).watchList.id,
              u"demo-watch-growth"_qs);
}

// The copy screen of a post's list: its author sees the list alone; a reader whose copy fails
// reads the error over the screen, which stays, and no list reload is announced.
TEST_F(CommunityCreatePostE2E, TheAuthorHasNoCopyButtonAndAFailedCopyKeepsTheScreen)
{
    launch(QStringLiteral("demo@tovra.vn"));
    NavigationServiceType &pages = locator().get<NavigationServiceType>();
    const watch_list::WatchList list{.id = u"hung-dividends"_qs,
                                     .icon = u"💰"_qs,
                                     .name = u"Cổ tức đều đặn"_qs,
                                     .stocks = {u"VNM"_qs, u"GAS"_qs}};
    // Used for both visits. The screen is looked up inside the wait, and a timeout leaves a
    // recorded failure and possibly null, so both uses assert on the result.
    const auto copyScreen = [&] {
        CmWatchListScreen *screen = nullptr;
        EXPECT_TRUE(pagesWaitFor([&] {
            screen = dynamic_cast<CmWatchListScreen *>(topPage());
            return screen && screen->isVisible();
        })) << "the copy screen did not open";
        return screen;
    };

    // The flag decides whether the screen offers the copy button: false for the author, true for
    // the reader further down.
    CmWatchListScreen::pushCopy(pages, false, list, u"post-7"_qs);
    CmWatchListScreen *own = copyScreen();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->button(), nullptr);
    navigation().pop();
    // The old pointer is compared and never dereferenced, as the popped page may already be gone.
    // Without this wait the next lookup could find the page that is just leaving.
    ASSERT_TRUE(pagesWaitFor([&] { return topPage() != own; }));

    const CmCreatePostHooks wired = cmCreatePostHooks();
    // A copy of the hooks in force with one of them replaced, so the rest of the screen works as
    // usual.
    CmCreatePostHooks failing = wired;
    // The co_return after the throw is never reached, but it makes the lambda a coroutine. The
    // exception is therefore kept in the task and comes out where the task is awaited, as a
    // failing backend call would, and not at the call itself.
    failing.createWatchList = [](watch_list::WatchList) -> QCoro::Task<watch_list::WatchList> {
        throw std::runtime_error("Máy chủ đang bận");
        co_return watch_list::WatchList{};
    };
    // Set before the reader's screen is opened, so that the copy made from it meets the failing
    // hook.
    configureCmCreatePost(failing);
    int reloads = 0;
    NotificationCenter::subscribe(QStringLiteral("didUpdateWatchList"), this,
                                  [&reloads](const QVariant &) { ++reloads; });
    // Runs on every way out, a failed assertion included. The subscriber refers to the local
    // counter, so it must be gone before the counter is; the guard is declared later and is thus
    // destroyed first. The hooks go back so that later tests can create lists again.
    const auto restore = qScopeGuard([&] {
        NotificationCenter::unsubscribe(QStringLiteral("didUpdateWatchList"), this);
        configureCmCreatePost(wired);
    });

    CmWatchListScreen::pushCopy(pages, true, list, u"post-7"_qs);
    CmWatchListScreen *theirs = copyScreen();
    ASSERT_NE(theirs, nullptr);
    ASSERT_NE(theirs->button(), nullptr);
    pagesTap(theirs->button());
    // The error comes up as an overlay, so the copy screen remains the top page beneath it.
    ASSERT_TRUE(pagesWaitFor([&] { return topOverlay() != nullptr; })) << "no error shown";
    picture(QStringLiteral("copy_watch_list_failed"));
    EXPECT_EQ(topPage(), theirs) << "the copy screen stays under the error";
    EXPECT_EQ(reloads, 0);
    // Proves an absence: the wait is expected to run its full 500 milliseconds without a visible
    // snack bar, which leaves time for a late message of success to show itself.
    EXPECT_FALSE(pagesWaitFor(
        [&] {
            const auto *bar = m_app->window()->findChild<SnackBar *>();
            return bar && bar->isVisible();
        },
        500))
        << "a failure reported as a success";
}

} // namespace
} // namespace tovra::test
