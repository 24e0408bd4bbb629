/*
 * Lets the user type an amount for a new fixed-term contract and shows the estimated profit as
 * they type. Each change of the field goes through readAmount, which keeps the parsed value and
 * its profit and redraws the estimate tool when either differs. The renew choice comes back from
 * the tool and is kept here as well. The save button checks the kept amount against the cash and
 * the deposit limits, then either shows the first error or moves on to registration with the plan,
 * amount and renew method.
 */
#include "features/saving_product/ui/screen/fixed/saving_fixed_est_screen.h"

#include "core/i18n.h"
#include "features/saving_product/data/saving_rate_config.h"
#include "features/saving_product/domain/saving_helper.h"
#include "features/saving_product/navigation/sv_product_navigator.h"
#include "features/saving_product/ui/widget/saving_button.h"
#include "features/saving_product/ui/widget/saving_estimate_tool.h"
#include "shared/text/text_helper.h"
#include "widgets/controls/tovra_app_bar.h"
#include "widgets/lists/scroll_page.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/theme/palette.h"

#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace tovra::saving_product {

namespace {

// Keeps the digits and drops separators, signs and currency marks, so "1.500.000 đ" gives 1500000.
// Text without digits gives 0, and so does a number too large for qint64, because toLongLong
// returns 0 when it fails.
qint64 digitsValue(const QString &text)
{
    QString digits;
    for (const QChar c : text)
        if (c.isDigit())
            digits.append(c);
    return digits.toLongLong();
}

} // namespace

SavingFixedEstScreen::SavingFixedEstScreen(qint64 availableCash,
                                           std::unique_ptr<SvProductNavigator> navigator,
                                           NavigationServiceType &navigation, QWidget *parent)
    : QWidget(parent)
    , m_availableCash(availableCash)
    , m_navigator(std::move(navigator))
    , m_navigation(navigation)
    , m_amount(new QLineEdit())
{
    // The style sheet selects by this name, which keeps the background off the child widgets; the
    // two must change together.
    setObjectName(QStringLiteral("saving_est"));
    setStyleSheet(
        QStringLiteral("#saving_est { background: %1; }").arg(palette::css(palette::kSavingPage)));
    // A QWidget subclass does not paint a style sheet background without this attribute.
    setAttribute(Qt::WA_StyledBackground);
    m_amount->setObjectName(QStringLiteral("saving_amount"));
    // With no cash the field stays empty, which reads as 0.
    if (availableCash >= 1)
        m_amount->setText(text_helper::formatBalance(availableCash));
    // The product and save callbacks are empty: this screen has one product, and saving goes
    // through the button at the bottom.
    m_tool = new SavingEstimateTool(
        {.onProduct = [](SavingType) {},
         .onSave = [] {},
         .onDeposit = [this] { m_navigator->toDepositPreOrder(m_value - m_availableCash); },
         .isFixedOnly = true,
         .onRenew =
             [this](SvRenew renew) {
                 m_renew = renew;
                 render();
             }},
        m_amount);
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(new TovraAppBar({.title = i18n(QStringLiteral("sv_title")),
                                     .onBack = [this] { m_navigation.pop(); },
                                     .inverted = true,
                                     .backgroundColor = QColor::fromRgba(palette::kSavingOrange)}));
    auto *scroll = new ScrollPage({.margins = QMargins(16, 16, 16, 16), .spacing = 16});
    scroll->column()->addWidget(m_tool);
    scroll->column()->addStretch();
    page->addWidget(scroll, 1);
    page->addWidget(
        new SavingButton(i18n(QStringLiteral("sv_save_now")), [this] { onContinue(); }));
    // Every change of the field (its text, or its caret as it takes focus) reads it again.
    connect(m_amount, &QLineEdit::textChanged, this, [this] { readAmount(); });
    connect(m_amount, &QLineEdit::cursorPositionChanged, this, [this] { readAmount(); });
    // The prefilled text was set before the signals were connected, so it has to be read here
    // once.
    readAmount();
    // Needed even after readAmount, which returns without drawing when value and profit still
    // equal their initial zeros.
    render();
    // Focus waits for the event loop, after construction has ended. With the field as context, the
    // call is dropped if the field is deleted first.
    QTimer::singleShot(0, m_amount, [field = m_amount] { field->setFocus(); });
}

SavingFixedEstScreen::~SavingFixedEstScreen() = default;

// Whole units are compared, so with 500000 in cash an amount of 500000 passes this test and 500001
// fails it. The cash test comes first, so an amount that is above both the cash and the maximum
// reports the missing cash. Both deposit limits are inclusive.
std::optional<QString> SavingFixedEstScreen::continueError(qint64 amount, qint64 availableCash)
{
    if (amount - availableCash >= 1)
        return i18n(QStringLiteral("sv_insufficient_balance"));
    if (amount < SavingRateConfig::fixedMinDeposit)
        return i18n(QStringLiteral("sv_min_deposit"),
                    {{QStringLiteral("amount"),
                      text_helper::formatDong(SavingRateConfig::fixedMinDeposit)}});
    if (amount > SavingRateConfig::fixedMaxDeposit)
        return i18n(QStringLiteral("sv_max_deposit"),
                    {{QStringLiteral("amount"),
                      text_helper::formatDong(SavingRateConfig::fixedMaxDeposit)}});
    return std::nullopt;
}

void SavingFixedEstScreen::readAmount()
{
    const qint64 value = digitsValue(m_amount->text());
    const qint64 profit = SavingHelper::instance().calcInterestValue(value);
    // Caret moves also land here, so an unchanged result must not redraw. The profit is compared
    // too, because the helper may give another figure for the same amount.
    if (value == m_value && profit == m_profit)
        return;
    m_value = value;
    m_profit = profit;
    render();
}

void SavingFixedEstScreen::render()
{
    // The third argument is the shortfall: 3000000 typed with 2000000 in cash gives 1000000. It is
    // zero or negative when the cash covers the amount.
    m_tool->render(SavingType::FixedTerm, m_profit, m_value - m_availableCash, m_renew);
}

void SavingFixedEstScreen::onContinue()
{
    if (const std::optional<QString> error = continueError(m_value, m_availableCash)) {
        m_navigation.showMessageDialog(*error);
        return;
    }
    m_navigator->toRegister({SavingRateConfig::fixedPlanId, m_value, m_renew});
}

} // namespace tovra::saving_product
