#pragma once

#include "features/buysell/domain/buy_sell_confirm_arguments.h"
#include "features/buysell/domain/order_road.h"
#include "features/buysell/ui/buy_sell/buy_sell_process_arguments.h"
#include "features/market/domain/model/stock.h"

#include "core/rx/subscription.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QPushButton;

namespace tovra {
class PlatformSwitch;
class RoundedTovraButton;
} // namespace tovra

namespace tovra::buysell {

class BuySellBloc;
struct OrderResult;

/// The screen of "/trading_confirm": the entered order once more at the live price, the early
/// settlement of a sale, and the confirmation by e-mail code or Smart OTP that leads to the
/// processing screen. The state holder is this screen's and is handed on to processing.
class BuySellConfirm final : public QWidget
{
    Q_OBJECT

public:
    using TokenCallback = OrderConfirmation::TokenCallback;
    using Dismissed = OrderConfirmation::Dismissed;
    struct Hooks
    {
        /// Smart OTP is offered (the identity verification is complete).
        bool smartOtpOffered = false;
        std::function<QCoro::Task<QString>()> cachedToken;
        std::function<void(QString)> saveToken;
        /// Forgets the cached e-mail token.
        std::function<void()> dropToken;
        std::function<QString()> currentUserId;
        std::shared_ptr<OrderConfirmation> confirmation;
        /// Opens processing; `closed` hears the route result it closed with (a text, or empty).
        std::function<void(BuySellProcessArguments, std::function<void(QString)> closed)> toProcess;
        /// Back to the trading screen with the early-settlement choice.
        std::function<void(bool isAdvanced)> back;
        std::function<void(QString event)> track;
    };

    /// Sends the holder the quote and result subscriptions; the holder outlives the screen.
    BuySellConfirm(BuySellConfirmArguments arguments, BuySellBloc &bloc, Hooks hooks,
                   QWidget *parent = nullptr);
    ~BuySellConfirm() override;

    [[nodiscard]] const StockOrder &order() const { return m_order; }
    /// The newest quote the sheet heard on its own subscription.
    [[nodiscard]] const std::optional<market::Stock> &latestQuote() const { return m_latest; }
    [[nodiscard]] ConfirmMethod method() const { return m_method; }
    [[nodiscard]] bool isAdvanced() const { return m_isAdvanced; }
    [[nodiscard]] QString sharesText() const;
    [[nodiscard]] QString priceText() const;
    [[nodiscard]] QString amountText() const;
    [[nodiscard]] QString summaryText() const;
    [[nodiscard]] bool showsMethodSelector() const;
    [[nodiscard]] bool showsEarlySettlement() const;

    /// What the confirm button does; nothing while a confirmation of this order is under way.
    void confirm();

private:
    /// Where a confirmation's token came from: the e-mail tokens are the cached ones.
    enum class TokenOrigin : quint8 { cachedEmail, newEmail, smartOtp };

    /// Asks for a token by the chosen method; `useCache` lets a cached e-mail token serve.
    void askForToken(bool useCache);
    [[nodiscard]] QCoro::Task<> confirmByEmail();
    void askEmailCode();
    void toBuySellProcess(const QString &token, TokenOrigin origin);
    void onProcessClosed(const QString &popResult);
    void onSubmitted(const OrderResult &result);
    void setConfirming(bool confirming);
    /// Ends the confirmation when its sheet closes without a token.
    [[nodiscard]] Dismissed dismissal();
    void renderLive();
    void renderMethod();
    void track(const QString &event) const;
    [[nodiscard]] bool isSell() const { return m_order.orderBuySell == OrderBuySell::Sell; }

    BuySellConfirmArguments m_arguments;
    QPointer<BuySellBloc> m_bloc;
    Hooks m_hooks;
    StockOrder m_order;
    std::optional<market::Stock> m_latest;
    qint64 m_price = 0;
    bool m_isAdvanced = false;
    /// Set once a confirmation is asked for: the confirmed order is the one sent.
    bool m_frozen = false;
    /// From the confirm button's tap until the confirmation or its processing ends.
    bool m_confirming = false;
    bool m_processing = false;
    /// Where the token of the order last sent came from.
    std::optional<TokenOrigin> m_sentToken;
    ConfirmMethod m_method = ConfirmMethod::email;
    rx::Subscription m_states;

    QLabel *m_sharesValue = nullptr;
    QLabel *m_priceLabel = nullptr;
    QLabel *m_priceValue = nullptr;
    QLabel *m_amountLabel = nullptr;
    QLabel *m_amountValue = nullptr;
    QWidget *m_earlySettlement = nullptr;
    PlatformSwitch *m_advancedSwitch = nullptr;
    QWidget *m_methodBlock = nullptr;
    QPushButton *m_methodSelector = nullptr;
    QLabel *m_summary = nullptr;
    RoundedTovraButton *m_confirm = nullptr;
};

} // namespace tovra::buysell
