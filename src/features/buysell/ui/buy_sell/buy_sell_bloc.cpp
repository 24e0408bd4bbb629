#include "features/buysell/ui/buy_sell/buy_sell_bloc.h"

#include <nlohmann/json.hpp>

namespace tovra::buysell {

namespace {

const QString kStockExchange = QStringLiteral("StockExchange");

// The order id on success, the message key on a refusal; throws when "data" is not text.
QString answerData(const BaseResponse<QString> &answer)
{
    const auto body = nlohmann::ordered_json::parse(answer.data().value().toStdString());
    return QString::fromStdString(body.at("data").get<std::string>());
}

} // namespace

BuySellBloc::BuySellBloc(Deps deps, QObject *parent)
    : CoreBloc(BuySellState{BalancesOverview{}, 0}, parent), m_deps(std::move(deps))
{
    onSync<NotificationIncome>(
        [this](const NotificationIncome &event, const Emitter &emit) {
            emitValue(emit, NewNotification{event.message});
        },
        EventMode::Sequential);
    onSync<StockChanged>([this](const StockChanged &event,
                                const Emitter &emit) { emitValue(emit, StockChange{event.stock}); },
                         EventMode::Sequential);
    onSync<SubscribeStockChange>([this](const SubscribeStockChange &event,
                                        const Emitter &) { onSubscribeStockChange(event.symbol); },
                                 EventMode::Sequential);
    onSync<SubscribeNotification>(
        [this](const SubscribeNotification &, const Emitter &) { onSubscribeNotification(); },
        EventMode::Sequential);
    on<SubmitOrder>(
        [this](SubmitOrder event, Emitter emit) {
            return onSubmitOrder(std::move(event), std::move(emit));
        },
        EventMode::Sequential);
}

void BuySellBloc::emitValue(
    const Emitter &emit,
    std::variant<BalancesOverview, NewNotification, StockChange, SubmitOrderResult> value)
{
    emit(BuySellState{std::move(value), ++m_serial});
}

void BuySellBloc::markFirstTrade()
{
    if (m_deps.markFirstTrade)
        m_deps.markFirstTrade();
}

void BuySellBloc::cacheIsAdvancedPayment(bool value)
{
    if (m_deps.cacheAdvancedPayment)
        m_deps.cacheAdvancedPayment(value);
}

void BuySellBloc::onSubscribeStockChange(const QString &symbol)
{
    if (!m_deps.livePrices)
        return;
    addToStreams(m_deps.livePrices().listen([this, symbol](const market::LivePrices &prices) {
        const market::Stock *quote = prices ? prices->find(symbol) : nullptr;
        if (!quote)
            return;
        // Book levels and volumes alone do not move the confirmation's figures.
        if (m_lastStock && m_lastStock->matchedPrice == quote->matchedPrice)
            return;
        m_lastStock = *quote;
        add(StockChanged{*quote});
    }));
}

void BuySellBloc::onSubscribeNotification()
{
    if (!m_deps.notifications)
        return;
    if (!m_resultStream)
        m_resultStream = m_deps.notifications();
    addToStreams(m_resultStream->listen([this](const NotificationMsg &message) {
        auto &filed = m_notificationsByReferId[message.referId];
        if (!filed.contains(message))
            filed.append(message);
        if (!m_pendingOrderId.isEmpty())
            findNotificationIncome();
    }));
}

void BuySellBloc::findNotificationIncome()
{
    const auto filed = m_notificationsByReferId.constFind(m_pendingOrderId);
    if (filed == m_notificationsByReferId.constEnd())
        return;
    for (const NotificationMsg &message : *filed) {
        if (message.type == kStockExchange && message.referId == m_pendingOrderId) {
            m_pendingOrderId.clear();
            add(NotificationIncome{message});
            return;
        }
    }
}

QCoro::Task<> BuySellBloc::onSubmitOrder(SubmitOrder event, Emitter emit)
{
    const QPointer<BuySellBloc> self(this);
    resetOrder();
    const auto submit = m_deps.submitOrder;
    OrderResult result;
    try {
        auto task = submit(event.order);
        const BaseResponse<QString> answer = co_await std::move(task);
        const QString data = answerData(answer);
        result.isSuccess = answer.statusCode() == 200;
        result.message = result.isSuccess ? QString() : data;
        result.orderId = result.isSuccess ? data : QString();
    } catch (const std::exception &) {
        result = OrderResult{};
    }
    if (!self)
        co_return;
    m_pendingOrderId = result.orderId;
    emitValue(emit, SubmitOrderResult{result});
    if (event.order.eventType == OrderEventType::MX && m_deps.contestOrderSubmitted)
        m_deps.contestOrderSubmitted(result.orderId);
    if (result.isSuccess)
        findNotificationIncome();
}

} // namespace tovra::buysell
