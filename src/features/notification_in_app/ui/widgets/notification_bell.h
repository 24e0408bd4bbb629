#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QPointer>

namespace tovra {
class NavigationServiceType;
}

namespace tovra::notification_in_app {

class NotificationInAppBloc;

/// The bell of the home header and the community feed: a red dot while a notification of the
/// last 14 days is unread; a tap opens the notification screen (on Cộng đồng from the community
/// feed, on Tất cả otherwise). The holder is the one the main tab bar provides.
class NotificationBell final : public QAbstractButton
{
    Q_OBJECT

public:
    struct Args
    {
        /// "home" or "community".
        QString parentScreen = QStringLiteral("home");
        /// The bell's tint: white on the home header, grey-blue on the community feed.
        QColor color = Qt::white;
    };

    static constexpr int kSize = 28;

    NotificationBell(NotificationInAppBloc &bloc, NavigationServiceType &navigation, Args args,
                     QWidget *parent = nullptr);

    [[nodiscard]] bool isDotShown() const { return m_dotShown; }
    [[nodiscard]] const Args &args() const { return m_args; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void render();
    void open();

    QPointer<NotificationInAppBloc> m_bloc;
    NavigationServiceType &m_navigation;
    Args m_args;
    bool m_dotShown = false;
};

} // namespace tovra::notification_in_app
