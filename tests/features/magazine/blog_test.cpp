// The blog: its service against the sandbox's stand-in, the home loaded once per run and the
// saved posts.
#include "core/debug_log.h"
#include "features/magazine/data/magazine_blog_service.h"
#include "features/magazine/navigation/education_navigator.h"
#include "features/magazine/ui/blogs/blog_bloc.h"
#include "platform/cache/cache_service.h"
#include "platform/storage/file_secure_store.h"
#include "platform/storage/preference_store.h"
#include "sandbox_server.h"
#include "support/recording_navigation.h"
#include "support/run_task.h"

#include <nlohmann/json.hpp>

#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace tovra::test {
namespace {

using magazine::Blog;
using magazine::BlogLoadingSuccess;
using magazine::BlogTag;

// Checks posts in three layers: the web service, the record parser and the bloc that keeps home
// and saved posts. The service tests send real requests to a local sandbox server that must be
// running first, and show a key mismatch as empty results. The bloc tests swap in a counting
// service and put the shared cache over a temporary folder, so a test posts events, waits for the
// state to settle and then reads the request count, saved list or snack bars. The signed-in user
// is fixture state that the cache asks for through a callback.
const QString kKey = QStringLiteral("0f8c2b7e-3a41-4c55-9e2d-6b1f0a9d7c34");

class BlogService : public ::testing::Test
{
protected:
    // The variable is set before the server starts. It is the one route by which the sandbox gets
    // the key here, as its options are left at their defaults; service() passes the same value
    // unless a test overrides it.
    void SetUp() override
    {
        qputenv("TOVRA_BLOG_API_KEY", kKey.toUtf8());
        ASSERT_TRUE(server.start());
    }
    // The environment belongs to the whole process, so the key is removed before another test
    // runs.
    void TearDown() override { qunsetenv("TOVRA_BLOG_API_KEY"); }
    // Call it from a test body, once SetUp has started the server, because the addresses are built
    // from baseUrl(). The four tag ids match the four tags the first test expects.
    magazine::MagazineBlogServiceImpl service(const QString &key = kKey) const
    {
        return magazine::MagazineBlogServiceImpl(
            {server.baseUrl() + QStringLiteral("/cms/v3/blogs/"),
             server.baseUrl() + QStringLiteral("/cms/v3/site-search/search"),
             key,
             {"5001001", "5001002", "5001003", "5001004"}});
    }

    sandbox::SandboxServer server{sandbox::SandboxOptions{}};
};

TEST_F(BlogService, TagsAndTheNewestPublishedPostsOfATag)
{
    auto blog = service();
    const QList<BlogTag> tags = runTask(blog.getTags());
    ASSERT_EQ(tags.size(), 4);
    EXPECT_EQ(tags.front(), (BlogTag{"5001001", "Mới và đáng chú ý"}));

    const QList<Blog> fresh = runTask(blog.getBlogs(QStringLiteral("5001002"), 3, 0));
    ASSERT_EQ(fresh.size(), 3);
    // Newest first; the draft is not published. Ids and tag ids arrive as numbers.
    EXPECT_EQ(fresh[0].htmlTitle, QStringLiteral("Đầu tư định kỳ: mua đều, bớt lo"));
    EXPECT_EQ(fresh[0].id, QStringLiteral("880000103"));
    EXPECT_EQ(fresh[0].tagIds, QStringList({"5001001", "5001002"}));
    EXPECT_TRUE(fresh[0].featuredImage.startsWith(server.baseUrl()));
    // Three posts from offset 3 leave a single one, so the tag has 3 + 1 = 4 published posts and a
    // short last page is not an error.
    const QList<Blog> page = runTask(blog.getBlogs(QStringLiteral("5001002"), 3, 3));
    ASSERT_EQ(page.size(), 1);

    // Typed without accents, the words still match the title holding "định kỳ". A search gives
    // ids, not posts, so the post itself takes a second call.
    const QStringList found = runTask(blog.searchBlogs(QStringLiteral("dinh ky")));
    EXPECT_EQ(found, QStringList({"880000103"}));
    const auto post = runTask(blog.getBlogById(found.front()));
    ASSERT_TRUE(post);
    EXPECT_EQ(post->htmlTitle, fresh[0].htmlTitle);
    // With a good key an unknown id throws, while a refused key gives an empty optional; callers
    // have to handle both.
    EXPECT_THROW((void)runTask(blog.getBlogById(QStringLiteral("1"))), std::exception);
}

TEST_F(BlogService, AWrongKeyIsRefusedAndGivesNothing)
{
    auto blog = service(QStringLiteral("not-the-key"));
    EXPECT_TRUE(runTask(blog.getTags()).isEmpty());
    EXPECT_TRUE(runTask(blog.getBlogs(QStringLiteral("5001002"), 3, 0)).isEmpty());
    EXPECT_TRUE(runTask(blog.searchBlogs(QStringLiteral("quỹ"))).isEmpty());
    EXPECT_FALSE(runTask(blog.getBlogById(QStringLiteral("880000101"))));
    // The key never reaches a log line.
    EXPECT_FALSE(
        redactSecrets(QStringLiteral("GET /cms/v3/blogs/tags?hapikey=") + kKey).contains(kKey));
}

TEST(BlogRecord, IdsOfAnyKindAndTheStoredForm)
{
    const Blog post = Blog::fromJson(nlohmann::ordered_json::parse(
        R"({"id": 123, "htmlTitle": "T", "postBody": "<p>B</p>", "tagIds": [7, 8]})"));
    EXPECT_EQ(post.id, QStringLiteral("123"));
    EXPECT_EQ(post.tagIds, QStringList({"7", "8"}));
    // An absent featuredImage is tolerated and reads as empty. The object parsed next has no
    // htmlTitle or tagIds and an empty postBody, and is rejected with an exception.
    EXPECT_TRUE(post.featuredImage.isEmpty());
    EXPECT_THROW(
        (void)Blog::fromJson(nlohmann::ordered_json::parse(R"({"id": 1, "postBody": ""})")),
        std::exception);
    // Saved posts come back through the same parser as the server's, so fromJson must go on
    // accepting what toMap writes.
    const Blog back = Blog::fromJson(post.toMap());
    EXPECT_EQ(back.id, post.id);
    EXPECT_EQ(back.htmlTitle, post.htmlTitle);
    EXPECT_TRUE(back.tagIds.isEmpty()); // the stored form keeps no tags
}

/// Counts the requests; every tag has two posts.
class CountingBlogService final : public magazine::MagazineBlogService
{
public:
    // The counter is held by reference because the bloc takes ownership of the service; the test
    // can still read the count from the fixture, which must outlive the bloc.
    explicit CountingBlogService(int &requests) : m_requests(requests) {}
    // Ignores the two paging numbers. Ids are built from the tag, so tag "2" gives "2-1" and "2-2"
    // and posts of different tags never collide.
    QCoro::Task<QList<Blog>> getBlogs(QString tagId, int, int) override
    {
        ++m_requests;
        co_return QList<Blog>{{tagId + QStringLiteral("-1"), {}, QStringLiteral("A"), {}, {tagId}},
                              {tagId + QStringLiteral("-2"), {}, QStringLiteral("B"), {}, {tagId}}};
    }
    QCoro::Task<QList<BlogTag>> getTags() override
    {
        ++m_requests;
        co_return QList<BlogTag>{{"1", "Mới"}, {"2", "Cơ bản"}};
    }
    // Neither this nor getBlogById adds to the count, so the expected totals cover tags and post
    // lists alone.
    QCoro::Task<QStringList> searchBlogs(QString) override { co_return {}; }
    QCoro::Task<std::optional<Blog>> getBlogById(QString) override { co_return std::nullopt; }

private:
    int &m_requests;
};

class BlogState : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CacheService &cache = CacheService::shared();
        cache.install(std::make_shared<PreferenceStore>(dir.path()),
                      std::make_shared<FileSecureStore>(dir.path() + QStringLiteral("/secure")));
        // The id is read from the fixture at call time, so a test can sign the user out after
        // SetUp by resetting uid.
        cache.setCurrentUserId([this] { return uid; });
    }
    // Runs before the members are destroyed, so the shared cache gets null stores before dir
    // removes its folder.
    void TearDown() override { CacheService::shared().install(nullptr, nullptr); }
    std::unique_ptr<magazine::BlogBloc> makeBloc()
    {
        return std::make_unique<magazine::BlogBloc>(
            std::make_unique<CountingBlogService>(requests), CacheService::shared(),
            std::make_unique<magazine::BlogsNavigatorImpl>(navigation));
    }
    // Null while the bloc is in another state. The pointer looks into the bloc's own state, so
    // fetch it again after events have run rather than keeping it.
    static const BlogLoadingSuccess *success(const magazine::BlogBloc &bloc)
    {
        return std::get_if<BlogLoadingSuccess>(&bloc.state());
    }

    QTemporaryDir dir;
    std::optional<QString> uid = QStringLiteral("u1");
    int requests = 0;
    RecordingNavigation navigation;
};

TEST_F(BlogState, TheHomeLoadsOncePerRunAndCombinesWithTheSavedPosts)
{
    auto bloc = makeBloc();
    bloc->add(magazine::BlogFetchDataEvent{});
    bloc->add(magazine::GetBlogSavedEvent{});
    ASSERT_TRUE(QTest::qWaitFor([&] { return success(*bloc) && !success(*bloc)->tags.isEmpty(); }));
    EXPECT_EQ(requests, 3); // the tags, then each tag's posts
    EXPECT_EQ(magazine::postsOf(success(*bloc)->data, "2").size(), 2);
    bloc->add(magazine::BlogFetchDataEvent{});
    // Lets the event loop run, so that a second load would have the chance to start and push the
    // count past 3.
    QTest::qWait(0);
    EXPECT_EQ(requests, 3);
}

TEST_F(BlogState, SavedPostsKeepTheOrderTheyWereFirstSavedIn)
{
    auto bloc = makeBloc();
    const Blog first{"11", {}, "Một", "<p>1</p>", {"2"}};
    const Blog second{"22", {}, "Hai", "<p>2</p>", {"2"}};
    bloc->add(magazine::BlogSavedActionEvent{first});
    bloc->add(magazine::BlogSavedActionEvent{second});
    bloc->add(magazine::BlogSavedActionEvent{first});
    ASSERT_TRUE(QTest::qWaitFor([&] { return bloc->savedData().size() == 2; }));
    // The wait above can end after two saves, with the repeated one still pending. This turn of
    // the loop lets it run before the order is checked.
    QTest::qWait(0);
    const auto saved = bloc->savedData();
    EXPECT_EQ(saved[0].first, QStringLiteral("11"));
    EXPECT_EQ(saved[1].first, QStringLiteral("22"));
    EXPECT_TRUE(saved[0].second.tagIds.isEmpty());
    bloc->add(magazine::DeleteBlogSavedActionEvent{QStringLiteral("11")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return bloc->savedData().size() == 1; }));
    EXPECT_EQ(navigation.snackBars.last(), QStringLiteral("Xoá bài viết thành công"));
}

TEST_F(BlogState, SavingWhileSignedOutStillConfirms)
{
    // Signed out before the bloc exists. The save still reaches the success state and shows its
    // message, yet savedData() stays empty.
    uid.reset();
    auto bloc = makeBloc();
    bloc->add(magazine::BlogSavedActionEvent{Blog{"11", {}, "Một", "<p>1</p>", {}}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return success(*bloc) != nullptr; }));
    EXPECT_EQ(navigation.snackBars, QStringList({"Lưu bài viết thành công"}));
    EXPECT_TRUE(bloc->savedData().isEmpty());
}

} // namespace
} // namespace tovra::test
