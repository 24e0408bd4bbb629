/*
 * Checks the desktop side of device features: hashing, the review prompt, opening links, picking
 * pictures and the file dialog. The review and link fixtures put their own stores, launcher and
 * web view opener into process-wide objects in SetUp and take them out in TearDown, because those
 * objects outlive a test. A fake clock replaces real waiting in the review tests. The dialog tests
 * queue a timer first and then open the dialog, since the opening call blocks and the timer fires
 * inside its event loop.
 */
#include "core/i18n.h"
#include "platform/cache/cache_service.h"
#include "platform/device/crypto_helper.h"
#include "platform/device/image_file_dialog.h"
#include "platform/device/media_picker.h"
#include "platform/device/url_app_helper.h"
#include "platform/services/in_app_review_service.h"
#include "platform/storage/file_secure_store.h"
#include "platform/storage/preference_store.h"
#include "support/fake_clock.h"
#include "support/run_task.h"
#include "support/screenshot_folder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace tovra {
namespace {

// The empty string has a digest of its own rather than an empty result. The Vietnamese text would
// hash differently in any encoding other than UTF-8, which ASCII text cannot show.
TEST(DeviceCryptoHelper, HashesUtf8AsLowerCaseHex)
{
    EXPECT_EQ(CryptoHelper::hashSha256(QString()),
              QStringLiteral("e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"));
    EXPECT_EQ(CryptoHelper::hashSha256(QStringLiteral("abc")),
              QStringLiteral("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
    EXPECT_EQ(CryptoHelper::hashSha256(QStringLiteral("Tovra đầu tư")),
              QStringLiteral("bb4920dfe69cb4779fbe7b5affc3b932898ca7691093c15c1b4e0842522a077f"));
}

// The alphabet has 64 characters and lacks the capital W, so both the length and the set are
// pinned.
TEST(DeviceCryptoHelper, NoncesAreThirtyTwoCharactersOfTheAlphabetWithoutW)
{
    const QString alphabet = QString::fromLatin1(CryptoHelper::kNonceCharset);
    ASSERT_EQ(alphabet.size(), 64);
    QSet<QString> seen;
    QSet<QChar> used;
    for (int i = 0; i < 500; ++i) {
        const QString nonce = CryptoHelper::generateNonce();
        ASSERT_EQ(nonce.size(), 32);
        EXPECT_FALSE(nonce.contains(QLatin1Char('W'))) << nonce.toStdString();
        for (const QChar c : nonce) {
            ASSERT_TRUE(alphabet.contains(c)) << nonce.toStdString();
            used.insert(c);
        }
        seen.insert(nonce);
    }
    EXPECT_EQ(seen.size(), 500);
    // 500 nonces of 32 characters give 16000 draws, about 250 for each of the 64 characters, so a
    // missing one points to a skewed choice and not to bad luck.
    EXPECT_EQ(used.size(), 64); // 16000 draws reach every character
}

// Counts prompts in an int owned by the fixture, because the service owns this client and destroys
// it at the end of each request.
class DeviceCountingReview final : public StoreReviewClient
{
public:
    explicit DeviceCountingReview(bool available, int &prompts)
        : m_available(available), m_prompts(prompts)
    {}
    QCoro::Task<bool> isAvailable() override { co_return m_available; }
    void requestReview() override { ++m_prompts; }

private:
    bool m_available;
    int &m_prompts;
};

// Gives the shared cache empty stores in a temporary folder, so that each test starts as if no
// prompt had ever been shown.
class DeviceReviewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        preferences = std::make_shared<PreferenceStore>(dir.path());
        cache.install(preferences,
                      std::make_shared<FileSecureStore>(dir.path() + QStringLiteral("/secure")));
    }
    // Runs before the members are destroyed, so the shared cache lets go of its stores while their
    // folder still exists.
    void TearDown() override { cache.install(nullptr, nullptr); }

    /// Runs one request to its end, moving time past its 3-second wait.
    void request(bool available = true)
    {
        InAppReviewService service(std::make_unique<DeviceCountingReview>(available, prompts));
        // The task runs up to its wait and stays there until the clock moves. Advancing 2999 ms
        // must not prompt; the last millisecond completes the 3 seconds and lets the task finish.
        auto task = service.requestReview();
        clock.advance(std::chrono::milliseconds(2999));
        tovra::test::drainEvents();
        EXPECT_EQ(prompts, promptsBefore) << "prompted before the 3-second wait";
        clock.advance(std::chrono::milliseconds(1));
        tovra::test::runTask(std::move(task));
        // Becomes the starting count for the next call, so one test can make several requests.
        promptsBefore = prompts;
    }
    // Writes a prompt time counted back from the fake clock, which makes its age exact to the
    // millisecond.
    void storeLastPrompt(qint64 agoMs)
    {
        cache.cacheInAppReview(
            CacheService::localTimeText(QDateTime::fromMSecsSinceEpoch(clock.nowMs() - agoMs)));
    }
    // Empty when no prompt time has been stored.
    [[nodiscard]] std::optional<QString> lastPrompt()
    {
        return tovra::test::runTask(cache.getInAppReview());
    }

    static constexpr qint64 kHourMs = 3600LL * 1000;
    QTemporaryDir dir;
    std::shared_ptr<PreferenceStore> preferences;
    CacheService &cache = CacheService::shared();
    test::FakeClock clock;
    int prompts = 0;
    int promptsBefore = 0;
};

// The limit counts whole days. 4 days and 23 hours is 119 hours, still 4 whole days, and does not
// prompt; 120 hours is 5 days and does. With nothing stored, the first request prompts at once
// after its wait.
TEST_F(DeviceReviewTest, PromptsAtMostOnceInFiveWholeDays)
{
    request();
    EXPECT_EQ(prompts, 1);
    ASSERT_TRUE(lastPrompt().has_value());

    storeLastPrompt(4 * 24 * kHourMs + 23 * kHourMs);
    request();
    EXPECT_EQ(prompts, 1);

    storeLastPrompt(5 * 24 * kHourMs);
    request();
    EXPECT_EQ(prompts, 2);
    EXPECT_EQ(CacheService::parseTimeText(*lastPrompt()).toMSecsSinceEpoch(),
              clock.nowMs()); // taken after the wait
}

// A prompt that could not be shown must not store a time, or it would hold back the next real one
// for five days.
TEST_F(DeviceReviewTest, WithoutAStoreReviewNothingIsStored)
{
    request(false);
    EXPECT_EQ(prompts, 0);
    EXPECT_FALSE(lastPrompt().has_value());
}

// Stands in for the system launcher: it opens nothing and records each attempt. The list belongs
// to the fixture because UrlAppHelper takes ownership of the launcher.
class DeviceRecordingLauncher final : public UrlLauncher
{
public:
    struct Launch
    {
        QString url;
        UrlLaunchMode mode;
    };

    DeviceRecordingLauncher(QList<Launch> &launches, std::function<bool(const QUrl &)> accepts)
        : m_launches(launches), m_accepts(std::move(accepts))
    {}
    bool canLaunch(const QUrl &url) const override { return m_accepts(url); }
    bool launch(const QUrl &url, UrlLaunchMode mode) override
    {
        // Recorded before the answer is given, so a refused launch also shows in the list. The
        // test of the link without an app relies on that.
        m_launches.append({url.toString(), mode});
        return m_accepts(url);
    }

private:
    QList<Launch> &m_launches;
    std::function<bool(const QUrl &)> m_accepts;
};

class DeviceUrlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Settings stay in the helper between tests, so this clears what an earlier test may have
        // set.
        UrlAppHelper::setSettings(UrlAppSettings{});
        // Uses the real desktop rule to decide which links are accepted, so routing is tested as
        // on a desktop without starting a browser.
        UrlAppHelper::setLauncher(std::make_unique<DeviceRecordingLauncher>(
            launches, [](const QUrl &url) { return DesktopUrlLauncher().canLaunch(url); }));
        UrlAppHelper::setWebViewOpener(
            [this](const QString &url, const std::optional<QString> &title) {
                // Joins address and title as "url|title", with "-" where no title was given, so
                // one string comparison covers both.
                webViews.append(url + QLatin1Char('|') + title.value_or(QStringLiteral("-")));
            });
    }
    // The opener captures this fixture, so it must be gone before the fixture is destroyed.
    void TearDown() override
    {
        UrlAppHelper::setLauncher(nullptr);
        UrlAppHelper::setWebViewOpener({});
    }

    QList<DeviceRecordingLauncher::Launch> launches;
    QStringList webViews;
};

// The form link goes to the outside browser and the ordinary page to the in-app view. The other
// three fail canLaunch and go to the web view opener with their text and title unchanged; the last
// one has a space in its host, which makes it an invalid address.
TEST_F(DeviceUrlTest, OpenChoosesTheBrowserForFormsAndHandsOnWhatCannotLaunch)
{
    tovra::test::runTask(UrlAppHelper::open(QStringLiteral("https://forms.gle/abc")));
    tovra::test::runTask(
        UrlAppHelper::open(QStringLiteral("https://tovra.vn/terms"), QStringLiteral("Điều khoản")));
    tovra::test::runTask(UrlAppHelper::open(QStringLiteral("file:///etc/passwd")));
    tovra::test::runTask(UrlAppHelper::open(QStringLiteral("intent://x#Intent;end")));
    tovra::test::runTask(
        UrlAppHelper::open(QStringLiteral("https://bad host/x"), QStringLiteral("T")));

    // Two, not five: a link that canLaunch refuses is not even tried with launch.
    ASSERT_EQ(launches.size(), 2);
    EXPECT_EQ(launches[0].mode, UrlLaunchMode::externalApplication);
    EXPECT_EQ(launches[1].url, QStringLiteral("https://tovra.vn/terms"));
    EXPECT_EQ(launches[1].mode, UrlLaunchMode::inAppWebView);
    EXPECT_EQ(webViews, (QStringList{QStringLiteral("file:///etc/passwd|-"),
                                     QStringLiteral("intent://x#Intent;end|-"),
                                     QStringLiteral("https://bad host/x|T")}));
}

// The scheme alone is not enough: a web link without a host is refused, and so is a path without a
// scheme.
TEST_F(DeviceUrlTest, DesktopLauncherTakesWebMailAndTelephoneLinksOnly)
{
    const DesktopUrlLauncher desktop;
    for (const char *url :
         {"https://tovra.vn", "http://tovra.vn/a?b=c", "mailto:support@tovra.vn", "tel:+84123"})
        EXPECT_TRUE(desktop.canLaunch(QUrl(QString::fromLatin1(url)))) << url;
    for (const char *url : {"file:///etc/passwd", "fb://group/123", "javascript:alert(1)",
                            "smb://host/share", "https:///no-host", "/relative/path"})
        EXPECT_FALSE(desktop.canLaunch(QUrl(QString::fromLatin1(url)))) << url;
}

// A group or event link becomes its own app link, the configured page becomes a page link by id,
// and anything else is wrapped whole behind the modal prefix.
TEST(DeviceFacebookLink, WebLinksBecomeTheAppLinksOfTheDesktop)
{
    UrlAppSettings settings;
    settings.facebookPageNameUrl = QStringLiteral("https://www.facebook.com/tovra.vn");
    settings.facebookPageId = QStringLiteral("4242");
    UrlAppHelper::setSettings(settings);
    const QString modal = QStringLiteral("fb://facewebmodal/f?href=");
    // A slash at the end makes no difference: the page row has one and the setting does not, yet
    // it gives page 4242. Posts and photos start with the page's address but are wrapped, so the
    // page must match as a whole and not as a prefix.
    const std::vector<std::pair<QString, QString>> rows{
        {QStringLiteral("https://www.facebook.com/groups/123"), QStringLiteral("fb://group/123")},
        {QStringLiteral("https://www.facebook.com/groups/123/"), QStringLiteral("fb://group/123")},
        {QStringLiteral("https://www.facebook.com/events/77"), QStringLiteral("fb://event/77")},
        {QStringLiteral("https://www.facebook.com/tovra.vn/posts/9"),
         modal + "https://www.facebook.com/tovra.vn/posts/9"},
        {QStringLiteral("https://www.facebook.com/tovra.vn/photos/a.1/2"),
         modal + "https://www.facebook.com/tovra.vn/photos/a.1/2"},
        {QStringLiteral("https://www.facebook.com/tovra.vn/"), QStringLiteral("fb://page/4242")},
        {QStringLiteral("https://www.facebook.com/someone"),
         modal + "https://www.facebook.com/someone"},
    };
    for (const auto &[url, app] : rows)
        EXPECT_EQ(UrlAppHelper::facebookAppLink(url), app) << url.toStdString();
    EXPECT_TRUE(UrlAppHelper::isFacebookUrl(QStringLiteral("https://www.facebook.com/x")));
    EXPECT_TRUE(UrlAppHelper::isFacebookUrl(QStringLiteral("fb://page/1")));
    // The host decides; the same words in the path of another site do not count.
    EXPECT_FALSE(UrlAppHelper::isFacebookUrl(QStringLiteral("https://tovra.vn/facebook.com")));
}

// The desktop rule refuses the app link, so the helper tries it, sees it fail and opens the web
// address instead, without its last slash.
TEST_F(DeviceUrlTest, AFacebookLinkWithoutTheAppOpensTheWebLink)
{
    tovra::test::runTask(
        UrlAppHelper::openFacebook(QStringLiteral("https://www.facebook.com/groups/123/")));
    // Lets any work still queued in the event loop run before the launches are counted.
    tovra::test::drainEvents();
    ASSERT_EQ(launches.size(), 2);
    EXPECT_EQ(launches[0].url, QStringLiteral("fb://group/123"));
    EXPECT_EQ(launches[1].url, QStringLiteral("https://www.facebook.com/groups/123"));
    EXPECT_EQ(launches[1].mode, UrlLaunchMode::inAppWebView);

    launches.clear();
    UrlAppHelper::sendEmail();
    ASSERT_EQ(launches.size(), 1);
    EXPECT_EQ(launches[0].url, QStringLiteral("mailto:support@tovra.vn"));
}

// A pick has three outcomes: a described image, nothing when the user cancels, and an exception
// for a file that cannot be used.
TEST(DeviceMediaPicker, GalleryPicksGiveTheImageOrNothing)
{
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("photo.png"));
    QImage(40, 30, QImage::Format_RGB32).save(png);
    const QString empty = dir.filePath(QStringLiteral("empty.gif"));
    QFile(empty).open(QIODevice::WriteOnly);
    const QString broken = dir.filePath(QStringLiteral("broken.jpg"));
    {
        QFile file(broken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not an image");
    }

    QString chosen;
    // The callback reads the variable at each pick, so changing chosen steers the same picker
    // through every case.
    MediaPickerImpl picker([&chosen] { return chosen; });
    chosen = png;
    const auto file = tovra::test::runTask(picker.pickImageFromGallery());
    ASSERT_TRUE(file.has_value());
    // The byte size is read from the file on disk, as the encoder decides it; 40 and 30 are the
    // width and height drawn above.
    EXPECT_EQ(*file, (MediaFile{png, QStringLiteral("png"), QFile(png).size(), 40, 30}));

    chosen = QString();
    EXPECT_FALSE(tovra::test::runTask(picker.pickImageFromGallery()).has_value());
    // An empty, corrupt or vanished file says why it cannot be used.
    ASSERT_TRUE(loadTranslations(QStringLiteral("vi")));
    const QString gone = png + QStringLiteral(".gone");
    for (const QString &path : {empty, broken, gone}) {
        chosen = path;
        try {
            (void)tovra::test::runTask(picker.pickImageFromGallery());
            ADD_FAILURE() << "accepted " << path.toStdString();
        } catch (const std::invalid_argument &error) {
            EXPECT_STREQ(error.what(), "Ảnh thư viện không hợp lệ.");
        }
    }

    try {
        (void)tovra::test::runTask(picker.pickImageFromCamera());
        ADD_FAILURE() << "the desktop has no camera";
    } catch (const MediaPickerException &error) {
        // Callers can tell this case by its code, which does not change with the language as the
        // message may.
        EXPECT_EQ(error.code(), QStringLiteral("no_available_camera"));
    }
}

TEST(DeviceImageFileDialog, SpeaksTheApplicationsLanguage)
{
    ASSERT_TRUE(loadTranslations(QStringLiteral("vi")));
    QStringList seen;
    // Queued before the dialog opens, because chooseImageFile returns only once the dialog is
    // closed. Rejecting it at the end of the callback is what lets the call come back, with an
    // empty path.
    QTimer::singleShot(0, [&seen] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        seen << dialog->windowTitle() << dialog->labelText(QFileDialog::Accept)
             << dialog->labelText(QFileDialog::Reject) << dialog->labelText(QFileDialog::FileName)
             << dialog->nameFilters();
        dialog->reject();
    });
    EXPECT_TRUE(chooseImageFile(nullptr, QStringLiteral("*.png *.jpg")).isEmpty());
    EXPECT_EQ(seen, (QStringList{u"Chọn ảnh"_qs, u"Mở"_qs, u"Hủy"_qs, u"Tên tệp:"_qs,
                                 u"Ảnh (*.png *.jpg)"_qs}));
}

/// Every text the application's translations can show in `locale`, without accelerator marks.
QSet<QString> translatedTexts(const QString &locale)
{
    QFile file(assetsDir() + QStringLiteral("/translations/") + locale + QStringLiteral(".json"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QSet<QString> texts;
    const QJsonObject all = QJsonDocument::fromJson(file.readAll()).object();
    // Keys are dropped, since the dialog check asks only whether a text is among the translations.
    for (auto it = all.begin(); it != all.end(); ++it)
        texts.insert(it.value().toString());
    return texts;
}

// Opens the dialog over a window 540 wide and gathers its size, its Cancel button and its unknown
// texts inside the timer. The checks come after the dialog has closed.
TEST(DeviceImageFileDialog, FitsAPhoneWideWindowAndSaysNothingInEnglish)
{
    ASSERT_TRUE(loadTranslations(QStringLiteral("vi")));
    const QSet<QString> known = translatedTexts(QStringLiteral("vi"));
    QWidget window;
    window.setGeometry(0, 0, 540, 1080);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QRect shown;
    QRect cancel;
    QStringList foreign;
    // Set on the callback's last line. Without it, a callback that stopped early would leave an
    // empty rectangle, whose width also passes the limit of 540.
    bool clicked = false;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
        // Gives the dialog time to settle, so that the positions read next are the final ones.
        QTest::qWait(300);
        shown = dialog->geometry();
        // Collects a text that is not among the translations. Accelerator marks are removed first,
        // so "&Mở" matches "Mở". Folder paths from the root and texts with a bracket, such as the
        // name filter with its patterns, are let through.
        const auto check = [&](const QString &text) {
            QString plain = text;
            plain.remove(QLatin1Char('&'));
            if (!plain.trimmed().isEmpty() && !known.contains(plain) &&
                !plain.startsWith(QDir::rootPath()) && !plain.contains(QLatin1Char('(')))
                foreign << plain;
        };
        for (QLabel *label : dialog->findChildren<QLabel *>())
            if (label->isVisible())
                check(label->text());
        for (QAbstractButton *button : dialog->findChildren<QAbstractButton *>()) {
            if (!button->isVisible())
                continue;
            check(button->text());
            check(button->toolTip());
        }
        for (QHeaderView *header : dialog->findChildren<QHeaderView *>()) {
            // Column titles come from the model and not from labels or buttons, so the loops above
            // would miss them.
            for (int column = 0; column < header->count(); ++column)
                check(header->model()->headerData(column, header->orientation()).toString());
        }
        const auto *buttons = dialog->findChild<QDialogButtonBox *>();
        ASSERT_NE(buttons, nullptr);
        QPushButton *reject = buttons->button(QDialogButtonBox::Cancel);
        ASSERT_NE(reject, nullptr);
        // In screen coordinates, to be compared with the phone-sized area that starts at 0,0.
        cancel = QRect(reject->mapToGlobal(QPoint(0, 0)), reject->size());
        // Taken before the click, which closes the dialog.
        QPixmap picture = dialog->screen()->grabWindow(0, 0, 0, 540, 1080);
        picture.save(test::screenshotFolder() + QStringLiteral("/file-dialog.png"));
        // A person presses Cancel where it is drawn.
        QTest::mouseClick(dialog->windowHandle(), Qt::LeftButton, {},
                          dialog->windowHandle()->mapFromGlobal(cancel.center()));
        clicked = true;
    });
    EXPECT_TRUE(chooseImageFile(&window, QStringLiteral("*.png *.jpg")).isEmpty());
    EXPECT_TRUE(clicked);
    EXPECT_LE(shown.width(), 540);
    EXPECT_GE(shown.left(), 0);
    // The whole button must lie inside the area; one cut off at the right edge fails even if part
    // of it can still be pressed.
    EXPECT_TRUE(QRect(0, 0, 540, 1080).contains(cancel)) << cancel.x() << "," << cancel.width();
    EXPECT_EQ(foreign, QStringList());
}

} // namespace
} // namespace tovra
