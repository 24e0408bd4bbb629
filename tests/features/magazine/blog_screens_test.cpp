// The blog's tag list, search and saved posts: their state holders and the screens that show
// them, driven through the screens' own controls.
#include "core/debug_log.h"
#include "features/magazine/blog_pages.h"
#include "features/magazine/data/magazine_blog_service.h"
#include "features/magazine/navigation/education_navigator.h"
#include "features/magazine/ui/blogs/blog_bloc.h"
#include "features/magazine/ui/blogs/blog_search_notifier.h"
#include "features/magazine/ui/blogs/blog_widgets.h"
#include "platform/cache/cache_service.h"
#include "platform/storage/file_secure_store.h"
#include "platform/storage/preference_store.h"
#include "shared/layout/size_config.h"
#include "support/recording_navigation.h"
#include "support/run_task.h"
#include "support/screenshot_folder.h"

#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <stdexcept>

namespace tovra::magazine {
namespace {

using test::RecordingNavigation;

/// Posts, tags and search answers held in memory; writes down every request.
class ScriptedBlogService final : public MagazineBlogService
{
public:
    // The script lives outside the service because each state holder and screen owns a service of
    // its own. They work on this one object, so answers can be changed in mid-test and the
    // requests of different services land in one list.
    struct Script
    {
        QList<BlogTag> tags;
        QHash<QString, QList<Blog>> byTag;
        QStringList failingTags;
        QStringList searchIds;
        QHash<QString, Blog> posts;
        /// Ids whose request breaks off (no answer at all).
        QStringList brokenIds;
        /// Each post request waits this long, as a network would.
        int postDelayMs = 0;
        QStringList requests;
    };

    explicit ScriptedBlogService(Script &script) : m_script(script) {}

    // Notes the request before it can fail, so failed requests are recorded too. A throw inside
    // the coroutine does not leave the call itself; it is rethrown where the task is awaited.
    QCoro::Task<QList<Blog>> getBlogs(QString tagId, int limit, int) override
    {
        m_script.requests << QStringLiteral("posts %1 %2").arg(tagId).arg(limit);
        if (m_script.failingTags.contains(tagId))
            throw std::runtime_error("Không tải được bài viết.");
        // A tag without posts gives an empty list, not an error, and mid() copes with fewer posts
        // than the limit.
        QList<Blog> posts = m_script.byTag.value(tagId).mid(0, limit);
        co_return posts;
    }
    QCoro::Task<QList<BlogTag>> getTags() override
    {
        m_script.requests << QStringLiteral("tags");
        QList<BlogTag> tags = m_script.tags;
        co_return tags;
    }
    QCoro::Task<QStringList> searchBlogs(QString text) override
    {
        m_script.requests << QStringLiteral("search ") + text;
        QStringList ids = m_script.searchIds;
        co_return ids;
    }
    // There are three outcomes: a broken id throws, an unknown id answers with no post, and a
    // known one with its post. The search treats the first as its end and the second as a gap.
    QCoro::Task<std::optional<Blog>> getBlogById(QString id) override
    {
        m_script.requests << QStringLiteral("post ") + id;
        // The wait leaves the request open across the event loop, which gives a second search the
        // chance to overlap the first.
        if (m_script.postDelayMs > 0) {
            auto waiting = test::sleepFor(m_script.postDelayMs);
            co_await std::move(waiting);
        }
        if (m_script.brokenIds.contains(id))
            throw std::runtime_error("connection closed");
        std::optional<Blog> post;
        if (m_script.posts.contains(id))
            post = m_script.posts.value(id);
        co_return post;
    }

private:
    // Not owned: the script has to outlive the services that refer to it.
    Script &m_script;
};

/// The analytics events sent while it lives, by name.
class BlogEvents
{
public:
    BlogEvents()
    {
        // setLogSink() returns the sink it replaces, which the destructor puts back. The lambda
        // holds this object's address, so it must not stay installed once the object is gone.
        m_previous = setLogSink([this](const QString &line) {
            static const QString prefix = QStringLiteral("ANALYTICS_FIREBASE_EVENT: ");
            // Of a matching line the first word after the prefix is kept, so save_articles
            // followed by a space and parameters yields save_articles. Other lines are dropped.
            if (line.startsWith(prefix))
                names << line.mid(prefix.size()).section(QLatin1Char(' '), 0, 0);
        });
    }
    ~BlogEvents() { setLogSink(m_previous); }
    QStringList names;

private:
    LogSink m_previous;
};

Blog blogPost(const QString &id, const QString &title, QStringList tags)
{
    return Blog{id, QString(), title, QStringLiteral("<p>") + title + QStringLiteral("</p>"),
                std::move(tags)};
}

class BlogScreensTest : public ::testing::Test
{
protected:
    // The state holders are fixture members and so already built when this runs. They were given
    // the same shared cache, which gets its stores here, before a test sends its first event.
    void SetUp() override
    {
        SizeConfig::init(QSizeF(540, 1080));
        CacheService &cache = CacheService::shared();
        cache.install(std::make_shared<PreferenceStore>(dir.path()),
                      std::make_shared<FileSecureStore>(dir.path() + QStringLiteral("/secure")));
        cache.setCurrentUserId([] { return std::optional<QString>(QStringLiteral("reader")); });
        // The service answers its tags in an order of its own.
        script.tags = {{u"101"_qs, u"Mới và đáng chú ý"_qs},
                       {u"104"_qs, u"Tài chính cá nhân"_qs},
                       {u"102"_qs, u"Kiến thức cơ bản"_qs},
                       {u"103"_qs, u"Kiến thức nâng cao"_qs}};
        // Tag 102 is the one with posts. The others answer with an empty list, unless a test makes
        // them fail.
        script.byTag[u"102"_qs] = {
            blogPost(u"p1"_qs, u"Cổ tức tiền mặt và cổ tức cổ phiếu khác nhau thế nào?"_qs,
                     {u"102"_qs}),
            blogPost(u"p2"_qs, u"Đọc báo cáo tài chính trong mười lăm phút"_qs, {u"102"_qs})};
    }
    // The shared cache outlives the test, so its stores are taken away before the temporary folder
    // beneath them is deleted.
    void TearDown() override { CacheService::shared().install(nullptr, nullptr); }

    // The screens share the fixture's two state holders, which is how a post saved in one reaches
    // the others. The tag ids stand in another order than the one the service answers in, so a
    // test can tell which order a screen follows.
    BlogScreenDeps deps()
    {
        return BlogScreenDeps{
            .bloc = bloc,
            .tagBloc = tagBloc,
            .navigator = std::make_shared<BlogsNavigatorImpl>(navigation),
            .navigation = navigation,
            .tagIds = {u"101"_qs, u"102"_qs, u"103"_qs, u"104"_qs},
            .service = [this] { return std::make_unique<ScriptedBlogService>(script); }};
    }
    // The wait asks for tags as well as success, since a success state alone does not prove that
    // they have arrived. The requests are cleared at the end so that tests see those made after
    // the home was loaded.
    void loadHome()
    {
        bloc.add(BlogFetchDataEvent{});
        bloc.add(GetBlogSavedEvent{});
        ASSERT_TRUE(QTest::qWaitFor([&] {
            const auto *success = std::get_if<BlogLoadingSuccess>(&bloc.state());
            return success && !success->tags.isEmpty();
        }));
        script.requests.clear();
    }
    static QStringList rowIds(const QWidget &screen)
    {
        QStringList ids;
        for (const auto *row : screen.findChildren<ItemCardContent *>())
            ids << row->param().blog.id;
        return ids;
    }
    // isVisibleTo() leaves out labels that are present in the screen but hidden.
    static bool showsText(const QWidget &screen, const QString &text)
    {
        for (const auto *label : screen.findChildren<QLabel *>())
            if (label->text() == text && label->isVisibleTo(&screen))
                return true;
        return false;
    }

    QTemporaryDir dir;
    // Declared ahead of the state holders, since members are built in this order and destroyed in
    // reverse: the script and the navigation must exist for as long as the holders do.
    ScriptedBlogService::Script script;
    RecordingNavigation navigation;
    BlogBloc bloc{std::make_unique<ScriptedBlogService>(script), CacheService::shared(),
                  std::make_unique<BlogsNavigatorImpl>(navigation)};
    BlogTagBloc tagBloc{std::make_unique<BlogsNavigatorImpl>(navigation),
                        std::make_unique<ScriptedBlogService>(script)};
};

TEST_F(BlogScreensTest, ATagListAsksTwentyPostsAndAnEmptyOrBrokenTagStaysOnItsSkeleton)
{
    BlogsTagScreen screen({u"102"_qs, u"Kiến thức cơ bản"_qs}, deps());
    screen.resize(540, 1080);
    screen.show();
    EXPECT_FALSE(screen.findChildren<BlogsSkeletonItem *>().isEmpty()) << "while it loads";
    ASSERT_TRUE(QTest::qWaitFor([&] { return rowIds(screen).size() == 2; }));
    EXPECT_EQ(script.requests, QStringList{u"posts 102 20"_qs});
    EXPECT_EQ(rowIds(screen), (QStringList{u"p1"_qs, u"p2"_qs}));

    // Tag 103 has no posts, so its list comes back empty. That ends in the same failure state as
    // an error but without a dialog.
    tagBloc.add(BlogTagFetchData{u"103"_qs});
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return std::holds_alternative<BlogTagLoadingFailure>(tagBloc.state()); }));
    EXPECT_TRUE(navigation.dialogs.empty()) << "an empty tag is no error";
    EXPECT_FALSE(screen.findChildren<BlogsSkeletonItem *>().isEmpty());

    script.failingTags = {u"104"_qs};
    tagBloc.add(BlogTagFetchData{u"104"_qs});
    // Waits for the dialog and not for the state: tag 103 has already left the state at failure,
    // so a wait on it could end before the new request had answered.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !navigation.dialogs.empty(); }));
    EXPECT_TRUE(std::holds_alternative<BlogTagLoadingFailure>(tagBloc.state()));
    EXPECT_EQ(navigation.dialogs.size(), 1u);
}

TEST_F(BlogScreensTest, ASearchKeepsThePostsFoundUntilABreakAndRunsOnceAtATime)
{
    // The search finds gone, but no post stands behind it. It is third of four, so what happens to
    // p4 shows whether the search went on.
    script.searchIds = {u"p1"_qs, u"p2"_qs, u"gone"_qs, u"p4"_qs};
    for (const char *id : {"p1", "p2", "p4"})
        script.posts[QString::fromLatin1(id)] = blogPost(QString::fromLatin1(id), u"Bài"_qs, {});
    const auto found = [&] {
        BlogSearchNotifier notifier(std::make_unique<ScriptedBlogService>(script));
        notifier.setText(u"cổ tức"_qs);
        notifier.search();
        notifier.search(); // a second tap while it runs
        EXPECT_TRUE(QTest::qWaitFor([&] { return !notifier.isLoading(); }));
        QStringList ids;
        for (const Blog &post : notifier.results())
            ids << post.id;
        notifier.dispose();
        return ids;
    };
    script.postDelayMs = 5;
    EXPECT_EQ(found(), (QStringList{u"p1"_qs, u"p2"_qs, u"p4"_qs}))
        << "a post not found is skipped";
    EXPECT_EQ(script.requests.count(u"search cổ tức"_qs), 1);

    script.brokenIds = {u"gone"_qs};
    // Without the clearing, p4's request from the first run would still be in the list and fail
    // the last check.
    script.requests.clear();
    EXPECT_EQ(found(), (QStringList{u"p1"_qs, u"p2"_qs})) << "a broken request ends it";
    EXPECT_FALSE(script.requests.contains(u"post p4"_qs));
}

TEST_F(BlogScreensTest, SearchResultsTakeTheFirstHomeTagTheyCarryAndOthersAreLeftOut)
{
    loadHome();
    BlogSearchScreen screen(deps());
    screen.resize(540, 1080);
    screen.show();
    EXPECT_TRUE(showsText(screen, u"Không tìm thấy kết quả liên quan."_qs))
        << "before anything is typed";
    script.searchIds = {u"both"_qs, u"stray"_qs};
    script.posts[u"both"_qs] =
        blogPost(u"both"_qs, u"Lập kế hoạch tài chính gia đình 2027"_qs, {u"102"_qs, u"104"_qs});
    script.posts[u"stray"_qs] = blogPost(u"stray"_qs, u"Tin nội bộ"_qs, {u"999"_qs});
    QTest::keyClicks(screen.field(), u"tai chinh"_qs);
    EXPECT_TRUE(script.requests.isEmpty()) << "typing alone never searches";
    QTest::keyClick(screen.field(), Qt::Key_Return);
    EXPECT_TRUE(script.requests.isEmpty()) << "nor does submitting the field";

    QTest::mouseClick(screen.searchIcon(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !screen.notifier().isLoading(); }));
    EXPECT_EQ(script.requests.first(), u"search tai chinh"_qs);
    const auto rows = screen.findChildren<ItemCardContent *>();
    ASSERT_EQ(rows.size(), 1) << "a post of no home tag is left out";
    EXPECT_EQ(rows[0]->param().tag.name, u"Tài chính cá nhân"_qs)
        << "104 stands before 102 in the home's tags";
    test::drainEvents();
    // Widgets given to deleteLater() go when this event is handled; flushing it keeps a replaced
    // message from being found by the label search below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(showsText(screen, u"Không tìm thấy kết quả liên quan."_qs));
    screen.grab().save(test::screenshotFolder() + u"/blog_search.png"_qs);
}

TEST_F(BlogScreensTest, SavedPostsKeepTheirFirstPlaceAndUnsavingReachesEveryList)
{
    loadHome();
    BlogsSavedScreen saved(deps());
    saved.resize(540, 1080);
    saved.show();
    EXPECT_TRUE(showsText(saved, u"Chưa có bài viết nào được lưu."_qs));

    BlogsTagScreen list({u"102"_qs, u"Kiến thức cơ bản"_qs}, deps());
    list.resize(540, 1080);
    list.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return rowIds(list).size() == 2; }));
    BlogEvents events;
    // Looks the row up each time, since a change of state may rebuild the rows and leave an older
    // pointer dangling. Null means that the screen has no such row.
    const auto rowOf = [](const QWidget &screen, const QString &id) -> ItemCardContent * {
        for (auto *row : screen.findChildren<ItemCardContent *>())
            if (row->param().blog.id == id)
                return row;
        return nullptr;
    };
    // Saves p2 before p1, the reverse of the list, so the saved order cannot be mistaken for the
    // list's own. Each save is waited for before the next click.
    for (const char *id : {"p2", "p1"}) {
        QTest::mouseClick(rowOf(list, QString::fromLatin1(id))->saveIcon(), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return rowOf(list, QString::fromLatin1(id)) &&
                   rowOf(list, QString::fromLatin1(id))->showsSaved();
        }));
    }
    EXPECT_EQ(events.names, (QStringList{u"save_articles"_qs, u"save_articles"_qs}));
    EXPECT_EQ(navigation.snackBars.last(), u"Lưu bài viết thành công"_qs);
    ASSERT_TRUE(QTest::qWaitFor([&] { return rowIds(saved).size() == 2; }));
    EXPECT_EQ(rowIds(saved), (QStringList{u"p2"_qs, u"p1"_qs})) << "in the order first saved";
    // On the saved page a row carries the saved heading as its tag in place of its own tag 102.
    EXPECT_EQ(saved.findChildren<ItemCardContent *>()[0]->param().tag.name, u"Bài viết đã lưu"_qs);

    // Saving again from the detail keeps the place and sends no event.
    BlogDetailScreen detail({script.byTag[u"102"_qs][1], {u"102"_qs, u"Kiến thức cơ bản"_qs}},
                            deps());
    detail.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return detail.showsSaved(); }));
    QTest::mouseClick(detail.saveIcon(), Qt::LeftButton); // unsave p2
    ASSERT_TRUE(QTest::qWaitFor([&] { return !detail.showsSaved(); }));
    QTest::mouseClick(detail.saveIcon(), Qt::LeftButton); // and save it again
    ASSERT_TRUE(QTest::qWaitFor([&] { return detail.showsSaved(); }));
    EXPECT_EQ(events.names.size(), 2) << "the detail's icon sends nothing";
    ASSERT_TRUE(QTest::qWaitFor([&] { return rowIds(saved).size() == 2; }));
    // Unsaving removed p2 and its place with it, so the new save puts it last: p2 p1 became p1,
    // then p1 p2.
    EXPECT_EQ(rowIds(saved), (QStringList{u"p1"_qs, u"p2"_qs}));
    test::drainEvents();
    saved.grab().save(test::screenshotFolder() + u"/blog_saved.png"_qs);

    // The saved screen's icon unsaves, and the tag list follows.
    QTest::mouseClick(rowOf(saved, u"p1"_qs)->saveIcon(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return rowIds(saved) == QStringList{u"p2"_qs}; }));
    EXPECT_EQ(navigation.snackBars.last(), u"Xoá bài viết thành công"_qs);
    // The click went to the saved page; the tag list shows the change because both screens were
    // given the same state holder.
    EXPECT_FALSE(rowOf(list, u"p1"_qs)->showsSaved());
    EXPECT_TRUE(rowOf(list, u"p2"_qs)->showsSaved());
}

} // namespace
} // namespace tovra::magazine
