#pragma once

#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace tovra {
class NavigationServiceType;
class TovraAppBar;
} // namespace tovra

namespace tovra::community {

class CmCreateRoomBloc;
class CmRoomButton;
class CmRoomPicture;

/// The four-step create-room page over the application's one form: the room, its topics, the
/// owner and the photos. It holds no values of its own, so it reopens where it was left.
class CmCreateRoomScreen final : public QWidget
{
    Q_OBJECT

public:
    CmCreateRoomScreen(CmCreateRoomBloc &bloc, NavigationServiceType &navigation,
                       QWidget *parent = nullptr);

    static void push(CmCreateRoomBloc &bloc, NavigationServiceType &navigation);
    /// The three default banners' download addresses, in order.
    [[nodiscard]] static QStringList defaultBannerUrls();

    [[nodiscard]] CmRoomButton *nextButton() const { return m_next; }
    [[nodiscard]] QWidget *stepView() const { return m_view; }
    [[nodiscard]] QString title() const;

private:
    void render();
    void renderStep();
    [[nodiscard]] QWidget *roomStep();
    [[nodiscard]] QWidget *topicStep();
    [[nodiscard]] QWidget *ownerStep();
    [[nodiscard]] QWidget *photoStep();
    void renderDetails();

    CmCreateRoomBloc &m_bloc;
    NavigationServiceType &m_navigation;
    QVBoxLayout *m_column;
    TovraAppBar *m_appBar = nullptr;
    QWidget *m_scroll = nullptr;
    QWidget *m_view = nullptr;
    QWidget *m_stepper = nullptr;
    CmRoomButton *m_next = nullptr;
    QLabel *m_charsLeft = nullptr;
    QWidget *m_topics = nullptr;
    CmRoomPicture *m_avatar = nullptr;
    CmRoomPicture *m_banner = nullptr;
    QList<QWidget *> m_defaultBanners;
    int m_shownStep = -1;
};

/// The page after a room was created: a first post or a look at the room.
class CmCreateRoomSuccess final : public QWidget
{
    Q_OBJECT

public:
    explicit CmCreateRoomSuccess(QString roomId, QWidget *parent = nullptr);

    void createFirstPost();
    void viewRoom();

private:
    QString m_roomId;
};

/// The first tile of the room carousel for a member who may create a room.
[[nodiscard]] QWidget *cmCreateRoomButtonCarousel(std::function<void()> open, QWidget *parent);

} // namespace tovra::community
