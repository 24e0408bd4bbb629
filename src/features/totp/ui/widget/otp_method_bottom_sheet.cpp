/*
 * Offers two OTP methods as bordered rows on a sheet with rounded top corners. The constructor
 * marks the current method and wires each row to tapRow, which ignores the current one and
 * otherwise closes the sheet before reporting the choice. The selection is fixed at construction,
 * so a new choice shows only in a sheet built anew. The translucent background and paintEvent
 * together give the sheet its shape.
 */
#include "features/totp/ui/widget/otp_method_bottom_sheet.h"

#include "core/i18n.h"
#include "features/totp/ui/widget/totp_style.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/controls/tovra_app_bar.h"
#include "widgets/theme/theme_model.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace tovra::totp {

OtpMethodBottomSheet::OtpMethodBottomSheet(OtpMethodType current,
                                           std::function<void(OtpMethodType)> onChoice,
                                           std::function<void()> close, QWidget *parent)
    : QWidget(parent)
    , m_selected(current)
    , m_onChoice(std::move(onChoice))
    , m_close(std::move(close))
{
    setAttribute(Qt::WA_TranslucentBackground);
    auto *column = new QVBoxLayout(this);
    const int padding = totpPadding();
    column->setContentsMargins(padding, 12, padding, 24);
    column->setSpacing(12);
    auto *header = new QHBoxLayout;
    auto *title = totpLabel(i18n(QStringLiteral("totp_choose_method")), totpTextStyle(16, 600),
                            Qt::AlignCenter);
    auto *cross =
        new AppBarBackButton(totpTextStyle(16).color, nullptr, AppBarBackButton::Kind::close);
    cross->setFixedSize(28, 28);
    cross->setAccessibleName(i18n(QStringLiteral("cancel")));
    connect(cross, &QAbstractButton::clicked, this, [this] {
        if (m_close)
            m_close();
    });
    // Matches the 28-pixel cross on the other side, so the title is centred on the sheet and not
    // just in the space left over.
    header->addSpacing(28);
    header->addWidget(title, 1);
    header->addWidget(cross);
    column->addLayout(header);

    const ThemeData &theme = ThemeModel::current();
    const QColor primary = theme.primaryColor;
    const QColor unselected = theme.unselectedWidgetColor;
    for (const auto type : {OtpMethodType::email, OtpMethodType::smartOtp}) {
        const bool selected = type == m_selected;
        const QString label = type == OtpMethodType::email ? QStringLiteral("Email OTP")
                                                           : QStringLiteral("Smart OTP");
        // Only the Smart OTP row gets a badge; for e-mail the string is empty and adds nothing to
        // the markup.
        const QString badge =
            type == OtpMethodType::smartOtp
                ? QStringLiteral("  <span style=\"background:%1;color:white;font-weight:bold;\">"
                                 "&nbsp;%2&nbsp;</span>")
                      .arg(kTotpWarningColor.name(), i18n(QStringLiteral("totp_new_badge")))
                : QString();
        const QColor colour = selected ? primary : unselected;
        // The button gets no title, because its content is the rich-text label placed in its own
        // layout below.
        auto *row = new RoundedTovraButton(
            {.onPressed = [this, type] { tapRow(type); },
             .fillColor = selected ? primary.lighter(190) : theme.scaffoldBackgroundColor,
             .borderColor = colour,
             .bordered = true});
        row->setObjectName(QStringLiteral("method_") + enumText(type));
        row->setMinimumHeight(52);
        // The arrow cursor shows that the current row does nothing, in line with the early return
        // in tapRow.
        row->setCursor(selected ? Qt::ArrowCursor : Qt::PointingHandCursor);
        auto *rowLayout = new QHBoxLayout(row);
        // Rich text: the colour goes into the markup, where the badge has its own.
        auto *text =
            new QLabel(QStringLiteral("<span style=\"color:%1\">%2 %3</span>%4")
                           .arg(colour.name(), selected ? QStringLiteral("◉") : QStringLiteral("○"),
                                label, badge));
        text->setTextFormat(Qt::RichText);
        // The label covers the button, so the mouse has to pass through it for the row to be
        // tapped.
        text->setAttribute(Qt::WA_TransparentForMouseEvents);
        rowLayout->addWidget(text);
        column->addWidget(row);
    }
}

void OtpMethodBottomSheet::tapRow(OtpMethodType type)
{
    if (type == m_selected)
        return;
    // Copied to a local first, because closing may destroy the sheet and m_onChoice with it. After
    // m_close() no member may be touched.
    const auto choice = m_onChoice;
    if (m_close)
        m_close();
    if (choice)
        choice(type);
}

void OtpMethodBottomSheet::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // The shape reaches 20 pixels below the widget, as much as the corner radius, so the lower
    // curves are clipped away. At a height of 300 they would lie between 300 and 320, leaving the
    // bottom edge square.
    path.addRoundedRect(QRectF(rect()).adjusted(0, 0, 0, 20), 20, 20);
    p.fillPath(path, Qt::white);
}

} // namespace tovra::totp
