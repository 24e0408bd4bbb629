/*
 * Lets a test play the submitting and confirming steps of placing an order and decide how each one
 * ends. A callable is wrapped as a submitter, and confirmation requests are passed to callbacks
 * the test sets.
 */
#pragma once

#include "features/buysell/data/model/stock_order.h"
#include "features/buysell/domain/order_road.h"

#include <memory>
#include <utility>

namespace tovra::buysell {

/// An order submitter that answers with `answer(order, requestId)`.
template<class Answer> std::shared_ptr<OrderSubmitter> submitterOf(Answer answer)
{
    class Fake final : public OrderSubmitter
    {
    public:
        explicit Fake(Answer answer) : m_answer(std::move(answer)) {}
        QCoro::Task<OrderSubmission> submit(StockOrder order, QString requestId) override
        {
            // Not a coroutine itself: the answer runs at the call and its result becomes the task.
            // Captures of a coroutine lambda live in m_answer, so the submitter must outlive that
            // task.
            return m_answer(std::move(order), std::move(requestId));
        }

    private:
        Answer m_answer;
    };
    return std::make_shared<Fake>(std::move(answer));
}

/// Confirmations that hand their callbacks to the test; the method picker offers nothing.
struct FakeOrderConfirmation final : OrderConfirmation
{
    std::function<void(QString uniqueKey, TokenCallback, Dismissed)> onEmail;
    std::function<void(TokenCallback, Dismissed)> onSmartOtp;

    void byEmail(QString uniqueKey, TokenCallback done, Dismissed dismissed) override
    {
        // With no callback set the request is dropped, and neither done nor dismissed is called.
        if (onEmail)
            onEmail(std::move(uniqueKey), std::move(done), std::move(dismissed));
    }
    void bySmartOtp(TokenCallback done, Dismissed dismissed) override
    {
        if (onSmartOtp)
            onSmartOtp(std::move(done), std::move(dismissed));
    }
    void pickMethod(ConfirmMethod, std::function<void(ConfirmMethod)>) override {}
};

} // namespace tovra::buysell
