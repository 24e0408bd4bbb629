#pragma once

#include "core/bases/core_change_notifier.h"
#include "features/account/data/user_info_v2.h"

#include <QWidget>

#include <functional>
#include <optional>

namespace tovra {
class NavigationServiceType;
class CircleNetworkImage;
} // namespace tovra

namespace tovra::account_tab {

struct AccountTabHooks;

/// The initial an avatar without a picture shows: the first character, upper-cased, of the last
/// word of the trimmed name; empty for a blank name.
[[nodiscard]] QString avatarInitial(const QString &name);

/// The banner's user, read on the first turn after creation, and the avatar change.
class AccountBannerChangeNotifier final : public CoreChangeNotifier
{
    Q_OBJECT

public:
    AccountBannerChangeNotifier(const AccountTabHooks &hooks, NavigationServiceType &navigation,
                                QObject *parent = nullptr);

    [[nodiscard]] const std::optional<account::UserInfoV2> &userInfo() const { return m_user; }
    [[nodiscard]] const QString &avatarUrl() const { return m_avatarUrl; }
    [[nodiscard]] bool hasAvatar() const { return !m_avatarUrl.isEmpty(); }
    [[nodiscard]] QString displayName() const;

    /// The camera button: the sheet of gallery, camera and (with an avatar) removal.
    void ontapButtonCamera();
    /// Stores `jpeg` as the avatar and shows it.
    [[nodiscard]] QCoro::Task<> uploadAvatarImage(QByteArray jpeg);
    [[nodiscard]] QCoro::Task<> removeAvatar();
    /// Takes the application's user information again.
    void listenUser();

private:
    [[nodiscard]] QCoro::Task<> pick(bool camera);

    const AccountTabHooks &m_hooks;
    NavigationServiceType &m_navigation;
    std::optional<account::UserInfoV2> m_user;
    QString m_avatarUrl;
};

/// A round avatar: the picture, else the initial on `background`, else the empty-account
/// picture in a thin border.
class Avatar final : public QWidget
{
    Q_OBJECT

public:
    Avatar(int size, QColor background, QWidget *parent = nullptr);
    void set(const QString &url, const QString &name);
    [[nodiscard]] QString initial() const { return m_initial; }
    [[nodiscard]] bool showsPicture() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_size;
    QColor m_background;
    QString m_initial;
    CircleNetworkImage *m_picture;
};

/// The avatar with its camera button, the name and the verification badge; with `onTap` the
/// whole banner is tappable and shows a chevron.
class AccountBanner final : public QWidget
{
    Q_OBJECT

public:
    AccountBanner(const AccountTabHooks &hooks, NavigationServiceType &navigation,
                  std::function<void()> onTap, QWidget *parent = nullptr);

    [[nodiscard]] AccountBannerChangeNotifier &notifier() { return *m_notifier; }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void render();

    AccountBannerChangeNotifier *m_notifier;
    std::function<void()> m_onTap;
    Avatar *m_avatar;
    class QLabel *m_name;
    QWidget *m_badge = nullptr;
    class QHBoxLayout *m_nameColumn = nullptr;
};

} // namespace tovra::account_tab
