/*
 * Shows a PDF of the terms and, when built for confirmation, a panel with a checkbox and a button
 * below it. The checkbox drives setAgreed, which stores the answer and recolours the button; a
 * press goes through pressConfirm, which calls the callback only after agreement. Without
 * confirmation the panel is not built and its pointers stay null. The document is requested last,
 * once the signal handler and the layout are in place.
 */
#include "features/totp/ui/screen/totp_rules_page.h"

#include "core/i18n.h"
#include "features/totp/ui/widget/totp_app_bar.h"
#include "features/totp/ui/widget/totp_style.h"
#include "features/totp/ui/widget/totp_wrapper.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/documents/pdf_pane.h"
#include "widgets/theme/fill_background.h"
#include "widgets/theme/theme_model.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tovra::totp {

namespace {

QWidget *totpBorderLine()
{
    auto *line = new QWidget;
    line->setFixedHeight(1);
    fillBackground(*line, ThemeModel::current().dividerColor);
    return line;
}

} // namespace

TotpRulesPage::TotpRulesPage(bool isConfirm, QString documentUrl, std::function<void()> onConfirm,
                             std::function<void()> onBack, QWidget *parent)
    : QWidget(parent), m_isConfirm(isConfirm), m_onConfirm(std::move(onConfirm))
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // A failed download leaves the document area empty.
    m_pane = new PdfPane({});
    m_pane->setObjectName(QStringLiteral("totpRulesDocument"));
    // Connected before the download starts, so the path is recorded however soon the pane reports
    // it. Until then pdfPath() is an empty optional.
    connect(m_pane, &PdfPane::documentShown, this,
            [this](const QString &path) { m_pdfPath = path; });
    column->addWidget(m_pane, 1);
    if (m_isConfirm) {
        column->addWidget(totpBorderLine());
        auto *panel = new QWidget;
        auto *panelColumn = new QVBoxLayout(panel);
        const int padding = totpPadding();
        panelColumn->setContentsMargins(padding, 12, padding, padding);
        auto *row = new QHBoxLayout;
        m_check = new QCheckBox;
        m_check->setObjectName(QStringLiteral("totpRulesAgree"));
        connect(m_check, &QCheckBox::toggled, this, [this](bool) { setAgreed(!m_agreed); });
        auto *text = totpLabel(i18n(QStringLiteral("totp_rules_agreement")), totpTextStyle(14));
        // The wording is a separate label and the checkbox has no text, so its accessible name is
        // copied from that label.
        m_check->setAccessibleName(text->text());
        row->addWidget(m_check);
        row->addWidget(text, 1);
        panelColumn->addLayout(row);
        m_button = new RoundedTovraButton(
            {.title = i18n(QStringLiteral("confirm")), .onPressed = [this] { pressConfirm(); }});
        m_button->setFixedHeight(48);
        panelColumn->addWidget(m_button);
        column->addWidget(panel);
        column->addWidget(totpBorderLine());
        // Must come after m_button is assigned: it gives the button its unselected colour, and
        // with a null button it would return before doing so.
        setAgreed(false);
    }
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new TotpWrapper(
        new TotpAppBar(i18n(QStringLiteral("totp_rules_title")), false, std::move(onBack)),
        content));
    // An empty address has nothing to fetch, so the pane goes straight to its failure state.
    if (documentUrl.isEmpty())
        m_pane->showFailure();
    else
        m_pane->download(std::move(documentUrl));
}

void TotpRulesPage::setAgreed(bool agreed)
{
    m_agreed = agreed;
    // In the read-only form there is no button to recolour; the flag is still stored.
    if (!m_button)
        return;
    RoundedTovraButton::Args args = m_button->args();
    args.fillColor =
        agreed ? ThemeModel::current().primaryColor : ThemeModel::current().unselectedWidgetColor;
    m_button->setArgs(args);
}

void TotpRulesPage::pressConfirm()
{
    // The button is only recoloured, not disabled, so a press before agreement does arrive here
    // and is dropped.
    if (m_agreed && m_onConfirm)
        m_onConfirm();
}

} // namespace tovra::totp
