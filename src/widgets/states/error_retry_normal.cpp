#include "widgets/states/error_retry_normal.h"

#include "core/i18n.h"
#include "platform/api/api_exception.h"
#include "platform/identity/identity_exception.h"
#include "shared/layout/size_config.h"
#include "widgets/controls/control_style.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/images/image_fit.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace tovra {

namespace {
const QColor kRetryFill(0xEE, 0xF6, 0xFC);

QString identityDescriptionKey(const IdentityException &error)
{
    static const QHash<QString, QString> keys{
        {QStringLiteral("wrong-password"), QStringLiteral("firebase_auth_wrong_password")},
        {QStringLiteral("user-not-found"), QStringLiteral("firebase_auth_user_not_found")},
        {QStringLiteral("email-already-in-use"), QStringLiteral("firebase_auth_email_already_in_use")},
        {QStringLiteral("invalid-verification-code"),
         QStringLiteral("firebase_auth_invalid_verification_code")},
        {QStringLiteral("credential-already-in-use"),
         QStringLiteral("firebase_auth_credential_already_in_use")},
        {QStringLiteral("too-many-requests"), QStringLiteral("firebase_auth_too_many_requests")},
    };
    return keys.value(error.code(), error.message());
}

class ErrorRetryPicture final : public QWidget
{
public:
    ErrorRetryPicture(int side, QWidget *parent)
        : QWidget(parent)
    {
        setFixedSize(side, side);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QImage image = assetImage(QStringLiteral("images/error/error_retry_normal.png"));
        if (!image.isNull()) {
            paintImageFit(painter, rect(), image, ImageFit::contain);
            return;
        }
        // Drawn stand-in: a cloud with an exclamation mark.
        const double s = width();
        painter.setPen(Qt::NoPen);
        painter.setBrush(ctl::dividerColor());
        painter.drawEllipse(QPointF(s * 0.38, s * 0.55), s * 0.2, s * 0.18);
        painter.drawEllipse(QPointF(s * 0.58, s * 0.47), s * 0.24, s * 0.24);
        painter.drawRoundedRect(QRectF(s * 0.18, s * 0.55, s * 0.66, s * 0.18), s * 0.09, s * 0.09);
        painter.setPen(QPen(ctl::primaryColor(), s * 0.05, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(s * 0.5, s * 0.38), QPointF(s * 0.5, s * 0.55));
        painter.drawPoint(QPointF(s * 0.5, s * 0.64));
    }
};
} // namespace

QString ErrorRetryNormal::description(std::exception_ptr error)
{
    QString text;
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const IdentityException &identity) {
        text = identityDescriptionKey(identity);
    } catch (const ApiException &api) {
        text = api.message();
    } catch (const std::exception &other) {
        text = QString::fromUtf8(other.what());
    } catch (...) {
        text.clear();
    }
    return description(text);
}

QString ErrorRetryNormal::description(const QString &errorText)
{
    if (errorText.isEmpty())
        return i18n(QStringLiteral("error description"));
    return i18n(errorText);
}

ErrorRetryNormal::ErrorRetryNormal(std::function<void()> onRetry, std::exception_ptr error,
                                   QWidget *parent)
    : QWidget(parent)
    , m_description(description(error))
{
    build(std::move(onRetry));
}

ErrorRetryNormal::ErrorRetryNormal(std::function<void()> onRetry, const QString &errorText,
                                   QWidget *parent)
    : QWidget(parent)
    , m_description(description(errorText))
{
    build(std::move(onRetry));
}

void ErrorRetryNormal::build(std::function<void()> onRetry)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addStretch();
    const int side = static_cast<int>(std::round(SizeConfig::commonIconSize()));
    column->addWidget(new ErrorRetryPicture(side, this), 0, Qt::AlignHCenter);
    auto *text = new QLabel(m_description, this);
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    QFont font = ctl::titleMedium();
    font.setWeight(QFont::Normal);
    text->setFont(font);
    QPalette palette = text->palette();
    palette.setColor(QPalette::WindowText, ctl::unselectedControlColor());
    text->setPalette(palette);
    column->addWidget(text);
    const int gap = static_cast<int>(std::round(SizeConfig::calculateHeight(24)));
    column->addSpacing(gap);
    RoundedTovraButton::Args args;
    args.title = QStringLiteral("Thử lại");
    args.onPressed = std::move(onRetry);
    args.fillColor = kRetryFill;
    args.textColor = ctl::primaryColor();
    args.cornerRadius = 8;
    auto *button = new RoundedTovraButton(std::move(args), this);
    auto *row = new QHBoxLayout();
    const int sidePadding = static_cast<int>(std::round(SizeConfig::horizontalPadding()));
    row->setContentsMargins(sidePadding, 0, sidePadding, 0);
    row->addWidget(button);
    column->addLayout(row);
    column->addSpacing(gap);
    column->addStretch();
}

} // namespace tovra
