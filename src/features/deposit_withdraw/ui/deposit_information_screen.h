#pragma once

#include "core/bases/core_change_notifier.h"
#include "features/deposit_withdraw/domain/dw_deposit_records.h"

#include <QWidget>

class QVBoxLayout;

namespace tovra::deposit_withdraw {

class DepositGuidePager;
class DepositInformationNavigator;

/// The gateway order and the bank chosen among its receiving accounts.
class DepositInformationChangeNotifier final : public CoreChangeNotifier
{
    Q_OBJECT

public:
    DepositInformationChangeNotifier(Deposit9Pay order, DepositInformationNavigator &navigator,
                                     QObject *parent = nullptr);

    [[nodiscard]] const QList<Bank9Pay> &banks() const { return m_order.banks; }
    [[nodiscard]] const std::optional<Bank9Pay> &currentSelectBank() const { return m_current; }
    void setCurrentSelectBank(const Bank9Pay &bank);
    [[nodiscard]] QString displayValue() const;
    [[nodiscard]] const Deposit9Pay &order() const { return m_order; }
    [[nodiscard]] DepositInformationNavigator &navigator() { return m_navigator; }

private:
    Deposit9Pay m_order;
    DepositInformationNavigator &m_navigator;
    std::optional<Bank9Pay> m_current;
};

/// "Thông tin chuyển khoản": where to transfer, the amount and the transfer code.
class DepositInformationScreen final : public QWidget
{
    Q_OBJECT

public:
    explicit DepositInformationScreen(DepositInformationChangeNotifier &notifier,
                                      QWidget *parent = nullptr);

private:
    void render();

    DepositInformationChangeNotifier &m_notifier;
    QWidget *m_banks = nullptr;
    QWidget *m_rows = nullptr;
    QVBoxLayout *m_column = nullptr;
};

/// The guide: how to transfer, and why to 9Pay.
class Deposit9PayGuideBottomSheet final : public QWidget
{
    Q_OBJECT

public:
    explicit Deposit9PayGuideBottomSheet(std::function<void()> onClose, QWidget *parent = nullptr);

    [[nodiscard]] DepositGuidePager *pager() const { return m_pager; }
    /// The screen's width, the bottom safe-area inset and 130 for the tabs and the title.
    [[nodiscard]] static int sheetHeight();
    /// The transfer guide (`guide`) or the information about 9Pay, as its tab chip does.
    void showTab(bool guide);

private:
    QWidget *m_guide = nullptr;
    DepositGuidePager *m_pager = nullptr;
    QWidget *m_information = nullptr;
};

} // namespace tovra::deposit_withdraw
