#pragma once

#include <QColor>
#include <QIcon>
#include <QWidget>

#include <chrono>

class QLabel;
class QVariantAnimation;

namespace tovra {

/// The grounded bar at the top of the window: an icon (a check mark in a white circle by
/// default), the message, the background colour. A vertical swipe dismisses it; taps go through
/// it to the screen beneath.
class SnackBar final : public QWidget
{
    Q_OBJECT

public:
    SnackBar(const QString &message, const QColor &backgroundColor, const QIcon &icon,
             QWidget *host);

    [[nodiscard]] QString message() const;
    [[nodiscard]] QColor backgroundColor() const { return m_background; }
    [[nodiscard]] bool hasDefaultIcon() const { return m_icon.isNull(); }

    void slideIn(bool animated);
    /// Slides out, then deletes itself.
    void slideOutAndDelete(bool animated);

Q_SIGNALS:
    void swipeDismissed();

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void place();
    [[nodiscard]] bool isOfMyWindow(const QObject *watched) const;

    QColor m_background;
    QIcon m_icon;
    QLabel *m_message = nullptr;
    QVariantAnimation *m_slide = nullptr;
    QVariantAnimation *m_pulse = nullptr;
    double m_shown = 1.0;
    double m_pulseScale = 1.0;
    int m_pressY = -1;
};

class NavigationServiceType;

/// How long an error snack bar stays: long enough to read why something was refused.
inline constexpr std::chrono::milliseconds kErrorSnackBarDuration = std::chrono::seconds(3);

/// A refusal said in the snack bar: the error colour with the error mark (a white ring with an
/// exclamation mark, drawn, never the success tick), for `kErrorSnackBarDuration`.
void showErrorSnackBar(NavigationServiceType &navigation, const QString &message);

} // namespace tovra
