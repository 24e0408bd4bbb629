#include "app_under_bench.h"

#include "phone_screen.h"

#include "platform/identity/identity_client.h"
#include "platform/preferences_store.h"
#include "platform/storage/file_secure_store.h"
#include "platform/storage/preference_store.h"
#include "sandbox_server.h"

#include <QCoreApplication>
#include <QCoroNetworkReply>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>

#include <memory>
#include <stdexcept>

namespace tovra::bench {

namespace {

sandbox::SandboxServer *s_sandbox = nullptr;

/// Drives `task` on this thread's event loop; false when it failed or took too long.
bool benchRun(QCoro::Task<> task)
{
    bool done = false;
    bool ok = false;
    auto drive = [](QCoro::Task<> inner, bool *finished, bool *succeeded) -> QCoro::Task<> {
        try {
            co_await std::move(inner);
            *succeeded = true;
        } catch (...) {
        }
        *finished = true;
    };
    auto running = drive(std::move(task), &done, &ok);
    QElapsedTimer timer;
    timer.start();
    while (!done && timer.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return done && ok;
}

QCoro::Task<> benchSignIn(QString dataDir)
{
    auto secure = std::make_shared<FileSecureStore>(dataDir);
    auto tokens = co_await PreferencesStore::create(secure);
    const QString base = s_sandbox->baseUrl();
    IdentityClient identity({base + QStringLiteral("/identitytoolkit.googleapis.com/v1/"),
                             base + QStringLiteral("/securetoken.googleapis.com/v1/token"),
                             QStringLiteral("bench-key")},
                            tokens);
    co_await identity.signInWithEmailAndPassword(QStringLiteral("demo@tovra.vn"),
                                                 QStringLiteral("Tovra@2026"));

    // A returning user: the terms are signed and the first-run guides seen, so no dialog
    // covers the tab being measured.
    auto asking = identity.idToken(false);
    const QString token = co_await std::move(asking);
    QNetworkAccessManager network;
    QNetworkRequest request(QUrl(base + QStringLiteral("/api/ekyc/v2/user/contract")));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    request.setRawHeader("authorization", (QStringLiteral("Bearer ") + token).toUtf8());
    QNetworkReply *reply =
        network.post(request, QByteArrayLiteral(R"({"contract_code":"contract_code_final"})"));
    co_await reply;
    const bool contractSigned = reply->error() == QNetworkReply::NoError;
    reply->deleteLater();
    if (!contractSigned)
        throw std::runtime_error("the terms could not be signed");

    PreferenceStore preferences(dataDir);
    preferences.setString(QStringLiteral("KEY_CACHE_EMAIL"), QStringLiteral("demo@tovra.vn"));
    preferences.setBool(QStringLiteral("KEY_CACHE_SHOW_GUIDE"), true);
    preferences.setBool(QStringLiteral("KEY_CACHE_SEARCH_TUTORIAL"), true);
    preferences.sync();
}

} // namespace

void setBenchSandbox(sandbox::SandboxServer *sandbox)
{
    s_sandbox = sandbox;
}

QProcessEnvironment appEnvironment(const QString &dataDir)
{
    const QString base = s_sandbox->baseUrl();
    QString ws = base;
    ws.replace(QStringLiteral("http://"), QStringLiteral("ws://"));
    QProcessEnvironment env = phoneEnvironment();
    env.insert(QStringLiteral("TOVRA_DATA_DIR"), dataDir);
    // The image disk cache too, so that runs beside each other do not share one.
    env.insert(QStringLiteral("XDG_CACHE_HOME"), dataDir + QStringLiteral("/cache"));
    env.insert(QStringLiteral("TOVRA_BACKEND_URL"), base + QStringLiteral("/api/"));
    env.insert(QStringLiteral("TOVRA_IDENTITY_URL"),
               base + QStringLiteral("/identitytoolkit.googleapis.com/v1/"));
    env.insert(QStringLiteral("TOVRA_SECURETOKEN_URL"),
               base + QStringLiteral("/securetoken.googleapis.com/v1/token"));
    env.insert(QStringLiteral("TOVRA_DOCUMENTS_URL"),
               base + QStringLiteral("/v1/projects/tovra/databases/(default)/documents/"));
    env.insert(QStringLiteral("TOVRA_LISTEN_URL"), ws + QStringLiteral("/listen"));
    env.insert(QStringLiteral("TOVRA_STORAGE_URL"),
               base + QStringLiteral("/v0/b/tovra.appspot.com/o"));
    env.insert(QStringLiteral("TOVRA_NTP_HOST"), QStringLiteral("127.0.0.1"));
    env.insert(QStringLiteral("TOVRA_NTP_PORT"), QString::number(s_sandbox->ntpPort()));
    return env;
}

QString applicationUnderTest()
{
    const QString other = qEnvironmentVariable("TOVRA_BENCH_APP");
    return other.isEmpty() ? QStringLiteral(TOVRA_APP_EXECUTABLE) : other;
}

double startOnce(const QString &dataDir, const QByteArray &route, const QString &program,
                 QByteArray *reported, double *exitedMs)
{
    QProcess process;
    QProcessEnvironment env = appEnvironment(dataDir);
    env.insert(QStringLiteral("TOVRA_EXIT_AFTER_FIRST_FRAME"), QStringLiteral("1"));
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    QElapsedTimer timer;
    timer.start();
    process.start(program.isEmpty() ? applicationUnderTest() : program, {});
    double elapsed = -1;
    QByteArray out;
    // The sandbox answers on this thread, so the loop keeps serving while the child starts.
    // The application logs on the same output, so its line is looked for among the others.
    while (timer.elapsed() < 30000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
        const bool ended = process.state() == QProcess::NotRunning;
        out += process.readAllStandardOutput();
        const qsizetype at = out.indexOf("first-frame");
        const qsizetype end = at < 0 ? -1 : out.indexOf('\n', at);
        if (end >= 0) {
            const QByteArray line = out.mid(at, end - at);
            if (reported)
                *reported = line;
            if (route.isEmpty() || line.endsWith(QByteArray(" ").append(route)))
                elapsed = double(timer.nsecsElapsed()) / 1e6;
            break;
        }
        if (ended)
            break;
    }
    while (process.state() != QProcess::NotRunning && timer.elapsed() < 35000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    if (exitedMs)
        *exitedMs =
            process.state() == QProcess::NotRunning ? double(timer.nsecsElapsed()) / 1e6 : -1;
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(1000);
    }
    return elapsed;
}

bool prepareSignedIn(const QString &dataDir)
{
    return benchRun(benchSignIn(dataDir));
}

} // namespace tovra::bench
