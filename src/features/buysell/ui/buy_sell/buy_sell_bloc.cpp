/*
 * Turns order submissions, live quotes and result documents into one stream of numbered states.
 * Stream listeners and screens add events, and the handlers emit states through emitValue. A
 * submission's answer and its result document can arrive in either order, so documents are filed
 * by refer id and matched from both sides: when a document comes in and when the answer does. If
 * the answer is lost, the order is recognised by a refer id that was not on file before the
 * sending. Request ids remember the order first sent, so a retry repeats it.
 */
#include "features/buysell/ui/buy_sell/buy_sell_bloc.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace tovra::buysell {

namespace {

// Only messages of this type count as an order's result; others are filed too but never matched.
const QString kStockExchange = QStringLiteral("StockExchange");

// The order id on success, the message key on a refusal; throws when "data" is not text.
QString answerData(const BaseResponse<QString> &answer)
{
    const auto body = nlohmann::ordered_json::parse(answer.data().value().toStdString());
    return QString::fromStdString(body.at("data").get<std::string>());
}

// The data is read before isSuccess is set, so an unreadable body never leaves a success without
// an id. Status 200 with {"data":"A1"} gives success and order id A1, status 400 with {"data":"k"}
// gives a refusal with message k, and status 200 with {"data":null} gives mayHaveGoneThrough.
OrderResult resultOf(const OrderSubmission &submission)
{
    OrderResult result;
    if (submission.mayHaveGoneThrough) {
        result.mayHaveGoneThrough = true;
        return result;
    }
    const BaseResponse<QString> &answer = submission.response;
    try {
        const QString data = answerData(answer);
        result.isSuccess = answer.statusCode() == 200;
        if (result.isSuccess)
            result.orderId = data;
        else
            result.message = data;
    } catch (const std::exception &) {
        // Accepted all the same: the order was placed, only its id is unreadable.
        result.mayHaveGoneThrough = answer.statusCode() == 200;
    }
    return result;
}

} // namespace

BuySellBloc::BuySellBloc(Deps deps, QObject *parent)
    : CoreBloc(BuySellState{BalancesOverview{}, 0}, parent), m_deps(std::move(deps))
{
    // This event and StockChanged are added by the bloc's own stream listeners, so documents and
    // quotes become states by the same road as a submission.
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
    // The starting state holds serial 0, so the first emission carries 1. Two equal refusals in a
    // row still compare as different states.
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
    // The stream is created once and reused by later subscriptions, so another
    // SubscribeNotification adds a listener but does not ask for a new stream.
    if (!m_resultStream)
        m_resultStream = m_deps.notifications();
    addToStreams(m_resultStream->listen([this](const NotificationMsg &message) {
        // Filing comes before matching, since the document may arrive while the submission is
        // still waiting and no order id is known; onSubmitOrder then finds it here.
        auto &filed = m_notificationsByReferId[message.referId];
        if (!filed.contains(message))
            filed.append(message);
        if (m_awaitsLostResult)
            adoptLostResult();
        else if (!m_pendingOrderId.isEmpty())
            findNotificationIncome();
    }));
}

// Does nothing when no fitting document is filed yet; the listener calls again with the next one.
// The pending id is cleared on a match, so one order announces its result once.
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

void BuySellBloc::adoptLostResult()
{
    // With A and B on file before the sending, a later StockExchange message under C makes C the
    // pending order, which findNotificationIncome then announces. New ids holding only other types
    // are passed over and the wait goes on.
    for (auto it = m_notificationsByReferId.constBegin(); it != m_notificationsByReferId.constEnd();
         ++it) {
        if (m_referIdsBefore.contains(it.key()))
            continue;
        for (const NotificationMsg &message : *it) {
            if (message.type == kStockExchange) {
                m_awaitsLostResult = false;
                m_pendingOrderId = it.key();
                findNotificationIncome();
                return;
            }
        }
    }
}

QCoro::Task<> BuySellBloc::onSubmitOrder(SubmitOrder event, Emitter emit)
{
    const QPointer<BuySellBloc> self(this);
    // The former order's id must go first, or a document arriving during the wait could still be
    // paired with it.
    resetOrder();
    // Taken before the sending, so that any id filed during the wait counts as new to
    // adoptLostResult.
    const QList<QString> filed = m_notificationsByReferId.keys();
    m_referIdsBefore = QSet<QString>(filed.begin(), filed.end());
    // This copy keeps the submitter alive through the wait even if the bloc is destroyed
    // meanwhile.
    const auto submit = m_deps.submitOrder;
    const auto kept = m_sent.constFind(event.requestId);
    StockOrder order = kept != m_sent.constEnd() ? *kept : event.order;
    const QString requestId = event.requestId;
    OrderResult result;
    std::optional<StockOrder> sent;
    try {
        if (!submit)
            throw std::logic_error("no order submitter");
        auto task = submit->submit(std::move(order), requestId);
        const OrderSubmission submission = co_await std::move(task);
        sent = submission.sent;
        result = resultOf(submission);
    } catch (const std::exception &) {
        // A missing submitter or a failed submission ends as a refusal with an empty message.
        result = OrderResult{};
    }
    // The bloc may have been deleted during the wait, so no member may be touched before this
    // check.
    if (!self)
        co_return;
    // Only the first body is kept for a request id. Submissions with an empty request id are not
    // remembered, so each sends its own order.
    if (sent && !requestId.isEmpty() && !m_sent.contains(requestId))
        m_sent.insert(requestId, *sent);
    m_pendingOrderId = result.orderId;
    m_awaitsLostResult = result.mayHaveGoneThrough;
    // The answer is emitted before the lookup below, so listeners hear SubmitOrderResult ahead of
    // the NewNotification of a document that was already filed.
    emitValue(emit, SubmitOrderResult{result});
    if (event.order.eventType == OrderEventType::MX && m_deps.contestOrderSubmitted)
        m_deps.contestOrderSubmitted(result.orderId);
    if (result.isSuccess)
        findNotificationIncome();
    else if (result.mayHaveGoneThrough)
        adoptLostResult();
}

} // namespace tovra::buysell
