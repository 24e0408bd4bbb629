/*
 * Holds the paging state of both transaction histories in plain public fields that a listener
 * reads after each change notification. Writing a field notifies nobody; the four refresh and load
 * methods do that once their data has arrived.
 */
#pragma once

#include "core/bases/core_change_notifier.h"
#include "features/saving_product/domain/saving_fixed_profile.h"
#include "features/saving_product/domain/sv_product_profile.h"

#include <QList>

#include <memory>

namespace tovra {
class RefreshController;
}

namespace tovra::saving_product {

class SavingGetFixedTransactionsUseCase;
class SvGetTransactionUseCase;

/// Pages both plans' transactions for the history; starts loading both at once.
class SavingTransactionChangeNotifier final : public CoreChangeNotifier
{
public:
    SavingTransactionChangeNotifier(std::unique_ptr<SavingGetFixedTransactionsUseCase> fixed,
                                    std::unique_ptr<SvGetTransactionUseCase> flexi);
    ~SavingTransactionChangeNotifier() override;

    // The page last asked for, counted from 1.
    int flexiPageNumber = 1;
    int fixedPageNumber = 1;
    // True from construction until the first page arrives; a refresh leaves it false.
    bool isLoadingFlexi = true;
    bool isLoadingFixed = true;
    // Set to false by an empty page and back to true by a refresh.
    bool canLoadMoreFlexi = true;
    bool canLoadMoreFixed = true;
    QList<SvProductTransaction> flexiTransactions;
    QList<SavingFixedTransaction> fixedTransactions;
    // Children of this notifier, so they are destroyed with it and must not be used afterwards.
    RefreshController *flexiRefreshController;
    RefreshController *fixedRefreshController;

    void refreshFlexiTransaction();
    void getMoreFlexiTransaction();
    void refreshFixedTransaction();
    void getMoreFixedTransaction();

private:
    void getData();

    std::unique_ptr<SavingGetFixedTransactionsUseCase> m_fixed;
    std::unique_ptr<SvGetTransactionUseCase> m_flexi;
};

} // namespace tovra::saving_product
