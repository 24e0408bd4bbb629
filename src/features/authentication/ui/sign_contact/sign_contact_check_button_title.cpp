/*
 * Draws the agreement row and reports its two actions: a tap on the row asks for the opposite
 * value, and the link in the text asks for the contract. The row doesn't change its value on a
 * tap; the owner decides and calls setValue(), which repaints. The box is painted by hand, the
 * text is a child label, and the layout's left margin keeps them apart.
 */
#include "features/authentication/ui/sign_contact/sign_contact_check_button_title.h"

#include "core/i18n.h"
#include "shared/layout/size_config.h"
#include "widgets/theme/palette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>

namespace tovra::authentication {

namespace {

constexpr int kSignContactBoxSize = 20;

} // namespace

SignContactCheckButtonTitle::SignContactCheckButtonTitle(bool value,
                                                         std::function<void(bool)> onChanged,
                                                         std::function<void()> onLink,
                                                         QWidget *parent)
    : TapArea({}, parent)
    , m_value(value)
    , m_onChanged(std::move(onChanged))
    , m_onLink(std::move(onLink))
{
    setObjectName(QStringLiteral("signContactCheck"));
    setOnTap([this] {
        if (m_onChanged)
            m_onChanged(!m_value);
    });
    auto *row = new QHBoxLayout(this);
    const int side = int(SizeConfig::horizontalPadding());
    const int vertical = int(SizeConfig::verticalPadding() / 4);
    // Leaves 22 for the painted box and 8 as a gap. With a side of 16 the box covers 17 to 37 and
    // the text starts at 46, so a change here has to go with paintEvent().
    row->setContentsMargins(side + 22 + 8, vertical, side, vertical);
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("signContactCheckTitle"));
    m_title->setWordWrap(true);
    m_title->setTextFormat(Qt::RichText);
    // All four values go in by one arg() call, matched by number and not by position. A percent
    // sign in a translation is thus not taken for a placeholder.
    m_title->setText(
        QStringLiteral("<span style=\"font-size:12px; font-weight:400; color:%1;\">%3</span>"
                       "<a href=\"contract\" style=\"font-size:12px; font-weight:700; "
                       "color:%2; text-decoration:none;\">%4</a>")
            .arg(palette::css(palette::kTextInk), palette::css(palette::kAzure),
                 i18n(QStringLiteral("sign_contact_agree")),
                 i18n(QStringLiteral("sign_contact_agree_link"))));
    m_title->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    connect(m_title, &QLabel::linkActivated, this, [this](const QString &) {
        if (m_onLink)
            m_onLink();
    });
    row->addWidget(m_title, 1);
}

// Doesn't call m_onChanged, so the owner can call it from that very callback without a loop.
void SignContactCheckButtonTitle::setValue(bool value)
{
    m_value = value;
    update();
}

void SignContactCheckButtonTitle::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(palette::kCheckFill));
    painter.drawRoundedRect(rect(), 8, 8);

    const int side = int(SizeConfig::horizontalPadding());
    // Centred vertically; dividing by 2.0 keeps the half pixel, so a height of 45 gives 12.5.
    const QRectF box(side + 1, (height() - kSignContactBoxSize) / 2.0, kSignContactBoxSize,
                     kSignContactBoxSize);
    if (m_value) {
        painter.setBrush(QColor(palette::kPrimary));
        painter.drawRoundedRect(box, 4, 4);
        QSvgRenderer check(assetsDir() + QStringLiteral("/icons/check.svg"));
        check.render(&painter, box.adjusted(3, 3, -3, -3));
    } else {
        painter.setBrush(Qt::white);
        painter.setPen(QPen(QColor(palette::kCheckBorder), 1));
        // Moved in by half the pen's width, so the one-pixel border stays inside the 20-pixel box.
        painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    }
}

} // namespace tovra::authentication
