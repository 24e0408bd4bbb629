/*
 * Starts a sandbox server inside the test process and wires the program's clients to it. The
 * constructor starts the server, publishes its addresses through environment variables, reloads
 * the configuration and then builds the identity client, whose token goes to the shared
 * `ApiManagerV2`. The order matters, since each step reads what the one before it set up. The
 * destructor takes the same things down, users before what they use. The control calls at the end
 * speak plain HTTP to the sandbox and block through `runTask`.
 */
#include "support/sandbox_session.h"

#include "platform/api/api_manager_v2.h"
#include "platform/firestore/document_client.h"
#include "platform/identity/identity_client.h"
#include "platform/net/http_transport.h"
#include "platform/preferences_store.h"
#include "platform/storage/file_secure_store.h"
#include "sandbox_server.h"
#include "shared/config/config.h"
#include "shared/config/flavor.h"
#include "support/run_task.h"

#include <QUrlQuery>

#include <stdexcept>

namespace tovra::test {
namespace {

// The variables the constructor sets and the destructor removes; one added there belongs here too,
// or it would outlive the session.
constexpr const char *kSessionVariables[] = {"TOVRA_BACKEND_URL", "TOVRA_IDENTITY_URL",
                                             "TOVRA_SECURETOKEN_URL", "TOVRA_DOCUMENTS_URL"};

} // namespace

SandboxSession::SandboxSession()
{
    m_server = std::make_unique<sandbox::SandboxServer>(sandbox::SandboxOptions{
        .port = 0, .ntpPort = 0, .dataDir = m_data.path(), .testControls = true});
    // Every address below is built from the running server's base URL or port, so nothing may ask
    // for one before this succeeds.
    if (!m_server->start())
        throw std::runtime_error("sandbox: " + m_server->errorString().toStdString());
    // A flavor chosen earlier is kept; this one only fills the gap.
    if (!appFlavor())
        setAppFlavor(FlavorType::prod);
    qputenv("TOVRA_BACKEND_URL", url(QStringLiteral("/api/")).toUtf8());
    qputenv("TOVRA_IDENTITY_URL", identityEndpoints().identityUrl.toUtf8());
    qputenv("TOVRA_SECURETOKEN_URL", identityEndpoints().secureTokenUrl.toUtf8());
    // This variable carries a trailing slash, ending in `/documents/`, while the endpoint given to
    // the document client ends in `/documents`.
    qputenv("TOVRA_DOCUMENTS_URL", (documentEndpoints().documentsUrl + QLatin1Char('/')).toUtf8());
    // Comes after the variables are set, so that the reload sees the sandbox's addresses.
    Config::reloadSettings();
    Config::setTimeOffset(0);

    m_secure = std::make_shared<FileSecureStore>(m_device.path());
    m_tokenStore = runTask(PreferencesStore::create(m_secure));
    m_identity = std::make_unique<IdentityClient>(identityEndpoints(), m_tokenStore);
    // `idToken` captures the identity client's bare pointer, so the client has to exist by now.
    ApiManagerV2::shared().setEnvironment(
        ApiEnvironment{idToken(), [] { return QString(); }, QStringLiteral("1.0.0"), 1});
}

SandboxSession::~SandboxSession()
{
    // The backend client must not keep asking a client that is gone.
    ApiManagerV2::shared().setEnvironment(
        ApiEnvironment{[](bool) -> QCoro::Task<QString> { co_return QString(); },
                       [] { return QString(); }, QStringLiteral("1.0.0"), 1});
    // The document client's token function points at the identity client, so it goes first.
    m_documents.reset();
    m_identity.reset();
    m_server->stop();
    for (const char *name : kSessionVariables)
        qunsetenv(name);
    // Reads the settings again now that the session's variables are gone.
    Config::reloadSettings();
}

QString SandboxSession::baseUrl() const
{
    return m_server->baseUrl();
}

IdentityEndpoints SandboxSession::identityEndpoints() const
{
    return IdentityEndpoints{url(QStringLiteral("/identitytoolkit.googleapis.com/v1/")),
                             url(QStringLiteral("/securetoken.googleapis.com/v1/token")),
                             QStringLiteral("test-key")};
}

firestore::DocumentEndpoints SandboxSession::documentEndpoints() const
{
    return firestore::DocumentEndpoints{
        url(QStringLiteral("/v1/projects/tovra/databases/(default)/documents")),
        QStringLiteral("ws://127.0.0.1:%1/listen").arg(m_server->port())};
}

void SandboxSession::signIn(const QString &email, const QString &password)
{
    (void)runTask(m_identity->signInWithEmailAndPassword(email, password));
}

std::function<QCoro::Task<QString>(bool)> SandboxSession::idToken() const
{
    // The returned function does not own the client: it may be called only while this session
    // lives.
    IdentityClient *client = m_identity.get();
    return
        [client](bool force) -> QCoro::Task<QString> { co_return co_await client->idToken(force); };
}

firestore::DocumentClient &SandboxSession::documents()
{
    // Built on first use and kept, so later calls return the same client and the reference holds
    // until the session ends.
    if (!m_documents)
        m_documents = std::make_unique<firestore::DocumentClient>(documentEndpoints(), idToken());
    return *m_documents;
}

nlohmann::ordered_json SandboxSession::control(const QByteArray &method, const QString &path,
                                               const nlohmann::ordered_json &body) const
{
    net::HttpRequest request;
    request.method = method;
    request.url = QUrl(url(path));
    // A null body sends neither content nor a content type; an empty object is not null and is
    // sent as `{}`.
    if (!body.is_null()) {
        request.headers = {{QStringLiteral("content-type"), QStringLiteral("application/json")}};
        request.body = QByteArray::fromStdString(body.dump());
    }
    const net::HttpAnswer answer = runTask(net::send(request));
    // A redirect counts as a failure too: 204 passes, 302 and 404 throw.
    if (answer.status >= 300)
        throw std::runtime_error("sandbox " + path.toStdString() + " answered " +
                                 std::to_string(answer.status));
    // Parsing empty text would throw, so an answer without content becomes JSON null.
    if (answer.body.isEmpty())
        return nullptr;
    return nlohmann::ordered_json::parse(answer.body.toStdString());
}

nlohmann::ordered_json SandboxSession::outbox(const QString &email) const
{
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("email"), email);
    return control("GET",
                   QStringLiteral("/__sandbox/outbox?") + query.toString(QUrl::FullyEncoded));
}

QString SandboxSession::lastCode(const QString &email) const
{
    const nlohmann::ordered_json mails = outbox(email)["mails"];
    // `back` on an empty array is undefined, so no mail gives an empty string.
    if (mails.empty())
        return {};
    return QString::fromStdString(mails.back()["code"].get<std::string>());
}

void SandboxSession::shiftClock(qint64 ms) const
{
    // For a minute the body is `{"shiftMs":60000}`.
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["shiftMs"] = ms;
    (void)control("POST", QStringLiteral("/__sandbox/clock"), body);
}

} // namespace tovra::test
