// Writing a post: the request body of each media kind, the description's rules, the plain text
// and tags sent with it, the post editor's own typing rules, and a submission to both feeds
// that fails halfway and is retried.

#include "core/notification_center.h"
#include "document_editor/core/document_composer.h"
#include "document_editor/core/document_editor.h"
#include "document_editor/default_editor/common_editor_operations.h"
#include "document_editor/default_editor/text_node.h"
#include "features/community/community_injector.h"
#include "features/community/data/cm_create_post_body.h"
#include "features/community/data/cm_create_post_service.h"
#include "features/community/data/cm_storage_service.h"
#include "features/community/domain/cm_bus_messages.h"
#include "features/community/editor/cm_editor_injector.h"
#include "features/community/editor/ui/create_post/cm_create_post_bloc.h"
#include "features/community/editor/ui/create_post/cm_create_post_styles.h"
#include "features/community/editor/ui/create_post/cm_post_data_overview.h"
#include "features/community/editor/ui/create_post/cm_post_draft.h"
#include "support/recording_navigation.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QTimeZone>

#include <stdexcept>

namespace tovra::community {
namespace {

namespace de = document_editor;
using Json = nlohmann::ordered_json;

// Keeps the keys in the order they were written: ordered_json stores an object's members as they
// come, so a comparison with a QStringList checks the order of the keys as well as which ones are
// present.
QStringList keysOf(const Json &object)
{
    QStringList keys;
    for (const auto &[key, value] : object.items())
        keys.append(QString::fromStdString(key));
    return keys;
}

// The page id is a null QString, yet the key list below still expects owned_page_id: a user
// without a page sends the key rather than leaving it out.
CmPostAuthorFields author()
{
    return {.fullName = QStringLiteral("Lê Thu Hà"),
            .nickname = QStringLiteral("thuha"),
            .avatarUrl = QStringLiteral("http://a/ha.png"),
            .ownedPageId = QString()};
}

// Only the execution price is set, since that is what the order media takes in preference to the
// quoted price.
buysell::Transaction fill(qint64 price)
{
    buysell::Transaction transaction;
    transaction.executionPrice = price;
    return transaction;
}

// Builds two bodies from one CmNewPost. The first has neither room nor tags, and their keys must
// be absent, not null or empty; the second adds both and takes the author's name away.
TEST(CmCreatePostBody, TextOnlyToTheFeedSendsTheCommonKeysAndNoRoomOrTags)
{
    CmNewPost post{.text = QStringLiteral("Chào cả nhà"), .media = cmPostMediaText()};
    const Json body = cmCreatePostBody(author(), post);
    EXPECT_EQ(keysOf(body), (QStringList{"full_name", "nick_name", "text", "styles", "avatar_url",
                                         "owned_page_id", "media"}));
    EXPECT_EQ(body["media"], Json({{"type", "text"}}));

    post.roomId = QStringLiteral("room-7");
    post.hashtags = {QStringLiteral("FPT")};
    CmPostAuthorFields nameless = author();
    // With the full name cleared, the body carries a general label in its place, so full_name is
    // filled in either case.
    nameless.fullName.clear();
    const Json toRoom = cmCreatePostBody(nameless, post);
    EXPECT_EQ(toRoom["full_name"], "Người dùng");
    EXPECT_EQ(toRoom["room_id"], "room-7");
    EXPECT_EQ(toRoom["hashtags"], Json::array({"FPT"}));
}

// Compares the output of the media builders with the exact objects they should produce.
// ordered_json compares members in sequence, so a reordered key fails just as a missing one does,
// while numbers of different types compare by value: 42 and 42.0 are equal here.
TEST(CmCreatePostBody, EachMediaKindWritesItsOwnObject)
{
    buysell::Order buy;
    buy.id = QStringLiteral("o-1");
    buy.stockSymbol = QStringLiteral("FPT");
    buy.quotedPrice = 99000;
    // A fixed offset of +07:00 keeps the expected texts independent of the machine's time zone.
    // The order's time is written with that offset kept, while the session's times further down
    // are converted to UTC.
    buy.createdAt = QDateTime(QDate(2026, 12, 1), QTime(9, 30), QTimeZone(7 * 3600));
    // One fill at 98500 against a quote of 99000 lets the expected buy_price show which of the two
    // was used: it is the fill's.
    buy.transactions = {fill(98500)};
    // Copied before the changes below, so the sell shares the id, symbol, quote and time of the
    // buy. Without fills its sell_price falls back to the quote, 99000, and its buy_price comes
    // from the summary, 90000.
    buysell::Order sell = buy;
    sell.orderBuySell = buysell::OrderBuySell::Sell;
    sell.transactions.clear();
    sell.totalValue = 1000000;
    // The values are the buy price, the cash before and the stock before. The share of the
    // portfolio is the order's value over both balances: 1000000 / (6000000 + 4000000) = 0.1. The
    // buy has no summary, and its share is written as 0.0.
    sell.orderSummary = buysell::OrderSummary{qint64(90000), qint64(6000000), qint64(4000000)};
    // The session runs from 20:00 to 21:00 at +07:00, which the body must give as 13:00 and 14:00
    // with a Z. The separate date does not appear in the expected object.
    CmUiAmaData ama{QStringLiteral("Hỏi về ngành thép"), QDate(2026, 12, 20),
                    QDateTime(QDate(2026, 12, 20), QTime(20, 0), QTimeZone(7 * 3600)),
                    QDateTime(QDate(2026, 12, 20), QTime(21, 0), QTimeZone(7 * 3600))};
    watch_list::WatchList list;
    list.icon = QStringLiteral("🚀");
    list.name = QStringLiteral("Ngân hàng");
    list.stocks = {QStringLiteral("VCB"), QStringLiteral("TCB")};
    CmRoomBasics room{.id = QStringLiteral("r-1"),
                      .name = QStringLiteral("Phòng thép"),
                      .memberCount = 42,
                      .avatarUrl = QStringLiteral("av"),
                      .bannerUrl = QStringLiteral("bn")};
    // Path and size do not show up in the expected object: the address comes from the builder's
    // first argument, and the file adds its width and height.
    MediaFile photo{.path = QStringLiteral("/tmp/p.jpg"), .size = 10, .width = 1200, .height = 800};

    const struct
    {
        const char *name;
        Json media;
        Json expected;
    } cases[] = {
        {"gif sizes are cut to integers",
         cmPostMediaGif({QStringLiteral("http://g/1.gif"), 480.7, 270.2}),
         {{"type", "gif"}, {"image_url", "http://g/1.gif"}, {"width", 480}, {"height", 270}}},
        {"image",
         cmPostMediaImage(QStringLiteral("http://s/p"), photo),
         {{"type", "image"}, {"image_url", "http://s/p"}, {"width", 1200}, {"height", 800}}},
        {"room",
         cmPostMediaRoom(room),
         {{"type", "room"},
          {"room_id", "r-1"},
          {"room_name", "Phòng thép"},
          {"room_total_member", 42.0},
          {"room_banner_url", "bn"},
          {"room_avatar_url", "av"}}},
        {"alert with a missing price",
         cmPostMediaAlert({QStringLiteral("HPG"), 32000, {}}),
         {{"type", "alert"},
          {"alert_stocks",
           Json::array(
               {{{"stock_symbol", "HPG"}, {"target_price", 32000}, {"cut_loss_price", 0}}})}}},
        {"AMA times in UTC",
         cmPostMediaAma(ama),
         {{"type", "AMA"},
          {"topic", "Hỏi về ngành thép"},
          {"start_time", "2026-12-20T13:00:00.000Z"},
          {"end_time", "2026-12-20T14:00:00.000Z"}}},
        {"a buy with fills and no summary",
         cmPostMediaOrder(buy),
         {{"type", "order"},
          {"order_id", "o-1"},
          {"order_side", "Buy"},
          {"sell_price", 0},
          {"buy_price", 98500},
          {"stock_symbol", "FPT"},
          {"order_created_at", "2026-12-01T09:30:00.000+07:00"},
          {"portfolio_percentage", 0.0}}},
        {"a sell without fills",
         cmPostMediaOrder(sell),
         {{"type", "order"},
          {"order_id", "o-1"},
          {"order_side", "Sell"},
          {"sell_price", 99000},
          {"buy_price", 90000},
          {"stock_symbol", "FPT"},
          {"order_created_at", "2026-12-01T09:30:00.000+07:00"},
          {"portfolio_percentage", 0.1}}},
        {"watch list",
         cmPostMediaWatchList(list),
         {{"type", "watch_list"},
          {"icon", "🚀"},
          {"name", "Ngân hàng"},
          {"stocks", Json::array({"VCB", "TCB"})}}},
    };
    // EXPECT_EQ lets the loop go on after a mismatch, so one run reports every kind that differs,
    // together with the object that was built.
    for (const auto &c : cases)
        EXPECT_EQ(c.media, c.expected) << c.name << ": " << c.media.dump();

    // A watch list changes the order of the common keys too: owned_page_id leads here, while the
    // text post above starts with full_name.
    const Json listBody = cmCreatePostBody(
        author(), {.text = QStringLiteral("abc"), .media = cmPostMediaWatchList(list)});
    EXPECT_EQ(keysOf(listBody).first(), "owned_page_id");
}

// Both qualities equal 2 MiB over the size, as a percentage cut to an integer: 2/3 gives 66.67 and
// so 66, and 2/4 gives 50. A GIF follows another rule and is refused for its size.
TEST(CmCreatePostBody, PicturesOverTwoMebibytesAreCompressedByTheirExcess)
{
    EXPECT_EQ(CmStorageService::compressionQuality(3 * 1024 * 1024), 66);
    EXPECT_EQ(CmStorageService::compressionQuality(4 * 1024 * 1024), 50);
    // Asking for the client throws a logic_error, which the catch below does not take, since it is
    // no runtime_error. A GIF that got past the size check would therefore fail the test instead
    // of reaching a server.
    CmStorageServiceImpl storage([]() -> StorageClient & { throw std::logic_error("no upload"); });
    // At 1.5 MiB the file is under the 2 MiB at which other pictures begin to be compressed, so
    // the refusal must come from a lower limit for GIFs. The capital letters check that the
    // extension is recognised in either case.
    MediaFile gif{.path = QStringLiteral("/nowhere.gif"),
                  .extension = QStringLiteral("GIF"),
                  .size = 1536 * 1024};
    try {
        test::runTask(storage.uploadImage(gif, QStringLiteral("u1")));
        // Without this line an upload that wrongly went through would leave the try block quietly
        // and the test would pass.
        FAIL() << "a 1.5 MiB GIF was uploaded";
    } catch (const std::runtime_error &error) {
        EXPECT_STREQ(error.what(), "The GIF file is too large.");
    }
}

// This helper and the two after it give each block an id from createNodeId, so that blocks of one
// document can be told apart.
de::DocumentNodePtr paragraph(const QString &text)
{
    return std::make_shared<de::ParagraphNode>(de::DocumentEditor::createNodeId(),
                                               de::AttributedText(text));
}
de::DocumentNodePtr ordered(const QString &text)
{
    return de::ListItemNode::ordered(de::DocumentEditor::createNodeId(), de::AttributedText(text));
}
de::DocumentNodePtr unordered(const QString &text)
{
    return de::ListItemNode::unordered(de::DocumentEditor::createNodeId(),
                                       de::AttributedText(text));
}

// The counter goes 1, 2 and starts at 1 again after the paragraph between the two ordered runs.
// List lines get two spaces and a number or bullet, paragraphs get neither, and the newline stands
// between blocks, not after the last one.
TEST(CmCreatePostText, MixedListsNumberAgainAfterEveryOtherBlock)
{
    const QString text =
        CmCreatePostBloc::plainTextOf({paragraph("Mở đầu"), ordered("một"), ordered("hai"),
                                       paragraph("Giữa"), ordered("lại"), unordered("chấm")});
    EXPECT_EQ(text, QStringLiteral("Mở đầu\n  1. một\n  2. hai\nGiữa\n  1. lại\n  \u2022 chấm"));
}

// A # in the middle of a word opens no tag, so a#b gives none, while one after a line break does.
// Repeats are kept in order, which is why FPT appears twice. Reading stops at the first character
// outside the accepted class: â, í, ê and ô pass but ư and ổ do not, which leaves only c of the
// second and third texts.
TEST(CmCreatePostText, TagsStopAtLettersOutsideTheirClass)
{
    const struct
    {
        QString text;
        QStringList tags;
    } cases[] = {
        {QStringLiteral("Mua #FPT và #HPG, bán #FPT"), {"FPT", "HPG", "FPT"}},
        {QStringLiteral("#cưới cũng được"), {"c"}},
        {QStringLiteral("#cổphiếu"), {"c"}},
        {QStringLiteral("giá #tâmlí #êm #ôtô"), {"tâmlí", "êm", "ôtô"}},
        {QStringLiteral("a#b không phải tag\n#dong2"), {"dong2"}},
        // Letters the drawn text accepts but the sent list does not end the tag there.
        {QStringLiteral("#Straße và #Bjørn #Ğ"), {"Stra", "Bj"}},
        {QStringLiteral("#ｆｕｌｌ１ #ไทย #カブ"), {"ｆｕｌｌ１", "ไทย", "カブ"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CmCreatePostBloc::hashtagsOf(c.text), c.tags) << c.text.toStdString();
}

// The minimum is counted after trimming: the second text has three characters, but only one that
// counts. The upper limit is inclusive, so 1000 passes and 1001 fails.
TEST(CmCreatePostText, DescriptionNeedsThreeCharactersAndStaysWithinTheProfileLimit)
{
    const struct
    {
        QString description;
        bool valid;
    } cases[] = {
        {QStringLiteral("abc"), true},
        {QStringLiteral(" a "), false},
        {QString(1000, QLatin1Char('x')), true},
        {QString(1001, QLatin1Char('x')), false},
    };
    for (const auto &c : cases) {
        // Without data the description alone decides. The limit is a field of the state, so it has
        // to be given here.
        CmCreatePostState state{.description = c.description, .maxDescriptionLength = 1000};
        EXPECT_EQ(state.isValid(), c.valid) << c.description.size();
    }
    // The text is long enough by itself, so the first refusal can only come from the alert's
    // missing cut loss price.
    CmCreatePostState alert{.description = QStringLiteral("abc"),
                            .data = CmUiAlertData{QStringLiteral("HPG"), 30000, std::nullopt}};
    EXPECT_FALSE(alert.isValid());
    // Changes the alert inside the state's own variant, so the second isValid() differs from the
    // first by this one value.
    std::get<CmUiAlertData>(*alert.data).cutLossPrice = 25000;
    EXPECT_TRUE(alert.isValid());
}

// A paragraph of spaces and an empty list item both count as blank, and are cut from the end until
// a block with text is met. A blank block before the text stays, so the second document keeps both
// nodes.
TEST(CmCreatePostText, NormalisingDropsOnlyTheTrailingBlankBlocks)
{
    de::MutableDocument trailing({paragraph("Có chữ"), paragraph("  "), unordered("")});
    CmCreatePostBloc::normalise(trailing);
    ASSERT_EQ(trailing.nodes().size(), 1);
    de::MutableDocument leading({paragraph(""), paragraph("Có chữ")});
    CmCreatePostBloc::normalise(leading);
    EXPECT_EQ(leading.nodes().size(), 2);
}

// The stored post keeps paragraphs and flat lists only: what would become a picture, a rule, a
// quote or an indent stays as typed in the post editor.
TEST(CmPostEditorTyping, PrefixesTheStoredPostCannotKeepStayText)
{
    // Each text gets its own document, editor and composer, so a conversion in one round cannot
    // affect the next.
    for (const QString &typed :
         {QStringLiteral("-- "), QStringLiteral("> "), QStringLiteral("https://x.vn/a.png")}) {
        de::MutableDocument document(
            {std::make_shared<de::ParagraphNode>(QStringLiteral("p"), de::AttributedText(typed))});
        de::DocumentEditor editor(document);
        de::DocumentComposer composer;
        de::CommonEditorOperations operations(editor, composer, [] { return nullptr; });
        // Has to happen before the matching runs, because the outcome depends on which patterns
        // this set holds.
        operations.setConversions(cmPostEditorConversions());
        // The caret stands behind the last character, as it would right after typing. The offset
        // counts QString units, hence size().
        composer.setSelection(de::DocumentSelection::collapsed(
            {QStringLiteral("p"), de::TextNodePosition{int(typed.size())}}));
        // A false result alone would not show that the block was left as it was, so the node count
        // and the text are checked after it.
        EXPECT_FALSE(operations.convertParagraphByPatternMatching(QStringLiteral("p")))
            << typed.toStdString();
        ASSERT_EQ(document.nodes().size(), 1);
        EXPECT_EQ(static_cast<const de::TextNode &>(*document.nodes().first()).text().text(),
                  typed);
    }
    // The caret goes into the second item because that one has an item above it to nest under; a
    // first item could be refused for want of a parent, whatever the conversions are.
    de::MutableDocument list(
        {de::ListItemNode::unordered(QStringLiteral("a"), de::AttributedText("một")),
         de::ListItemNode::unordered(QStringLiteral("b"), de::AttributedText("hai"))});
    de::DocumentEditor editor(list);
    de::DocumentComposer composer;
    de::CommonEditorOperations operations(editor, composer, [] { return nullptr; });
    operations.setConversions(cmPostEditorConversions());
    composer.setSelection(
        de::DocumentSelection::collapsed({QStringLiteral("b"), de::TextNodePosition{0}}));
    EXPECT_FALSE(operations.indentListItem());
    EXPECT_EQ(static_cast<const de::ListItemNode &>(*list.nodes().last()).indent(), 0);
}

// acceptPrice gets the field's old and new text and returns the number to keep, or nothing to
// refuse the edit. Typing a 0 into 1.250đ gives 1.2500đ, from which the dot and the đ are dropped:
// 12500. The last text is 10 to the power of 12 and is refused for its size.
TEST(CmPostEditorTyping, APriceFieldTakesDigitsWithoutALeadingZeroOrTheBound)
{
    EXPECT_EQ(CmPostDataOverview::acceptPrice(QString(), QStringLiteral("0")), std::nullopt);
    EXPECT_EQ(CmPostDataOverview::acceptPrice(QStringLiteral("1.250đ"), QStringLiteral("1.2500đ")),
              12500);
    EXPECT_EQ(
        CmPostDataOverview::acceptPrice(QStringLiteral("1đ"), QStringLiteral("1000000000000")),
        std::nullopt);
}

/// Records what it is asked to create; the room's post fails while `roomFails` is set.
class FakeCreatePostService final : public CmCreatePostService
{
public:
    // The post is taken by value, so it lives in the coroutine's frame and is still there after
    // the sleep. Recording comes first, which means that a post that then fails is counted in sent
    // but not in feedPosts or roomPosts.
    QCoro::Task<CmPost> createPost(CmNewPost post) override
    {
        const bool toRoom = post.roomId.has_value();
        sent.append(post);
        // Suspends for a moment, so control returns to the event loop while the submission is
        // under way, as it would with a real request.
        co_await QCoro::sleepFor(std::chrono::milliseconds(5));
        if (toRoom && roomFails)
            throw std::runtime_error("Phòng đang bận, vui lòng thử lại");
        CmPost created;
        // The number counts all requests so far, failed ones included, so the tests take ids from
        // feedPosts and roomPosts instead of spelling them out.
        created.id = (toRoom ? QStringLiteral("room-post-") : QStringLiteral("feed-post-")) +
                     QString::number(sent.size());
        created.text = post.text;
        (toRoom ? roomPosts : feedPosts).append(created.id);
        co_return created;
    }

    QList<CmNewPost> sent;
    QStringList feedPosts;
    QStringList roomPosts;
    bool roomFails = false;
};

// Counts uploads and answers with an address built from the user id alone. Two uploads would give
// the same address, so it is the count that shows whether a retry uploaded again.
class FakeStorage final : public CmStorageService
{
public:
    QCoro::Task<QString> uploadImage(MediaFile, QString userId) override
    {
        ++uploads;
        co_return QStringLiteral("http://storage/community/post/") + userId + QStringLiteral("/1");
    }
    // Without a co_return this is an ordinary function, which throws at the call itself and not
    // when the task is awaited. The same holds for the banner below.
    QCoro::Task<QString> uploadRoomAvatar(QString, QString) override
    {
        throw std::logic_error("no room pictures here");
    }
    QCoro::Task<QString> uploadRoomBanner(QString, QString) override
    {
        throw std::logic_error("no room pictures here");
    }
    int uploads = 0;
};

// Stands for everything around the bloc. The gallery returns picked and the other pickers answer
// with nothing; navigation goes to the recorder, and leaving the page only raises a counter, so
// the bloc is still there for the checks that follow.
class FakeHost final : public CmCreatePostHost
{
public:
    NavigationServiceType &navigation() override { return recorder; }
    QCoro::Task<std::optional<MediaFile>> pickGalleryImage() override { co_return picked; }
    QCoro::Task<std::optional<MediaFile>> pickCameraImage() override { co_return std::nullopt; }
    QCoro::Task<std::optional<GifMedia>> pickGif() override { co_return std::nullopt; }
    void pickOrder(std::function<void(const buysell::Order &)>) override {}
    QCoro::Task<QList<watch_list::WatchList>> loadWatchLists() override { co_return {}; }
    void chooseWatchList(QList<watch_list::WatchList>,
                         std::function<void(const watch_list::WatchList &)>) override
    {}
    QCoro::Task<std::optional<QString>> pickStock() override { co_return std::nullopt; }
    void showUnderDevelopment() override {}
    void openSystemSettings() override {}
    void leaveToCommunityFeed() override { ++leftToFeed; }
    void leaveToRoom() override { ++leftToRoom; }

    test::RecordingNavigation recorder;
    std::optional<MediaFile> picked;
    int leftToFeed = 0;
    int leftToRoom = 0;
};

// Runs the bloc with both feeds as its target over the three fakes, and listens on the bus for the
// posts it announces. The post document is shared by the whole app, so it is replaced before and
// after each test.
struct SubmissionFixture : ::testing::Test
{
    void SetUp() override
    {
        cmReplacePostDocument();
        // The fixture's address is the key for subscribing here and for unsubscribing in TearDown;
        // a lambda left behind would write into a fixture that is gone. Of the announced post only
        // the id is kept.
        NotificationCenter::subscribe(kCmHasNewRoomPost, this, [this](const QVariant &payload) {
            roomNews.append(
                payload.toMap().value(kCmHasNewRoomPostAddPostAtTop).value<CmPost>().id);
        });
        NotificationCenter::subscribe(kCmUpdateGlobalFeed, this, [this](const QVariant &payload) {
            feedNews.append(
                payload.toMap().value(kCmUpdateGlobalFeedOptionAddPostAtTop).value<CmPost>().id);
        });
        // Comes after the document has been replaced, since the bloc takes up the shared one and
        // keeps it. The host is passed as a bare pointer and must outlive the bloc. The feed delay
        // is cut to 1 ms so that the late announcement arrives quickly.
        bloc = std::make_unique<CmCreatePostBloc>(
            CmCreatePostBloc::Deps{.posts = posts,
                                   .storage = storage,
                                   .host = &host,
                                   .userId = [] { return QStringLiteral("u-ha"); },
                                   .ownedRoomId = [] { return QStringLiteral("room-ha"); },
                                   .feedDelay = std::chrono::milliseconds(1)},
            CmNewsfeedTarget::all);
    }
    void TearDown() override
    {
        // Goes first, while the host, the subscriptions and the document it works with are still
        // in place.
        bloc.reset();
        NotificationCenter::unsubscribe(kCmHasNewRoomPost, this);
        NotificationCenter::unsubscribe(kCmUpdateGlobalFeed, this);
        cmReplacePostDocument();
    }
    // Writes straight into the first node, past the editor, and needs that node to be a paragraph,
    // as it is in a fresh document. The node keeps its id, so a caret can still be set through
    // kCmPostHintId.
    void type(const QString &text)
    {
        auto &first = static_cast<de::ParagraphNode &>(*bloc->document().nodes().first());
        first.setText(de::AttributedText(text));
    }
    // Waits up to two seconds for the last loading to close, then 20 ms more for work that follows
    // it. A failing ASSERT leaves only this helper; the test that called it runs on.
    void submitAndSettle()
    {
        bloc->add(CmSubmitPostEvent{});
        ASSERT_TRUE(QTest::qWaitFor([this] { return host.recorder.openLoadings() == 0; }, 2000));
        QTest::qWait(20);
    }

    // Shared with the bloc, so a test can switch failures on and read the records of the very
    // object the bloc uses.
    std::shared_ptr<FakeCreatePostService> posts = std::make_shared<FakeCreatePostService>();
    std::shared_ptr<FakeStorage> storage = std::make_shared<FakeStorage>();
    FakeHost host;
    std::unique_ptr<CmCreatePostBloc> bloc;
    QStringList roomNews;
    QStringList feedNews;
};

// The first submission creates the feed's post and loses the room's; the second must finish the
// rest without repeating what worked. That makes three requests: feed and room in the first run,
// the room alone in the second. Between the two, the feed post and the picture's address have to
// be remembered.
TEST_F(SubmissionFixture, ARetryAfterTheRoomHalfFailedCreatesOnlyTheRoomPost)
{
    type(QStringLiteral("Ảnh phiên chiều #VNINDEX"));
    bloc->add(CmUpdatePostDataEvent{CmUiImageGalleryData{MediaFile{
        .path = QStringLiteral("/tmp/chart.png"), .size = 2048, .width = 640, .height = 360}}});
    // Waits until the state has caught up with the typed text and the picture, so that the
    // submission starts from a valid post.
    ASSERT_TRUE(QTest::qWaitFor([this] { return bloc->state().isValid(); }, 1000));
    posts->roomFails = true;
    submitAndSettle();

    ASSERT_NE(host.recorder.lastDialog(test::RecordingNavigation::Dialog::Kind::exception),
              nullptr);
    EXPECT_EQ(posts->feedPosts.size(), 1);
    EXPECT_TRUE(posts->roomPosts.isEmpty());
    EXPECT_EQ(bloc->state().description, QStringLiteral("Ảnh phiên chiều #VNINDEX"));
    // Neither feed hears of the feed post yet, although it exists: the announcements wait until
    // both posts are made.
    EXPECT_TRUE(roomNews.isEmpty());
    EXPECT_TRUE(feedNews.isEmpty());

    posts->roomFails = false;
    submitAndSettle();
    EXPECT_EQ(posts->feedPosts.size(), 1);
    EXPECT_EQ(posts->roomPosts.size(), 1);
    EXPECT_EQ(storage->uploads, 1) << "the retry uploads the picture again";
    ASSERT_EQ(posts->sent.size(), 3);
    EXPECT_EQ(posts->sent[2].media["image_url"], posts->sent[0].media["image_url"]);
    EXPECT_EQ(posts->sent[2].roomId, QStringLiteral("room-ha"));
    EXPECT_EQ(posts->sent[2].hashtags, QStringList{QStringLiteral("VNINDEX")});
    EXPECT_EQ(host.leftToRoom, 1);
    // The feeds hear of it a moment after the room, once the page has left.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !feedNews.isEmpty(); }, 2000));
    // Both announcements carry the feed's post, not the room's, although one of them goes out
    // under the room's message.
    EXPECT_EQ(roomNews, QStringList{posts->feedPosts.first()});
    EXPECT_EQ(feedNews, QStringList{posts->feedPosts.first()});
    // The next post starts from an empty document and forgets the submission.
    EXPECT_NE(&bloc->document(), cmPostDocument().get());
    ASSERT_EQ(cmPostDocument()->nodes().size(), 1);
    EXPECT_EQ(cmPostDocument()->nodes().first()->id(), kCmPostHintId);
    EXPECT_FALSE(cmPostSubmissionMemory().feedPost);
}

TEST_F(SubmissionFixture, ToolbarOptionsStyleTheTypingAndTurnTheBlockIntoListsAndBack)
{
    type(QStringLiteral("Mở đầu"));
    // The caret is set by hand, since type() changes the node without moving the composer's
    // selection.
    bloc->composer().setSelection(
        de::DocumentSelection::collapsed({kCmPostHintId, de::TextNodePosition{3}}));
    bloc->add(CmTapRichTextOptionEvent{CmRichTextOption::bold});
    EXPECT_TRUE(bloc->composer().preferences().styles().contains(de::boldAttribution()));
    // Looks the node up on each call: a paragraph cannot become a list item in place, so a
    // conversion puts another object into the document and a kept reference would go stale.
    const auto &first = [this]() -> const de::DocumentNode & {
        return *bloc->document().nodes().first();
    };
    EXPECT_TRUE(static_cast<const de::TextNode &>(first()).text().spans().markers().isEmpty())
        << "a collapsed caret styles only what is typed next";

    // An empty result means that the block is no list item at all, which tells a plain block from
    // both list types.
    const auto listType = [&]() -> std::optional<de::ListItemType> {
        const auto *item = dynamic_cast<const de::ListItemNode *>(&first());
        return item ? std::optional(item->type()) : std::nullopt;
    };
    bloc->add(CmTapRichTextOptionEvent{CmRichTextOption::listOrdered});
    EXPECT_EQ(listType(), de::ListItemType::ordered);
    bloc->add(CmTapRichTextOptionEvent{CmRichTextOption::listUnordered});
    EXPECT_EQ(listType(), de::ListItemType::unordered);
    // Tapping the type that the block already has turns the list off, while tapping the other
    // type, as above, switches it. The sequence is ordered, unordered, none.
    bloc->add(CmTapRichTextOptionEvent{CmRichTextOption::listUnordered});
    EXPECT_EQ(listType(), std::nullopt);
    EXPECT_EQ(bloc->state().description, QStringLiteral("Mở đầu"));
}

// Covers two ways in which a draft loses content: switching the target back to both feeds drops an
// AMA, and resetting the editor's injector gives up the document and the submission memory.
TEST_F(SubmissionFixture, ChoosingBothFeedsDropsAnAmaAndALoggedOutDraftIsGone)
{
    bloc->add(CmUpdateNewsfeedTargetEvent{CmNewsfeedTarget::room});
    bloc->add(CmUpdatePostDataEvent{CmUiAmaData{}});
    bloc->add(CmUpdateNewsfeedTargetEvent{CmNewsfeedTarget::all});
    ASSERT_TRUE(
        QTest::qWaitFor([this] { return bloc->state().target == CmNewsfeedTarget::all; }, 1000));
    EXPECT_FALSE(bloc->state().data);

    type(QStringLiteral("Bản nháp của người trước"));
    // Leaves a remembered feed post behind, as a half-failed submission would. If it survived the
    // reset, the next user's submission would take the feed's post as already made.
    cmPostSubmissionMemory().feedPost = CmPost{};
    // Holding the old document keeps it alive, so the new one cannot be given the same address and
    // the comparison below means something.
    const std::shared_ptr<de::MutableDocument> before = cmPostDocument();
    test::runTask(CmEditorInjector().resetDI());
    EXPECT_NE(cmPostDocument(), before);
    ASSERT_EQ(cmPostDocument()->nodes().size(), 1);
    EXPECT_TRUE(static_cast<const de::TextNode &>(*cmPostDocument()->nodes().first())
                    .text()
                    .text()
                    .isEmpty());
    EXPECT_FALSE(cmPostSubmissionMemory().feedPost);
}

} // namespace
} // namespace tovra::community
