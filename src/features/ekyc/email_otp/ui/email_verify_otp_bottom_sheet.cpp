/*
 * Draws the e-mail code form and keeps it in step with its notifier, which holds the state. User
 * input goes to the notifier as calls, and its changed signal leads back to refresh, which sets
 * the widgets from the whole state instead of tracking what changed. The sheet owns the notifier
 * and disposes of it on destruction.
 */
#include "features/ekyc/email_otp/ui/email_verify_otp_bottom_sheet.h"

#include "core/i18n.h"
#include "features/ekyc/email_otp/ui/email_verify_otp_change_notifier.h"
#include "widgets/inputs/boxed_code_field.h"
#include "widgets/sheets/bottom_sheet_app_bar.h"
#include "widgets/states/platform_loading_indicator.h"
#include "widgets/theme/fill_background.h"
#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tovra::ekyc {

namespace {

// Writes the alpha first, as in "#ffff0000" for opaque red, so a translucent theme colour keeps
// its transparency in a style sheet.
QString emailOtpSheetColor(const QColor &color)
{
    return color.name(QColor::HexArgb);
}

} // namespace

EmailVerifyOtpBottomSheet::EmailVerifyOtpBottomSheet(EmailVerifyOtpChangeNotifier *notifier,
                                                     QWidget *parent)
    : QWidget(parent), m_notifier(notifier)
{
    // Makes the notifier a child, so it is deleted together with the sheet.
    notifier->setParent(this);
    const ThemeData &theme = ThemeModel::current();
    fillBackground(*this, theme.scaffoldBackgroundColor);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Keeps the sheet from being squeezed below what its content needs, also after the content
    // changes.
    layout->setSizeConstraint(QLayout::SetMinimumSize);

    // The margins belong to this inner widget, so a header inserted above it spans the full width.
    auto *body = new QWidget(this);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);
    layout->addWidget(body);

    m_description = new QLabel(body);
    m_description->setAlignment(Qt::AlignCenter);
    m_description->setWordWrap(true);
    // Rich text is interpreted as markup, which is why refresh escapes the address before it goes
    // in.
    m_description->setTextFormat(Qt::RichText);
    column->addWidget(m_description);

    m_codeField = new BoxedCodeField(body);
    m_codeField->setObjectName(QStringLiteral("code"));
    column->addWidget(m_codeField);
    // Shares its place with the code field: refresh shows one of the two, depending on isLoading.
    m_loading = new PlatformLoadingIndicator(32, theme.primaryColor, body);
    column->addWidget(m_loading, 0, Qt::AlignHCenter);

    m_error = new QLabel(body);
    m_error->setObjectName(QStringLiteral("error"));
    m_error->setAlignment(Qt::AlignCenter);
    m_error->setWordWrap(true);
    m_error->setStyleSheet(QStringLiteral("color: %1;").arg(emailOtpSheetColor(theme.errorColor)));
    column->addWidget(m_error);

    m_timer = new QLabel(body);
    m_timer->setObjectName(QStringLiteral("countdown"));
    m_timer->setAlignment(Qt::AlignCenter);
    m_timer->setStyleSheet(
        QStringLiteral("color: %1; font-size: 14px;").arg(palette::css(palette::kTextGrey)));
    column->addWidget(m_timer);

    auto *resendRow = new QHBoxLayout;
    resendRow->addStretch();
    resendRow->addWidget(new QLabel(i18n(QStringLiteral("email_otp_not_received")), body));
    m_resend = new QPushButton(i18n(QStringLiteral("email_otp_resend")), body);
    m_resend->setObjectName(QStringLiteral("resend"));
    m_resend->setFlat(true);
    m_resend->setCursor(Qt::PointingHandCursor);
    m_resend->setStyleSheet(
        QStringLiteral("QPushButton { border: none; font-weight: bold; color: %1; }")
            .arg(emailOtpSheetColor(theme.primaryColor)));
    resendRow->addWidget(m_resend);
    resendRow->addStretch();
    column->addLayout(resendRow);

    m_confirm = new QPushButton(i18n(QStringLiteral("confirm")), body);
    m_confirm->setObjectName(QStringLiteral("confirm"));
    m_confirm->setFixedHeight(48);
    m_confirm->setCursor(Qt::PointingHandCursor);
    column->addWidget(m_confirm);

    connect(m_codeField, &BoxedCodeField::textChanged, this, [this](const QString &text) {
        if (m_notifier)
            m_notifier->setCode(text);
    });
    // The Return key and the confirm button below end in the same call, so both follow the same
    // checks.
    connect(m_codeField->field(), &QLineEdit::returnPressed, this, [this] {
        if (m_notifier)
            m_notifier->onCompleteTextField();
    });
    connect(m_resend, &QPushButton::clicked, this, [this] {
        if (m_notifier)
            m_notifier->resendOtp();
    });
    connect(m_confirm, &QPushButton::clicked, this, [this] {
        if (m_notifier)
            m_notifier->onCompleteTextField();
    });
    connect(notifier, &EmailVerifyOtpChangeNotifier::changed, this,
            &EmailVerifyOtpBottomSheet::refresh);
    connect(notifier, &EmailVerifyOtpChangeNotifier::focusRequested, this,
            [this] { m_codeField->focusInput(); });
    // The notifier existed before these connections, so a signal it sent earlier was not heard.
    // This first call draws the state it has now.
    refresh();
}

EmailVerifyOtpBottomSheet::~EmailVerifyOtpBottomSheet()
{
    // The child notifier is still alive here, since QWidget's destructor deletes children after
    // this body has run.
    if (m_notifier)
        m_notifier->dispose();
}

QString EmailVerifyOtpBottomSheet::title() const
{
    // Empty for an embedded sheet, which gets no header.
    return m_header ? m_header->title() : QString();
}

// Uses m_notifier without a check, so it must run after the one in refresh. The header is replaced
// only when the title differs from the last one, so an ordinary refresh such as a countdown tick
// leaves it alone.
void EmailVerifyOtpBottomSheet::rebuildHeader()
{
    if (m_notifier->isEmbedded())
        return;
    const QString title = m_notifier->title();
    if (m_header && title == m_headerTitle)
        return;
    // Null on the first call, which delete accepts. Later, deleting the old header also takes it
    // out of the layout.
    delete m_header;
    m_headerTitle = title;
    m_header = new BottomSheetAppBar(title, ThemeModel::current().scaffoldBackgroundColor, nullptr,
                                     true, this);
    // The cast holds because the constructor installs a QVBoxLayout. Index 0 puts the header above
    // the body.
    static_cast<QVBoxLayout *>(layout())->insertWidget(0, m_header);
}

void EmailVerifyOtpBottomSheet::refresh()
{
    if (!m_notifier)
        return;
    const ThemeData &theme = ThemeModel::current();
    const EmailVerifyOtpChangeNotifier &state = *m_notifier;
    rebuildHeader();

    // Turns characters such as "<" into "&lt;", so the address shows as typed instead of being
    // read as markup.
    const QString email = state.shownEmail().toHtmlEscaped();
    if (state.isEmbedded()) {
        m_description->setText(
            QStringLiteral("<span style=\"color:%1; font-size:14px;\">%2</span>")
                .arg(palette::css(palette::kBlack),
                     i18n(QStringLiteral("email_otp_sent_for_register"),
                          {{QStringLiteral("email"),
                            QStringLiteral("<b style=\"font-weight:600;\">%1</b>").arg(email)}})));
    } else {
        // Both values go in through one arg call, so a "%2" inside the translated text is not
        // taken for a placeholder.
        m_description->setText(QStringLiteral("%1<br><span style=\"font-size:16px;\">%2</span>")
                                   .arg(i18n(QStringLiteral("email_otp_instruction")), email));
    }

    // Typing has already put the text in the field when setCode is called. Writing it back only on
    // a difference avoids a needless textChanged round and leaves the cursor in place.
    if (m_codeField->text() != state.code())
        m_codeField->setText(state.code());
    m_codeField->setVisible(!state.isLoading());
    m_loading->setVisible(state.isLoading());

    // One optional drives all three settings: without an error the field is unmarked and the label
    // is hidden and empty.
    m_codeField->setError(state.errorText().has_value());
    m_error->setVisible(state.errorText().has_value());
    m_error->setText(state.errorText().value_or(QString()));
    // While the code is on its way no countdown has started: it is not expired yet.
    m_timer->setText(state.isLoading()
                         ? QString()
                         : state.textTimer().value_or(i18n(QStringLiteral("email_otp_expired"))));

    // Only the colour shows the disabled state. The button stays clickable, so a click still
    // reaches onCompleteTextField.
    const QColor fill = state.isDisabledButton() ? theme.disabledColor : theme.primaryColor;
    m_confirm->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: %2; font-size: 16px; font-weight: "
                       "bold; border: none; "
                       "border-radius: 8px; }")
            .arg(emailOtpSheetColor(fill), emailOtpSheetColor(theme.scaffoldBackgroundColor)));
}

} // namespace tovra::ekyc
