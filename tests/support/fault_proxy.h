#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QPair>
#include <QRegularExpression>
#include <QString>
#include <QTcpServer>

#include <optional>

namespace tovra::test {

/// A loopback proxy between the application and a server (the sandbox) that breaks chosen
/// exchanges as a bad network or a broken server would. It reads HTTP/1.1 (kept-alive
/// connections, Content-Length and chunked bodies) one exchange at a time per connection and
/// passes a WebSocket upgrade, and all that follows on its connection, through untouched.
/// Runs on the caller's event loop; listens on a free port.
///
/// Qt's network access resends a request once, POST too, when a kept-alive connection closes
/// before any byte of its answer. So that a fault reaches the application whichever connection
/// carried the request, that one resend meets the fault again without spending the rule; it is
/// recorded, marked `resent`.
class FaultProxy
{
public:
    /// What goes wrong with an exchange a rule catches.
    struct Fault
    {
        enum class Kind {
            /// The answer's head and the first half of its body arrive, then the connection closes.
            cutAnswer,
            /// The server answers; the client's connection closes with nothing sent.
            closeAfterSending,
            /// The answer's body is replaced by `body` (broken JSON unless given).
            malformedBody,
            /// The answer's JSON keeps its fields but "status" becomes a string.
            statusAsText,
            /// The answer's JSON keeps its fields but loses "status".
            statusAbsent,
            /// The connection closes before the request is forwarded: the server never sees it.
            refuseConnection,
            /// The answer is held `delayMs` before it is sent on.
            delayAnswer,
        };

        Kind kind = Kind::cutAnswer;
        int delayMs = 0;
        QByteArray body;

        [[nodiscard]] static Fault cutAnswer() { return {Kind::cutAnswer}; }
        [[nodiscard]] static Fault closeAfterSending() { return {Kind::closeAfterSending}; }
        [[nodiscard]] static Fault
        malformedBody(QByteArray body = R"({"status":200,"data":{"amount":12)")
        {
            return {Kind::malformedBody, 0, std::move(body)};
        }
        /// The envelope's "status" a string; `statusAbsent` drops it instead.
        [[nodiscard]] static Fault wrongEnvelope(bool statusAbsent = false)
        {
            return {statusAbsent ? Kind::statusAbsent : Kind::statusAsText};
        }
        [[nodiscard]] static Fault refuseConnection() { return {Kind::refuseConnection}; }
        [[nodiscard]] static Fault delayAnswer(int ms) { return {Kind::delayAnswer, ms}; }
    };

    /// A request as it reached the proxy.
    struct Request
    {
        QByteArray method;
        /// As sent: "/api/orders?page=1".
        QByteArray target;
        /// Without the query: "/api/orders".
        QByteArray path;
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray body;
        /// False when a fault closed the connection before the server saw it.
        bool forwarded = true;
        /// The network layer's own resend of the request a fault just closed on.
        bool resent = false;

        /// The value of header `name` (any case); empty when absent.
        [[nodiscard]] QByteArray header(const QByteArray &name) const;
    };

    /// Forwards to 127.0.0.1:`serverPort`. Throws when it cannot listen.
    explicit FaultProxy(quint16 serverPort);
    ~FaultProxy();
    FaultProxy(const FaultProxy &) = delete;
    FaultProxy &operator=(const FaultProxy &) = delete;

    [[nodiscard]] quint16 port() const;
    /// "http://127.0.0.1:<port>"
    [[nodiscard]] QString baseUrl() const;

    /// The next `times` requests with `method` (any when empty) whose target starts with
    /// `pathPrefix` meet `fault`. Rules are tried in the order armed.
    void arm(const QByteArray &method, const QString &pathPrefix, Fault fault, int times = 1);
    /// The same for targets `pathPattern` matches.
    void arm(const QByteArray &method, const QRegularExpression &pathPattern, Fault fault,
             int times = 1);
    /// How many armed faults are still to fire.
    [[nodiscard]] int faultsLeft() const;
    /// Forgets the rules still armed.
    void disarm();

    /// Every request seen, in the order they arrived.
    [[nodiscard]] const QList<Request> &requests() const { return m_requests; }
    /// The requests seen with `method` and exactly `path` (no query).
    [[nodiscard]] QList<Request> requests(const QByteArray &method, const QByteArray &path) const;
    [[nodiscard]] int count(const QByteArray &method, const QByteArray &path) const;
    /// Forgets the requests seen.
    void clearRequests() { m_requests.clear(); }

private:
    struct Rule
    {
        QByteArray method;
        QString pathPrefix;
        std::optional<QRegularExpression> pathPattern;
        Fault fault;
        int times = 1;

        [[nodiscard]] bool matches(const Request &request) const;
    };
    class Link;

    /// Records a complete request and returns the fault of the first rule it meets, which
    /// that rule spends.
    std::optional<Fault> take(Request request, bool upgrade);

    QTcpServer m_server;
    quint16 m_serverPort;
    QList<Rule> m_rules;
    QList<Request> m_requests;
    /// The request a fault closed on before any answer, until it is resent.
    struct Unanswered
    {
        Request request;
        Fault fault;
        QElapsedTimer since;
    };
    std::optional<Unanswered> m_unanswered;
};

} // namespace tovra::test
