/*
 * Shows the model's code, the seconds left and a progress bar, and redraws all three each time the
 * model reports a change. A completion in the arguments turns the page into a transaction step
 * with a hint and a confirm button; without one it only displays the code. The button leads
 * through confirm() to the model, which sends the code and passes the token on.
 */
#include "features/totp/ui/screen/totp_code_page.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "features/totp/ui/notifier/totp_generate_notifier.h"
#include "features/totp/ui/totp_tracking.h"
#include "features/totp/ui/widget/totp_app_bar.h"
#include "features/totp/ui/widget/totp_progress_bar.h"
#include "features/totp/ui/widget/totp_style.h"
#include "features/totp/ui/widget/totp_wrapper.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/controls/shadow_default_card.h"
#include "widgets/theme/fill_background.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tovra::totp {

TotpCodePage::TotpCodePage(TotpCodeArguments arguments, std::unique_ptr<TotpGenerateNotifier> model,
                           std::function<void()> onBack, QWidget *parent)
    : QWidget(parent), m_arguments(std::move(arguments)), m_model(std::move(model))
{
    // The visit is tracked only when a transaction waits for the code, the same condition that
    // adds the button below.
    if (m_arguments.completion)
        TotpTracking::trackingTotpToOrderSuccess();
    const ThemeData &theme = ThemeModel::current();
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    const int padding = totpPadding();
    column->setContentsMargins(padding, 24, padding, padding);
    column->setSpacing(16);

    auto *cardBody = new QWidget;
    auto *card = new QVBoxLayout(cardBody);
    card->setSpacing(16);
    auto *bar = new TotpProgressBar;
    // Held as a plain QWidget, so the header needs no progress bar type; rebuild() casts it back,
    // which is valid because nothing else is assigned to it.
    m_bar = bar;
    card->addWidget(bar);
    m_count = new QLabel;
    m_count->setObjectName(QStringLiteral("totpCount"));
    // rebuild() puts a span around the seconds, so the format is set to rich text and not left to
    // detection.
    m_count->setTextFormat(Qt::RichText);
    m_count->setAlignment(Qt::AlignCenter);
    applyTotpStyle(*m_count, totpTextStyle(16));
    card->addWidget(m_count);
    m_code = new QLabel;
    m_code->setObjectName(QStringLiteral("totpCode"));
    m_code->setAlignment(Qt::AlignCenter);
    applyTotpStyle(*m_code, totpTextStyle(48, 600));
    card->addWidget(m_code);
    auto *warning = totpLabel(i18n(QStringLiteral("totp_code_warning")),
                              totpTextStyle(16, 400, theme.primaryDarkColor), Qt::AlignCenter);
    fillBackground(*warning, theme.primarySwatch(50));
    warning->setMargin(12);
    card->addWidget(warning);
    column->addWidget(
        new ShadowDefaultCard({.child = cardBody, .padding = QMargins(16, 16, 16, 16)}));

    if (m_arguments.completion) {
        column->addWidget(totpLabel(i18n(QStringLiteral("totp_code_hint")),
                                    totpTextStyle(12, 400, theme.secondaryHeaderColor),
                                    Qt::AlignCenter));
        auto *button =
            new RoundedTovraButton({.title = i18n(QStringLiteral("totp_confirm_transaction")),
                                    .onPressed = [this] { confirm(); }});
        button->setObjectName(QStringLiteral("totpConfirmTransaction"));
        button->setFixedHeight(48);
        column->addWidget(button);
    }
    column->addStretch(1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new TotpWrapper(
        new TotpAppBar(i18n(QStringLiteral("totp_code_title")), false, std::move(onBack)),
        content));

    connect(m_model.get(), &TotpGenerateNotifier::changed, this, &TotpCodePage::rebuild);
    m_model->start();
    // start() sends no notification, so without this call the labels would stay empty until the
    // first tick a second later.
    rebuild();
}

TotpCodePage::~TotpCodePage()
{
    // Stops the model's timer before the widgets go away.
    if (m_model)
        m_model->dispose();
}

// Built from the model and not read from the label, whose text contains markup.
QString TotpCodePage::countText() const
{
    return i18n(QStringLiteral("totp_code_count"),
                {{QStringLiteral("seconds"), QString::number(m_model->remainingSeconds())}});
}

QString TotpCodePage::codeText() const
{
    // Returns the code as displayed, with the two spaces in the middle.
    return m_code->text();
}

void TotpCodePage::confirm()
{
    // The completion is copied, so the page keeps its own and the button works again after a
    // failed check.
    launch(this, m_model->verifySmartOtp(m_arguments.completion));
}

void TotpCodePage::rebuild()
{
    // The seconds stand out in the warning colour; the rest of the line is plain text.
    const QString seconds = QStringLiteral("<span style=\"color:%1;font-weight:600\">%2</span>")
                                .arg(kTotpWarningColor.name())
                                .arg(m_model->remainingSeconds());
    // The markup goes in as the placeholder's value, so a translation can put the number anywhere
    // in the sentence.
    m_count->setText(
        i18n(QStringLiteral("totp_code_count"), {{QStringLiteral("seconds"), seconds}}));
    m_code->setText(m_model->code());
    // If the page opens with 13 seconds left, the bar first gets 0.43, 13 and true; a second later
    // it gets 0, 13 and false, and at the next step 1.0, 30 and true.
    static_cast<TotpProgressBar *>(m_bar)->animateTo(
        m_model->percent(), m_model->animationSeconds(), m_model->isRefreshed());
}

} // namespace tovra::totp
