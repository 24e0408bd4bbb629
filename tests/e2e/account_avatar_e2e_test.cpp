// The account tab's avatar against the sandbox: the picture picked from the gallery goes to the
// storage, its address to the community profile, and the next start shows it; a failed send
// says so.

#include "app/app_change_notifier.h"
#include "core/i18n.h"
#include "core/registry/container.h"
#include "e2e_pages.h"
#include "features/account_tab/ui/account_banner.h"
#include "screens/main_tab_bar/main_tab_bar_view_model.h"
#include "support/window_clicks.h"
#include "widgets/dialogs/exception_dailog.h"
#include "widgets/navigation/route_names.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

namespace tovra::test {
namespace {

const QString kAvatarDemo = QStringLiteral("demo@tovra.vn");
constexpr char kAvatarDemoUid[] = "demo0000000000000000000001";
constexpr char kAvatarRoute[] = "/api/community/users/update-avatar";

class AccountAvatarE2E : public PagesE2E
{
protected:
    [[nodiscard]] bool backendThroughProxy() const override { return true; }

    /// The account tab of a signed-in demo user, its shell's prompts closed. A start that
    /// found the user signed in opens the tab bar by itself.
    account_tab::AccountBanner *openAccountTab()
    {
        if (!pagesWaitFor([&] { return topPageName() == QLatin1String(routes::kMainTabBar); },
                          3000))
            open(QLatin1String(routes::kMainTabBar));
        locator().get<screens::MainTabBarViewModel>().changeTab(screens::MainTabBarItem::profile);
        account_tab::AccountBanner *banner = nullptr;
        EXPECT_TRUE(pagesWaitFor([&] {
            banner = topPage()->findChild<account_tab::AccountBanner *>();
            return banner && banner->isVisible() && banner->notifier().userInfo().has_value();
        })) << "no account banner";
        while (topOverlay())
            navigation().pop();
        return banner;
    }

    /// A click where `widget` is drawn, sent to its window as the pointer gives it.
    static void click(QWidget *widget)
    {
        ASSERT_NE(widget, nullptr);
        ASSERT_TRUE(waitForTapToLand(*widget, widget->rect().center()));
        QTest::mouseClick(widget->window()->windowHandle(), Qt::LeftButton, {},
                          windowPointOf(*widget));
    }

    /// The visible label of the top sheet reading `text`.
    [[nodiscard]] QWidget *sheetText(const QString &text) const
    {
        QWidget *sheet = topOverlay();
        if (!sheet)
            return nullptr;
        for (QLabel *label : sheet->findChildren<QLabel *>())
            if (label->isVisible() && label->text() == text)
                return label;
        for (QAbstractButton *button : sheet->findChildren<QAbstractButton *>())
            if (button->isVisible() && button->text() == text)
                return button;
        return nullptr;
    }

    /// Answers the next file dialog as a person does: the file's path typed into its name field
    /// and Enter. The dialog runs its own event loop, so the answer is set up before it opens.
    void chooseFileWhenAsked(const QString &path)
    {
        auto *timer = new QTimer(m_app.get());
        timer->setInterval(100);
        QObject::connect(timer, &QTimer::timeout, timer, [timer, path, app = m_app.get()] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            auto *name =
                dialog ? dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")) : nullptr;
            if (!name || !dialog->isVisible())
                return;
            name->setFocus();
            name->selectAll();
            QTest::keyClicks(name, path);
            if (QCompleter *completer = name->completer(); completer && completer->popup())
                completer->popup()->hide();
            QTest::keyClick(name, Qt::Key_Return);
            if (dialog->isVisible())
                return;
            // The window the dialog leaves takes the keyboard again, as a desktop gives it back.
            app->activateWindow();
            timer->deleteLater();
        });
        timer->start();
    }

    /// From the camera button to the gallery's file: the picture the person picks.
    void pickFromGallery(account_tab::AccountBanner *banner)
    {
        ASSERT_NE(banner, nullptr);
        chooseFileWhenAsked(m_picture);
        click(banner->findChild<QPushButton *>(QStringLiteral("accountCameraButton")));
        QWidget *gallery = nullptr;
        ASSERT_TRUE(pagesWaitFor([&] {
            gallery = sheetText(i18n(QStringLiteral("account_avatar_from_gallery")));
            return gallery != nullptr;
        })) << "the camera button opened no sheet";
        click(gallery);
    }

    /// The demo user's community profile as the sandbox keeps it.
    [[nodiscard]] nlohmann::ordered_json communityProfile() const
    {
        net::HttpRequest request;
        request.url = QUrl(m_server.baseUrl() + QStringLiteral("/api/community/users/") +
                           QLatin1String(kAvatarDemoUid));
        request.headers.append({QStringLiteral("authorization"),
                                QStringLiteral("Bearer ") + seededMemberToken(kAvatarDemo)});
        const net::HttpAnswer answer = runTask(net::send(std::move(request)));
        EXPECT_EQ(answer.status, 200) << answer.body.toStdString();
        return nlohmann::ordered_json::parse(answer.body.toStdString(), nullptr, false)["data"];
    }

    void SetUp() override
    {
        PagesE2E::SetUp();
        QImage picture(320, 320, QImage::Format_RGB32);
        picture.fill(QColor(0x2F, 0x8B, 0xCB));
        m_picture = m_folder.filePath(QStringLiteral("avatar.png"));
        ASSERT_TRUE(picture.save(m_picture));
    }

    QTemporaryDir m_folder;
    QString m_picture;
};

TEST_F(AccountAvatarE2E, APickedPictureReachesTheCommunityProfileAndStaysAfterARestart)
{
    launch(kAvatarDemo);
    const QString before =
        QString::fromStdString(communityProfile().value("avatar_url", std::string()));
    pickFromGallery(openAccountTab());
    ASSERT_TRUE(pagesWaitFor([&] { return proxy().count("PUT", kAvatarRoute) == 1; }))
        << "the new avatar was not sent to the community profile";
    const auto sent = nlohmann::ordered_json::parse(
        proxy().requests("PUT", kAvatarRoute).constFirst().body.toStdString(), nullptr, false);
    const QString url = QString::fromStdString(sent.value("avatar_url", std::string()));
    // Stored first, then its address sent.
    EXPECT_TRUE(url.contains(QStringLiteral("avatar.jpg"))) << url.toStdString();
    EXPECT_NE(url, before);
    EXPECT_EQ(locator().get<AppChangeNotifier>().userInfo().avatarUrl, url);
    EXPECT_TRUE(pagesWaitFor([&] {
        return communityProfile().value("avatar_url", std::string()) == url.toStdString();
    })) << "the profile read back holds "
        << communityProfile().dump();
    EXPECT_EQ(topOverlay(), nullptr) << "nothing went wrong, nothing to say";

    // Closed and opened again: the banner shows the new picture.
    finishRequestsInFlight();
    m_app.reset();
    shutDownApp();
    launch(kAvatarDemo);
    account_tab::AccountBanner *banner = openAccountTab();
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->notifier().avatarUrl(), url);
}

TEST_F(AccountAvatarE2E, AFailedSendToTheCommunityProfileSaysSo)
{
    launch(kAvatarDemo);
    account_tab::AccountBanner *banner = openAccountTab();
    proxy().arm("PUT", QLatin1String(kAvatarRoute), FaultProxy::Fault::refuseConnection());
    pickFromGallery(banner);
    ExceptionDailog *dialog = nullptr;
    ASSERT_TRUE(pagesWaitFor([&] {
        dialog = qobject_cast<ExceptionDailog *>(topOverlay());
        return dialog != nullptr;
    })) << "the failed send was silent";
    EXPECT_EQ(proxy().faultsLeft(), 0);
    EXPECT_EQ(dialog->descriptionText(), i18n(QStringLiteral("error_network")))
        << dialog->descriptionText().toStdString();
}

} // namespace
} // namespace tovra::test
