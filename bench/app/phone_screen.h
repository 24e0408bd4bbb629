#pragma once

// The screen the started programs draw on: phone-sized, 540 × 1080, so that a window shows as
// much of each page as a user sees.

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

namespace tovra::bench {

/// A virtual X display of the phone's size while Xvfb is installed, else the offscreen
/// platform with a screen of that size. One lives for the benchmark program's run.
class PhoneScreen
{
public:
    PhoneScreen();
    ~PhoneScreen();
    PhoneScreen(const PhoneScreen &) = delete;
    PhoneScreen &operator=(const PhoneScreen &) = delete;

    /// "Xvfb" or "offscreen", for the rows' labels.
    [[nodiscard]] QString kind() const;
    /// Points `env` at this screen.
    void apply(QProcessEnvironment &env) const;

private:
    QProcess m_server;
    QString m_display;
    QTemporaryDir m_folder;
};

/// The program's screen, set while one lives.
[[nodiscard]] const PhoneScreen *phoneScreen();

/// The environment of a started peer or application: the system's, on the phone screen.
[[nodiscard]] QProcessEnvironment phoneEnvironment();

} // namespace tovra::bench
