#include "phone_screen.h"

#include <QFile>
#include <QStandardPaths>

namespace tovra::bench {

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 1080;

const PhoneScreen *s_screen = nullptr;

} // namespace

PhoneScreen::PhoneScreen()
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (!xvfb.isEmpty()) {
        // The server picks a free display and writes its number on its output.
        m_server.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"),
                              QStringLiteral("-screen"), QStringLiteral("0"),
                              QStringLiteral("%1x%2x24").arg(kWidth).arg(kHeight),
                              QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        QByteArray out;
        while (m_server.waitForReadyRead(5000)) {
            out += m_server.readAllStandardOutput();
            if (out.contains('\n'))
                break;
        }
        const QByteArray number = out.trimmed();
        if (!number.isEmpty())
            m_display = QStringLiteral(":") + QString::fromLatin1(number);
        else if (m_server.state() != QProcess::NotRunning) {
            m_server.kill();
            m_server.waitForFinished(1000);
        }
    }
    if (m_display.isEmpty()) {
        QFile config(m_folder.filePath(QStringLiteral("screen.json")));
        if (config.open(QIODevice::WriteOnly))
            config.write(QStringLiteral(R"({"screens":[{"name":"phone","x":0,"y":0,"width":%1,)"
                                        R"("height":%2,"logicalDpi":96,"dpr":1}]})")
                             .arg(kWidth)
                             .arg(kHeight)
                             .toUtf8());
    }
    s_screen = this;
}

PhoneScreen::~PhoneScreen()
{
    s_screen = nullptr;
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
    return m_display.isEmpty() ? QStringLiteral("offscreen") : QStringLiteral("Xvfb");
}

void PhoneScreen::apply(QProcessEnvironment &env) const
{
    if (!m_display.isEmpty()) {
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("DISPLAY"), m_display);
        return;
    }
    env.insert(QStringLiteral("QT_QPA_PLATFORM"),
               QStringLiteral("offscreen:configfile=") +
                   m_folder.filePath(QStringLiteral("screen.json")));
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

} // namespace tovra::bench
