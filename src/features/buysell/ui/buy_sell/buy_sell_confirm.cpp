/*
 * Shows an entered order at the live price and takes it through confirmation to the processing
 * screen. Quotes from the bloc reprice the order until confirm() freezes it; a token is then
 * obtained by Smart OTP, from the cache or by a new e-mail code, and toBuySellProcess hands over
 * the order with that token. The flags m_confirming and m_processing keep a second confirmation
 * from starting while one is open. When processing closes, the screen either allows confirming
 * again or asks at once for a new token. The bloc's submission results decide whether the cached
 * e-mail token is dropped.
 */
#include "features/buysell/ui/buy_sell/buy_sell_confirm.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "features/buysell/domain/buy_sell_tracking.h"
#include "features/buysell/domain/buy_sell_util.h"
#include "features/buysell/domain/order_labels.h"
#include "features/buysell/ui/buy_sell/buy_sell_bloc.h"
#include "features/buysell/ui/buy_sell/confirm_order_text.h"
#include "features/buysell/ui/buy_sell/order_result_view.h"
#include "platform/api/request_id.h"
#include "shared/datetime/datetime_helper.h"
#include "shared/layout/size_config.h"
#include "shared/text/text_helper.h"
#include "widgets/controls/platform_switch.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/lists/scroll_page.h"
#include "widgets/theme/theme_model.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tovra::buysell {

namespace {

// Writes the colour with its alpha first, as style sheets read it: 0xff112233 becomes "color:
// #ff112233;".
QString colorSheet(QRgb color)
{
    return QStringLiteral("color: %1;").arg(QColor::fromRgba(color).name(QColor::HexArgb));
}

QLabel *boldLabel(QWidget *parent, int pixelSize)
{
    auto *label = new QLabel(parent);
    QFont font = label->font();
    font.setBold(true);
    font.setPixelSize(pixelSize);
    label->setFont(font);
    return label;
}

// A label on the left, a bold value on the right.
QHBoxLayout *figureRow(QVBoxLayout *into, QWidget *parent, QLabel *&label, QLabel *&value)
{
    // Both labels go back through the reference parameters, so that the caller can set their texts
    // now and renderLive can rewrite the values later.
    auto *row = new QHBoxLayout;
    label = new QLabel(parent);
    value = boldLabel(parent, 15);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(label);
    row->addStretch();
    row->addWidget(value);
    into->addLayout(row);
    return row;
}

QFrame *divider(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: %1;")
                            .arg(ThemeModel::current().dividerColor.name(QColor::HexArgb)));
    return line;
}

QString methodName(ConfirmMethod method)
{
    return method == ConfirmMethod::smartOtp ? QStringLiteral("Smart OTP")
                                             : QStringLiteral("Email OTP");
}

} // namespace

// The initialisers depend on the members' declaration order: isSell() reads m_order, so m_order
// must come before m_isAdvanced, and m_hooks must come before m_method. A buy starts with early
// settlement off whatever the arguments say.
BuySellConfirm::BuySellConfirm(BuySellConfirmArguments arguments, BuySellBloc &bloc, Hooks hooks,
                               QWidget *parent)
    : QWidget(parent)
    , m_arguments(std::move(arguments))
    , m_bloc(&bloc)
    , m_hooks(std::move(hooks))
    , m_order(m_arguments.order)
    , m_price(m_order.quotedPrice)
    , m_isAdvanced(isSell() && m_arguments.isAdvancedDefault)
    , m_method(m_hooks.smartOtpOffered ? ConfirmMethod::smartOtp : ConfirmMethod::email)
{
    setAutoFillBackground(true);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    const int padding = int(SizeConfig::horizontalPadding());
    auto *scroll = new ScrollPage(
        {.margins = QMargins(padding, padding, padding, padding), .spacing = 12}, this);
    outer->addWidget(scroll);
    QWidget *content = scroll->content();
    QVBoxLayout *layout = scroll->column();

    auto *edit = new QPushButton(i18n(QStringLiteral("Edit trading")), content);
    edit->setObjectName(QStringLiteral("editTrading"));
    edit->setFlat(true);
    edit->setCursor(Qt::PointingHandCursor);
    edit->setStyleSheet(QStringLiteral("text-align: left; border: none; color: %1;")
                            .arg(ThemeModel::current().primaryColor.name(QColor::HexArgb)));
    // Hands back the switch's present state, so the choice made here is not lost on the trading
    // screen.
    connect(edit, &QPushButton::clicked, this, [this] {
        isSell() ? BuySellTracking::trackSellEdit() : BuySellTracking::trackBuyEdit();
        if (m_hooks.back)
            m_hooks.back(m_isAdvanced);
    });
    layout->addWidget(edit, 0, Qt::AlignLeft);

    const QRgb sideColor = isSell() ? kSellColor : kBuyColor;
    const QString sideTitle = i18n(isSell() ? QStringLiteral("Sell") : QStringLiteral("Buy")) %
                              QLatin1Char(' ') % m_order.stockSymbol;
    auto *title = boldLabel(content, 24);
    title->setText(sideTitle);
    title->setStyleSheet(colorSheet(sideColor));
    layout->addWidget(title);
    auto *availability = new QLabel(content);
    // A seller is limited by shares and a buyer by money, so the line shows the one that applies.
    availability->setText((isSell() ? BuySellUtil::roundShareFormat(m_arguments.availableQty)
                                    : text_helper::formatBalance(m_arguments.availableAmount)) %
                          QLatin1Char(' ') % i18n(QStringLiteral("available")));
    layout->addWidget(availability);

    QLabel *sharesLabel = nullptr;
    figureRow(layout, content, sharesLabel, m_sharesValue);
    sharesLabel->setText(i18n(QStringLiteral("#Shares")));
    m_sharesValue->setObjectName(QStringLiteral("sharesValue"));
    layout->addWidget(divider(content));

    figureRow(layout, content, m_priceLabel, m_priceValue);
    figureRow(layout, content, m_amountLabel, m_amountValue);
    // A limit order names its own price; every other type is labelled as trading at the market
    // price with an estimated amount.
    const bool limit = m_order.orderType == OrderType::LO;
    m_priceLabel->setText(limit ? i18n(QStringLiteral("trading_order_price"))
                                : i18n(QStringLiteral("Market Price")));
    m_amountLabel->setText(limit ? i18n(QStringLiteral("trading_estimated_price"))
                                 : i18n(QStringLiteral("Estimated trading amount")));

    // Built for buys as well and merely hidden, so the members are never null and
    // showsEarlySettlement() can ask the widget.
    m_earlySettlement = new QWidget(content);
    auto *early = new QHBoxLayout(m_earlySettlement);
    early->setContentsMargins(0, 0, 0, 0);
    auto *earlyText = new QLabel(i18n(QStringLiteral("Early settlement messsage with fee"),
                                      {{QStringLiteral("fee"), QStringLiteral("0.03")}}),
                                 m_earlySettlement);
    earlyText->setWordWrap(true);
    early->addWidget(earlyText, 1);
    // The switch changes only m_isAdvanced and the cached preference; confirm() copies the value
    // into the order.
    m_advancedSwitch = new PlatformSwitch(
        m_isAdvanced,
        [this](bool value) {
            m_isAdvanced = value;
            if (m_bloc)
                m_bloc->cacheIsAdvancedPayment(value);
        },
        m_earlySettlement);
    early->addWidget(m_advancedSwitch);
    m_earlySettlement->setVisible(isSell());
    layout->addWidget(m_earlySettlement);

    m_methodBlock = new QWidget(content);
    auto *method = new QVBoxLayout(m_methodBlock);
    method->setContentsMargins(0, 0, 0, 0);
    method->addWidget(new QLabel(i18n(QStringLiteral("totp_choose_method")), m_methodBlock));
    m_methodSelector = new QPushButton(m_methodBlock);
    m_methodSelector->setObjectName(QStringLiteral("methodSelector"));
    m_methodSelector->setCursor(Qt::PointingHandCursor);
    m_methodSelector->setStyleSheet(
        QStringLiteral("text-align: left; padding: 10px; border: 1px solid %1; border-radius: 8px;")
            .arg(ThemeModel::current().dividerColor.name(QColor::HexArgb)));
    // The picker answers later, perhaps after this screen is gone, hence the guarded pointer. The
    // pick takes effect at the next askForToken.
    connect(m_methodSelector, &QPushButton::clicked, this, [this] {
        if (!m_hooks.confirmation)
            return;
        const QPointer<BuySellConfirm> self(this);
        m_hooks.confirmation->pickMethod(m_method, [self](ConfirmMethod picked) {
            if (!self)
                return;
            if (picked == ConfirmMethod::email)
                self->track(QStringLiteral("totp_switch_to_email"));
            self->m_method = picked;
            self->renderMethod();
        });
    });
    method->addWidget(m_methodSelector);
    // Without the offer the selector stays hidden, and m_method keeps the e-mail value it was
    // given at construction.
    m_methodBlock->setVisible(m_hooks.smartOtpOffered);
    layout->addWidget(m_methodBlock);

    auto *heading = boldLabel(content, 16);
    heading->setText(i18n(QStringLiteral("buysell_summary")));
    layout->addWidget(heading);
    m_summary = new QLabel(content);
    m_summary->setWordWrap(true);
    layout->addWidget(m_summary);
    layout->addStretch();

    RoundedTovraButton::Args confirmArgs;
    confirmArgs.title = sideTitle;
    confirmArgs.fillColor = QColor::fromRgba(sideColor);
    confirmArgs.onPressed = [this] { confirm(); };
    m_confirm = new RoundedTovraButton(confirmArgs, content);
    layout->addWidget(m_confirm);

    // Listening starts before the two subscriptions are sent, so no state they lead to can be
    // emitted before the screen hears it.
    m_states = bloc.stateChanges().listen([this](const BuySellState &state) {
        if (const auto *change = std::get_if<StockChange>(&state.value)) {
            m_latest = change->stock;
            renderLive();
        } else if (const auto *submitted = std::get_if<SubmitOrderResult>(&state.value)) {
            onSubmitted(submitted->result);
        }
    });
    bloc.add(SubscribeStockChange{m_order.stockSymbol});
    bloc.add(SubscribeNotification{});
    // m_latest is still empty here, so this first pass fills the labels without a live quote.
    renderLive();
    renderMethod();
}

BuySellConfirm::~BuySellConfirm()
{
    // The listener captures a bare this and the bloc outlives the screen, so a state emitted after
    // destruction would reach a dead object without this.
    m_states.cancel();
}

void BuySellConfirm::track(const QString &event) const
{
    if (m_hooks.track)
        m_hooks.track(event);
}

QString BuySellConfirm::sharesText() const
{
    return m_sharesValue->text();
}

QString BuySellConfirm::priceText() const
{
    return m_priceValue->text();
}

QString BuySellConfirm::amountText() const
{
    return m_amountValue->text();
}

QString BuySellConfirm::summaryText() const
{
    return m_summary->text();
}

bool BuySellConfirm::showsMethodSelector() const
{
    // isHidden() tells whether the block itself was hidden, so the answer holds even before the
    // screen is shown, when isVisible() would be false.
    return !m_methodBlock->isHidden();
}

bool BuySellConfirm::showsEarlySettlement() const
{
    return !m_earlySettlement->isHidden();
}

void BuySellConfirm::renderLive()
{
    // Each repricing starts from the order left by the one before. Once frozen, a new quote still
    // updates m_latest, but the order and the figures on screen stay as confirmed.
    if (!m_frozen) {
        RepricedOrder repriced = repriceOrder(m_order, m_arguments.orderUnit, m_latest);
        m_order = std::move(repriced.order);
        m_price = repriced.price;
    }
    m_sharesValue->setText(BuySellUtil::roundShareFormat(m_order.quantity));
    m_priceValue->setText(text_helper::compactLongText(m_price));
    m_amountValue->setText(text_helper::compactLongText(m_order.totalValue));
    m_summary->setText(transactionSummary(m_order));
}

void BuySellConfirm::renderMethod()
{
    m_methodSelector->setText(methodName(m_method) %
                              (m_method == ConfirmMethod::smartOtp
                                   ? i18n(QStringLiteral("buysell_method_new"))
                                   : QString()) %
                              QStringLiteral("  ▾"));
}

// The flag and the button change together: the button blocks taps, and the flag also stops direct
// calls of confirm().
void BuySellConfirm::setConfirming(bool confirming)
{
    m_confirming = confirming;
    m_confirm->setEnabled(!confirming);
}

void BuySellConfirm::confirm()
{
    // A second tap of a double click must not stamp the order again and ask a second code.
    if (m_confirming)
        return;
    setConfirming(true);
    BuySellTracking::trackBuyConfirm();
    // The code confirms this very order; later quotes must not change what is sent.
    m_frozen = true;
    // The order is completed before a token is asked for, because askEmailCode derives the key to
    // confirm from it. A reconfirmation does not pass here again, so it keeps this timestamp.
    m_order.timestamp = datetime_helper::getVNTimeNow().toSecsSinceEpoch();
    m_order.isAdvanced = m_isAdvanced;
    isSell() ? BuySellTracking::trackSellOTPView() : BuySellTracking::trackBuyOTPView();
    askForToken(true);
}

// A sheet may also report closing after it delivered a token. With processing open the button must
// stay disabled, so only a closing without processing ends the confirmation.
BuySellConfirm::Dismissed BuySellConfirm::dismissal()
{
    return [self = QPointer<BuySellConfirm>(this)] {
        if (self && !self->m_processing)
            self->setConfirming(false);
    };
}

// The flag matters for e-mail only; Smart OTP asks for a new token each time. Where no
// confirmation hook is set, the button is released again, as no callback would ever do it.
void BuySellConfirm::askForToken(bool useCache)
{
    if (m_method == ConfirmMethod::smartOtp) {
        if (!m_hooks.confirmation) {
            setConfirming(false);
            return;
        }
        const QPointer<BuySellConfirm> self(this);
        m_hooks.confirmation->bySmartOtp(
            [self](QString token) {
                if (self)
                    self->toBuySellProcess(token, TokenOrigin::smartOtp);
            },
            dismissal());
        return;
    }
    // The cache is read asynchronously, so this path runs as a coroutine, while the direct request
    // for a code needs none.
    if (useCache)
        launch(this, confirmByEmail());
    else
        askEmailCode();
}

QCoro::Task<> BuySellConfirm::confirmByEmail()
{
    const QPointer<BuySellConfirm> self(this);
    // The hook is copied to a local so that the function being awaited stays alive even if the
    // screen, and m_hooks with it, is destroyed during the wait.
    const auto readToken = m_hooks.cachedToken;
    const QString userId = m_hooks.currentUserId ? m_hooks.currentUserId() : QString();
    QString cached;
    if (readToken) {
        auto task = readToken();
        cached = co_await std::move(task);
    }
    if (!self)
        co_return;
    // The user id goes into the check along with the token, so the decision depends on who is
    // signed in. Without a cachedToken hook the text is empty and passes through the same check.
    if (isReusableOtpToken(cached, userId)) {
        toBuySellProcess(cached, TokenOrigin::cachedEmail);
        co_return;
    }
    askEmailCode();
}

void BuySellConfirm::askEmailCode()
{
    if (!m_hooks.confirmation) {
        setConfirming(false);
        return;
    }
    const QPointer<BuySellConfirm> self(this);
    // The code confirms the order as signed, which holds no token yet.
    StockOrder confirmed = m_order;
    // On a reconfirmation m_order still holds the refused token; clearing it in the copy keeps
    // that token out of the key, while m_order itself stays unchanged.
    confirmed.otpToken.reset();
    m_hooks.confirmation->byEmail(
        confirmed.uniqueKey(),
        [self, save = m_hooks.saveToken](QString token) {
            // Saving comes before the check of self, and the hook is captured by value, so a token
            // obtained just as the screen closes is still cached.
            if (save)
                save(token);
            if (self)
                self->toBuySellProcess(token, TokenOrigin::newEmail);
        },
        dismissal());
}

void BuySellConfirm::toBuySellProcess(const QString &token, TokenOrigin origin)
{
    m_order.otpToken = token;
    // Remembered until the next token, because onSubmitted judges the result by where this token
    // came from.
    m_sentToken = origin;
    // Set again because the sheet may have reported its closing before it delivered the token,
    // which would have released the button.
    setConfirming(true);
    if (!m_hooks.toProcess) {
        setConfirming(false);
        return;
    }
    // Must precede toProcess, so that a sheet closing while processing opens does not release the
    // button, and so that a close reported at once is not overwritten afterwards.
    m_processing = true;
    const QPointer<BuySellConfirm> self(this);
    // One signed body, one request id: each resend of it is the same request to the backend.
    m_hooks.toProcess({.order = m_order,
                       .requestId = newRequestId(),
                       .bloc = m_bloc,
                       .exchange = m_arguments.exchange,
                       .holdingAvgCost = m_arguments.holdingAvgCost,
                       .isSmartOtp = origin == TokenOrigin::smartOtp,
                       .trackingParams = m_arguments.trackingParams,
                       .copiedPost = m_arguments.copiedPost},
                      [self](QString popResult) {
                          if (self)
                              self->onProcessClosed(popResult);
                      });
}

void BuySellConfirm::onProcessClosed(const QString &popResult)
{
    // Cleared before a new token is asked for; otherwise dismissing the new sheet would find
    // processing still marked as open and leave the button disabled for good.
    m_processing = false;
    if (popResult == QLatin1String(kPopResultReconfirm)) {
        // The refused token is gone: a new one for the same order, at once.
        askForToken(false);
        return;
    }
    // Any other way of closing, an empty result included, lets the user confirm again. That starts
    // over with the cache allowed and a new request id.
    setConfirming(false);
}

// Decides whether the cached e-mail token may be used again. A refusal that isRefusedConfirmation
// does not recognise drops a new token but keeps a cached one; a refusal it does recognise drops
// both.
void BuySellConfirm::onSubmitted(const OrderResult &result)
{
    if (m_sentToken == TokenOrigin::smartOtp || !m_sentToken)
        return; // Smart OTP tokens are never cached
    // An order that may have gone through can be resent under the same request id with the same
    // token, so nothing is dropped yet.
    if (result.isSuccess || result.mayHaveGoneThrough)
        return;
    // A new token that placed nothing confirms no later order either, and a refused one never
    // serves again; a cached one that placed an order before still does.
    if ((m_sentToken == TokenOrigin::newEmail || isRefusedConfirmation(result.message)) &&
        m_hooks.dropToken)
        m_hooks.dropToken();
}

} // namespace tovra::buysell
