// Orders that meet a fault between confirming and booking: an answer cut off on its way back to
// the app, through a small proxy in front of the sandbox, where the person is told the order may
// have been placed and trying again places nothing more; and a kept confirmation that the server
// no longer takes, where a new code is asked at once.

#include "features/buysell/buy_sell_injector.h"
#include "features/buysell/domain/buy_sell_repository.h"
#include "order_flow_steps.h"
#include "shared/config/config.h"
#include "support/fault_proxy.h"
#include "support/screenshot_folder.h"

#include <QDir>
#include <QLabel>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>

#include <memory>

namespace tovra::test {
namespace {

/// A byte pipe in front of the sandbox's document listens that can hold back what they deliver,
/// so that the test decides when an order's result document reaches the app.
class ListenHold
{
public:
    explicit ListenHold(quint16 upstream) : m_upstream(upstream)
    {
        // Port 0 lets the system pick a free port, which listenUrl reads back from the server.
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            // One signal can stand for several waiting connections, so the queue is emptied each
            // time.
            while (QTcpSocket *client = m_server.nextPendingConnection())
                accept(client);
        });
    }

    [[nodiscard]] QString listenUrl() const
    {
        return QStringLiteral("ws://127.0.0.1:%1/listen").arg(m_server.serverPort());
    }
    /// While held, what the listens deliver waits here; releasing hands it on.
    void hold(bool held)
    {
        // The flag is cleared and the buffers are flushed in one call, with no return to the event
        // loop between them, so held bytes go out ahead of anything that arrives later.
        m_holding = held;
        if (held)
            return;
        for (const auto &pipe : m_pipes) {
            // The exchange leaves the buffer empty, so a second release does not send the same
            // bytes again.
            if (pipe->client && !pipe->held.isEmpty())
                pipe->client->write(std::exchange(pipe->held, {}));
        }
    }

private:
    // The sockets belong to their Qt parents, the client to m_server and the upstream socket to
    // the client. QPointer turns null when one is deleted, which the handlers check before they
    // write.
    struct Pipe
    {
        QPointer<QTcpSocket> client;
        QPointer<QTcpSocket> server;
        QByteArray held;
    };

    void accept(QTcpSocket *client)
    {
        auto pipe = std::make_shared<Pipe>();
        pipe->client = client;
        pipe->server = new QTcpSocket(client);
        // Returns before the link is up. What the client sends in the meantime waits in the
        // socket's write buffer.
        pipe->server->connectToHost(QHostAddress::LocalHost, m_upstream);
        m_pipes.push_back(pipe);
        QObject::connect(client, &QTcpSocket::readyRead, client, [pipe] {
            if (pipe->server)
                pipe->server->write(pipe->client->readAll());
        });
        // Only this direction can be held; the app's own messages still reach the sandbox. Bytes
        // are appended as they come, without regard to message borders: "ab" and then "cd" are
        // later handed on as "abcd".
        QObject::connect(pipe->server, &QTcpSocket::readyRead, client, [this, pipe] {
            const QByteArray data = pipe->server->readAll();
            if (m_holding)
                pipe->held += data;
            else if (pipe->client)
                pipe->client->write(data);
        });
        QObject::connect(client, &QTcpSocket::disconnected, client, [pipe] {
            if (pipe->server)
                pipe->server->disconnectFromHost();
        });
        QObject::connect(pipe->server, &QTcpSocket::disconnected, client, [pipe] {
            // With bytes still held the client stays connected, so that a later release can
            // deliver them.
            if (pipe->client && pipe->held.isEmpty())
                pipe->client->disconnectFromHost();
        });
    }

    QTcpServer m_server;
    quint16 m_upstream;
    std::vector<std::shared_ptr<Pipe>> m_pipes;
    bool m_holding = false;
};

class OrderRetriesE2E : public OrderFlowPages
{
protected:
    // The base comes first because both pipes need the sandbox's port. The addresses must be in
    // the environment before the settings are reloaded, and the tests launch the app only after
    // that.
    void SetUp() override
    {
        OrderFlowPages::SetUp();
        m_proxy = std::make_unique<FaultProxy>(m_server.port());
        m_listens = std::make_unique<ListenHold>(m_server.port());
        qputenv("TOVRA_BACKEND_URL", (m_proxy->baseUrl() + QStringLiteral("/api/")).toUtf8());
        qputenv("TOVRA_LISTEN_URL", m_listens->listenUrl().toUtf8());
        Config::reloadSettings();
    }
    void TearDown() override
    {
        // A failed assertion can leave a test with the listens still held, so they are released
        // before the base tears down.
        m_listens->hold(false);
        OrderFlowPages::TearDown();
    }

    // Uses the total reported with the first page, not the number of orders on it, so the count
    // holds even when the book is longer than one page.
    [[nodiscard]] static int ordersInTheBook()
    {
        auto &repository = buysell::buySellInjector().get<buysell::BuySellRepository>();
        return runTask(repository.getUserOrders(std::nullopt, 1)).total;
    }

    /// What the processing screen shows in words.
    [[nodiscard]] static QStringList shownTexts(const QWidget *screen)
    {
        QStringList texts;
        for (const QLabel *label : screen->findChildren<QLabel *>())
            if (label->isVisible() && !label->text().isEmpty())
                texts.append(label->text());
        for (const RoundedTovraButton *button : screen->findChildren<RoundedTovraButton *>())
            if (button->isVisible())
                texts.append(button->args().title);
        return texts;
    }

    /// The backend's own address, "/api/stock-orders", with any slashes between its parts.
    static inline const QRegularExpression kOrderPath{QStringLiteral("^/api/+stock-orders$")};

    std::unique_ptr<FaultProxy> m_proxy;
    std::unique_ptr<ListenHold> m_listens;
};

TEST_F(OrderRetriesE2E, ACutAnswerMayHaveBeenPlacedAndTryingAgainPlacesOneOrder)
{
    openTheTradingSession(20261216);
    launch(kFlowTrader);
    const int ordersBefore = ordersInTheBook();
    const double heldBefore = heldQuantity(ledger(), "FPT");

    trading::TradingScreen *screen = openTrading(liveQuote(QStringLiteral("FPT")));
    chooseOrderType(screen, 1);
    typeInto(screen, "amountField", QStringLiteral("100"));
    // The cut loses the answer, not the order. The listens are held as well, since the result
    // document could otherwise report the fill and take the screen past the message under test.
    buysell::BuySellProcess *process = confirmByMail(screen, [&] {
        m_proxy->arm("POST", kOrderPath, FaultProxy::Fault::cutAnswer());
        m_listens->hold(true);
    });
    ASSERT_NE(process, nullptr);

    const QString mayHaveGoneThrough = QStringLiteral(
        "Chưa nhận được phản hồi, lệnh có thể đã được đặt. Vui lòng kiểm tra sổ lệnh trước khi "
        "đặt lại.");
    ASSERT_TRUE(pagesWaitFor([&] { return shownTexts(process).contains(mayHaveGoneThrough); }))
        << shownTexts(process).join(QLatin1Char('\n')).toStdString();
    // Shows that the armed fault was really used, so the message comes from the cut answer.
    EXPECT_EQ(m_proxy->faultsLeft(), 0);
    settleForPicture(400);
    m_app->grab().save(
        QDir(screenshotFolder()).filePath(QStringLiteral("order_may_have_gone_through.png")));
    const QStringList shown = shownTexts(process);
    // This text says that the order was not placed, which the app cannot know after a cut answer.
    EXPECT_FALSE(shown.contains(QStringLiteral("Lệnh của bạn chưa đặt được. Vui lòng thử lại.")));
    // Catches technical text on the screen: JSON or markup brackets, HTTP errors, the request
    // path, or a backend key such as "order_invalid_otp_token".
    static const QRegularExpression raw(QStringLiteral("[{}<>]|HTTP|stock-orders|order_"));
    for (const QString &text : shown)
        EXPECT_FALSE(raw.match(text).hasMatch()) << text.toStdString();
    // The order was booked all the same.
    EXPECT_EQ(ordersInTheBook(), ordersBefore + 1);

    pagesTap(pagesButton(process, QStringLiteral("Thử lại")));
    // The second answer has arrived while the result is still held. Releasing before this wait
    // could let the result replace the title before it is seen.
    ASSERT_TRUE(pagesWaitFor([&] {
        return process->view().title == i18n(QStringLiteral("Order received"));
    })) << process->view().title.toStdString();
    m_listens->hold(false);
    ASSERT_TRUE(pagesWaitFor([&] { return shows(process, "Match order succeed"); }))
        << "shown: " << process->view().title.toStdString();

    // The same signed body under the same request id, and one order, filled once.
    QList<FaultProxy::Request> sent;
    // Requests marked as resent are left out, so the two that remain are the first try and the tap
    // on the retry button.
    for (const FaultProxy::Request &request : m_proxy->requests())
        if (request.method == "POST" &&
            kOrderPath.match(QString::fromLatin1(request.path)).hasMatch() && !request.resent)
            sent.append(request);
    ASSERT_EQ(sent.size(), 2);
    // Checked first because two missing headers would also compare equal.
    EXPECT_FALSE(sent[0].header("idempotency-key").isEmpty());
    EXPECT_EQ(sent[1].header("idempotency-key"), sent[0].header("idempotency-key"));
    EXPECT_EQ(sent[1].body, sent[0].body);
    EXPECT_EQ(ordersInTheBook(), ordersBefore + 1);
    // A second fill would show here as 200 more shares instead of 100.
    EXPECT_EQ(heldQuantity(ledger(), "FPT"), heldBefore + 100);
}

// The first order leaves a confirmation behind in the app. Moving only the sandbox's clock by 16
// minutes, one more than its lifetime, makes the server refuse what the app still holds as valid.
TEST_F(OrderRetriesE2E, AKeptConfirmationTheServerRefusesAsksANewCodeAtOnce)
{
    openTheTradingSession(20261216);
    launch(kFlowTrader);
    buysell::BuySellProcess *first = marketBuy(QStringLiteral("FPT"), QStringLiteral("10"));
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(pagesWaitFor([&] { return shows(first, "Match order succeed"); }));
    // Taken after the first order, so the final count rises by one for the second order alone.
    const int ordersBefore = ordersInTheBook();

    // The confirmation still looks valid here; on the server its quarter of an hour is over.
    shiftSandboxClock(m_server, 16 * 60 * 1000);
    trading::TradingScreen *screen = openTrading(liveQuote(QStringLiteral("HPG")));
    chooseOrderType(screen, 1);
    typeInto(screen, "amountField", QStringLiteral("10"));
    auto *action =
        screen->buyPage()->findChild<RoundedTovraButton *>(QStringLiteral("tradeAction"));
    ASSERT_TRUE(pagesWaitFor([&] { return action->isVisible() && action->isEnabled(); }));
    pagesTap(action);
    ASSERT_TRUE(pagesWaitFor([&] { return topPageIs("tovra::buysell::BuySellConfirm"); }));
    auto *confirm = qobject_cast<buysell::BuySellConfirm *>(topPage());
    // The rest of the test reads its code from the mail, so the method is switched to e-mail if
    // smart OTP is selected.
    if (confirm->method() == buysell::ConfirmMethod::smartOtp) {
        pagesTap(confirm->findChild<QPushButton *>(QStringLiteral("methodSelector")));
        totp::OtpMethodBottomSheet *methods = nullptr;
        ASSERT_TRUE(pagesWaitFor([&] {
            methods = qobject_cast<totp::OtpMethodBottomSheet *>(topOverlay());
            return methods != nullptr;
        }));
        methods->tapRow(totp::OtpMethodType::email);
        // The method sheet must be gone first, because the code sheet is later looked for in the
        // top overlay.
        ASSERT_TRUE(pagesWaitFor([&] { return !topOverlay(); }));
    }
    const int mailsBefore = mailCount(kFlowTrader);
    bool refusalShown = false;
    pagesTap(pagesButton(confirm, i18n(QStringLiteral("Buy")) + QStringLiteral(" HPG")));

    ekyc::EmailVerifyOtpBottomSheet *codeSheet = nullptr;
    ASSERT_TRUE(pagesWaitFor([&] {
        // The condition runs repeatedly, and the flag stays set once a result has been seen, so a
        // refusal seen on one pass still counts after the screen has closed.
        if (auto *process = qobject_cast<buysell::BuySellProcess *>(topPage()))
            refusalShown = refusalShown || process->showsResult();
        codeSheet =
            topOverlay() ? topOverlay()->findChild<ekyc::EmailVerifyOtpBottomSheet *>() : nullptr;
        // findChild looks only at descendants, so the case where the overlay is itself the code
        // sheet needs its own cast.
        if (!codeSheet)
            codeSheet = qobject_cast<ekyc::EmailVerifyOtpBottomSheet *>(topOverlay());
        return codeSheet != nullptr;
    })) << "no new code was asked; on top: "
        << topPageName().toStdString();
    EXPECT_FALSE(refusalShown) << "the refusal was shown instead of asking a code";
    EXPECT_TRUE(topPageIs("tovra::buysell::BuySellConfirm"));

    const QString code = mailedCode(kFlowTrader, mailsBefore);
    ASSERT_TRUE(pagesWaitFor([&] { return codeSheet->notifier()->textTimer().has_value(); }));
    pagesType(codeSheet->codeField()->field(), code);
    // The sheet may already have closed once the code was typed. The overlay is tested first so
    // that the button is not asked for after that.
    if (topOverlay() && codeSheet->confirmButton()->isVisible())
        pagesTap(codeSheet->confirmButton());
    ASSERT_TRUE(pagesWaitFor([&] { return topPageIs("tovra::buysell::BuySellProcess"); }));
    auto *process = qobject_cast<buysell::BuySellProcess *>(topPage());
    ASSERT_TRUE(pagesWaitFor([&] { return shows(process, "Match order succeed"); }))
        << "shown: " << process->view().title.toStdString();
    EXPECT_EQ(ordersInTheBook(), ordersBefore + 1);
    // Exactly one new mail: the refusal led to a single request for a code.
    EXPECT_EQ(mailCount(kFlowTrader), mailsBefore + 1);
}

} // namespace
} // namespace tovra::test
