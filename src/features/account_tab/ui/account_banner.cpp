/*
 * Shows the user's avatar, name and verification badge, and lets the user replace or remove the
 * avatar. AccountBannerChangeNotifier holds the user and the avatar address, and AccountBanner
 * renders again from them whenever the notifier reports a change. A picked picture goes through
 * avatarJpeg to the upload hook; the address this answers is saved, sent to the community and
 * posted as a notification before the banner takes it. The notifier may be destroyed while its
 * coroutines wait, so they keep local references to the hooks and the navigation and check a
 * QPointer before touching members.
 */
#include "features/account_tab/ui/account_banner.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "core/notification_center.h"
#include "features/account_tab/domain/account_tracking.h"
#include "features/account_tab/navigation/account_tab_hooks.h"
#include "platform/device/media_picker.h"
#include "widgets/images/circle_network_image.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QBuffer>
#include <QHBoxLayout>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace tovra::account_tab {

namespace {

constexpr int kAvatarSize = 56;
// The longest side, in pixels, of an uploaded picture.
constexpr int kPictureMax = 200;

// Encodes the picked file as a JPEG of quality 90. Throws when no image can be read from it; pick
// turns that into a dialog.
QByteArray avatarJpeg(const QString &path)
{
    QImageReader reader(path);
    // Applies the orientation stored in the file; without it a photo taken with the camera turned
    // could be uploaded lying on its side.
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull())
        throw std::runtime_error("the picture cannot be read");
    // Only shrinks, keeping the proportions: 800 by 600 becomes 200 by 150, while 120 by 90 stays
    // as it is.
    if (image.width() > kPictureMax || image.height() > kPictureMax)
        image =
            image.scaled(kPictureMax, kPictureMax, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 90);
    return bytes;
}

// badgeLook fills the members by position, border before fill, so reordering the colours here
// would exchange them without a compile error.
struct BadgeLook
{
    QString text;
    QString icon;
    QColor ink;
    QColor border;
    QColor fill;
};

// A failed and an incomplete verification share mark and colours and differ in the text alone.
// There is no default case: a value outside the enumerators also ends at the last return and looks
// incomplete.
BadgeLook badgeLook(account::EkycStatus status)
{
    const ThemeData &theme = ThemeModel::current();
    switch (status) {
    case account::EkycStatus::complete:
        return {i18n(QStringLiteral("ekyc_badge_complete")), QStringLiteral("✓"),
                theme.primaryColor, theme.primaryColor, QColor(palette::kPaleBlue)};
    case account::EkycStatus::pending:
        return {i18n(QStringLiteral("ekyc_badge_pending")), QStringLiteral("◷"),
                QColor(palette::kOrange), QColor(palette::kReference),
                QColor(palette::kWarningCream)};
    case account::EkycStatus::failed:
        return {i18n(QStringLiteral("ekyc_badge_failed")), QStringLiteral("!"),
                QColor(palette::kWhite), QColor(palette::kLoss), QColor(palette::kSoftRed)};
    case account::EkycStatus::incomplete:
        break;
    }
    return {i18n(QStringLiteral("ekyc_badge_incomplete")), QStringLiteral("!"),
            QColor(palette::kWhite), QColor(palette::kLoss), QColor(palette::kSoftRed)};
}

QWidget *makeBadge(account::EkycStatus status, QWidget *parent)
{
    const BadgeLook look = badgeLook(status);
    auto *badge = new QLabel(look.icon + QStringLiteral("  ") + look.text, parent);
    badge->setObjectName(QStringLiteral("accountBadge"));
    // Leaves out the mark, so that a screen reader gets the words alone.
    badge->setAccessibleName(look.text);
    QFont font = ThemeModel::current().bodySmall.font();
    font.setWeight(QFont::Medium);
    badge->setFont(font);
    badge->setStyleSheet(
        QStringLiteral("QLabel#accountBadge { color: %1; background: %2; border: 1px solid %3;"
                       " border-radius: 10px; padding: 2px 8px; }")
            .arg(look.ink.name(QColor::HexArgb), look.fill.name(QColor::HexArgb),
                 look.border.name(QColor::HexArgb)));
    // Maximum stops the layout from stretching the badge beyond the width its text needs.
    badge->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return badge;
}

// Takes the address by value because the coroutine can outlive the caller's string. Failures end
// here in a dialog, since the caller does not wait and could not catch them.
QCoro::Task<> sendAvatar(const AccountTabHooks &hooks, NavigationServiceType &navigation,
                         QString url)
{
    try {
        auto sending = hooks.avatar.updateCommunityAvatar(std::move(url));
        co_await std::move(sending);
    } catch (...) {
        // Else the community and the next start would show the old picture unannounced.
        navigation.showExceptionDialog(std::current_exception());
    }
}

/// The community profile's copy of the address, not waited for. The hooks and the navigation
/// outlive the banner, which may go meanwhile.
void sendToCommunity(const AccountTabHooks &hooks, NavigationServiceType &navigation,
                     const QString &url)
{
    launch(nullptr, sendAvatar(hooks, navigation, url));
}

} // namespace

// "mai an" gives "A". A blank name trims to nothing and, with empty parts skipped, yields no
// words, so last() is not reached on an empty list.
QString avatarInitial(const QString &name)
{
    const QStringList words = name.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty())
        return {};
    return words.last().left(1).toUpper();
}

AccountBannerChangeNotifier::AccountBannerChangeNotifier(const AccountTabHooks &hooks,
                                                         NavigationServiceType &navigation,
                                                         QObject *parent)
    : CoreChangeNotifier(parent), m_hooks(hooks), m_navigation(navigation)
{
    // By the time the event loop runs this, the banner's constructor has connected to the change
    // signal. With this as context, the call is dropped if the notifier is destroyed first.
    QTimer::singleShot(0, this, [this] { listenUser(); });
}

// Without a user, or without the hook, the values held so far stay, and listeners are still told.
// With one, the address from the user information replaces whatever an upload or removal had set.
void AccountBannerChangeNotifier::listenUser()
{
    const account::UserInfoV2 *user = m_hooks.user.userInfo ? m_hooks.user.userInfo() : nullptr;
    if (user) {
        m_user = *user;
        m_avatarUrl = user->avatarUrl;
    }
    notifyListeners();
}

// Gives "--" until a user was read, then the full name, or the e-mail when that name is empty.
QString AccountBannerChangeNotifier::displayName() const
{
    if (!m_user)
        return QStringLiteral("--");
    return m_user->fullName.isEmpty() ? m_user->email : m_user->fullName;
}

void AccountBannerChangeNotifier::ontapButtonCamera()
{
    AccountTracking::trackCameraClick();
    // The actions may be tapped after the banner is gone, so they hold a guarded pointer and do
    // nothing once it is null.
    const QPointer<AccountBannerChangeNotifier> self(this);
    std::vector<AlerActionSheetAction> actions{
        {[self] {
             if (self)
                 launch(self, self->pick(false));
         },
         i18n(QStringLiteral("account_avatar_from_gallery"))},
        {[self] {
             if (self)
                 launch(self, self->pick(true));
         },
         i18n(QStringLiteral("take_picture"))},
    };
    // Decided when the sheet opens; an avatar set while it is open does not add the entry.
    if (hasAvatar())
        actions.push_back({[self] {
                               if (self)
                                   launch(self, self->removeAvatar());
                           },
                           i18n(QStringLiteral("account_avatar_remove"))});
    m_navigation.showAlertActionSheetDailog(std::move(actions),
                                            {{}, i18n(QStringLiteral("dw_skip")), true});
}

// Runs from the picker to the upload. A refused access, an unusable file and an unreadable picture
// each end in a dialog; no file chosen ends it silently.
QCoro::Task<> AccountBannerChangeNotifier::pick(bool camera)
{
    // After a co_await this may be destroyed, so the navigation is bound to a local reference
    // beforehand and members are left alone until self was checked.
    const QPointer<AccountBannerChangeNotifier> self(this);
    NavigationServiceType &navigation = m_navigation;
    std::optional<MediaFile> file;
    bool refused = false;
    std::exception_ptr unusable;
    try {
        auto picking = camera ? MediaPicker::instance().pickImageFromCamera()
                              : MediaPicker::instance().pickImageFromGallery();
        file = co_await std::move(picking);
    } catch (const MediaPickerException &) {
        // A catch handler cannot contain co_await, so the refusal is only flagged here and its
        // dialog is awaited after the try block.
        TrackingService::shared().recordError(std::current_exception());
        refused = true;
    } catch (...) {
        // A file that holds no picture: its reason is shown.
        unusable = std::current_exception();
    }
    if (unusable) {
        navigation.showExceptionDialog(unusable);
        co_return;
    }
    if (refused) {
        const QString title = camera ? i18n(QStringLiteral("account_camera_access_title"))
                                     : i18n(QStringLiteral("account_library_access_title"));
        const QString text = camera ? i18n(QStringLiteral("account_camera_access_text"))
                                    : i18n(QStringLiteral("account_library_access_text"));
        // The desktop has no settings page of the application to open.
        auto asking =
            navigation.showConfirmDialog(title, text, i18n(QStringLiteral("open_setting")),
                                         i18n(QStringLiteral("account_cancel")));
        [[maybe_unused]] const bool confirmed = co_await std::move(asking);
        co_return;
    }
    if (!self || !file)
        co_return;
    QByteArray jpeg;
    try {
        jpeg = avatarJpeg(file->path);
    } catch (...) {
        navigation.showExceptionDialog(std::current_exception());
        co_return;
    }
    co_await uploadAvatarImage(std::move(jpeg));
}

// The order matters: the address exists only after the upload, and the community and the listeners
// hear of it only once it is saved. If either step throws, the old avatar stays on the banner and
// the error is shown.
QCoro::Task<> AccountBannerChangeNotifier::uploadAvatarImage(QByteArray jpeg)
{
    const QPointer<AccountBannerChangeNotifier> self(this);
    NavigationServiceType &navigation = m_navigation;
    const AccountTabHooks &hooks = m_hooks;
    navigation.showLoading();
    try {
        auto uploading = hooks.avatar.uploadAvatar(std::move(jpeg));
        const QString url = co_await std::move(uploading);
        auto saving = hooks.avatar.saveAvatarUrl(url);
        co_await std::move(saving);
        sendToCommunity(hooks, navigation, url);
        navigation.hideLoading();
        // Posted even when the banner is gone, because the saved avatar changed for other
        // listeners too.
        NotificationCenter::post(QStringLiteral("didUpdateMyAvatar"), url);
        if (self) {
            // Only the notifier's own address changes; the copy in m_user keeps the old one until
            // listenUser runs again.
            m_avatarUrl = url;
            notifyListeners();
        }
    } catch (...) {
        navigation.hideLoading();
        navigation.showExceptionDialog(std::current_exception());
    }
}

// An empty address stands for no avatar. Only the address is cleared here, through the same save
// hook as an upload; the stored picture is not touched.
QCoro::Task<> AccountBannerChangeNotifier::removeAvatar()
{
    const QPointer<AccountBannerChangeNotifier> self(this);
    NavigationServiceType &navigation = m_navigation;
    const AccountTabHooks &hooks = m_hooks;
    navigation.showLoading();
    try {
        auto saving = hooks.avatar.saveAvatarUrl(QString());
        co_await std::move(saving);
        sendToCommunity(hooks, navigation, QString());
        NotificationCenter::post(QStringLiteral("didUpdateMyAvatar"));
        navigation.hideLoading();
        if (self) {
            m_avatarUrl.clear();
            notifyListeners();
        }
    } catch (...) {
        navigation.hideLoading();
        navigation.showExceptionDialog(std::current_exception());
    }
}

Avatar::Avatar(int size, QColor background, QWidget *parent)
    : QWidget(parent)
    , m_size(size)
    , m_background(std::move(background))
    , m_picture(new CircleNetworkImage(QString(), size, this))
{
    setFixedSize(size, size);
    m_picture->setGeometry(rect());
}

// Exactly one of the two is shown. An address shows the picture; no address shows the initial;
// with a blank name as well, the picture widget stays visible with an empty address.
void Avatar::set(const QString &url, const QString &name)
{
    m_initial = url.isEmpty() ? avatarInitial(name) : QString();
    m_picture->setUrl(url);
    m_picture->setVisible(m_initial.isEmpty());
    update();
}

// isVisible also needs the ancestors to be shown, so this is false as long as the window is
// hidden.
bool Avatar::showsPicture() const
{
    return m_picture->isVisible() && !m_picture->showsFallback();
}

// Paints only the initial on its disc; with no initial, the child picture widget covers the whole
// area and draws instead.
void Avatar::paintEvent(QPaintEvent *)
{
    if (m_initial.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_background);
    painter.drawEllipse(rect());
    QFont font = ThemeModel::current().bodyLarge.font();
    // Half the avatar's size: 28 at 56, 20 at 40. Multiplying first keeps the integer division
    // from cutting the factor to zero.
    font.setPixelSize(28 * m_size / kAvatarSize);
    font.setWeight(QFont::Medium);
    painter.setFont(font);
    painter.setPen(QColor(palette::kWhite));
    painter.drawText(rect(), Qt::AlignCenter, m_initial);
}

// An empty onTap makes a passive banner: no hand cursor, no chevron, and releases are ignored.
AccountBanner::AccountBanner(const AccountTabHooks &hooks, NavigationServiceType &navigation,
                             std::function<void()> onTap, QWidget *parent)
    : QWidget(parent)
    , m_notifier(new AccountBannerChangeNotifier(hooks, navigation, this))
    , m_onTap(std::move(onTap))
    // A white initial needs a fill under it to be read on the white banner.
    , m_avatar(new Avatar(kAvatarSize, ThemeModel::current().primaryColor))
    , m_name(new QLabel)
{
    setObjectName(QStringLiteral("accountBanner"));
    if (m_onTap)
        setCursor(Qt::PointingHandCursor);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 16, 16, 16);
    row->setSpacing(12);

    auto *avatarBox = new QWidget;
    // Just large enough for the overhanging camera button: at x 38 and y 36 with a side of 24 it
    // ends at 62 and 60, which is 56 + 6 and 56 + 4. A smaller box would clip it.
    avatarBox->setFixedSize(kAvatarSize + 6, kAvatarSize + 4);
    m_avatar->setParent(avatarBox);
    m_avatar->move(0, 0);
    auto *camera = new QPushButton(avatarBox);
    camera->setIcon(QIcon(assetsDir() + QStringLiteral("/icons/account/camera.svg")));
    camera->setIconSize(QSize(14, 14));
    camera->setObjectName(QStringLiteral("accountCameraButton"));
    camera->setAccessibleName(QStringLiteral("camera"));
    camera->setCursor(Qt::PointingHandCursor);
    camera->setFixedSize(24, 24);
    camera->move(kAvatarSize - 18, kAvatarSize - 20);
    camera->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; border-radius: 12px;"
                       " border: 1px solid %2; }")
            .arg(QColor(palette::kWhite).name(), QColor(palette::kBorder).name()));
    // The button takes its own left clicks, so they open the sheet without also triggering the
    // banner's onTap.
    connect(camera, &QPushButton::clicked, m_notifier,
            &AccountBannerChangeNotifier::ontapButtonCamera);
    row->addWidget(avatarBox);

    auto *column = new QVBoxLayout;
    column->setSpacing(6);
    m_name->setObjectName(QStringLiteral("accountName"));
    m_name->setFont(ThemeModel::current().titleMedium.font());
    column->addWidget(m_name);
    m_nameColumn = new QHBoxLayout;
    m_nameColumn->setContentsMargins(0, 0, 0, 0);
    // The stretch stays behind the badge, which render inserts at index 0, and so holds it to the
    // left.
    m_nameColumn->addStretch();
    column->addLayout(m_nameColumn);
    row->addLayout(column, 1);
    if (m_onTap) {
        auto *chevron = new QLabel(QStringLiteral("›"));
        chevron->setObjectName(QStringLiteral("accountBannerChevron"));
        QFont font = chevron->font();
        font.setPixelSize(24);
        chevron->setFont(font);
        row->addWidget(chevron);
    }
    connect(m_notifier, &CoreChangeNotifier::changed, this, [this] { render(); });
    // Shows the "--" state at once, as the notifier reads the user only later.
    render();
}

void AccountBanner::render()
{
    const auto &user = m_notifier->userInfo();
    m_name->setText(m_notifier->displayName());
    // The avatar gets the full name alone, not the e-mail fallback, so a user without a name or
    // address gets no initial. Before a user was read, "--" gives the initial "-".
    m_avatar->set(m_notifier->avatarUrl(), user ? user->fullName : QStringLiteral("--"));
    // Every change builds a new badge. Deleting the old one also takes it out of the layout, and
    // the pointer is cleared because no new badge follows when there is no user.
    delete m_badge;
    m_badge = nullptr;
    if (user) {
        m_badge = makeBadge(user->ekycStatus, this);
        m_nameColumn->insertWidget(0, m_badge);
    }
}

// Acts on release and only inside the banner, so a press can be called off by dragging away.
void AccountBanner::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_onTap && rect().contains(event->position().toPoint()))
        m_onTap();
    QWidget::mouseReleaseEvent(event);
}

} // namespace tovra::account_tab
