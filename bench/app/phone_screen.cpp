/*
 * Runs a virtual X server as a child process and reads its pixels back over one xcb connection
 * held for the object's lifetime. Construction goes from starting the server, through its display
 * number and the connection, to the root window; a step that fails leaves a message in m_error and
 * ends it there, and both grab methods check that first. The free functions reach the object
 * through a file-level pointer, so it has to exist before phoneEnvironment() is asked for a
 * child's environment.
 */
#include "phone_screen.h"

#include <QStandardPaths>

#include <cstdlib>
#include <cstring>
#include <vector>

#include <xcb/xcb.h>

namespace tovra::bench {

namespace {

const PhoneScreen *s_screen = nullptr;

} // namespace

PhoneScreen::PhoneScreen()
{
    // Set before anything can fail, so that phoneScreenProblem() reports this object's own error
    // rather than a missing screen.
    s_screen = this;
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty()) {
        m_error = QStringLiteral("Xvfb is not installed: the rows need a real X screen");
        return;
    }
    // The server picks a free display and writes its number on its output.
    m_server.start(xvfb,
                   {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                    QStringLiteral("0"), QStringLiteral("%1x%2x24").arg(kWidth).arg(kHeight),
                    QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    QByteArray out;
    // The number may arrive in pieces, so reading goes on until the newline: "1" could be the
    // start of "12". Each wait lasts at most five seconds and also ends when the server exits.
    while (m_server.waitForReadyRead(5000)) {
        out += m_server.readAllStandardOutput();
        if (out.contains('\n'))
            break;
    }
    const QByteArray number = out.trimmed();
    if (number.isEmpty()) {
        m_error = QStringLiteral("Xvfb did not start: ") +
                  QString::fromLocal8Bit(m_server.readAllStandardError()).trimmed();
        if (m_server.state() != QProcess::NotRunning) {
            m_server.kill();
            m_server.waitForFinished(1000);
        }
        return;
    }
    m_display = QStringLiteral(":") + QString::fromLatin1(number);
    m_connection = xcb_connect(m_display.toLatin1().constData(), nullptr);
    // xcb_connect returns an object even when it fails, which still has to be released; the
    // destructor does that, as m_connection is then not null.
    if (xcb_connection_has_error(m_connection)) {
        m_error = QStringLiteral("cannot read the screen of Xvfb ") + m_display;
        return;
    }
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
    // The grabs ask for exactly this area and count on four bytes a pixel, so another size or
    // depth is refused here.
    if (!screen || screen->width_in_pixels != kWidth || screen->height_in_pixels != kHeight ||
        screen->root_depth != 24) {
        m_error = QStringLiteral("Xvfb's screen is not 540x1080x24");
        return;
    }
    m_root = screen->root;
}

PhoneScreen::~PhoneScreen()
{
    s_screen = nullptr;
    if (m_connection)
        xcb_disconnect(m_connection);
    if (m_server.state() != QProcess::NotRunning) {
        m_server.terminate();
        if (!m_server.waitForFinished(3000)) {
            m_server.kill();
            m_server.waitForFinished(1000);
        }
    }
}

QString PhoneScreen::kind() const
{
    return QStringLiteral("Xvfb");
}

void PhoneScreen::apply(QProcessEnvironment &env) const
{
    if (m_display.isEmpty())
        return;
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("DISPLAY"), m_display);
}

QImage PhoneScreen::grab() const
{
    if (!isUp())
        return {};
    const xcb_get_image_cookie_t cookie =
        xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, m_root, 0, 0, kWidth, kHeight, ~0u);
    xcb_get_image_reply_t *reply = xcb_get_image_reply(m_connection, cookie, nullptr);
    if (!reply)
        return {};
    // A 24-bit screen comes as 32-bit little-endian pixels, as QImage's RGB32 holds them.
    if (xcb_get_image_data_length(reply) < kWidth * kHeight * 4) {
        std::free(reply);
        return {};
    }
    // The image uses the reply's memory without copying it. The cleanup function gets the reply
    // itself, since the pixels lie inside that allocation, and frees it with the last copy of the
    // image.
    return QImage(
        xcb_get_image_data(reply), kWidth, kHeight, kWidth * 4, QImage::Format_RGB32,
        [](void *data) { std::free(data); }, reply);
}

QImage PhoneScreen::grabRows(int first, int step) const
{
    if (!isUp() || step <= 0)
        return {};
    // All requests go out before the first reply is awaited, which saves a round trip per row.
    // From row 0 with a step of 20 that is 54 requests, for rows 0 to 1060.
    std::vector<xcb_get_image_cookie_t> cookies;
    for (int y = first; y < kHeight; y += step)
        cookies.push_back(xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, m_root, 0,
                                        qint16(y), kWidth, 1, ~0u));
    QImage rows(kWidth, int(cookies.size()), QImage::Format_RGB32);
    bool whole = true;
    // A failed row does not end the loop: the remaining replies must still be collected and freed.
    for (size_t i = 0; i < cookies.size(); ++i) {
        xcb_get_image_reply_t *reply = xcb_get_image_reply(m_connection, cookies[i], nullptr);
        if (reply && xcb_get_image_data_length(reply) >= kWidth * 4)
            std::memcpy(rows.scanLine(int(i)), xcb_get_image_data(reply), kWidth * 4);
        else
            whole = false;
        std::free(reply);
    }
    return whole ? rows : QImage();
}

const PhoneScreen *phoneScreen()
{
    return s_screen;
}

QProcessEnvironment phoneEnvironment()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (s_screen)
        s_screen->apply(env);
    return env;
}

QString phoneScreenProblem()
{
    if (!s_screen)
        return QStringLiteral("no phone screen was set up");
    return s_screen->error();
}

} // namespace tovra::bench
