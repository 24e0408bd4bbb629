#pragma once

#include "core/bases/core_change_notifier.h"
#include "features/buysell/data/model/order_record.h"

namespace tovra::buysell {

/// Holds the fill the page was opened with; it loads nothing.
class TransactionDetailChangeNotifier final : public CoreChangeNotifier
{
    Q_OBJECT

public:
    explicit TransactionDetailChangeNotifier(Transaction transaction, QObject *parent = nullptr)
        : CoreChangeNotifier(parent), m_transaction(std::move(transaction))
    {}

    [[nodiscard]] const Transaction &transaction() const { return m_transaction; }

private:
    Transaction m_transaction;
};

} // namespace tovra::buysell
