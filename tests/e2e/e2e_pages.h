#pragma once

#include "app/app_change_notifier.h"
#include "app/app_clients.h"
#include "app/my_app.h"
#include "core/registry/container.h"
#include "e2e_sandbox_app.h"
#include "platform/cache/cache_service.h"
#include "platform/identity/identity_client.h"
#include "platform/net/http_transport.h"
#include "platform/platform_clients.h"
#include "sandbox_market_rules.h"
#include "support/run_task.h"
#include "support/window_clicks.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/navigation/navigation_service.h"
#include "widgets/navigation/route_launch.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <QAbstractButton>
#include <QDateTime>
#include <QLineEdit>
#include <QTest>
#include <QUrlQuery>

#include <functional>
#include <memory>
#include <optional>

namespace tovra::test {

/// Lets the application run until `condition` holds or ten seconds pass.
[[nodiscard]] inline bool pagesWaitFor(const std::function<bool()> &condition,
                                       int timeoutMs = 10000)
{
    return QTest::qWaitFor(condition, timeoutMs);
}

/// A click in the middle of `widget`, as the user's pointer gives it.
inline void pagesTap(QWidget *widget)
{
    ASSERT_NE(widget, nullptr);
    EXPECT_TRUE(waitForTapToLand(*widget, widget->rect().center()));
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

/// Types `text` at the end of what the field holds, key by key.
inline void pagesType(QLineEdit *field, const QString &text)
{
    ASSERT_NE(field, nullptr);
    field->setFocus();
    QTest::keyClicks(field, text);
}

/// Types `text` key by key as the keyboard gives it: into the widget that has the focus in
/// `window`, whatever that is.
inline void pagesTypeIntoFocus(const QWidget *window, const QString &text)
{
    ASSERT_NE(window, nullptr);
    QWidget *focused = window->window()->focusWidget();
    ASSERT_NE(focused, nullptr) << "nothing has the keyboard focus";
    QTest::keyClicks(focused, text);
}

/// The line edit named `name` under `root`, or the line edit inside the control of that name.
inline QLineEdit *pagesField(const QWidget *root, const QString &name)
{
    if (!root)
        return nullptr;
    if (auto *edit = root->findChild<QLineEdit *>(name))
        return edit;
    const auto *control = root->findChild<QWidget *>(name);
    return control ? control->findChild<QLineEdit *>() : nullptr;
}

/// The visible action button titled `title` under `root`.
inline RoundedTovraButton *pagesButton(const QWidget *root, const QString &title)
{
    if (!root)
        return nullptr;
    for (RoundedTovraButton *button : root->findChildren<RoundedTovraButton *>()) {
        if (button->args().title == title && button->isVisible())
            return button;
    }
    return nullptr;
}

/// The application on screen against an in-process sandbox, its pages driven as a user would:
/// open a route, type, tap, and see where the page goes.
class PagesE2E : public SandboxAppTest
{
protected:
    void TearDown() override
    {
        finishRequestsInFlight();
        m_app.reset();
        SandboxAppTest::TearDown();
    }

    /// Starts the application and, when `email` is given, signs that seeded account in as a
    /// sign-in leaves it (identity clients signed in, the user information loaded).
    void launch(const std::optional<QString> &email = std::nullopt)
    {
        m_app = startApp();
        ASSERT_NE(m_app, nullptr);
        navigation().setAnimationsEnabled(false);
        m_app->resize(390, 844);
        m_app->show();
        ASSERT_TRUE(pagesWaitFor([&] { return m_app->isStarted(); }));
        if (email)
            signIn(*email);
    }

    /// Signs a seeded account in as a sign-in leaves it.
    static void signIn(const QString &email)
    {
        runTask(platformClients().identity->signInWithEmailAndPassword(
            email, QStringLiteral("Tovra@2026")));
        runTask(CacheService::shared().cacheEmail(email));
        runTask(locator().get<AppChangeNotifier>().fetchUserData());
    }

    /// Sets the sandbox's clock to 10:00 in Vietnam on the next weekday (the continuous session
    /// of every exchange) and makes the market simulator tick only when asked, from `seed`.
    void openTheTradingSession(int seed) const
    {
        const qint64 morning =
            sandbox::marketNextTradingMorningMs(QDateTime::currentMSecsSinceEpoch());
        postSandboxControl(m_server, QStringLiteral("/__sandbox/clock"),
                           nlohmann::ordered_json{{"nowMs", morning}});
        postSandboxControl(m_server, QStringLiteral("/__sandbox/market"),
                           nlohmann::ordered_json{{"seed", seed}, {"paceMs", 0}});
    }

    [[nodiscard]] NavigationService &navigation() const { return m_app->navigation(); }

    /// Opens `route` as the application's navigator does; the page is the top one once it shows.
    /// A route pushed without settings has no name on the stack: give its page's class instead.
    void open(const QString &route, std::any argument = {}, const char *pageClass = nullptr)
    {
        launchRoute(m_app.get(), navigation().pushLink(route, std::move(argument)));
        ASSERT_TRUE(pagesWaitFor([&] {
            return pageClass ? topPageIs(pageClass) : topPageName() == route;
        })) << "the page of "
            << route.toStdString() << " did not appear; on top: " << topPageName().toStdString()
            << " (" << (topPage() ? topPage()->metaObject()->className() : "no page") << ")";
    }

    [[nodiscard]] bool topPageIs(const char *pageClass) const
    {
        QWidget *page = topPage();
        return page && page->inherits(pageClass);
    }

    /// The index of the topmost route that is a page (dialogs and sheets sit above pages).
    [[nodiscard]] int topPageIndex() const
    {
        for (int i = navigation().routeCount() - 1; i >= 0; --i) {
            if (navigation().routeKind(i) == RouteKind::Page)
                return i;
        }
        return -1;
    }
    [[nodiscard]] QString topPageName() const
    {
        const int top = topPageIndex();
        return top < 0 ? QString() : navigation().routeName(top).value_or(QString());
    }
    [[nodiscard]] QWidget *topPage() const
    {
        const int top = topPageIndex();
        return top < 0 ? nullptr : navigation().routeContent(top);
    }
    /// The content of the top route when it is a dialog or a sheet, else nullptr.
    [[nodiscard]] QWidget *topOverlay() const
    {
        const int top = navigation().routeCount() - 1;
        if (top < 0 || navigation().routeKind(top) == RouteKind::Page)
            return nullptr;
        return navigation().routeContent(top);
    }

    /// The code of the last mail the sandbox sent to `email`, waiting for one to arrive.
    [[nodiscard]] QString mailedCode(const QString &email, int mailsBefore = 0) const
    {
        QString code;
        const bool arrived = pagesWaitFor([&] {
            const nlohmann::ordered_json mails = outbox(email)["mails"];
            if (int(mails.size()) <= mailsBefore)
                return false;
            code = QString::fromStdString(mails.back().value("code", std::string()));
            return true;
        });
        EXPECT_TRUE(arrived) << "no mail to " << email.toStdString();
        return code;
    }
    /// The ID token of another seeded member, signed in as their own app would.
    [[nodiscard]] QString seededMemberToken(const QString &email) const
    {
        net::HttpRequest signIn;
        signIn.method = "POST";
        signIn.url =
            QUrl(m_server.baseUrl() + QStringLiteral("/identitytoolkit.googleapis.com/v1/"
                                                     "accounts:signInWithPassword?key=sandbox"));
        signIn.headers.append({QStringLiteral("content-type"), QStringLiteral("application/json")});
        signIn.body = QByteArray(R"({"email":")") + email.toUtf8() +
                      R"(","password":"Tovra@2026","returnSecureToken":true})";
        const net::HttpAnswer answer = runTask(net::send(std::move(signIn)));
        EXPECT_EQ(answer.status, 200) << answer.body.toStdString();
        if (answer.status != 200)
            return {};
        return QString::fromStdString(
            nlohmann::ordered_json::parse(answer.body.toStdString())["idToken"].get<std::string>());
    }
    [[nodiscard]] int mailCount(const QString &email) const
    {
        return int(outbox(email)["mails"].size());
    }

    std::unique_ptr<MyApp> m_app;

private:
    [[nodiscard]] nlohmann::ordered_json outbox(const QString &email) const
    {
        QUrlQuery query;
        query.addQueryItem(QStringLiteral("email"), email);
        net::HttpRequest request;
        request.url = QUrl(m_server.baseUrl() + QStringLiteral("/__sandbox/outbox"));
        request.url.setQuery(query);
        const net::HttpAnswer answer = runTask(net::send(std::move(request)));
        return nlohmann::ordered_json::parse(answer.body.toStdString());
    }
};

} // namespace tovra::test
