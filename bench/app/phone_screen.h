#pragma once

// The screen the started programs draw on: a virtual X display of the phone's size, 540 × 1080,
// so that a window shows as much of each page as a user sees, and what reaches the screen can be
// read back from it. There is no fallback: without Xvfb the application's rows fail.

#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

struct xcb_connection_t;

namespace tovra::bench {

class PhoneScreen
{
public:
    PhoneScreen();
    ~PhoneScreen();
    PhoneScreen(const PhoneScreen &) = delete;
    PhoneScreen &operator=(const PhoneScreen &) = delete;

    /// Whether the display runs; when not, `error()` says why.
    [[nodiscard]] bool isUp() const { return m_error.isEmpty(); }
    [[nodiscard]] QString error() const { return m_error; }
    /// "Xvfb", for the rows' labels.
    [[nodiscard]] QString kind() const;
    /// Points `env` at this screen.
    void apply(QProcessEnvironment &env) const;
    /// What the display shows now, read from the X server (32-bit pixels, 0xffRRGGBB); a null
    /// image when it did not answer.
    [[nodiscard]] QImage grab() const;
    /// Every `step`th row of the display from row `first`, one under the other: a cheap look
    /// (a twentieth of the screen for a step of 20) that leaves the server to the programs.
    [[nodiscard]] QImage grabRows(int first, int step) const;

    static constexpr int kWidth = 540;
    static constexpr int kHeight = 1080;

private:
    QProcess m_server;
    QString m_display;
    QString m_error;
    xcb_connection_t *m_connection = nullptr;
    quint32 m_root = 0;
};

/// The program's screen, set while one lives.
[[nodiscard]] const PhoneScreen *phoneScreen();

/// The environment of a started peer or application: the system's, on the phone screen.
[[nodiscard]] QProcessEnvironment phoneEnvironment();

/// Why the application's rows cannot run on this machine's screen; empty when they can.
[[nodiscard]] QString phoneScreenProblem();

} // namespace tovra::bench
