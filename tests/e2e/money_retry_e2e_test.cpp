// A withdrawal whose answer breaks off midway, through the real pages: the sandbox made it, the
// app says it may have gone through in Vietnamese, and "Thử lại" sends that same withdrawal
// again (same request id, no new code): one withdrawal in the books, its detail on screen.

#include "core/i18n.h"
#include "features/deposit_withdraw/deposit_withdraw_injector.h"
#include "features/deposit_withdraw/domain/dw_order_use_cases.h"
#include "features/deposit_withdraw/ui/withdraw_confirm_sheet.h"
#include "features/deposit_withdraw/ui/withdraw_detail_screen.h"
#include "features/deposit_withdraw/ui/withdraw_input_screen.h"
#include "order_flow_steps.h"
#include "support/screenshot_folder.h"
#include "support/shown_language.h"
#include "widgets/dialogs/exception_dailog.h"

#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

#include <memory>
#include <vector>

namespace tovra::test {
namespace {

/// Stands between the app and the sandbox's backend routes, passing bytes both ways; armed, it
/// lets the next answer to `path` through only up to half its body and then goes silent, as a
/// connection that broke off midway.
class CuttingProxy final : public QObject
{
public:
    explicit CuttingProxy(quint16 upstreamPort) : m_upstreamPort(upstreamPort)
    {
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *client = m_server.nextPendingConnection())
                bridge(client);
        });
    }

    [[nodiscard]] QString baseUrl() const
    {
        return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort());
    }
    /// The next POST to `path` is answered only in part.
    void cutNext(const QByteArray &path) { m_cutPath = QByteArray("POST ") + path + ' '; }
    /// The "Idempotency-Key" of every request to `path`, in order.
    [[nodiscard]] QList<QByteArray> keysOf(const QByteArray &path) const
    {
        const QByteArray start = QByteArray("POST ") + path + ' ';
        QList<QByteArray> keys;
        for (const auto &[line, key] : m_seen)
            if (line.startsWith(start))
                keys.append(key);
        return keys;
    }

private:
    struct Pair
    {
        QPointer<QTcpSocket> client;
        QPointer<QTcpSocket> upstream;
        QByteArray pending; // client bytes before the upstream connected
        bool cutting = false;
        QByteArray answer; // the cut answer held back
    };

    void bridge(QTcpSocket *client)
    {
        auto pair = std::make_shared<Pair>();
        pair->client = client;
        pair->upstream = new QTcpSocket(this);
        client->setParent(this);
        connect(pair->upstream, &QTcpSocket::connected, this, [pair] {
            pair->upstream->write(pair->pending);
            pair->pending.clear();
        });
        connect(client, &QTcpSocket::readyRead, this, [this, pair] {
            QByteArray bytes = pair->client->readAll();
            note(bytes, *pair);
            // The sandbox answers only a Host of its own port.
            const QByteArray proxied =
                QByteArray("127.0.0.1:") + QByteArray::number(m_server.serverPort());
            const QByteArray upstream =
                QByteArray("127.0.0.1:") + QByteArray::number(m_upstreamPort);
            bytes.replace(proxied, upstream);
            if (pair->upstream->state() == QAbstractSocket::ConnectedState)
                pair->upstream->write(bytes);
            else
                pair->pending += bytes;
        });
        connect(pair->upstream, &QTcpSocket::readyRead, this, [pair] {
            const QByteArray bytes = pair->upstream->readAll();
            if (!pair->cutting) {
                if (pair->client)
                    pair->client->write(bytes);
                return;
            }
            pair->answer += bytes;
            const qsizetype headEnd = pair->answer.indexOf("\r\n\r\n");
            if (headEnd < 0)
                return;
            // Headers and half the body; the rest never comes.
            const qsizetype bodySize = pair->answer.size() - headEnd - 4;
            if (pair->client)
                pair->client->write(pair->answer.left(headEnd + 4 + bodySize / 2));
            pair->answer.clear();
            pair->cutting = false;
            pair->upstream->disconnect();
        });
        const auto close = [pair] {
            if (pair->client)
                pair->client->disconnectFromHost();
            if (pair->upstream)
                pair->upstream->disconnectFromHost();
        };
        connect(client, &QTcpSocket::disconnected, this, close);
        pair->upstream->connectToHost(QHostAddress::LocalHost, m_upstreamPort);
    }

    // One request per write from the app's client; its line and key are kept.
    void note(const QByteArray &bytes, Pair &pair)
    {
        const QByteArray line = bytes.left(bytes.indexOf("\r\n"));
        if (!line.startsWith("POST ") && !line.startsWith("GET ") && !line.startsWith("PUT "))
            return;
        QByteArray key;
        for (const QByteArray &header : bytes.left(bytes.indexOf("\r\n\r\n")).split('\n')) {
            if (header.toLower().startsWith("idempotency-key:"))
                key = header.mid(header.indexOf(':') + 1).trimmed();
        }
        m_seen.emplace_back(line, key);
        if (!m_cutPath.isEmpty() && line.startsWith(m_cutPath)) {
            pair.cutting = true;
            m_cutPath.clear();
        }
    }

    QTcpServer m_server;
    quint16 m_upstreamPort;
    QByteArray m_cutPath;
    std::vector<std::pair<QByteArray, QByteArray>> m_seen;
};

class MoneyRetryE2E : public OrderFlowPages
{
protected:
    void SetUp() override
    {
        OrderFlowPages::SetUp();
        m_proxy = std::make_unique<CuttingProxy>(QUrl(m_server.baseUrl()).port());
        qputenv("TOVRA_BACKEND_URL", (m_proxy->baseUrl() + QStringLiteral("/api/")).toUtf8());
    }
    void TearDown() override
    {
        qunsetenv("TOVRA_BACKEND_IDLE_TIMEOUT_MS");
        OrderFlowPages::TearDown();
        m_proxy.reset();
    }

    [[nodiscard]] static QList<deposit_withdraw::WithdrawDetail> pendingWithdrawals()
    {
        auto history = deposit_withdraw::depositWithdrawInjector()
                           .create<deposit_withdraw::DwGetWithdrawalOrdersUseCase>();
        return runTask(history->call({.page = 1,
                                      .status = deposit_withdraw::WithdrawStatus::pending,
                                      .from = QDateTime::currentDateTimeUtc().addDays(-1),
                                      .to = QDateTime::currentDateTimeUtc().addDays(1)}))
            .items;
    }

    void snap(const char *name) const
    {
        drainEvents(5);
        m_app->grab().save(screenshotFolder() + QLatin1Char('/') + QLatin1String(name) +
                           QStringLiteral(".png"));
    }

    std::unique_ptr<CuttingProxy> m_proxy;
};

TEST_F(MoneyRetryE2E, AWithdrawalCutOffMidwayIsRetriedAsItselfAndMadeOnce)
{
    launch(kFlowTrader);
    ASSERT_TRUE(pendingWithdrawals().isEmpty());
    open(QStringLiteral("/dw/withdraw_input"));
    auto *input = qobject_cast<deposit_withdraw::WithdrawInputView *>(topPage());
    ASSERT_NE(input, nullptr);
    ASSERT_TRUE(pagesWaitFor([&] {
        return input->findChild<QLabel *>(QStringLiteral("withdrawAvailable"))->isVisible();
    }));
    pagesType(input->amountField(), QStringLiteral("200000"));
    pagesTap(input->nextButton());
    deposit_withdraw::WithdrawConfirmBottomSheet *confirm = nullptr;
    ASSERT_TRUE(pagesWaitFor([&] {
        confirm = qobject_cast<deposit_withdraw::WithdrawConfirmBottomSheet *>(topOverlay());
        // The receiving account is in, not "-".
        return confirm != nullptr && pagesButton(confirm, QStringLiteral("Rút tiền")) != nullptr &&
               !shownTexts(*confirm).contains(QStringLiteral("-"));
    }));

    // "Rút tiền", then the code the sandbox mailed; the answer breaks off on its way back.
    m_proxy->cutNext("/api/payment/withdraw-order");
    qputenv("TOVRA_BACKEND_IDLE_TIMEOUT_MS", "1000");
    const int mailsBefore = mailCount(kFlowTrader);
    pagesTap(pagesButton(confirm, QStringLiteral("Rút tiền")));
    ekyc::EmailVerifyOtpBottomSheet *codeSheet = nullptr;
    ASSERT_TRUE(pagesWaitFor([&] {
        codeSheet = qobject_cast<ekyc::EmailVerifyOtpBottomSheet *>(topOverlay());
        if (!codeSheet && topOverlay())
            codeSheet = topOverlay()->findChild<ekyc::EmailVerifyOtpBottomSheet *>();
        return codeSheet != nullptr;
    })) << "the e-mail code sheet did not open";
    const QString code = mailedCode(kFlowTrader, mailsBefore);
    EXPECT_TRUE(pagesWaitFor([&] { return codeSheet->notifier()->textTimer().has_value(); }));
    pagesType(codeSheet->codeField()->field(), code);
    if (topOverlay() == codeSheet && codeSheet->confirmButton()->isVisible())
        pagesTap(codeSheet->confirmButton());

    ExceptionDailog *dialog = nullptr;
    ASSERT_TRUE(pagesWaitFor([&] {
        dialog = qobject_cast<ExceptionDailog *>(topOverlay());
        return dialog != nullptr;
    })) << "no dialog; on top: "
        << topPageName().toStdString();
    qunsetenv("TOVRA_BACKEND_IDLE_TIMEOUT_MS");
    EXPECT_EQ(dialog->descriptionText(), i18n(QStringLiteral("dw_withdraw_unconfirmed")));
    for (const QString &text : shownTexts(*dialog)) {
        EXPECT_FALSE(text.contains(QLatin1Char('{')) || text.contains(QLatin1String("HTTP")))
            << "raw text in the dialog: " << text.toStdString();
    }
    EXPECT_TRUE(looksVietnamese(dialog->descriptionText()));
    ASSERT_EQ(pendingWithdrawals().size(), 1) << "the sandbox made the withdrawal";
    snap("money_withdraw_may_have_gone_through");

    // "Thử lại": the same withdrawal, under the same id and with the same confirmation.
    const int mailsAtRetry = mailCount(kFlowTrader);
    pagesTap(dialog->mainButton());
    ASSERT_TRUE(pagesWaitFor([&] {
        return topPageName() == QStringLiteral("/dw/withdraw_detail");
    })) << "on top: "
        << topPageName().toStdString();
    EXPECT_EQ(mailCount(kFlowTrader), mailsAtRetry) << "the retry asked for a new code";
    const QList<QByteArray> keys = m_proxy->keysOf("/api/payment/withdraw-order");
    ASSERT_EQ(keys.size(), 2);
    EXPECT_FALSE(keys[0].isEmpty());
    EXPECT_EQ(keys[1], keys[0]);

    const QList<deposit_withdraw::WithdrawDetail> books = pendingWithdrawals();
    ASSERT_EQ(books.size(), 1) << "a second withdrawal was made";
    auto *detail = qobject_cast<deposit_withdraw::WithdrawDetailScreen *>(topPage());
    ASSERT_NE(detail, nullptr);
    EXPECT_TRUE(shownTexts(*detail).contains(QStringLiteral("200.000đ")));
    snap("money_withdraw_retried_detail");
}

} // namespace
} // namespace tovra::test
