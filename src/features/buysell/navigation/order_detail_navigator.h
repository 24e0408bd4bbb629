#pragma once

#include <QString>

namespace tovra {
class NavigationServiceType;
}

namespace tovra::buysell {

struct Transaction;

/// Opens one fill on its own page.
class TransactionDetailNavigator
{
public:
    virtual ~TransactionDetailNavigator() = default;
    virtual void start(const Transaction &fill) = 0;
};

/// Opens one of the user's orders by id; the lists of other features call it.
class OrderDetailNavigator
{
public:
    virtual ~OrderDetailNavigator() = default;
    virtual void start(const QString &id) = 0;
    virtual void toTransaction(const Transaction &fill) = 0;
    [[nodiscard]] virtual NavigationServiceType &navigation() = 0;
};

class TransactionDetailNavigatorImpl final : public TransactionDetailNavigator
{
public:
    explicit TransactionDetailNavigatorImpl(NavigationServiceType &navigation)
        : m_navigation(navigation)
    {}

    void start(const Transaction &fill) override;

private:
    NavigationServiceType &m_navigation;
};

class OrderDetailNavigatorImpl final : public OrderDetailNavigator
{
public:
    explicit OrderDetailNavigatorImpl(NavigationServiceType &navigation) : m_navigation(navigation)
    {}

    void start(const QString &id) override;
    /// Through the fill-detail navigator of the order-entry container.
    void toTransaction(const Transaction &fill) override;
    [[nodiscard]] NavigationServiceType &navigation() override { return m_navigation; }

private:
    NavigationServiceType &m_navigation;
};

} // namespace tovra::buysell
