// The community's rows that other features place (the global search), the hashtags of a rich
// post body and the image preview.

#include "core/i18n.h"
#include "core/registry/container.h"
#include "document_editor/ui/single_column_document_layout.h"
#include "document_editor/ui/text_component.h"
#include "fake_cm_feed_repository.h"
#include "features/community/community_hooks.h"
#include "features/community/community_injector.h"
#include "features/community/data/cm_room_basics.h"
#include "features/community/data/document_parser.h"
#include "features/community/domain/cm_user.h"
#include "features/community/feed/kit/cm_post_card_kit.h"
#include "features/community/feed/kit/cm_room_list_tile.h"
#include "features/community/feed/kit/cm_user_tile.h"
#include "features/community/feed/ui/bloc/post_reaction_bloc.h"
#include "features/community/feed/ui/cm_feed_providers.h"
#include "features/community/feed/ui/newsfeed/cm_post_bottom_bar.h"
#include "features/community/feed/ui/newsfeed/cm_post_card.h"
#include "features/community/feed/ui/newsfeed/cm_post_description.h"
#include "features/community/feed/ui/newsfeed/media/cm_image_preview.h"
#include "features/community/feed/ui/stock_tab/cm_stock_detail_tab.h"
#include "features/community/feed/ui/widget/cm_shared_controls.h"
#include "features/community/feed/ui/widget/community_testing_dialog.h"
#include "features/community/navigation/community_navigator.h"
#include "shared/layout/size_config.h"
#include "support/fake_clock.h"
#include "widgets/controls/clamped_label.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/controls/tap_area.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace tovra::community {
namespace {

using Json = nlohmann::ordered_json;
using test_fakes::FakeCmFeedRepository;

/// Writes down where the community was asked to go.
class RecordingNavigator final : public CommunityNavigator
{
public:
    // The registry factory in SetUp builds a navigator anew, so the list is held by reference and
    // what every instance writes lands in the fixture's one log. The list must outlive the
    // navigator.
    explicit RecordingNavigator(QStringList &log) : m_log(log) {}

    // The int argument is left out of the log, so a test can tell which user was opened but not
    // what was passed beside the id.
    void toProfileScreen(const QString &userId, int) override
    {
        m_log << QStringLiteral("profile ") + userId;
    }
    // The callback is dropped without being called, so whatever waits for the policy to be
    // confirmed does not run in these tests.
    void showConfirmPolicyDialog(std::function<void()>) override {}
    void toCommunityTab() override {}
    void toPostDetailScreen(const QString &postId) override
    {
        m_log << QStringLiteral("post ") + postId;
    }
    // This line starts differently from the plain "post " entry, which is how a test tells apart
    // the two detail routes for the same post id.
    void toProfilePostDetailScreen(const QString &postId) override
    {
        m_log << QStringLiteral("profile post ") + postId;
    }
    void toRoomOverviewScreen(const QString &roomId) override
    {
        m_log << QStringLiteral("room ") + roomId;
    }
    void toPolicy() override {}
    void toCopyFeedWatchListFlow(bool, const watch_list::WatchList &, const QString &) override {}
    void showUnderDevelopmentDialog() override { m_log << QStringLiteral("under development"); }

private:
    QStringList &m_log;
};

// Wires the community to recorders: navigation and search requests both end up in `log`, in the
// order they happen. Tests compare the whole list, so an extra or a missing request fails them as
// well as a wrong one.
class CmKitTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here makes gtest skip the test body. The expected texts are Vietnamese,
        // so without the translations the label checks would mean nothing.
        ASSERT_TRUE(loadTranslations(u"vi"_qs));
        Container &registry = communityInjector();
        // The factories capture `this`, so they may stay in the shared registry only while the
        // fixture lives; TearDown takes both out again.
        registry.registerFactory<CommunityNavigator>(
            [this] { return std::make_unique<RecordingNavigator>(log); });
        // All three use cases get the same fake repository, so a reaction, a copied trade and a
        // reloaded post work on one set of data.
        registry.registerFactory<PostReactionBloc>([this] {
            return std::make_unique<PostReactionBloc>(UpdateReactionUseCase(repository),
                                                      CopyTradingUseCase(repository),
                                                      GetPostDetailUseCase(repository));
        });
        providers = std::make_unique<CmFeedProviders>();
        // Only a raw pointer is handed over. The fixture keeps the ownership in `providers`.
        setCmFeedProviders(providers.get());
        // A search is logged as source and keyword with a blank between them, for example "search
        // cm-hashtag VNM".
        configureCommunity({.openSearch =
                                [this](const QString &source, const QString &keyword) {
                                    log << QStringLiteral("search ") + source + QLatin1Char(' ') +
                                               keyword;
                                }},
                           {});
    }
    void TearDown() override
    {
        // The shared pointer is cleared before the object behind it is destroyed, so it does not
        // dangle between the two steps.
        setCmFeedProviders(nullptr);
        providers.reset();
        communityInjector().unregister<PostReactionBloc>();
        communityInjector().unregister<CommunityNavigator>();
        // Replaces the search hook, whose lambda captures this fixture, by empty hooks before the
        // fixture goes away.
        configureCommunity({}, {});
    }

    /// A post whose rich body is one paragraph.
    static CmPost richPost(const QString &text)
    {
        // This id is what the navigation entries of the log end with, as in "post cm-post-rich".
        CmPost post = FakeCmFeedRepository::post(u"cm-post-rich"_qs);
        // The JSON and the parsed blocks are both filled, the second from the first, so the post
        // cannot carry two different bodies.
        post.stylesJson =
            Json::array({{{"type", "p"}, {"text", text.toStdString()}, {"style", Json::array()}}});
        post.styles = DocumentParser::fromJson(post.stylesJson);
        return post;
    }
    /// The rich body of a card (a plain widget class, unknown to `findChild`).
    static CmExpandableStyledPostDescription *richBody(QWidget &card)
    {
        // The child is looked up by its object name as a QWidget and only then cast. The result is
        // null when there is no such child or it has another class, so callers assert it before
        // use.
        return dynamic_cast<CmExpandableStyledPostDescription *>(
            card.findChild<QWidget *>(u"CmExpandableStyledPostDescription"_qs));
    }
    /// A point of the description over which `tagAt` answers `tag`; none when there is none.
    static std::optional<QPoint> pointOver(const CmExpandableStyledPostDescription &body,
                                           const QString &tag)
    {
        // Scans row by row from the top left in steps of two pixels and returns the first hit.
        // Asking the widget itself keeps the tests free of fixed coordinates, which would shift
        // with the font. The body needs its size before this call.
        for (int y = 0; y < body.height(); y += 2)
            for (int x = 0; x < body.width(); x += 2)
                if (body.tagAt(QPoint(x, y)) == tag)
                    return QPoint(x, y);
        return std::nullopt;
    }

    QStringList log;
    std::shared_ptr<FakeCmFeedRepository> repository = std::make_shared<FakeCmFeedRepository>();
    std::unique_ptr<CmFeedProviders> providers;
};

TEST(CmUser, ReadsItsIdAndNicknameFromEitherKeyAndRefusesAUserWithout)
{
    // With both keys present "user_id" wins over "id", so the result is "u1" and not "other".
    const CmUser byUserId = CmUser::fromMap(
        Json{{"user_id", "u1"}, {"id", "other"}, {"nickname", "an"}, {"row_id", 7}});
    EXPECT_EQ(byUserId.id, u"u1"_qs);
    EXPECT_EQ(byUserId.nickname, u"an"_qs);
    EXPECT_EQ(byUserId.rowId, 7);
    EXPECT_FALSE(byUserId.joinedAtUnix);
    // A numeric id is turned into text, 42 becoming "42", and "nick_name" stands in for the
    // missing "nickname".
    const CmUser byId = CmUser::fromMap(Json{{"id", 42}, {"nick_name", "bao"}});
    EXPECT_EQ(byId.id, u"42"_qs);
    EXPECT_EQ(byId.nickname, u"bao"_qs);
    EXPECT_TRUE(byId.fullName.isEmpty());
    // Three refusals: no nickname, no id under either key, and a nickname that is a number. Unlike
    // the id, the nickname is not converted.
    EXPECT_ANY_THROW((void)CmUser::fromMap(Json{{"user_id", "u1"}}));
    EXPECT_ANY_THROW((void)CmUser::fromMap(Json{{"nickname", "an"}}));
    EXPECT_ANY_THROW((void)CmUser::fromMap(Json{{"user_id", "u1"}, {"nickname", 3}}));
}

TEST(CmRoomBasics, ReadsTheMembershipFromRoleAndStatus)
{
    struct Case
    {
        Json map;
        CmRoomUserType expected;
    };
    // The owner role decides alone, even with a "kicked" status. For a member the status decides,
    // and a missing one counts as not joined. Another role such as "guest" is not joined even when
    // "approved".
    const Case cases[] = {
        {{{"role", "owner"}, {"member_status", "kicked"}}, CmRoomUserType::owner},
        {{{"role", "member"}, {"member_status", "approved"}}, CmRoomUserType::nonOwnerJoined},
        {{{"role", "member"}, {"member_status", "requested"}},
         CmRoomUserType::nonOwnerNotJoinedRequested},
        {{{"role", "member"}, {"member_status", "kicked"}}, CmRoomUserType::nonOwnerNotJoined},
        {{{"role", "member"}}, CmRoomUserType::nonOwnerNotJoined},
        {{{"role", "guest"}, {"member_status", "approved"}}, CmRoomUserType::nonOwnerNotJoined},
        {Json::object(), CmRoomUserType::nonOwnerNotJoined},
    };
    for (const Case &c : cases)
        EXPECT_EQ(cmRoomUserTypeFromMap(c.map), c.expected) << c.map.dump();

    // The member count is read as a floating number, so 12.5 is kept and not cut to 12. The row id
    // is optional and stays empty when absent.
    const CmRoomBasics room = CmRoomBasics::fromMap(
        Json{{"id", "r1"}, {"total_member", 12.5}, {"categories", {"Ngân hàng", "Thép"}}});
    EXPECT_EQ(room.categories, (QStringList{u"Ngân hàng"_qs, u"Thép"_qs}));
    EXPECT_DOUBLE_EQ(room.memberCount, 12.5);
    EXPECT_FALSE(room.rowId);
    // A room without an id is refused, and so is a category that is not text: the bad entry makes
    // the whole read throw instead of being skipped.
    EXPECT_ANY_THROW((void)CmRoomBasics::fromMap(Json{{"name", "no id"}}));
    EXPECT_ANY_THROW((void)CmRoomBasics::fromMap(Json{{"id", "r1"}, {"categories", {1}}}));
}

// Both the close icon and "Đồng ý" close the dialog.
TEST_F(CmKitTest, TheFeatureDialogClosesFromItsIconAndItsButton)
{
    // The first entry is an object name, the second the title of a button, so the lookup below has
    // to try both.
    for (const char *control : {"CommunityTestingDialogClose", "Đồng ý"}) {
        int closed = 0;
        // Each round gets its own dialog and counter, so a count of 1 means that this one control
        // ran the callback exactly once.
        CommunityTestingDialog dialog([&closed] { ++closed; });
        dialog.show();
        QWidget *target = dialog.findChild<QWidget *>(QString::fromUtf8(control));
        // findChild compares object names only. When that finds nothing, the buttons are searched
        // by the title they were built with.
        if (!target)
            for (auto *button : dialog.findChildren<RoundedTovraButton *>())
                if (button->args().title == QString::fromUtf8(control))
                    target = button;
        ASSERT_NE(target, nullptr) << control;
        QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
        EXPECT_EQ(closed, 1) << control;
    }
}

TEST_F(CmKitTest, AnInvestmentTileShowsDashesForAnEmptyValueAndCutsALongLabel)
{
    // The host is the parent of the three tiles and deletes them when it leaves the scope.
    QWidget host;
    QWidget *empty = buildInvestmentTile(u"ic_pl_ratio.svg"_qs, u"Tỉ lệ GD Lãi/Lỗ"_qs, {}, &host);
    EXPECT_EQ(empty->findChild<QLabel *>(u"CmInvestmentTileValue"_qs)->text(), u"--"_qs);
    QWidget *filled =
        buildInvestmentTile(u"ic_pl_ratio.svg"_qs, u"Tỉ lệ GD Lãi/Lỗ"_qs, u"17:1"_qs, &host);
    EXPECT_EQ(filled->findChild<QLabel *>(u"CmInvestmentTileValue"_qs)->text(), u"17:1"_qs);

    const QString longLabel = u"Tỉ lệ giao dịch lãi trên giao dịch lỗ của cả năm qua"_qs;
    QWidget *cut = buildInvestmentTile(u"ic_pl_ratio.svg"_qs, longLabel, u"1"_qs, &host);
    // The label can only be cut once it has a real width. The tile is therefore narrowed to 120
    // pixels, shown, and the pending layout events are run before the text is read.
    cut->setFixedWidth(120);
    host.resize(120, 60);
    host.show();
    QApplication::processEvents();
    auto *label = cut->findChild<ClampedLabel *>(u"CmInvestmentTileLabel"_qs);
    ASSERT_NE(label, nullptr);
    // The label keeps its complete text beside the shown one; only the shown one ends with the
    // ellipsis character.
    EXPECT_EQ(label->fullText(), longLabel);
    EXPECT_TRUE(label->text().endsWith(QChar(0x2026))) << label->text().toStdString();
}

TEST_F(CmKitTest, TheUserAndRoomRowsOpenTheirProfileAndRoom)
{
    CmUserTile user(
        CmUser{.id = u"u1"_qs, .fullName = u"Nguyễn Minh Anh"_qs, .nickname = u"minhanh"_qs});
    // tap() is called directly, so the rows need neither a size nor to be shown for this check.
    user.tap();
    CmRoomListTile room(CmRoomBasics{.id = u"r1"_qs,
                                     .name = u"Hội đầu tư ngân hàng"_qs,
                                     .memberCount = 1280,
                                     .categories = {u"Ngân hàng"_qs, u"Thép"_qs}});
    room.tap();
    EXPECT_EQ(log, (QStringList{u"profile u1"_qs, u"room r1"_qs}));
    // One chip per category: two categories give two chips, and the room without categories
    // further down gives none.
    EXPECT_EQ(room.findChildren<QLabel *>(u"CmRoomTopicChip"_qs).size(), 2);
    EXPECT_EQ(room.findChild<QLabel *>(u"CmRoomListTileMembers"_qs)->text(),
              u"<b>1280</b> thành viên"_qs);
    CmRoomListTile bare(CmRoomBasics{.id = u"r2"_qs});
    EXPECT_TRUE(bare.findChildren<QLabel *>(u"CmRoomTopicChip"_qs).isEmpty());
}

TEST_F(CmKitTest, APostOnAProfileOpensItsDetailAsAProfilePost)
{
    auto *card = qobject_cast<CmPostCard *>(
        newCmPostCard(richPost(u"Xin chào hôm nay"_qs), CmPostCardParent::profileTab, nullptr));
    ASSERT_NE(card, nullptr);
    // The card is created without a parent, so the test takes it over here. Inside a parent widget
    // it would be deleted by that parent instead.
    std::unique_ptr<QWidget> owner(card);
    card->resize(375, 400);
    card->show();
    auto *body = richBody(*card);
    ASSERT_NE(body, nullptr);
    // The text holds no hashtag, so a click near the top left of the body can only count as a tap
    // on the post.
    QTest::mouseClick(body, Qt::LeftButton, {}, QPoint(20, 2));
    EXPECT_EQ(log, (QStringList{u"profile post cm-post-rich"_qs}));
}

TEST_F(CmKitTest, AHashtagOfARichBodyOpensTheSearchInTheFeedOnly)
{
    auto *card = qobject_cast<CmPostCard *>(newCmPostCard(richPost(u"Xin chào #VNM hôm nay"_qs),
                                                          CmPostCardParent::globalFeed, nullptr));
    ASSERT_NE(card, nullptr);
    std::unique_ptr<QWidget> owner(card);
    card->resize(375, 400);
    card->show();
    auto *body = richBody(*card);
    ASSERT_NE(body, nullptr);
    const std::optional<QPoint> onTag = pointOver(*body, u"#VNM"_qs);
    ASSERT_TRUE(onTag) << "no point of the body shows the tag";
    QTest::mouseClick(body, Qt::LeftButton, {}, *onTag);
    // The keyword reaches the search without its "#". The log holds this single entry, so the
    // click on the tag did not open the post as well.
    EXPECT_EQ(log, (QStringList{u"search cm-hashtag VNM"_qs}));

    // Elsewhere on the body the tap opens the post.
    log.clear();
    // Makes sure that the point lies on the words before the tag. Were the tag there, the next
    // click would test the search again.
    ASSERT_TRUE(body->tagAt(QPoint(20, 2)).isEmpty());
    QTest::mouseClick(body, Qt::LeftButton, {}, QPoint(20, 2));
    EXPECT_EQ(log, (QStringList{u"post cm-post-rich"_qs}));

    // In the search a tag does nothing.
    log.clear();
    std::unique_ptr<QWidget> found(
        newCmPostCard(richPost(u"Xin chào #VNM hôm nay"_qs), CmPostCardParent::search, nullptr));
    found->resize(375, 400);
    found->show();
    auto *foundBody = richBody(*found);
    ASSERT_NE(foundBody, nullptr);
    // The tag is still reported under the pointer in a search result, so the empty log below comes
    // from the click and not from a point that missed the tag. It also shows that the post is not
    // opened.
    const std::optional<QPoint> foundTag = pointOver(*foundBody, u"#VNM"_qs);
    ASSERT_TRUE(foundTag);
    QTest::mouseClick(foundBody, Qt::LeftButton, {}, *foundTag);
    EXPECT_TRUE(log.isEmpty()) << log.join(u", "_qs).toStdString();
}

/// A marker of a post's "styles".
Json styleMarker(const char *id, int offset, const char *type)
{
    return {{"attribution", {{"id", id}}}, {"offset", offset}, {"markerType", type}};
}

TEST_F(CmKitTest, ARichBodyIsDrawnWithThePostEditorsStylesheet)
{
    Json hashtagStyles = Json::array();
    // The three styles cover the same four characters of "#VNM". Offsets start at 0, so the end
    // marker at 3 sits on the last character and not behind it.
    for (const char *id : {"italics", "underline", "hashtag"}) {
        hashtagStyles.push_back(styleMarker(id, 0, "start"));
        hashtagStyles.push_back(styleMarker(id, 3, "end"));
    }
    // Two equal blocks are needed because the gap is measured between the bottom of the first and
    // the top of the second.
    const QList<document_editor::DocumentNodePtr> blocks = DocumentParser::fromJson(
        Json::array({{{"type", "p"}, {"text", "#VNM"}, {"style", hashtagStyles}},
                     {{"type", "p"}, {"text", "#VNM"}, {"style", hashtagStyles}}}));
    CmExpandableStyledPostDescription body(blocks, {});
    body.resize(375, 200);
    body.show();
    QApplication::processEvents();
    document_editor::SingleColumnDocumentLayout *layout = nullptr;
    // The layout is found by a dynamic cast over all child widgets, and the first match is kept.
    for (QWidget *child : body.findChildren<QWidget *>())
        if (!layout)
            layout = dynamic_cast<document_editor::SingleColumnDocumentLayout *>(child);
    ASSERT_NE(layout, nullptr);
    // Blocks follow each other without a gap.
    EXPECT_DOUBLE_EQ(layout->blockRect(blocks[1]->id()).top(),
                     layout->blockRect(blocks[0]->id()).bottom());
    const auto *tagged =
        dynamic_cast<document_editor::TextComponent *>(layout->blockControl(blocks[0]->id()));
    ASSERT_NE(tagged, nullptr);
    const QList<QTextLayout::FormatRange> formats = tagged->textLayout().formats();
    // With an empty list the loop below would check nothing and still pass.
    ASSERT_FALSE(formats.isEmpty());
    for (const QTextLayout::FormatRange &range : formats) {
        EXPECT_FALSE(range.format.fontItalic()) << "a hashtag is bold and blue and nothing else";
        EXPECT_FALSE(range.format.fontUnderline());
    }
}

TEST_F(CmKitTest, ARichBodyFirstLaidOutNarrowCollapsesToItsLinesAtTheShownWidth)
{
    QString text;
    // Twelve repetitions make the text taller than the collapsed height at 375 pixels too, which
    // the last check of this test confirms.
    for (int i = 0; i < 12; ++i)
        text += u"Thị trường hôm nay giao dịch sôi động với thanh khoản cao. "_qs;
    std::unique_ptr<QWidget> card(
        newCmPostCard(richPost(text), CmPostCardParent::profileTab, nullptr));
    auto *body = richBody(*card);
    ASSERT_NE(body, nullptr);
    // A profile tab lays its cards out before it has its own width.
    card->resize(120, 900);
    card->show();
    QApplication::processEvents();
    // The body has already been measured at 120 pixels, where the text wraps into far more lines.
    // The change of width must lead to a new measurement, or heights from the narrow pass would
    // live on.
    card->resize(375, 900);
    QApplication::processEvents();
    EXPECT_EQ(body->heightForWidth(body->width()),
              CmExpandableStyledPostDescription::kCollapsedHeight);
    auto *more = body->findChild<QLabel *>(u"CmReadMoreLabel"_qs);
    ASSERT_NE(more, nullptr);
    EXPECT_TRUE(more->isVisible());
    body->expand();
    // Waiting runs the event loop, so timers and animations have time to finish before the
    // expanded height is read.
    QTest::qWait(400);
    EXPECT_EQ(body->heightForWidth(body->width()), body->totalHeight());
    EXPECT_GT(body->totalHeight(), CmExpandableStyledPostDescription::kCollapsedHeight);
}

TEST_F(CmKitTest, ACardsAgeGrowsWhileItIsShown)
{
    // The post's creation time comes from this same clock, so the card starts at an age of zero
    // and ages only when the test advances it.
    test::FakeClock clock;
    CmPost post = richPost(u"Xin chào"_qs);
    post.createdAt = clock.now();
    std::unique_ptr<QWidget> card(newCmPostCard(post, CmPostCardParent::globalFeed, nullptr));
    card->show();
    auto *handle = card->findChild<QLabel *>(u"CmPostHandle"_qs);
    ASSERT_NE(handle, nullptr);
    EXPECT_TRUE(handle->text().endsWith(u"vài giây trước"_qs)) << handle->text().toStdString();
    // The label is the one found before, so its text has to change in place without the card being
    // rebuilt.
    clock.advance(std::chrono::minutes(5));
    EXPECT_TRUE(handle->text().endsWith(u"5 phút trước"_qs)) << handle->text().toStdString();
    // The age is now 2 hours and 5 minutes, and only the full hours are shown.
    clock.advance(std::chrono::hours(2));
    EXPECT_TRUE(handle->text().endsWith(u"2 giờ trước"_qs)) << handle->text().toStdString();
}

// The count under a card: one comment reads in the singular in English.
TEST_F(CmKitTest, ACardsCommentCountReadsInTheLanguageShown)
{
    struct Case
    {
        const char *locale;
        int comments;
        QString shown;
    };
    const Case cases[] = {
        {"vi", 1, u"1 bình luận"_qs},  {"vi", 12, u"12 bình luận"_qs}, {"en", 1, u"1 comment"_qs},
        {"en", 12, u"12 comments"_qs}, {"en", 0, QString()}, // no comment, no count
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + std::to_string(c.comments));
        // The language is loaded before the bar is built, because the label is read without asking
        // the bar to refresh.
        ASSERT_TRUE(loadTranslations(QString::fromLatin1(c.locale)));
        CmPost post = richPost(u"Xin chào"_qs);
        post.commentCount = c.comments;
        const CmPostBottomBar bar(post, {}, false);
        const auto *count = bar.findChild<QLabel *>(u"CmPostCommentCount"_qs);
        // A missing label and an empty one both read as an empty text, so the case of zero
        // comments accepts either.
        EXPECT_EQ(count ? count->text() : QString(), c.shown);
    }
    // Translations are shared by the whole process, so Vietnamese is put back for tests that do
    // not load a language themselves.
    ASSERT_TRUE(loadTranslations(u"vi"_qs));
}

/// The tags a rich label shows, in order: the text of every element closed by `closing`.
QStringList shownTags(const QString &html, const QString &closing)
{
    QStringList tags;
    // The capture starts at a "#" directly behind a ">" and runs to the next "<". With "</a>" as
    // closing, "<a>#FPT</a>" gives "#FPT". The closing text goes into the pattern unescaped, so it
    // must not contain special characters.
    const QRegularExpression tag(QStringLiteral(">(#[^<]*)") + closing);
    for (auto it = tag.globalMatch(html); it.hasNext();)
        tags.append(it.next().captured(1));
    return tags;
}

TEST_F(CmKitTest, PlainTextsHighlightTheTagsOfTheEditorsPatternAndTheStockTabLeavesOutNordicLetters)
{
    struct Case
    {
        QString text;
        QStringList feed;
        QStringList stock;
    };
    // The tag stops at "ổ", which leaves "#c". A "#" inside a word starts no tag, while one after
    // a line break does. "Ö" is accepted in the feed but not in the stock tab.
    const Case cases[] = {
        {u"#cổphiếu tăng"_qs, {u"#c"_qs}, {u"#c"_qs}},
        {u"a#b"_qs, {}, {}},
        {u"a\n#b và #FPT"_qs, {u"#b"_qs, u"#FPT"_qs}, {u"#b"_qs, u"#FPT"_qs}},
        {u"#Öl giảm"_qs, {u"#Öl"_qs}, {}},
    };
    for (const Case &c : cases) {
        // The feed marks a tag as a link and the stock tab as bold text, hence the different
        // closing elements in the two checks.
        CmReadMoreText feed(c.text, {});
        EXPECT_EQ(shownTags(feed.findChild<QLabel *>()->text(), u"</a>"_qs), c.feed)
            << c.text.toStdString();
        CmPost post = FakeCmFeedRepository::post(u"cm-post-tags"_qs);
        post.text = c.text;
        CmStockDetailPostCard stock(post);
        auto *label = stock.findChild<QLabel *>(u"CmStockPostText"_qs);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(shownTags(label->text(), u"</b>"_qs), c.stock) << c.text.toStdString();
    }
}

TEST_F(CmKitTest, ABlankBesideATagAtTheLineEndIsNotTheTag)
{
    CmExpandableStyledPostDescription body(richPost(u"Mua thêm #HPG"_qs).styles);
    body.resize(375, 200);
    body.show();
    ASSERT_TRUE(pointOver(body, u"#HPG"_qs));
    // The short line ends well before x = 360 in a body 375 wide. The tag is its last word, so a
    // lookup that settled for the nearest character would wrongly answer "#HPG" here.
    EXPECT_TRUE(body.tagAt(QPoint(360, 10)).isEmpty());
}

// Opens the preview over a window of 400 by 700. The picture's address points at the local
// machine, so no outside host is asked; the tests work on the zoom, the pull and the close button
// and need no loaded picture.
class CmImagePreviewTest : public ::testing::Test
{
protected:
    CmImagePreviewTest()
    {
        // The sizes are set up before the preview is made and match the window below.
        SizeConfig::init(QSizeF(400, 700));
        window.resize(400, 700);
        window.show();
        preview = CmImagePreview::push(&window, u"http://127.0.0.1:1/none.png"_qs, u"p1"_qs);
    }

    void drag(QPoint from, QPoint to)
    {
        QTest::mousePress(preview, Qt::LeftButton, {}, from);
        // The move is built by hand so that it names the left button as held while no button
        // changes. sendEvent delivers it at once, so it is handled between the press and the
        // release.
        QMouseEvent move(QEvent::MouseMove, QPointF(to), preview->mapToGlobal(QPointF(to)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(preview, &move);
        QTest::mouseRelease(preview, Qt::LeftButton, {}, to);
    }

    QWidget window;
    // The preview deletes itself on closing. QPointer then turns null, which is how the tests see
    // that it is gone.
    QPointer<CmImagePreview> preview;
};

TEST_F(CmImagePreviewTest, TheCloseButtonFirstUndoesTheZoomThenCloses)
{
    // The point is the centre of the 400 by 700 window.
    preview->zoomTo(2.5, QPointF(200, 350));
    EXPECT_TRUE(preview->isZoomed());
    preview->closeButton()->tap();
    ASSERT_TRUE(preview);
    EXPECT_DOUBLE_EQ(preview->scale(), 1);
    EXPECT_TRUE(preview->isVisible());
    preview->closeButton()->tap();
    // Right after the second tap the preview may be hidden or already deleted, and both are
    // accepted. The next line waits until it is really deleted.
    EXPECT_FALSE(preview && preview->isVisible());
    QTRY_VERIFY(!preview);
}

TEST_F(CmImagePreviewTest, APullSpringsBackWithoutTheCloseButtonAndAFarOneCloses)
{
    EXPECT_TRUE(preview->isCloseShown());
    // A pull of 60 pixels is too short to close, whereas the one of 400 further down is enough.
    // The close button disappears with the first pull.
    drag(QPoint(200, 300), QPoint(200, 360));
    ASSERT_TRUE(preview);
    EXPECT_FALSE(preview->isCloseShown());
    // The spring takes time, so the progress is polled until it is back at zero. Only then can the
    // test tell that the button stays hidden.
    QTRY_COMPARE(preview->pullProgress(), 0.0);
    EXPECT_TRUE(preview->isVisible());
    EXPECT_FALSE(preview->isCloseShown()) << "the button came back after the spring";

    drag(QPoint(200, 200), QPoint(200, 600));
    QTRY_VERIFY(!preview);
}

TEST_F(CmImagePreviewTest, TheZoomStaysWithinItsBounds)
{
    preview->zoomTo(10, QPointF(0, 0));
    EXPECT_DOUBLE_EQ(preview->scale(), CmImagePreview::kMaxScale);
    // This zoom starts from the upper bound reached above, and 0.2 is raised to 1, so the picture
    // cannot become smaller than its unzoomed size.
    preview->zoomTo(0.2, QPointF(0, 0));
    EXPECT_DOUBLE_EQ(preview->scale(), 1);
}

} // namespace
} // namespace tovra::community
