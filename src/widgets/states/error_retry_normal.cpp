/*
 * Shows a failed load as a picture, a description and a retry button centred in the free height.
 * Both constructors first reduce their error to one description string and then call build(),
 * which reads that string for the label. Exceptions are turned into text here and go through the
 * same lookup as plain error texts, so both routes end in the same wording rules.
 */
#include "widgets/states/error_retry_normal.h"

#include "core/i18n.h"
#include "platform/api/api_exception.h"
#include "platform/identity/identity_exception.h"
#include "shared/layout/size_config.h"
#include "widgets/controls/control_style.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/dialogs/error_description.h"
#include "widgets/dialogs/error_description_keys.h"
#include "widgets/states/state_parts.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace tovra {

namespace {
const QColor kRetryFill(0xEE, 0xF6, 0xFC);

// Drawn stand-in for a missing error picture: a cloud with an exclamation mark.
void paintErrorRetryStandIn(QPainter &painter, double s)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(ctl::dividerColor());
    painter.drawEllipse(QPointF(s * 0.38, s * 0.55), s * 0.2, s * 0.18);
    painter.drawEllipse(QPointF(s * 0.58, s * 0.47), s * 0.24, s * 0.24);
    painter.drawRoundedRect(QRectF(s * 0.18, s * 0.55, s * 0.66, s * 0.18), s * 0.09, s * 0.09);
    // The round cap also shapes the single point drawn last, which becomes a dot as wide as the
    // stroke.
    painter.setPen(QPen(ctl::primaryColor(), s * 0.05, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(s * 0.5, s * 0.38), QPointF(s * 0.5, s * 0.55));
    painter.drawPoint(QPointF(s * 0.5, s * 0.64));
}
} // namespace

// An exception_ptr can't be inspected directly, so it is rethrown and sorted by the handlers.
// Handlers are tried in order, so the two specific types have to stay ahead of std::exception. A
// null pointer throws nothing and leaves the text empty, which leads to the generic description.
QString ErrorRetryNormal::description(std::exception_ptr error)
{
    QString text;
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const IdentityException &identity) {
        text = identityErrorDescriptionKey(identity, false);
    } catch (const ApiException &api) {
        text = api.message();
    } catch (const std::exception &other) {
        text = QString::fromUtf8(other.what());
    } catch (...) {
        // A thrown value outside the std::exception family carries no readable text, so it also
        // ends in the generic description.
        text.clear();
    }
    return description(text);
}

QString ErrorRetryNormal::description(const QString &errorText)
{
    // The same rule as the exception dialog: the text is a key; empty means the generic text.
    return describeError(errorText);
}

// The description is set in the initialiser list because build() already needs it in the
// constructor body.
ErrorRetryNormal::ErrorRetryNormal(std::function<void()> onRetry, std::exception_ptr error,
                                   QWidget *parent)
    : QWidget(parent), m_description(description(error))
{
    build(std::move(onRetry));
}

ErrorRetryNormal::ErrorRetryNormal(std::function<void()> onRetry, const QString &errorText,
                                   QWidget *parent)
    : QWidget(parent), m_description(description(errorText))
{
    build(std::move(onRetry));
}

void ErrorRetryNormal::build(std::function<void()> onRetry)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // This stretch and the equal one at the end keep the block vertically centred.
    column->addStretch();
    const int side = static_cast<int>(std::round(SizeConfig::commonIconSize()));
    column->addWidget(new StatePicture(QStringLiteral("images/error/error_retry_normal.png"), side,
                                       paintErrorRetryStandIn, this),
                      0, Qt::AlignHCenter);
    column->addWidget(makeStateMessageLabel(m_description, this));
    // The design gap of 24 is scaled by SizeConfig and rounded to whole pixels. It is used both
    // above and below the button, so the lower one counts as part of the centred block.
    const int gap = static_cast<int>(std::round(SizeConfig::calculateHeight(24)));
    column->addSpacing(gap);
    RoundedTovraButton::Args args;
    args.title = i18n(QStringLiteral("Try again"));
    args.onPressed = std::move(onRetry);
    args.fillColor = kRetryFill;
    args.textColor = ctl::primaryColor();
    args.cornerRadius = 8;
    auto *button = new RoundedTovraButton(std::move(args), this);
    // The column has no margins, so the button gets a row of its own to carry the side padding
    // without narrowing the label.
    auto *row = new QHBoxLayout();
    const int sidePadding = static_cast<int>(std::round(SizeConfig::horizontalPadding()));
    row->setContentsMargins(sidePadding, 0, sidePadding, 0);
    row->addWidget(button);
    column->addLayout(row);
    column->addSpacing(gap);
    column->addStretch();
}

} // namespace tovra
