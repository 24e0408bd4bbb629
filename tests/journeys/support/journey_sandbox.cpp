/*
 * Runs the sandbox executable as a child process and reads from it over HTTP. The constructor
 * returns only once the child has printed its two ports, from which the later addresses are built.
 * Mails are picked out of the mailbox page with a regular expression, while backend and document
 * reads share one path that signs in, then sends the GET with the token it got. A status other
 * than 200 throws. What the child prints gathers in one buffer, which both the start and log()
 * extend.
 */
#include "journey_sandbox.h"

#include "platform/net/http_transport.h"
#include "support/run_task.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QTest>
#include <QTextDocumentFragment>
#include <QUrl>

#include <stdexcept>

namespace tovra::test {

namespace {

// Lets Qt parse the fragment, so that entities are decoded and tags dropped before a comparison.
// An optional group that did not match arrives empty and stays empty.
QString pageText(const QString &html)
{
    return QTextDocumentFragment::fromHtml(html).toPlainText().trimmed();
}

} // namespace

JourneySandbox::JourneySandbox(std::optional<qint64> clockStartMs)
{
    if (!m_data.isValid())
        throw std::runtime_error("no data folder for the sandbox");
    m_process.setProgram(QStringLiteral(TOVRA_SANDBOX_BINARY));
    // As scripts/run starts it, on free ports so that journeys can run side by side.
    QStringList arguments{QStringLiteral("--port"),     QStringLiteral("0"),
                          QStringLiteral("--ntp-port"), QStringLiteral("0"),
                          QStringLiteral("--data"),     m_data.filePath(QStringLiteral("sandbox"))};
    if (clockStartMs)
        arguments << QStringLiteral("--clock-start")
                  << QDateTime::fromMSecsSinceEpoch(*clockStartMs, Qt::UTC).toString(Qt::ISODate);
    m_process.setArguments(arguments);
    // With both streams in one, the address line is found on either, and a failed start can be
    // reported with all that was printed.
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_process.start();
    const QRegularExpression listening(
        QStringLiteral(R"(listening on http://127\.0\.0\.1:(\d+) \(SNTP on UDP (\d+)\))"));
    QRegularExpressionMatch match;
    // The whole log is matched again after each read, since the line may arrive in pieces. The 20
    // seconds hold for one wait, not for the start as a whole; a wait that times out or finds the
    // child ended leaves the loop.
    while (!match.hasMatch() && m_process.waitForReadyRead(20'000)) {
        m_log += m_process.readAll();
        match = listening.match(QString::fromUtf8(m_log));
    }
    if (!match.hasMatch())
        throw std::runtime_error("the sandbox did not start: " + m_log.toStdString());
    m_port = quint16(match.captured(1).toUInt());
    m_ntpPort = quint16(match.captured(2).toUInt());
}

JourneySandbox::~JourneySandbox()
{
    if (m_process.state() != QProcess::NotRunning) {
        // The child gets ten seconds to end in order before it is killed. Its data folder is
        // declared before the process and is therefore removed after it.
        m_process.terminate();
        if (!m_process.waitForFinished(10'000))
            m_process.kill();
    }
}

QString JourneySandbox::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_port);
}

QString JourneySandbox::mailboxPage() const
{
    net::HttpRequest request;
    request.url = QUrl(baseUrl() + QStringLiteral("/mailbox"));
    const net::HttpAnswer answer = runTask(net::send(std::move(request)));
    if (answer.status != 200)
        throw std::runtime_error("the mailbox answered HTTP " + std::to_string(answer.status));
    return QString::fromUtf8(answer.body);
}

QList<JourneyMail> JourneySandbox::mailsTo(const QString &email) const
{
    // Read as a person reads the page: one box per mail, its recipient, subject, code and text.
    static const QRegularExpression box(
        QStringLiteral(R"(<div class="mail">.*?<span class="to">(.*?)</span>.*?</b> (.*?)</div>)"
                       R"((?:<div>[^<]*<span class="code">(.*?)</span></div>)?<pre>(.*?)</pre>)"),
        QRegularExpression::DotMatchesEverythingOption);
    QList<JourneyMail> mails;
    const QString page = mailboxPage();
    // The group around the code is optional, so a mail without one still matches and gets an empty
    // code.
    for (auto it = box.globalMatch(page); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        JourneyMail mail{pageText(match.captured(1)), pageText(match.captured(2)),
                         pageText(match.captured(3)), pageText(match.captured(4))};
        if (mail.to.compare(email, Qt::CaseInsensitive) == 0)
            mails.append(mail);
    }
    return mails;
}

// `seen` is the number of mails to this address before the step that sends another. With 2 seen,
// the wait ends when the list holds 3, and the front one, the newest, gives the code. The result
// is empty on a timeout, and also when that mail carries no code.
QString JourneySandbox::waitForNewCode(const QString &email, int seen) const
{
    QList<JourneyMail> mails;
    const bool arrived = QTest::qWaitFor(
        [&] {
            mails = mailsTo(email);
            return mails.size() > seen;
        },
        10'000);
    return arrived ? mails.front().code : QString();
}

nlohmann::ordered_json JourneySandbox::backendData(const QString &email, const QString &password,
                                                   const QString &path) const
{
    return userGet(email, password, QStringLiteral("/api/") + path).at("data");
}

nlohmann::ordered_json JourneySandbox::userDocuments(const QString &email, const QString &password,
                                                     const QString &path) const
{
    const auto answer =
        userGet(email, password,
                QStringLiteral("/v1/projects/tovra/databases/(default)/documents/") + path);
    return answer.value("documents", nlohmann::ordered_json::array());
}

// Signs in anew on each call, so no token is kept between reads. A body that is not JSON, or a
// sign-in answer without "idToken", throws as well.
nlohmann::ordered_json JourneySandbox::userGet(const QString &email, const QString &password,
                                               const QString &absolutePath) const
{
    net::HttpRequest signIn;
    signIn.method = "POST";
    signIn.url =
        QUrl(baseUrl() +
             QStringLiteral("/identitytoolkit.googleapis.com/v1/accounts:signInWithPassword"));
    signIn.headers = {{QStringLiteral("content-type"), QStringLiteral("application/json")}};
    signIn.body = QByteArray::fromStdString(nlohmann::ordered_json{
        {"email", email.toStdString()},
        {"password", password.toStdString()},
        {"returnSecureToken", true}}.dump());
    const net::HttpAnswer signedIn = runTask(net::send(std::move(signIn)));
    if (signedIn.status != 200)
        throw std::runtime_error("the sign-in answered HTTP " + std::to_string(signedIn.status));
    const auto token =
        nlohmann::ordered_json::parse(signedIn.body.toStdString()).at("idToken").get<std::string>();

    net::HttpRequest request;
    request.url = QUrl(baseUrl() + absolutePath);
    request.headers = {{QStringLiteral("authorization"),
                        QStringLiteral("Bearer ") + QString::fromStdString(token)}};
    const net::HttpAnswer answer = runTask(net::send(std::move(request)));
    if (answer.status != 200)
        throw std::runtime_error(absolutePath.toStdString() + " answered HTTP " +
                                 std::to_string(answer.status));
    return nlohmann::ordered_json::parse(answer.body.toStdString());
}

QString JourneySandbox::log()
{
    m_log += m_process.readAll();
    return QString::fromUtf8(m_log);
}

} // namespace tovra::test
