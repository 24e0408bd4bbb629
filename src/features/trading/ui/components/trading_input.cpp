/*
 * Lets the user enter a limit or market order and shows what the order comes to. Both forms are
 * built once, in the constructor, and render() shows one of them and refills it from the
 * TradingChangeNotifier. Edits travel the other way: the formatter callbacks store the text in the
 * notifier and ask it to recalculate, and its changed signal brings render() back. The widget thus
 * keeps little state of its own, chiefly the price-step note. Deposits and most notes open through
 * the TradingNavigator, while confirming is left to whoever listens to confirmRequested.
 */
#include "features/trading/ui/components/trading_input.h"

#include "core/i18n.h"
#include "features/buysell/domain/buy_sell_util.h"
#include "features/buysell/kit/order_input_formatters.h"
#include "features/trading/navigation/trading_navigator.h"
#include "features/trading/ui/components/price_step_note.h"
#include "features/trading/ui/trading_change_notifier.h"
#include "features/trading/ui/trading_colors.h"
#include "shared/layout/size_config.h"
#include "shared/text/text_helper.h"
#include "widgets/controls/info_button.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/inputs/input_suggestion.h"
#include "widgets/theme/theme_model.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace tovra::trading {

using buysell::BuySellUtil;

namespace {

// Counts characters of the shown text, so separators use up part of it.
constexpr int kFieldMaxLength = 16;

// QColor::name() gives the colour without its alpha, so a translucent colour comes out opaque
// here.
QString colorSheet(QRgb color)
{
    return QStringLiteral("color: %1;").arg(QColor::fromRgba(color).name());
}

QLabel *addLabel(QWidget *parent, const QString &text = {}, std::optional<QRgb> color = {})
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    if (color)
        label->setStyleSheet(colorSheet(*color));
    return label;
}

QLabel *boldValue(QWidget *parent)
{
    auto *label = new QLabel(parent);
    QFont font = label->font();
    font.setBold(true);
    font.setPixelSize(16);
    label->setFont(font);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QFrame *divider(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    // HexArgb keeps the divider's alpha, which a plain name() would drop.
    line->setStyleSheet(
        QStringLiteral("color: %1;").arg(ThemeModel::current().dividerColor.name(QColor::HexArgb)));
    return line;
}

QLineEdit *numberField(QWidget *parent)
{
    auto *field = new QLineEdit(parent);
    field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    field->setMaxLength(kFieldMaxLength);
    field->setPlaceholderText(QStringLiteral("0"));
    field->setFrame(false);
    // A hint for on-screen keyboards that refuses no characters; that is the job of the formatter
    // installed on the field.
    field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    QFont font = field->font();
    font.setPixelSize(18);
    font.setBold(true);
    field->setFont(font);
    return field;
}

QPushButton *link(QWidget *parent)
{
    auto *button = new QPushButton(parent);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(colorSheet(kLinkBlue) + QStringLiteral(" border: none;"));
    return button;
}

QToolButton *infoIcon(QWidget *parent, std::optional<QRgb> color = {})
{
    auto *button = new QToolButton(parent);
    button->setAutoRaise(true);
    button->setIconSize(QSize(16, 16));
    if (color) {
        // The red variant follows an error message.
        QPixmap pixmap =
            QIcon(assetsDir() + QStringLiteral("/icons/stock/ic_information.svg")).pixmap(16, 16);
        QPainter painter(&pixmap);
        // SourceIn keeps the icon's own alpha and replaces its colour, so the fill tints the drawn
        // shape and leaves the rest transparent.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(pixmap.rect(), QColor::fromRgba(*color));
        // Painting has to be finished before the pixmap is copied into the icon.
        painter.end();
        button->setIcon(QIcon(pixmap));
    } else {
        button->setIcon(QIcon(assetsDir() + QStringLiteral("/icons/stock/ic_information.svg")));
    }
    return button;
}

/// One of the four price boxes: a label over its value.
QLabel *priceBox(QWidget *parent, QHBoxLayout *row, const QString &title, QRgb color)
{
    auto *box = new QFrame(parent);
    box->setObjectName(QStringLiteral("priceBox"));
    // Selecting by object name limits the border to the frame; an unqualified rule would reach the
    // labels inside as well.
    box->setStyleSheet(QStringLiteral("#priceBox { border: 1px solid %1; border-radius: 4px; }")
                           .arg(ThemeModel::current().dividerColor.name(QColor::HexArgb)));
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(4, 6, 4, 6);
    auto *label = new QLabel(title, box);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(
        QStringLiteral("color: %1; border: none;")
            .arg(ThemeModel::current().unselectedWidgetColor.name(QColor::HexArgb)));
    auto *value = new QLabel(box);
    value->setAlignment(Qt::AlignCenter);
    value->setStyleSheet(colorSheet(color) + QStringLiteral(" border: none; font-weight: bold;"));
    layout->addWidget(label);
    layout->addWidget(value);
    row->addWidget(box, 1);
    // The caller gets just the value label, the one part that changes after building.
    return value;
}

// Prices are shown in thousands, to match the limit price field: 25450 is passed on as 25.45 with
// two decimals.
QString thousands(double price)
{
    return text_helper::compatDoubleText(price / 1000, 2);
}

// QLineEdit::setText moves the cursor to the end and clears the undo history. As render() also
// runs after the user's own typing, writing an equal text would disturb editing in the middle of a
// number.
void setTextIfChanged(QLineEdit *field, const QString &text)
{
    if (field->text() != text)
        field->setText(text);
}

// An empty message hides the label, so it takes no room in the form.
void showMessage(QLabel *label, const QString &text)
{
    label->setText(text);
    label->setVisible(!text.isEmpty());
}

/// Money or shares, by the unit the market form is in.
class MarketAmountFormatter final : public buysell::TextInputFormatter
{
public:
    explicit MarketAmountFormatter(const TradingChangeNotifier &notifier) : m_notifier(notifier) {}

    [[nodiscard]] buysell::TextEditingValue
    formatEditUpdate(const buysell::TextEditingValue &oldValue,
                     const buysell::TextEditingValue &newValue) const override
    {
        // The unit is read at each edit, so switching between money and shares needs no new
        // formatter on the field.
        if (m_notifier.orderUnit() == OrderUnit::Dollars)
            return m_currency.formatEditUpdate(oldValue, newValue);
        return m_shares.formatEditUpdate(oldValue, newValue);
    }

private:
    // Must outlive the formatter, as the unit is looked up through it.
    const TradingChangeNotifier &m_notifier;
    buysell::CurrencyInputFormatter m_currency;
    buysell::DecimalTextInputFormatter m_shares;
};

} // namespace

TradingInput::TradingInput(TradingChangeNotifier &notifier, TradingNavigator &navigator,
                           bool afterEkycTrade, QWidget *parent)
    : QWidget(parent)
    , m_notifier(notifier)
    , m_navigator(navigator)
    , m_afterEkycTrade(afterEkycTrade)
    , m_priceFormatter(std::make_unique<buysell::DecimalOnlyOneCommaTextInputFormatter>(2))
    , m_quantityFormatter(std::make_unique<buysell::DecimalOnlyOneCommaTextInputFormatter>(3))
    , m_amountFormatter(std::make_unique<MarketAmountFormatter>(notifier))
{
    auto *layout = new QVBoxLayout(this);
    const int side = int(SizeConfig::horizontalPadding());
    layout->setContentsMargins(side, 12, side, 12);
    layout->setSpacing(6);

    m_cashLine = addLabel(this, {}, kAvailabilityGreyBlue);
    layout->addWidget(m_cashLine);
    auto *availabilityRow = new QHBoxLayout;
    m_availability = addLabel(this);
    availabilityRow->addWidget(m_availability, 1);
    availabilityRow->addSpacing(10);
    m_depositLink = link(this);
    m_depositLink->setIcon(QIcon(assetsDir() + QStringLiteral("/icons/deposit-now.svg")));
    // The wallet is checked at the click, so a change of wallet needs no new connection; the
    // contest wallet is filled by transfer, the normal one by deposit.
    connect(m_depositLink, &QPushButton::clicked, this, [this] {
        if (m_notifier.isWalletMox())
            m_navigator.toMoxTransfer();
        else
            m_navigator.toDeposit();
    });
    availabilityRow->addWidget(m_depositLink);
    layout->addLayout(availabilityRow);

    // Each form sits in its own widget, so that render() can switch between them by visibility and
    // the hidden one keeps its fields.
    m_limitForm = new QWidget(this);
    buildLimitForm(m_limitForm);
    layout->addWidget(m_limitForm);
    m_marketForm = new QWidget(this);
    buildMarketForm(m_marketForm);
    layout->addWidget(m_marketForm);

    layout->addSpacing(24);
    RoundedTovraButton::Args sellAll;
    sellAll.title = i18n(QStringLiteral("Sell all"));
    sellAll.fillColor = ThemeModel::current().scaffoldBackgroundColor;
    sellAll.textColor = QColor::fromRgba(buysell::kSellColor);
    sellAll.onPressed = [this] { m_notifier.sellAll(); };
    m_sellAll = new RoundedTovraButton(std::move(sellAll), this);
    m_sellAll->setObjectName(QStringLiteral("sellAll"));
    layout->addWidget(m_sellAll);
    // Starts with empty Args; title, colour, state and callback come from render(), which replaces
    // them at each change.
    m_action = new RoundedTovraButton(RoundedTovraButton::Args{}, this);
    m_action->setObjectName(QStringLiteral("tradeAction"));
    layout->addWidget(m_action);
    layout->addSpacing(16);
    m_chips = new InputSuggestion(
        m_notifier.lastInputText(), chipMaximum(m_notifier.orderBuySell() == OrderBuySell::Sell),
        NumberType::Dollar, [this](qint64 amount) { onChipSelected(amount); }, this);
    layout->addWidget(m_chips);
    layout->addStretch(1);

    // Connected once all the widgets exist, since render() touches both forms. The direct call
    // below supplies the first state, because the signal reports later changes only.
    connect(&m_notifier, &CoreChangeNotifier::changed, this, [this] { render(); });
    render();
    if (m_marketForm->isVisible() && m_amountField->isEnabled())
        m_amountField->setFocus();
    else if (m_limitForm->isVisible())
        m_priceField->setFocus();
}

TradingInput::~TradingInput() = default;

// Builds the limit form with empty values; renderLimitForm() fills it. Its two fields report to
// the notifier through the formatter callbacks.
void TradingInput::buildLimitForm(QWidget *form)
{
    auto *layout = new QVBoxLayout(form);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);

    auto *priceRow = new QHBoxLayout;
    priceRow->addWidget(new QLabel(i18n(QStringLiteral("trading_order_price")), form));
    m_stepInfo = infoIcon(form);
    m_stepInfo->setObjectName(QStringLiteral("priceStepInfo"));
    // The note is read at the click, because renderLimitForm() fills it later, once the company is
    // known.
    connect(m_stepInfo, &QToolButton::clicked, this,
            [this] { PriceStepTooltip::show(m_priceStepNote, *m_stepInfo); });
    priceRow->addWidget(m_stepInfo);
    priceRow->addStretch(1);
    // Prices are typed in thousands: 25.4 stands for 25,400.
    auto *prefix = addLabel(form, QStringLiteral("1.000 x"), kHintGrey);
    // addLabel turns wrapping on, which could break this short prefix over two lines.
    prefix->setWordWrap(false);
    priceRow->addWidget(prefix);
    m_priceField = numberField(form);
    m_priceField->setObjectName(QStringLiteral("limitPriceField"));
    // The text is stored before the recalculation, so the notifier already holds the new price
    // when calculateCost runs.
    buysell::installInputFormatter(*m_priceField, *m_priceFormatter, [this](const QString &text) {
        m_notifier.setLimitPriceText(text);
        m_notifier.calculateCost(text);
    });
    priceRow->addWidget(m_priceField);
    layout->addLayout(priceRow);

    // Two labels, because the notifier gives a warning and a message separately and both can show
    // at once.
    m_priceWarning = addLabel(form, {}, buysell::kWaitingColor);
    m_priceMessage = addLabel(form, {}, buysell::kSellColor);
    layout->addWidget(m_priceWarning);
    layout->addWidget(m_priceMessage);
    layout->addWidget(divider(form));

    auto *quantityRow = new QHBoxLayout;
    quantityRow->addWidget(new QLabel(i18n(QStringLiteral("trading_share_quantity")), form));
    m_quantityField = numberField(form);
    m_quantityField->setObjectName(QStringLiteral("limitQuantityField"));
    // The quantity takes the same path as the market form's amount: both fields are views of the
    // notifier's single amountText.
    buysell::installInputFormatter(*m_quantityField, *m_quantityFormatter,
                                   [this](const QString &text) { onAmountEdited(text); });
    quantityRow->addWidget(m_quantityField, 1);
    layout->addLayout(quantityRow);
    m_quantityMessage = addLabel(form, {}, buysell::kSellColor);
    layout->addWidget(m_quantityMessage);

    auto *boxes = new QHBoxLayout;
    boxes->setSpacing(12);
    m_ceilValue = priceBox(form, boxes, i18n(QStringLiteral("Ceil")), kCeilingColor);
    m_floorValue = priceBox(form, boxes, i18n(QStringLiteral("Floor")), kFloorColor);
    m_refValue = priceBox(form, boxes, i18n(QStringLiteral("trading_reference_short")),
                          buysell::kWaitingColor);
    m_matchedValue =
        priceBox(form, boxes, i18n(QStringLiteral("trading_market_price")), buysell::kBuyColor);
    layout->addLayout(boxes);

    auto *estimateBox = new QFrame(form);
    // Needed for the palette's canvas colour to be painted behind the row.
    estimateBox->setAutoFillBackground(true);
    QPalette palette = estimateBox->palette();
    palette.setColor(QPalette::Window, ThemeModel::current().canvasColor);
    estimateBox->setPalette(palette);
    auto *estimateRow = new QHBoxLayout(estimateBox);
    estimateRow->addWidget(
        new QLabel(i18n(QStringLiteral("trading_estimated_price")), estimateBox));
    m_limitEstimate = boldValue(estimateBox);
    m_limitEstimate->setObjectName(QStringLiteral("limitEstimate"));
    estimateRow->addWidget(m_limitEstimate, 1);
    layout->addWidget(estimateBox);
}

// Builds the market form, whose one field takes money or shares. Labels that depend on the side,
// the unit or the kind of stock are left empty for renderMarketForm().
void TradingInput::buildMarketForm(QWidget *form)
{
    auto *layout = new QVBoxLayout(form);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);

    auto *inputRow = new QHBoxLayout;
    m_amountLabel = new QLabel(form);
    inputRow->addWidget(m_amountLabel);
    m_amountField = numberField(form);
    m_amountField->setObjectName(QStringLiteral("amountField"));
    buysell::installInputFormatter(*m_amountField, *m_amountFormatter,
                                   [this](const QString &text) { onAmountEdited(text); });
    inputRow->addWidget(m_amountField, 1);
    layout->addLayout(inputRow);

    auto *messageRow = new QHBoxLayout;
    m_marketMessage = addLabel(form, {}, buysell::kSellColor);
    m_marketMessage->setObjectName(QStringLiteral("marketMessage"));
    messageRow->addWidget(m_marketMessage, 1);
    // Shown beside the buying-power error alone. Its click goes to the notifier, unlike the form's
    // other info buttons, which call the navigator.
    m_buyingPowerInfo = infoIcon(form, buysell::kSellColor);
    connect(m_buyingPowerInfo, &QToolButton::clicked, this,
            [this] { m_notifier.showCWWarningBottomSheet(); });
    messageRow->addWidget(m_buyingPowerInfo);
    layout->addLayout(messageRow);

    // A widget of its own, so that the text and the deposit link disappear together.
    m_missingRow = new QWidget(form);
    auto *missingLayout = new QHBoxLayout(m_missingRow);
    missingLayout->setContentsMargins(0, 0, 0, 0);
    m_missingText = addLabel(m_missingRow, {}, buysell::kSellColor);
    m_missingText->setObjectName(QStringLiteral("missingAmount"));
    missingLayout->addWidget(m_missingText, 1);
    m_fastDeposit = link(m_missingRow);
    m_fastDeposit->setText(i18n(QStringLiteral("fast_deposit")));
    // The amount is read at the click, so the pre-order gets the current shortfall and not the one
    // from when the form was built.
    connect(m_fastDeposit, &QPushButton::clicked, this,
            [this] { m_navigator.toDepositPreOrder(m_notifier.missingAmount()); });
    missingLayout->addWidget(m_fastDeposit);
    layout->addWidget(m_missingRow);
    layout->addWidget(divider(form));

    auto *priceRow = new QHBoxLayout;
    priceRow->addWidget(new QLabel(i18n(QStringLiteral("Market Price")), form));
    auto *priceInfo = infoIcon(form);
    connect(priceInfo, &QToolButton::clicked, this, [this] { m_navigator.showMarketPriceInfo(); });
    priceRow->addWidget(priceInfo);
    m_bestPrice = boldValue(form);
    priceRow->addWidget(m_bestPrice, 1);
    layout->addLayout(priceRow);
    layout->addWidget(divider(form));

    auto *estimateRow = new QHBoxLayout;
    m_estimateLabel = new QLabel(form);
    estimateRow->addWidget(m_estimateLabel);
    m_estimate = boldValue(form);
    m_estimate->setObjectName(QStringLiteral("marketEstimate"));
    estimateRow->addWidget(m_estimate, 1);
    layout->addLayout(estimateRow);

    // The divider belongs to this widget too, so hiding the escrow leaves no stray line behind.
    m_escrowRow = new QWidget(form);
    auto *escrowLayout = new QVBoxLayout(m_escrowRow);
    escrowLayout->setContentsMargins(0, 0, 0, 0);
    escrowLayout->addWidget(divider(m_escrowRow));
    auto *escrowLine = new QHBoxLayout;
    escrowLine->addWidget(new QLabel(i18n(QStringLiteral("trading_escrow")), m_escrowRow));
    // Created without a parent; adding its row to escrowLayout below makes it a child of
    // m_escrowRow.
    escrowLine->addWidget(new InfoButton([this] { m_navigator.showEscrowInfo(); }));
    m_escrow = boldValue(m_escrowRow);
    escrowLine->addWidget(m_escrow, 1);
    escrowLayout->addLayout(escrowLine);
    layout->addWidget(m_escrowRow);
}

// Serves both the limit quantity and the market amount. The text is stored first, so the
// recalculation and the render that follows find the same value.
void TradingInput::onAmountEdited(const QString &text)
{
    m_notifier.setAmountText(text);
    m_notifier.calculateCost(text);
}

// A chip fills in the amount without typing. The notifier and the field get the formatted text,
// while calculateCost gets bare digits, such as "500000" for 500000.
void TradingInput::onChipSelected(qint64 amount)
{
    const QString shown = text_helper::formatBalance(amount);
    m_notifier.setAmountText(shown);
    // setText also works on a disabled field, which is what the amount field is for a purchase
    // after eKYC.
    m_amountField->setText(shown);
    m_notifier.calculateCost(QString::number(amount));
}

// Brings the whole widget in line with the notifier. It runs at each change and reads everything
// afresh, so it must stay cheap and must not depend on what was shown before.
void TradingInput::render()
{
    const bool sell = m_notifier.orderBuySell() == OrderBuySell::Sell;
    const auto &order = m_notifier.order();
    // Until there is an order, the limit form is shown.
    const bool market = order && order->orderType == OrderType::MO;
    m_limitForm->setVisible(!market);
    m_marketForm->setVisible(market);
    renderFrame(sell);
    if (market)
        renderMarketForm(sell);
    else
        renderLimitForm();

    // Goes by the order itself, so the button stays hidden while there is none.
    m_sellAll->setVisible(order && order->orderBuySell == OrderBuySell::Sell);
    RoundedTovraButton::Args action;
    action.title = i18n(sell ? QStringLiteral("Sell") : QStringLiteral("Buy"));
    action.fillColor = QColor::fromRgba(sell ? buysell::kSellColor : buysell::kBuyColor);
    // Also disabled while a confirmation is under way, so that a second press can't ask for
    // another one.
    action.disabled = !m_notifier.isAllowTrade() || m_notifier.isConfirming();
    action.onPressed = [this] { Q_EMIT confirmRequested(); };
    m_action->setArgs(std::move(action));

    // The chips are sums of money, so they make sense only for a market order placed by amount.
    const bool chips = market && m_notifier.orderUnit() == OrderUnit::Dollars;
    m_chips->setVisible(chips);
    if (chips) {
        m_chips->setMaximum(chipMaximum(sell));
        m_chips->setText(m_notifier.lastInputText());
    }
}

// Gives the ceiling for the suggested amounts: the value of the holding on a sale, the available
// cash on a purchase, and none for a purchase after eKYC. The holding's value loses its fraction,
// so 1234567.8 gives 1234567 and the ceiling stays within what is held.
std::optional<qint64> TradingInput::chipMaximum(bool sell) const
{
    if (sell)
        return qint64(m_notifier.holdingStockCashValue());
    // The gift's first buy takes its amount from the chips alone, and nothing can be typed for
    // them to scale: they start from the round amounts, whatever the cash.
    if (m_afterEkycTrade)
        return std::nullopt;
    return m_notifier.availableAmount();
}

// Fills the part common to both forms: the line on the user's own balance, the availability and
// the deposit link.
void TradingInput::renderFrame(bool sell)
{
    const bool shares = m_notifier.orderUnit() == OrderUnit::Shares;
    const QString cash =
        i18n(QStringLiteral("trading_cash_with_mox")) +
        text_helper::formatDong(m_notifier.ownBalance() ? m_notifier.ownBalance()->amount : 0);
    // The holding follows the chosen wallet. It supplies the symbol; without one the quote does,
    // and without either the symbol is empty.
    const auto &holding =
        m_notifier.isWalletMox() ? m_notifier.contestHolding() : m_notifier.ownHolding();
    const QString symbol =
        holding ? holding->symbol
                : (m_notifier.stockChange() ? m_notifier.stockChange()->symbol : QString());
    // The line appears when the contest wallet is enabled, whichever wallet is chosen; its text is
    // kept up to date even while hidden.
    m_cashLine->setVisible(m_notifier.walletMoxEnable());
    if (sell && shares) {
        // Taken from the user's own holding even when the contest wallet is chosen; the
        // availability below comes from availableQty() instead.
        const double own = m_notifier.ownHolding() ? m_notifier.ownHolding()->availableQuantity : 0;
        m_cashLine->setText(i18n(QStringLiteral("trading_shares_with_mox")) +
                            BuySellUtil::roundShareFormat(own) + QLatin1Char(' ') + symbol);
    } else {
        m_cashLine->setText(cash);
    }

    const QString availability = i18n(QStringLiteral("availability"));
    if (sell) {
        // Without an order the holding is given by its cash value, not in shares.
        const bool orderByShares =
            m_notifier.order() && m_notifier.order()->orderUnit == OrderUnit::Shares;
        const QString held =
            orderByShares
                ? QString(BuySellUtil::roundShareFormat(m_notifier.availableQty()) +
                          QLatin1Char(' ') + symbol)
                : QString(text_helper::compactLongText(m_notifier.holdingStockCashValue()) +
                          QStringLiteral("đ ") + symbol);
        m_availability->setText(held + QLatin1Char(' ') + availability);
        m_availability->setStyleSheet(colorSheet(kHintGrey));
    } else {
        m_availability->setText(text_helper::formatDong(m_notifier.availableAmount()) +
                                QLatin1Char(' ') + availability);
        m_availability->setStyleSheet(colorSheet(kAvailabilityGreyBlue));
    }
    // More cash doesn't help a sale, so the link is there for purchases.
    m_depositLink->setVisible(!sell);
    m_depositLink->setText(m_notifier.isWalletMox() ? i18n(QStringLiteral("mox_transfer"))
                                                    : i18n(QStringLiteral("deposit_func")));
}

void TradingInput::renderLimitForm()
{
    const auto &company = m_notifier.companyDetail();
    // Built once, when the company is first known, and then kept; until then the note stays empty.
    if (m_priceStepNote.isEmpty() && company)
        m_priceStepNote = trading::priceStepNote(m_notifier.getExchangeOrEtf(), company->indexFund);
    setTextIfChanged(m_priceField, m_notifier.limitPriceText());
    setTextIfChanged(m_quantityField, m_notifier.amountText());
    showMessage(m_priceWarning, m_notifier.limitPriceWarning());
    showMessage(m_priceMessage, m_notifier.limitPriceMessage());
    showMessage(m_quantityMessage, m_notifier.limitQuantityMessage());

    const auto priceOf = [](const QString &text) {
        bool ok = false;
        const double value = text.toDouble(&ok);
        return ok && std::isfinite(value) ? value : 0.0;
    };
    m_ceilValue->setText(thousands(company ? priceOf(company->ceilPrice) : 0));
    m_floorValue->setText(thousands(company ? priceOf(company->floorPrice) : 0));
    m_refValue->setText(thousands(company ? priceOf(company->refPrice) : 0));
    const auto &quote = m_notifier.stockChange();
    // The quote may be missing, in which case the box shows zero, like the other three without a
    // company.
    m_matchedValue->setText(thousands(quote ? double(quote->matchedPrice) : 0));

    const double price = m_notifier.intputPriceAmountLO();
    const double shares = m_notifier.intputNumberOfSharesLO();
    // The price is in thousands, hence the factor: 25.4 for 100 shares gives 25.4 * 100 * 1000 =
    // 2,540,000. If either number is missing, the estimate is 0.
    m_limitEstimate->setText(price != 0 && shares != 0
                                 ? text_helper::compactText(price * shares * 1000)
                                 : QStringLiteral("0"));
}

// Fills the market form. The unit decides which value is typed and which is estimated: an amount
// of money gives shares, a number of shares gives money.
void TradingInput::renderMarketForm(bool sell)
{
    const bool dollars = m_notifier.orderUnit() == OrderUnit::Dollars;
    const bool cwTerms = m_notifier.hasCoveredWarrantTerms();
    // For an order in shares, the warrant wording depends on hasCoveredWarrantTerms() on a sale
    // and on isCW() on a purchase.
    if (dollars)
        m_amountLabel->setText(i18n(QStringLiteral("Trading amount")));
    else if (sell ? cwTerms : m_notifier.isCW())
        m_amountLabel->setText(sell ? i18n(QStringLiteral("trading_cw_quantity_sell"))
                                    : i18n(QStringLiteral("trading_cw_quantity")));
    else
        m_amountLabel->setText(i18n(QStringLiteral("#Shares")));
    setTextIfChanged(m_amountField, m_notifier.amountText());
    // Typing is off just for a purchase after eKYC, where the chips supply the amount; a sale
    // stays editable.
    m_amountField->setEnabled(sell || !m_afterEkycTrade);

    const QString amountOutOfRange = i18n(QStringLiteral("Amount out of range"));
    const QString message = sell ? m_notifier.sellMessage() : m_notifier.buyMessage();
    // The case is recognised by comparing translated texts, so the notifier must build its message
    // from the same key. If one side changes its key, the shortfall row no longer appears.
    const bool missing = !sell && message == amountOutOfRange;
    // The row below replaces this message, so the plain text is cleared to avoid saying it twice.
    showMessage(m_marketMessage, missing ? QString() : message);
    m_buyingPowerInfo->setVisible(!sell && message == i18n(QStringLiteral("out_of_buying_power")));
    m_missingRow->setVisible(missing);
    if (missing) {
        const QString amount = text_helper::compactLongText(m_notifier.missingAmount());
        m_missingText->setText(m_notifier.isWalletMox()
                                   ? i18n(QStringLiteral("trading_transfer_more"),
                                          {{QStringLiteral("amount"), amount}})
                                   : i18n(QStringLiteral("fast_deposit_text"),
                                          {{QStringLiteral("missingAmount"), amount}}));
        // The contest wallet can't be topped up by a deposit, so its text asks for a transfer and
        // the link is hidden.
        m_fastDeposit->setVisible(!m_notifier.isWalletMox());
    }

    // Without a quote a dash is shown, since 0 would read as a price.
    m_bestPrice->setText(m_notifier.stockChange()
                             ? text_helper::compactLongText(m_notifier.bestPrice())
                             : QStringLiteral("-"));
    const auto &order = m_notifier.order();
    if (!dollars) {
        m_estimateLabel->setText(i18n(QStringLiteral("Estimated trading amount")));
        // A missing order counts as 0, as it does for the estimated shares below.
        m_estimate->setText(text_helper::compactLongTextForBuySell(order ? order->totalValue : 0));
    } else {
        m_estimateLabel->setText(cwTerms ? (sell ? i18n(QStringLiteral("trading_cw_estimated_sell"))
                                                 : i18n(QStringLiteral("trading_cw_estimated")))
                                         : i18n(QStringLiteral("Estimated shares")));
        m_estimate->setText(order ? BuySellUtil::roundShareFormat(order->quantity)
                                  : QStringLiteral("0"));
    }
    // Escrow concerns purchases of covered warrants; for other orders the row is hidden, though
    // its value is still refreshed below.
    m_escrowRow->setVisible(!sell && m_notifier.isCW());
    m_escrow->setText(text_helper::formatBalance(m_notifier.coveredWarrantEscrow()));
}

} // namespace tovra::trading
