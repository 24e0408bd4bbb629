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

#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <thread>
#include <unordered_map>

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

namespace {

void startCommand(QProcess &process, const StartCommand &command)
{
    process.setProcessEnvironment(appEnvironment(command.dataDir));
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(command.program.isEmpty() ? applicationUnderTest() : command.program,
                  command.arguments);
}

void endCommand(QProcess &process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    QElapsedTimer timer;
    timer.start();
    while (process.state() != QProcess::NotRunning && timer.elapsed() < 3000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(1000);
    }
}

/// Frames read once a start has settled, this far apart: a period prime to a loop's, so that
/// the frames fall on many phases of it.
constexpr int kSettledFrames = 60;
constexpr int kSettledFrameMs = 137;
/// How far around a pixel that moved the comparison leaves out too: a moving edge falls
/// between the phases the frames saw.
constexpr int kMovingMargin = 2;

/// How often the screen is looked at while a start is timed, and which rows a look reads.
constexpr int kReadEveryMs = 1;
constexpr int kRowStep = 20;

/// Whether `frame` is the bare root window: one colour throughout.
bool showsNothing(const QImage &frame)
{
    if (frame.isNull())
        return false;
    const auto *pixels = reinterpret_cast<const QRgb *>(frame.constBits());
    const qsizetype size = qsizetype(frame.width()) * frame.height();
    return std::all_of(pixels, pixels + size, [first = pixels[0]](QRgb p) { return p == first; });
}

/// Serves the sandbox for `ms`.
void serveFor(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

QRgb mostCommonColour(const QImage &image)
{
    std::unordered_map<QRgb, qsizetype> counts;
    const auto *pixels = reinterpret_cast<const QRgb *>(image.constBits());
    const qsizetype size = qsizetype(image.width()) * image.height();
    for (qsizetype i = 0; i < size; i += 7)
        ++counts[pixels[i]];
    QRgb best = 0;
    qsizetype bestCount = -1;
    for (const auto &[colour, count] : counts)
        if (count > bestCount) {
            best = colour;
            bestCount = count;
        }
    return best;
}

} // namespace

namespace {

/// Moving parts are judged in tiles of this side, so that a small one (a price) counts as
/// much as a large one (a carousel).
constexpr int kTile = 20;
constexpr int kStrayPixels = 4;

std::vector<qsizetype> inkPerTile(const SettledPage &page, const QImage &frame)
{
    const int columns = (page.picture.width() + kTile - 1) / kTile;
    const int rows = (page.picture.height() + kTile - 1) / kTile;
    std::vector<qsizetype> ink(size_t(columns) * rows, 0);
    const auto *seen = reinterpret_cast<const QRgb *>(frame.constBits());
    const int width = page.picture.width();
    for (int y = 0; y < page.picture.height(); ++y)
        for (int x = 0; x < width; ++x) {
            const qsizetype i = qsizetype(y) * width + x;
            if (page.moving[size_t(i)] && (seen[i] & 0xffffff) != (page.background & 0xffffff))
                ++ink[size_t(y / kTile) * columns + x / kTile];
        }
    return ink;
}

} // namespace

bool SettledPage::matches(const QImage &frame) const
{
    if (frame.isNull() || frame.size() != picture.size())
        return false;
    const auto *seen = reinterpret_cast<const QRgb *>(frame.constBits());
    const auto *settled = reinterpret_cast<const QRgb *>(picture.constBits());
    const int width = picture.width();
    const int columns = (width + kTile - 1) / kTile;
    // A few stray pixels in a tile are let go; a missing figure is many more.
    std::vector<int> different(movingInk.size(), 0);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < width; ++x) {
            const qsizetype i = qsizetype(y) * width + x;
            if (!moving[size_t(i)] && (seen[i] & 0xffffff) != (settled[i] & 0xffffff) &&
                ++different[size_t(y / kTile) * columns + x / kTile] > kStrayPixels)
                return false;
        }
    const std::vector<qsizetype> ink = inkPerTile(*this, frame);
    for (size_t tile = 0; tile < ink.size(); ++tile)
        if (ink[tile] * 2 < movingInk[tile])
            return false;
    return true;
}

bool SettledPage::rowsMayMatch(const QImage &rows, int first, int step) const
{
    if (rows.isNull() || rows.width() != picture.width())
        return false;
    const int width = picture.width();
    const auto *settled = reinterpret_cast<const QRgb *>(picture.constBits());
    for (int row = 0; row < rows.height(); ++row) {
        const int y = first + row * step;
        if (y >= picture.height())
            return false;
        const auto *seen = reinterpret_cast<const QRgb *>(rows.constScanLine(row));
        std::vector<int> different(size_t((width + kTile - 1) / kTile), 0);
        for (int x = 0; x < width; ++x) {
            const qsizetype i = qsizetype(y) * width + x;
            if (!moving[size_t(i)] && (seen[x] & 0xffffff) != (settled[i] & 0xffffff) &&
                ++different[size_t(x / kTile)] > kStrayPixels)
                return false;
        }
    }
    return true;
}

std::optional<SettledPage> learnSettledPage(const StartCommand &command, int settleMs,
                                            QString &error)
{
    const PhoneScreen *screen = phoneScreen();
    if (!screen || !screen->isUp()) {
        error = phoneScreenProblem();
        return std::nullopt;
    }
    QProcess process;
    startCommand(process, command);
    serveFor(settleMs);
    // Long enough to see a carousel turn: what moves is left out of the comparison.
    std::vector<QImage> frames;
    for (int i = 0; i < kSettledFrames && process.state() == QProcess::Running; ++i) {
        frames.push_back(screen->grab());
        serveFor(kSettledFrameMs);
    }
    const bool ran = process.state() == QProcess::Running && int(frames.size()) == kSettledFrames;
    endCommand(process);
    if (!ran || frames.back().isNull()) {
        error = QStringLiteral("the program ended or the screen was not read while it settled");
        return std::nullopt;
    }
    SettledPage page;
    page.picture = frames.front().copy();
    page.background = mostCommonColour(page.picture);
    const qsizetype size = qsizetype(page.picture.width()) * page.picture.height();
    page.moving.assign(size_t(size), false);
    const auto *settled = reinterpret_cast<const QRgb *>(page.picture.constBits());
    qsizetype background = 0;
    for (qsizetype i = 0; i < size; ++i)
        background += (settled[i] & 0xffffff) == (page.background & 0xffffff);
    for (const QImage &frame : frames) {
        const auto *seen = reinterpret_cast<const QRgb *>(frame.constBits());
        for (qsizetype i = 0; i < size; ++i)
            if ((seen[i] & 0xffffff) != (settled[i] & 0xffffff))
                page.moving[size_t(i)] = true;
    }
    const int width = page.picture.width();
    const int height = page.picture.height();
    const std::vector<bool> seenMoving = page.moving;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (!seenMoving[size_t(y) * width + x])
                continue;
            for (int dy = -kMovingMargin; dy <= kMovingMargin; ++dy)
                for (int dx = -kMovingMargin; dx <= kMovingMargin; ++dx) {
                    const int nx = x + dx;
                    const int ny = y + dy;
                    if (nx >= 0 && ny >= 0 && nx < width && ny < height)
                        page.moving[size_t(ny) * width + nx] = true;
                }
        }
    const qsizetype moving = std::count(page.moving.begin(), page.moving.end(), true);
    page.stillPixels = size - moving;
    // A hundred pixels: the peer's one short label is drawn with a few hundred.
    if (size - background < 100) {
        error = QStringLiteral("the settled screen shows nothing but one colour");
        return std::nullopt;
    }
    if (moving * 10 > size * 4) {
        error = QStringLiteral("the page never settled: %1 %% of the screen kept changing")
                    .arg(moving * 100 / size);
        return std::nullopt;
    }
    for (const QImage &frame : frames) {
        const std::vector<qsizetype> ink = inkPerTile(page, frame);
        if (page.movingInk.empty())
            page.movingInk = ink;
        for (size_t tile = 0; tile < ink.size(); ++tile)
            page.movingInk[tile] = std::min(page.movingInk[tile], ink[tile]);
    }
    return page;
}

std::optional<double> startToSettledPage(const StartCommand &command, const SettledPage &page,
                                         QString &error, QImage *matched)
{
    const PhoneScreen *screen = phoneScreen();
    if (!screen || !screen->isUp()) {
        error = phoneScreenProblem();
        return std::nullopt;
    }
    // The program starts on an empty screen: an earlier run's window goes once the server has
    // seen its program end, and the server is idle again.
    QElapsedTimer cleared;
    cleared.start();
    while (!showsNothing(screen->grab()) && cleared.elapsed() < 3000)
        serveFor(20);
    if (!showsNothing(screen->grab())) {
        error = QStringLiteral("the screen was not empty before the start");
        return std::nullopt;
    }
    QProcess process;
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    std::atomic<bool> stop = false;
    std::optional<double> elapsed;
    QImage frame;
    QElapsedTimer timer;
    timer.start();
    startCommand(process, command);
    // The screen is read on a thread of its own, so that the sandbox, which answers on this
    // one, is served at once while the program starts.
    std::thread reader([&] {
        int look = 0;
        while (!stop) {
            // A few rows first, the whole screen only once they could be the page's.
            const int first = (look++ * 7) % kRowStep;
            if (page.rowsMayMatch(screen->grabRows(first, kRowStep), first, kRowStep)) {
                frame = screen->grab();
                // The frame was on the screen by the time its reading came back.
                const double at = double(timer.nsecsElapsed()) / 1e6;
                if (page.matches(frame)) {
                    elapsed = at;
                    QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
                    return;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(kReadEveryMs));
        }
    });
    if (process.state() != QProcess::NotRunning)
        loop.exec();
    stop = true;
    reader.join();
    const bool ended = process.state() == QProcess::NotRunning;
    // What the screen showed instead, for the failure's screenshot.
    if (!elapsed)
        frame = screen->grab();
    endCommand(process);
    if (matched)
        *matched = frame.copy();
    if (!elapsed) {
        error = ended ? QStringLiteral("the program ended before its page was on the screen")
                      : QStringLiteral("no frame on the screen showed the settled page in 20 s");
        return std::nullopt;
    }
    return elapsed;
}

} // namespace tovra::bench
