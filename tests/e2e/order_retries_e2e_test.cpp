// Orders that meet a fault between confirming and booking: an answer cut off on its way back to
// the app, through a small proxy in front of the sandbox, where the person is told the order may
// have been placed and trying again places nothing more; and a kept confirmation that the server
// no longer takes, where a new code is asked at once.

#include "features/buysell/buy_sell_injector.h"
#include "features/buysell/domain/buy_sell_repository.h"
#include "order_flow_steps.h"
#include "shared/config/config.h"
#include "support/screenshot_folder.h"

#include <QDir>
#include <QLabel>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>

#include <memory>

namespace tovra::test {
namespace {

/// A byte pipe in front of the sandbox. It can cut the answer to the next order short (its head
/// and half its body, then the connection closes), and hold back what the document listens
/// deliver, so that the test decides when an order's result reaches the app.
class OrderAnswerCutter
{
public:
    explicit OrderAnswerCutter(quint16 upstream) : m_upstream(upstream)
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            while (QTcpSocket *client = m_server.nextPendingConnection())
                accept(client);
        });
    }

    [[nodiscard]] QString baseUrl() const
    {
        return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort());
    }
    void cutNextOrderAnswer() { m_cutArmed = true; }
    [[nodiscard]] int answersCut() const { return m_answersCut; }
    /// While held, what the listens deliver waits here; releasing hands it on.
    void holdListens(bool hold)
    {
        m_holding = hold;
        if (hold)
            return;
        for (const auto &pipe : m_pipes) {
            if (pipe->client && !pipe->held.isEmpty())
                pipe->client->write(std::exchange(pipe->held, {}));
        }
    }

private:
    struct Pipe
    {
        QPointer<QTcpSocket> client;
        QPointer<QTcpSocket> server;
        bool listen = false;
        bool cut = false;
        QByteArray held;
    };

    void accept(QTcpSocket *client)
    {
        auto pipe = std::make_shared<Pipe>();
        pipe->client = client;
        pipe->server = new QTcpSocket(client);
        pipe->server->connectToHost(QHostAddress::LocalHost, m_upstream);
        m_pipes.push_back(pipe);
        QObject::connect(client, &QTcpSocket::readyRead, client, [this, pipe] { fromApp(*pipe); });
        QObject::connect(pipe->server, &QTcpSocket::readyRead, client,
                         [this, pipe] { fromSandbox(*pipe); });
        QObject::connect(client, &QTcpSocket::disconnected, client, [pipe] {
            if (pipe->server)
                pipe->server->disconnectFromHost();
        });
        QObject::connect(pipe->server, &QTcpSocket::disconnected, client, [pipe] {
            if (pipe->client && pipe->held.isEmpty())
                pipe->client->disconnectFromHost();
        });
    }

    void fromApp(Pipe &pipe)
    {
        const QByteArray data = pipe.client->readAll();
        static const QRegularExpression order(QStringLiteral("^POST /api/+stock-orders HTTP"),
                                              QRegularExpression::MultilineOption);
        if (data.startsWith("GET /listen"))
            pipe.listen = true;
        if (m_cutArmed && order.match(QString::fromLatin1(data)).hasMatch()) {
            m_cutArmed = false;
            pipe.cut = true;
        }
        if (pipe.server)
            pipe.server->write(data);
    }

    void fromSandbox(Pipe &pipe)
    {
        const QByteArray data = pipe.server->readAll();
        if (!pipe.client)
            return;
        if (pipe.cut) {
            // The order was booked; its answer breaks off on the way.
            pipe.cut = false;
            ++m_answersCut;
            // Its head whole, so that the client does not send the request again by itself.
            const qsizetype body = data.indexOf("\r\n\r\n") + 4;
            pipe.client->write(data.left(body + (data.size() - body) / 2));
            pipe.client->disconnectFromHost();
            pipe.server->abort();
            return;
        }
        if (pipe.listen && m_holding)
            pipe.held += data;
        else
            pipe.client->write(data);
    }

    QTcpServer m_server;
    quint16 m_upstream;
    std::vector<std::shared_ptr<Pipe>> m_pipes;
    bool m_cutArmed = false;
    bool m_holding = false;
    int m_answersCut = 0;
};

class OrderRetriesE2E : public OrderFlowPages
{
protected:
    void SetUp() override
    {
        OrderFlowPages::SetUp();
        m_cutter = std::make_unique<OrderAnswerCutter>(m_server.port());
        QString ws = m_cutter->baseUrl();
        ws.replace(QStringLiteral("http://"), QStringLiteral("ws://"));
        qputenv("TOVRA_BACKEND_URL", (m_cutter->baseUrl() + QStringLiteral("/api/")).toUtf8());
        qputenv("TOVRA_LISTEN_URL", (ws + QStringLiteral("/listen")).toUtf8());
        Config::reloadSettings();
    }
    void TearDown() override
    {
        m_cutter->holdListens(false);
        OrderFlowPages::TearDown();
    }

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

    std::unique_ptr<OrderAnswerCutter> m_cutter;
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
    buysell::BuySellProcess *process = confirmByMail(screen, [&] {
        m_cutter->cutNextOrderAnswer();
        m_cutter->holdListens(true);
    });
    ASSERT_NE(process, nullptr);

    const QString mayHaveGoneThrough = QStringLiteral(
        "Chưa nhận được phản hồi, lệnh có thể đã được đặt. Vui lòng kiểm tra sổ lệnh trước khi "
        "đặt lại.");
    ASSERT_TRUE(pagesWaitFor([&] { return shownTexts(process).contains(mayHaveGoneThrough); }))
        << shownTexts(process).join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(m_cutter->answersCut(), 1);
    settleForPicture(400);
    m_app->grab().save(
        QDir(screenshotFolder()).filePath(QStringLiteral("order_may_have_gone_through.png")));
    const QStringList shown = shownTexts(process);
    EXPECT_FALSE(shown.contains(QStringLiteral("Lệnh của bạn chưa đặt được. Vui lòng thử lại.")));
    static const QRegularExpression raw(QStringLiteral("[{}<>]|HTTP|stock-orders|order_"));
    for (const QString &text : shown)
        EXPECT_FALSE(raw.match(text).hasMatch()) << text.toStdString();
    // The order was booked all the same.
    EXPECT_EQ(ordersInTheBook(), ordersBefore + 1);

    pagesTap(pagesButton(process, QStringLiteral("Thử lại")));
    ASSERT_TRUE(pagesWaitFor([&] {
        return process->view().title == i18n(QStringLiteral("Order received"));
    })) << process->view().title.toStdString();
    m_cutter->holdListens(false);
    ASSERT_TRUE(pagesWaitFor([&] { return shows(process, "Match order succeed"); }))
        << "shown: " << process->view().title.toStdString();

    // One order, filled once.
    EXPECT_EQ(ordersInTheBook(), ordersBefore + 1);
    EXPECT_EQ(heldQuantity(ledger(), "FPT"), heldBefore + 100);
}

TEST_F(OrderRetriesE2E, AKeptConfirmationTheServerRefusesAsksANewCodeAtOnce)
{
    openTheTradingSession(20261216);
    launch(kFlowTrader);
    buysell::BuySellProcess *first = marketBuy(QStringLiteral("FPT"), QStringLiteral("10"));
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(pagesWaitFor([&] { return shows(first, "Match order succeed"); }));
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
    if (confirm->method() == buysell::ConfirmMethod::smartOtp) {
        pagesTap(confirm->findChild<QPushButton *>(QStringLiteral("methodSelector")));
        totp::OtpMethodBottomSheet *methods = nullptr;
        ASSERT_TRUE(pagesWaitFor([&] {
            methods = qobject_cast<totp::OtpMethodBottomSheet *>(topOverlay());
            return methods != nullptr;
        }));
        methods->tapRow(totp::OtpMethodType::email);
        ASSERT_TRUE(pagesWaitFor([&] { return !topOverlay(); }));
    }
    const int mailsBefore = mailCount(kFlowTrader);
    bool refusalShown = false;
    pagesTap(pagesButton(confirm, i18n(QStringLiteral("Buy")) + QStringLiteral(" HPG")));

    ekyc::EmailVerifyOtpBottomSheet *codeSheet = nullptr;
    ASSERT_TRUE(pagesWaitFor([&] {
        if (auto *process = qobject_cast<buysell::BuySellProcess *>(topPage()))
            refusalShown = refusalShown || process->showsResult();
        codeSheet =
            topOverlay() ? topOverlay()->findChild<ekyc::EmailVerifyOtpBottomSheet *>() : nullptr;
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
    if (topOverlay() && codeSheet->confirmButton()->isVisible())
        pagesTap(codeSheet->confirmButton());
    ASSERT_TRUE(pagesWaitFor([&] { return topPageIs("tovra::buysell::BuySellProcess"); }));
    auto *process = qobject_cast<buysell::BuySellProcess *>(topPage());
    ASSERT_TRUE(pagesWaitFor([&] { return shows(process, "Match order succeed"); }))
        << "shown: " << process->view().title.toStdString();
    EXPECT_EQ(ordersInTheBook(), ordersBefore + 1);
    EXPECT_EQ(mailCount(kFlowTrader), mailsBefore + 1);
}

} // namespace
} // namespace tovra::test
