/*
 * Shows one document side in a tappable card. setArgs() picks the picture source, fills the labels
 * and repaints; place() positions the child widgets, on each resize as well. The local photo is
 * painted by the card itself, while the stored image is a child widget. The children let mouse
 * events through, so a tap on them still reaches the button.
 */
#include "features/ekyc/document_capture/ui/widgets/ekyc_id_card.h"

#include "core/i18n.h"
#include "features/ekyc/document_capture/ui/detect_face_notifier.h"
#include "widgets/images/image_cloud_storage.h"
#include "widgets/theme/theme_model.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace tovra::ekyc {

namespace {

constexpr double kEkycIdCardRatio = 1.875;

} // namespace

QString ekycCardStoragePath(const QString &stored)
{
    const QString fromUser = ekycStoragePath(stored);
    return fromUser.isEmpty() ? stored : fromUser;
}

EkycIdCard::EkycIdCard(Args args, QWidget *parent) : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_stored = new ImageCloudStorage({}, this);
    m_stored->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_title = new QLabel(this);
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_status = new QLabel(this);
    m_status->setAlignment(Qt::AlignCenter);
    m_status->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_failure = new QLabel(i18n(QStringLiteral("image_load_failed")), this);
    m_failure->setObjectName(QStringLiteral("ekycCardImageFailed"));
    m_failure->setAlignment(Qt::AlignCenter);
    m_failure->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_failure->setStyleSheet(
        ThemeModel::current().bodySmall.withColor(ThemeModel::current().errorColor).styleSheet());
    m_failure->hide();
    // Loading can fail long after setArgs() has returned, so the message is also refreshed from
    // this signal. It is connected before the first path is set.
    connect(m_stored, &ImageCloudStorage::loadFailed, this, [this] { renderFailure(); });
    setArgs(std::move(args));
}

void EkycIdCard::setArgs(Args args)
{
    // Reads the file when the path changes, and again when a path is set but no image was loaded
    // from it. A loaded photo with an unchanged path is not decoded again on each redraw.
    if (args.localPath != m_args.localPath || m_local.isNull() != args.localPath.isEmpty())
        m_local = args.localPath.isEmpty() ? QImage() : QImage(args.localPath);
    m_args = std::move(args);
    if (m_stored->path() != m_args.storagePath)
        m_stored->setPath(m_args.storagePath);
    // A local photo hides the stored image; if the photo could not be read, the stored one shows
    // instead.
    m_stored->setVisible(m_local.isNull() && !m_args.storagePath.isEmpty());
    const ThemeData &theme = ThemeModel::current();
    m_title->setText((m_args.isFront ? QStringLiteral("◩  ") : QStringLiteral("◪  ")) +
                     m_args.title);
    m_title->setStyleSheet(theme.titleSmall.withColor(theme.primaryColor).styleSheet());
    m_title->setVisible(m_args.showTitle);
    m_status->setText(m_args.status);
    m_status->setStyleSheet(theme.bodySmall.styleSheet());
    m_status->setVisible(!m_args.status.isEmpty());
    // Has to follow the visibility change of the stored image, which it reads.
    renderFailure();
    place();
    update();
}

void EkycIdCard::renderFailure()
{
    // isVisibleTo() ignores whether the card itself is on screen yet; isVisible() would be false
    // until the page is shown.
    m_failure->setVisible(m_stored->isVisibleTo(this) && m_stored->hasFailed());
}

QSize EkycIdCard::sizeHint() const
{
    return {340, heightForWidth(340)};
}

int EkycIdCard::heightForWidth(int width) const
{
    // Width 340 gives 340 / 1.875 = 181.3, cut to 181.
    return int(width / kEkycIdCardRatio);
}

void EkycIdCard::resizeEvent(QResizeEvent *event)
{
    QAbstractButton::resizeEvent(event);
    place();
}

void EkycIdCard::place()
{
    // paintEvent() uses the same insets for the local photo, so both must change together. A 340
    // by 181 card leaves 324 by 138 for the picture.
    const QRect image = rect().adjusted(8, 8, -8, -35);
    m_stored->setGeometry(image);
    // Leaves out the lowest third, 46 of 138 pixels, so the message sits above a title centred in
    // the card.
    m_failure->setGeometry(image.adjusted(0, 0, 0, -image.height() / 3));
    const int titleHeight = m_title->sizeHint().height();
    const int titleTop =
        m_args.titleAtBottom ? height() - 8 - titleHeight : (height() - titleHeight) / 2;
    m_title->setGeometry(0, titleTop, width(), titleHeight);
    const int statusHeight = m_status->sizeHint().height();
    m_status->setGeometry(0, height() - 10 - statusHeight, width(), statusHeight);
}

void EkycIdCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 8, 8);
    painter.fillPath(shape, ThemeModel::current().canvasColor.darker(104));
    if (!m_local.isNull()) {
        const QRect box = rect().adjusted(8, 8, -8, -35);
        // The whole photo is fitted without cropping: 4000 by 3000 becomes 184 by 138 in a 324 by
        // 138 box, then is centred.
        const QSize fitted = m_local.size().scaled(box.size(), Qt::KeepAspectRatio);
        const QRect target(box.center() - QPoint(fitted.width() / 2, fitted.height() / 2), fitted);
        painter.drawImage(target, m_local);
    }
}

} // namespace tovra::ekyc
