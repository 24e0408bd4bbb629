/*
 * Builds the small pieces that the room pages share: styled labels and pills, form titles, a
 * button with an inactive look, and a picture that paints itself. The free functions return
 * widgets owned by the given parent. The button holds its own tap handler behind an active flag.
 * The picture takes its image from a local file or from a network image it owns, and paints a
 * placeholder while neither has one.
 */
#include "features/community/rooms/ui/room/cm_room_widgets.h"

#include "features/community/feed/ui/newsfeed/cm_post_helpers.h"
#include "widgets/images/circle_network_image.h"
#include "widgets/images/image_fit.h"
#include "widgets/theme/community_palette.h"
#include "widgets/theme/palette.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>

namespace tovra::community {

namespace colors = palette::community;

QLabel *roomText(const QString &text, const TextStyle &style, QWidget *parent, bool wrap)
{
    auto *label = new QLabel(text, parent);
    label->setStyleSheet(style.styleSheet());
    label->setWordWrap(wrap);
    return label;
}

QLabel *roomPill(const QString &text, QRgb fill, const TextStyle &style, int height, int radius,
                 QWidget *parent)
{
    auto *pill = new QLabel(text, parent);
    pill->setAlignment(Qt::AlignCenter);
    pill->setFixedHeight(height);
    // The colour is written with its alpha (#AARRGGBB), so `fill` must carry a real alpha byte:
    // 0x00 there gives an invisible pill.
    pill->setStyleSheet(style.styleSheet() +
                        QStringLiteral(" background: %1; border-radius: %2px; padding: 0px 12px;")
                            .arg(QColor(fill).name(QColor::HexArgb))
                            .arg(radius));
    return pill;
}

QLabel *cmCreateRoomTitle(const QString &text, bool required, QWidget *parent)
{
    auto *title = new QLabel(parent);
    title->setTextFormat(Qt::RichText);
    // The label is set to rich text for the coloured asterisk, so the title is escaped first;
    // otherwise a "<" in it would be read as markup.
    QString html = text.toHtmlEscaped();
    if (required)
        html += QStringLiteral(" <span style=\"color:%1\">*</span>")
                    .arg(QColor(colors::kRoomLeaveText).name());
    title->setText(html);
    title->setStyleSheet(TextStyle{14, 700, 20, QColor(colors::kRoomDark)}.styleSheet());
    return title;
}

CmRoomButton::CmRoomButton(const QString &label, int height, int fontSize,
                           std::function<void()> onTap, QWidget *parent)
    : TapArea({}, parent), m_label(new QLabel(label, this)), m_onTap(std::move(onTap))
{
    setFixedHeight(height);
    setAttribute(Qt::WA_StyledBackground);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 0, 12, 0);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setStyleSheet(TextStyle{fontSize, 700, fontSize + 6, Qt::white}.styleSheet());
    row->addWidget(m_label);
    // The base class gets an empty handler in the initializer list, as the real one needs `this`.
    // The flag is read at tap time, so setActive() takes effect without installing the handler
    // again.
    setOnTap([this] {
        if (m_active && m_onTap)
            m_onTap();
    });
    restyle();
}

void CmRoomButton::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    restyle();
}

void CmRoomButton::restyle()
{
    setStyleSheet(QStringLiteral("background: %1; border-radius: 4px;")
                      .arg(QColor(m_active ? palette::kPrimary : colors::kRoomDisabled).name()));
}

CmRoomPicture::CmRoomPicture(bool circle, int radius, QWidget *parent)
    : QWidget(parent), m_circle(circle), m_radius(radius), m_fromUrl(new SizedNetworkImage(this))
{}

void CmRoomPicture::setAspectRatio(double ratio)
{
    m_aspect = ratio;
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(ratio > 0);
    setSizePolicy(policy);
    updateGeometry();
}

int CmRoomPicture::heightForWidth(int width) const
{
    // With a ratio of 2.2, a width of 330 gives a height of 150. A ratio of 0, the initial value,
    // leaves the height to QWidget.
    return m_aspect > 0 ? qRound(width / m_aspect) : QWidget::heightForWidth(width);
}

void CmRoomPicture::show(const QString &filePath, const QString &url)
{
    const QString source = filePath.isEmpty() ? url : filePath;
    // Callers may pass the same source again and again: once its picture is there, nothing is
    // reloaded. While there is no picture the call goes through, so a failed source can be tried
    // again.
    if (source == m_source && !picture().isNull())
        return;
    m_source = source;
    m_file = filePath.isEmpty() ? QImage() : QImage(filePath);
    // A chosen file clears the address, so the former network picture is not left as the source
    // behind it.
    m_fromUrl->setUrl(filePath.isEmpty() ? url : QString());
    update();
}

const QImage &CmRoomPicture::picture() const
{
    return m_file.isNull() ? m_fromUrl->image() : m_file;
}

void CmRoomPicture::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    if (m_circle)
        clip.addEllipse(rect());
    else
        clip.addRoundedRect(rect(), m_radius, m_radius);
    // The clip is set before either branch paints, so the picture and the placeholder get the same
    // outline. For a circle the radius plays no part.
    painter.setClipPath(clip);
    if (!picture().isNull()) {
        paintImageFit(painter, rect(), picture(), ImageFit::cover);
        return;
    }
    painter.fillRect(rect(), QColor(colors::kRoomPlaceholder));
    // The icon is 32 by 32 and centred by hand: in a 100 by 100 picture it starts at (34, 34).
    QSvgRenderer icon(cmAsset(QStringLiteral("ic_room_photo.svg")));
    icon.render(&painter, QRectF(QPointF(width() / 2.0 - 16, height() / 2.0 - 16), QSizeF(32, 32)));
}

QWidget *roomAvatar(const QString &url, int diameter, QWidget *parent)
{
    return new CircleNetworkImage(url, diameter, parent);
}

} // namespace tovra::community
