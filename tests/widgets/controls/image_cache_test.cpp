/*
 * Runs the image loader, its disk cache and the image widgets against a small HTTP server on this
 * machine, and tells from the server's hit counts where a picture came from. A request is answered
 * from memory, then from the folder on disk, then from the network, so tests clear the memory
 * cache when they want to see the disk at work. The widget tests install a shared loader and
 * replaceable look-up functions that count their calls. Replies arrive through the event loop, so
 * results are read only after waiting.
 */
#include "core/freed_memory.h"
#include "shared/layout/size_config.h"
#include "widgets/images/circle_network_image.h"
#include "widgets/images/image_circle_company.h"
#include "widgets/images/image_cloud_storage.h"
#include "widgets/images/image_disk_cache.h"
#include "widgets/images/image_file.h"
#include "widgets/images/image_fit.h"
#include "widgets/images/image_url_resolver.h"
#include "widgets/images/image_url_services.h"
#include "widgets/images/network_image_loader.h"
#include "widgets/images/sized_network_image.h"

#include "widgets/controls/controls_test_env.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QHttpServer>
#include <QHttpServerResponse>
#include <QPixmapCache>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace tovra {
namespace {

// The buffer writes into the byte array, so the encoded picture is made without a file.
QByteArray pngBytes(int width, int height, QColor color)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

/// A local image server: "/img/<name>" answers a PNG, "/gone/<name>" answers 404.
class ImageServer
{
public:
    ImageServer()
    {
        // Hits are counted before the reply is sent, so a picture that has arrived has been
        // counted. The handler runs in the event loop of the thread that owns the server, which is
        // why the map needs no lock.
        m_server.route(QStringLiteral("/img/<arg>"), [this](const QString &name) {
            ++hits[name.toStdString()];
            return QHttpServerResponse(QByteArrayLiteral("image/png"), pngBytes(300, 100, Qt::red));
        });
        m_server.route(QStringLiteral("/gone/<arg>"), [this](const QString &name) {
            // The prefix keeps refused requests apart from served ones of the same name.
            ++hits["gone/" + name.toStdString()];
            return QHttpServerResponse(QHttpServerResponder::StatusCode::NotFound);
        });
        // No port is given, so the system picks a free one and url() builds its addresses from it.
        // The routes are set up before listening starts.
        m_port = m_server.listen(QHostAddress::LocalHost);
    }

    [[nodiscard]] QString url(const QString &path) const
    {
        return QStringLiteral("http://127.0.0.1:%1/%2").arg(m_port).arg(path);
    }

    std::map<std::string, int> hits;

private:
    QHttpServer m_server;
    quint16 m_port = 0;
};

// Gives the look-up functions a coroutine that finishes at once. The address is taken by value
// because a coroutine keeps its own copy of such a parameter, while a reference could outlive what
// it refers to.
QCoro::Task<QString> readyUrl(QString url)
{
    co_return url;
}

// An empty optional stands for a path with no address kept yet.
QCoro::Task<std::optional<QString>> readyOptionalUrl(std::optional<QString> url)
{
    co_return url;
}

// Turns the callback into a plain return value by running the event loop until the result is in.
// If the wait runs out, the test is marked as failed and a default result is returned, so callers
// need not handle a missing one.
ImageResult loadNow(NetworkImageLoader &loader, const ImageRequest &request)
{
    QObject context;
    std::optional<ImageResult> result;
    loader.load(request, &context, [&](const ImageResult &r) { result = r; });
    EXPECT_TRUE(test::waitUntil([&] { return result.has_value(); }));
    return result.value_or(ImageResult{});
}

// GoogleTest makes a new fixture for every test, so each starts with an empty folder and no hits.
class ImageCacheFixture : public ::testing::Test
{
protected:
    // Every call opens another cache object on the same folder, which is how tests imitate a
    // restart of the program.
    std::shared_ptr<ImageDiskCache> openCache(qint64 limit = 10 * 1024 * 1024)
    {
        return std::make_shared<ImageDiskCache>(dir.path(), limit);
    }

    QTemporaryDir dir;
    ImageServer server;
};

TEST(ImageFile, ThePictureIsReadAsItsSuffixSaysWithoutAskingThePlugIns)
{
    QTemporaryDir dir;
    QImage square(4, 4, QImage::Format_ARGB32);
    square.fill(Qt::red);
    const QString png = dir.filePath(QStringLiteral("icon.png"));
    ASSERT_TRUE(square.save(png, "PNG"));
    const QString misnamed = dir.filePath(QStringLiteral("icon.jpg"));
    // The copy has the same PNG bytes under a suffix that promises another format.
    ASSERT_TRUE(QFile::copy(png, misnamed));

    EXPECT_EQ(readImageFile(png).size(), QSize(4, 4));
    EXPECT_FALSE(iconFromFile(png).isNull());
    // Nothing guesses the format from the bytes: a PNG named .jpg is not read.
    EXPECT_TRUE(readImageFile(misnamed).isNull());
    EXPECT_TRUE(iconFromFile(dir.filePath(QStringLiteral("missing.png"))).isNull());
}

// A picture is decoded no larger than its box needs, never larger than it came, and at the
// 8 bits a channel the screen shows, whatever depth the file has.
TEST(ImageDecode, ThePictureIsTheSmallestThatCoversItsBoxAtScreenDepth)
{
    const QByteArray wide = pngBytes(300, 100, Qt::red);
    struct Case
    {
        int maxWidth;
        QSize cover;
        QSize decoded;
    };
    // The picture is 300 by 100 and the larger of the two scales decides: a box of 60 by 60 needs
    // 0.2 across but 0.6 down, giving 180 by 60. In the last case the width limit of 120 allows
    // just 0.4, so the result is 120 by 40 and no longer covers the box's height.
    const Case cases[] = {
        {0, {}, {300, 100}},         // nothing asked: as it came
        {0, {60, 60}, {180, 60}},    // a square box: the height decides
        {0, {150, 10}, {150, 50}},   // a strip: the width decides
        {0, {600, 600}, {300, 100}}, // a larger box: never scaled up
        {120, {60, 60}, {120, 40}},  // the narrower bound wins
    };
    for (const Case &c : cases) {
        const QImage image = decodeImage(wide, c.maxWidth, c.cover);
        EXPECT_EQ(image.size(), c.decoded)
            << c.maxWidth << " " << c.cover.width() << "x" << c.cover.height();
    }

    // A source with 16 bits a channel, written as PNG, goes through both ways of reading: from
    // bytes in memory and from a file.
    QImage deep(8, 4, QImage::Format_RGBA64);
    deep.fill(QColor(10, 200, 30, 128));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(deep.save(&buffer, "PNG"));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("deep.png"));
    ASSERT_TRUE(deep.save(file, "PNG"));
    for (const QImage &read : {decodeImage(bytes, 0), readImageFile(file)}) {
        ASSERT_EQ(read.size(), QSize(8, 4));
        EXPECT_EQ(read.depth(), 32);
        const QColor pixel = read.pixelColor(3, 2);
        // The tolerances leave room for rounding, as the colour is cut from 16 to 8 bits and may
        // be multiplied by its alpha and divided again.
        EXPECT_NEAR(pixel.green(), 200, 2);
        EXPECT_NEAR(pixel.alpha(), 128, 1);
    }
}

TEST_F(ImageCacheFixture, SecondLoadComesFromDiskWithoutARequest)
{
    NetworkImageLoader loader(openCache());
    const ImageRequest request{server.url(QStringLiteral("img/a")), true, 120, {}};
    const auto first = loadNow(loader, request);
    ASSERT_TRUE(first.ok());
    EXPECT_TRUE(first.fromNetwork);
    EXPECT_EQ(first.image.width(), 120); // decoded no wider than asked
    EXPECT_EQ(server.hits["a"], 1);

    // Without this the second load could be answered from memory and would say nothing about the
    // disk.
    loader.clearMemoryCache();
    const auto second = loadNow(loader, request);
    ASSERT_TRUE(second.ok());
    EXPECT_FALSE(second.fromNetwork);
    EXPECT_EQ(server.hits["a"], 1);
    // The loader's own count has to agree with the server's: one request for two loads.
    EXPECT_EQ(loader.networkRequestCount(), 1);
}

TEST_F(ImageCacheFixture, IndexSurvivesARestart)
{
    const QString url = server.url(QStringLiteral("img/b"));
    {
        // The inner block ends the first loader and its hold on the cache before the folder is
        // opened again, so the second cache has to read what was written to disk.
        NetworkImageLoader loader(openCache());
        ASSERT_TRUE(loadNow(loader, {url, true, 0, {}}).ok());
    }
    auto reopened = openCache();
    EXPECT_FALSE(reopened->wasRebuilt());
    EXPECT_TRUE(reopened->contains(url));
    NetworkImageLoader loader(reopened);
    EXPECT_TRUE(loadNow(loader, {url, true, 0, {}}).ok());
    EXPECT_EQ(server.hits["b"], 1);
}

TEST_F(ImageCacheFixture, EvictionKeepsTheSizeUnderTheLimitDroppingTheLeastRecentlyUsed)
{
    // Two entries of 1000 bytes fit in 2500 and a third makes 3000, so exactly one has to go,
    // leaving 2000.
    auto cache = openCache(2500);
    const QByteArray kilobyte(1000, 'x');
    cache->store(QStringLiteral("u1"), kilobyte);
    cache->store(QStringLiteral("u2"), kilobyte);
    // Reading counts as use. Without this line u1 would be the oldest and would be dropped in
    // place of u2.
    ASSERT_TRUE(cache->read(QStringLiteral("u1"))); // u1 is now the most recent
    cache->store(QStringLiteral("u3"), kilobyte);
    EXPECT_LE(cache->totalBytes(), 2500);
    EXPECT_TRUE(cache->contains(QStringLiteral("u1")));
    EXPECT_FALSE(cache->contains(QStringLiteral("u2")));
    EXPECT_TRUE(cache->contains(QStringLiteral("u3")));
    // Dropping an entry has to delete its file too, since forgetting it in the index alone would
    // free no space on disk.
    EXPECT_FALSE(QFile::exists(
        dir.filePath(ImageDiskCache::keyFor(QStringLiteral("u2")) + QStringLiteral(".img"))));

    cache->store(QStringLiteral("huge"), QByteArray(5000, 'y')); // larger than the whole cache
    EXPECT_FALSE(cache->contains(QStringLiteral("huge")));
    EXPECT_LE(cache->totalBytes(), 2500);
}

TEST_F(ImageCacheFixture, CorruptIndexIsRebuiltNotFatal)
{
    {
        // The block closes the cache before its index file is overwritten below.
        auto cache = openCache();
        cache->store(QStringLiteral("u1"), QByteArray(10, 'x'));
    }
    QFile index(dir.filePath(QStringLiteral("image_index.sqlite")));
    ASSERT_TRUE(index.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // A block of one repeated byte has no SQLite header, so the file cannot be opened as a
    // database.
    index.write(QByteArray(4096, '\x5a'));
    index.close();

    auto cache = openCache();
    EXPECT_TRUE(cache->wasRebuilt());
    EXPECT_FALSE(cache->contains(QStringLiteral("u1")));
    // The rebuilt index starts empty, so pictures stored earlier count as unknown, and the cache
    // takes new entries straight away.
    EXPECT_EQ(cache->entryCount(), 0);
    cache->store(QStringLiteral("u2"), QByteArray(10, 'x'));
    EXPECT_TRUE(cache->read(QStringLiteral("u2")).has_value());
}

TEST_F(ImageCacheFixture, AFileGoneFromDiskIsFetchedAgain)
{
    NetworkImageLoader loader(openCache());
    const QString url = server.url(QStringLiteral("img/c"));
    ASSERT_TRUE(loadNow(loader, {url, true, 0, {}}).ok());
    // Takes away the picture but leaves its index entry, so the cache still believes it has the
    // file until it tries to read it.
    QFile::remove(dir.filePath(ImageDiskCache::keyFor(url) + QStringLiteral(".img")));
    loader.clearMemoryCache();
    EXPECT_TRUE(loadNow(loader, {url, true, 0, {}}).ok());
    // One hit for the first load and one for the load after the file was gone.
    EXPECT_EQ(server.hits["c"], 2);
}

TEST_F(ImageCacheFixture, HttpErrorsAreReportedWithTheirStatus)
{
    NetworkImageLoader loader(openCache());
    const auto result = loadNow(loader, {server.url(QStringLiteral("gone/x")), true, 0, {}});
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.httpStatus, 404);
    EXPECT_TRUE(result.isHttpError());
    // An empty address fails as well, but it still has to call back, because loadNow waits for an
    // answer.
    EXPECT_FALSE(loadNow(loader, {QString(), true, 0, {}}).ok());
}

class ImageControlsFixture : public ImageCacheFixture
{
protected:
    void SetUp() override
    {
        // The widgets find their loader through the shared pointer, so it has to be set before a
        // test builds one.
        loader = std::make_unique<NetworkImageLoader>(openCache());
        NetworkImageLoader::setShared(loader.get());
        // The record of symbols already looked up again lasts for the whole run. Left alone, it
        // would let one test use up the look-up that another expects.
        image_url_resolver::resetFreshLookups();
    }

    void TearDown() override
    {
        // The functions installed by a test hold its local variables by reference, and those are
        // gone by now, so they must not stay installed.
        setImageUrlServices({});
        // Done while the loader still exists, because the fixture destroys it next and the shared
        // pointer would be left dangling.
        NetworkImageLoader::setShared(nullptr);
    }

    std::unique_ptr<NetworkImageLoader> loader;
};

TEST_F(ImageControlsFixture, CachedLogoAddressNeedsNoStorageRequest)
{
    int storage = 0;
    ImageUrlServices services;
    // Plays the part of an address remembered from before, which should make the counted storage
    // look-up below unnecessary.
    services.getImageBySymbol = [&](QString) {
        return readyUrl(server.url(QStringLiteral("img/FPT")));
    };
    services.getImagesStockUrl = [&](QString) {
        ++storage;
        return readyUrl(QString());
    };
    setImageUrlServices(services);
    ImageCircleCompany logo(QStringLiteral("FPT"), 34);
    EXPECT_TRUE(test::waitUntil([&] { return logo.hasLogo(); }));
    EXPECT_EQ(storage, 0);
}

TEST_F(ImageControlsFixture, LogoBuiltAgainTakesTheDecodedImageFromMemory)
{
    ImageUrlServices services;
    services.getImageBySymbol = [&](QString) {
        return readyUrl(server.url(QStringLiteral("img/MWG")));
    };
    setImageUrlServices(services);
    {
        // This logo is destroyed at the end of the block, before the memory cache is counted.
        ImageCircleCompany logo(QStringLiteral("MWG"), 34);
        ASSERT_TRUE(test::waitUntil([&] { return logo.hasLogo(); }));
    }
    // A list row going away must not empty the images every other row still shows.
    EXPECT_EQ(loader->memoryCacheCount(), 1);
    ImageCircleCompany again(QStringLiteral("MWG"), 34);
    ASSERT_TRUE(test::waitUntil([&] { return again.hasLogo(); }));
    EXPECT_EQ(server.hits["MWG"], 1);
    // Both logos use the same entry, as they ask for the same picture at the same size.
    EXPECT_EQ(loader->memoryCacheCount(), 1);
}

// What a closed page showed does not stay in memory after it; what is still shown does.
TEST_F(ImageControlsFixture, APageGoneLetsGoOfThePicturesOnlyItShowed)
{
    ImageUrlServices services;
    services.getImageBySymbol = [&](QString symbol) {
        return readyUrl(server.url(QStringLiteral("img/") + symbol));
    };
    setImageUrlServices(services);
    ImageCircleCompany shown(QStringLiteral("FPT"), 34);
    auto page = std::make_unique<QWidget>();
    // Belongs to the page and goes with it, whereas the logo above stays alive to the end of the
    // test.
    auto *closing = new ImageCircleCompany(QStringLiteral("MWG"), 34, page.get());
    ASSERT_TRUE(test::waitUntil([&] { return shown.hasLogo() && closing->hasLogo(); }));
    EXPECT_FALSE(assetImage(QStringLiteral("marketplace/images/ic_tovra.png")).isNull());
    // A drawing kept by Qt's own pixmap cache, to see that it is emptied along with the loader's
    // memory.
    QPixmapCache::insert(QStringLiteral("drawn for the page"), QPixmap(40, 40));
    ASSERT_EQ(loader->memoryCacheCount(), 2);

    // Has to be called while the page still exists. The release itself comes some time after the
    // page is gone, hence the wait below for the count to fall from 2 to 1.
    releaseFreedMemoryAfter(page.get());
    page.reset();
    ASSERT_TRUE(test::waitUntil([&] { return loader->memoryCacheCount() == 1; }));
    QPixmap drawn;
    EXPECT_FALSE(QPixmapCache::find(QStringLiteral("drawn for the page"), &drawn))
        << "a page that opens again draws its pictures as it paints";
    EXPECT_TRUE(shown.hasLogo());

    ImageCircleCompany again(QStringLiteral("MWG"), 34);
    ASSERT_TRUE(test::waitUntil([&] { return again.hasLogo(); }));
    EXPECT_EQ(server.hits["MWG"], 1) << "read again from the disk, not the network";
}

TEST_F(ImageControlsFixture, UnknownLogoAsksTheStorageOnceAndCachesTheAddress)
{
    // Acts as the store of remembered addresses. An unknown symbol gives an empty address, which
    // sends the logo to the storage look-up.
    std::map<QString, QString> prefs;
    int storage = 0;
    ImageUrlServices services;
    services.getImageBySymbol = [&](QString s) {
        return readyUrl(prefs.count(s) ? prefs[s] : QString());
    };
    services.cacheCompanyImage = [&](const QString &s, const QString &u) { prefs[s] = u; };
    services.getImagesStockUrl = [&](QString symbol) {
        ++storage;
        return readyUrl(server.url(QStringLiteral("img/") + symbol));
    };
    setImageUrlServices(services);
    ImageCircleCompany logo(QStringLiteral("VNM"), 34);
    EXPECT_TRUE(test::waitUntil([&] { return logo.hasLogo(); }));
    EXPECT_EQ(storage, 1);
    // The address found has to be written back, so that the next logo of this symbol can skip the
    // storage.
    EXPECT_EQ(prefs[QStringLiteral("VNM")], server.url(QStringLiteral("img/VNM")));
}

TEST_F(ImageControlsFixture, LogoWithoutASymbolAsksNoStorage)
{
    int storage = 0;
    ImageUrlServices services;
    services.getImagesStockUrl = [&](QString) {
        ++storage;
        return readyUrl(QString());
    };
    setImageUrlServices(services);
    ImageCircleCompany logo(QString(), 34);
    // The condition is never true, so this just runs the event loop for 200 ms. A request made by
    // mistake would show up in that time.
    test::waitUntil([] { return false; }, 200);
    EXPECT_FALSE(logo.hasLogo());
    EXPECT_EQ(storage, 0);
}

TEST_F(ImageControlsFixture, RefusedLogoRetriesTheLookUpOnlyOncePerRun)
{
    int storage = 0;
    ImageUrlServices services;
    // The remembered address and the one from the storage both answer 404, so the fresh look-up
    // cannot help.
    services.getImageBySymbol = [&](QString) {
        return readyUrl(server.url(QStringLiteral("gone/HPG")));
    };
    services.getImagesStockUrl = [&](QString) {
        ++storage;
        return readyUrl(server.url(QStringLiteral("gone/HPG")));
    };
    setImageUrlServices(services);
    {
        ImageCircleCompany logo(QStringLiteral("HPG"), 34);
        // The first hit is the remembered address and the second is the one looked up afresh. The
        // wait that follows gives a third attempt time to appear.
        EXPECT_TRUE(test::waitUntil([&] { return server.hits["gone/HPG"] >= 2; }));
        test::waitUntil([] { return false; }, 300);
        EXPECT_FALSE(logo.hasLogo());
    }
    // Built again (a list row coming back): no new look-up for the same symbol.
    ImageCircleCompany again(QStringLiteral("HPG"), 34);
    test::waitUntil([] { return false; }, 300);
    // Still one look-up in total, counting both widgets, so a list that keeps rebuilding its rows
    // does not ask about a broken logo again and again.
    EXPECT_EQ(storage, 1);
}

TEST_F(ImageControlsFixture, CloudImageWithAStaleAddressGetsOneFreshAddress)
{
    // The path already has an address, but one that answers 404. A missing path would give an
    // empty optional instead.
    std::map<QString, QString> prefs{
        {QStringLiteral("banks/vcb.png"), server.url(QStringLiteral("gone/old"))}};
    int storage = 0;
    ImageUrlServices services;
    services.getImageFromCloudStorage = [&](QString p) {
        return readyOptionalUrl(prefs.count(p) ? std::optional<QString>(prefs[p]) : std::nullopt);
    };
    services.saveImageFromCloudStorage = [&](const QString &p, const QString &u) { prefs[p] = u; };
    services.getDownloadURL = [&](QString) {
        ++storage;
        return readyUrl(server.url(QStringLiteral("img/vcb")));
    };
    setImageUrlServices(services);
    ImageCloudStorage image({QStringLiteral("banks/vcb.png"), nullptr, 40, 40});
    EXPECT_TRUE(test::waitUntil([&] { return image.stage() == ImageCloudStorage::Stage::shown; }));
    // One look-up is enough: the stale address fails, a new one is fetched, and it replaces the
    // old one in the store.
    EXPECT_EQ(storage, 1);
    EXPECT_EQ(prefs[QStringLiteral("banks/vcb.png")], server.url(QStringLiteral("img/vcb")));
}

TEST_F(ImageControlsFixture, EmptyStoragePathEndsAtTheNeutralBoxWithoutAsking)
{
    int storage = 0;
    ImageUrlServices services;
    services.getDownloadURL = [&](QString) {
        ++storage;
        return readyUrl(QString());
    };
    setImageUrlServices(services);
    ImageCloudStorage image({QString(), nullptr, 50, std::nullopt});
    // The stage is read straight after construction, with no event loop in between, so an empty
    // path has to be settled in the constructor.
    EXPECT_EQ(image.stage(), ImageCloudStorage::Stage::failed);
    // The width was left open, and the hint fills it in as 37 for a height of 50, so the box keeps
    // its place in a layout.
    EXPECT_EQ(image.sizeHint(), QSize(37, 50));
    EXPECT_EQ(storage, 0);
}

// A banner asks for its picture once its layout has sized it, decoded to cover its box; when it
// grows past that box it asks again and keeps showing the smaller picture until the new one comes.
TEST_F(ImageControlsFixture, ASizedPictureIsDecodedForItsWidgetAndAgainWhenItGrows)
{
    QWidget owner;
    auto *picture = new SizedNetworkImage(&owner);
    picture->setUrl(server.url(QStringLiteral("img/banner")));
    // Waits 200 ms for a request that must not come, because the size to decode for is not known
    // yet.
    EXPECT_FALSE(test::waitUntil([&] { return server.hits["banner"] > 0; }, 200));
    EXPECT_TRUE(picture->image().isNull());

    owner.resize(30, 10);
    owner.show();
    ASSERT_TRUE(test::waitUntil([&] { return !picture->image().isNull(); }));
    const QSize small = picture->image().size();
    // Smaller than the original 300 but at least as large as the box of 30 by 10, so the picture
    // was scaled down without falling short.
    EXPECT_LT(small.width(), 300);
    EXPECT_GE(small.width(), 30);
    EXPECT_GE(small.height(), 10);

    owner.resize(200, 90);
    // Read before the event loop runs again, so this is the old picture, still shown while the
    // larger one is on its way.
    EXPECT_EQ(picture->image().size(), small);
    // The height decides here: 90 of 100 needs a width of at least 270, and the picture comes at
    // its full 300.
    ASSERT_TRUE(test::waitUntil([&] { return picture->image().width() == 300; }));
    // The second size came from the disk cache.
    EXPECT_EQ(server.hits["banner"], 1);

    // A new address drops the old picture at once.
    picture->setUrl(QString());
    EXPECT_TRUE(picture->image().isNull());
}

TEST_F(ImageControlsFixture, AvatarKeysItsCacheByDevicePixels)
{
    // The pixel ratio of 1.5 turns a size of 40 into 60 stored pixels, and that number is part of
    // the key, so copies made for screens of different density do not replace each other.
    Dimens::setMediaQueryData(0, 0, 1.5, 375);
    const QString url = server.url(QStringLiteral("img/avatar"));
    CircleNetworkImage avatar(url, 40);
    EXPECT_EQ(avatar.storedWidth(), 60);
    EXPECT_EQ(avatar.cacheKey(), url + QStringLiteral("-60"));
    EXPECT_TRUE(test::waitUntil([&] { return !avatar.showsFallback(); }));
    // The screen data is global, so the ratio is set to 1 again for the tests that follow.
    Dimens::setMediaQueryData(0, 0, 1, 375);
}

} // namespace
} // namespace tovra
