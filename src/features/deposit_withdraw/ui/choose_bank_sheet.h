#pragma once

#include "core/bases/core_change_notifier.h"
#include "features/deposit_withdraw/domain/dw_account_records.h"

#include <QList>
#include <QWidget>

#include <functional>

class QTimer;

namespace tovra::deposit_withdraw {

class DwGetListBankUseCase;

/// The banks in two sections, recommended first, filtered by a search after a pause.
class ChooseBankChangeNotifier final : public CoreChangeNotifier
{
    Q_OBJECT

public:
    static constexpr int kSearchPauseMs = 200;

    explicit ChooseBankChangeNotifier(std::unique_ptr<DwGetListBankUseCase> banks,
                                      QObject *parent = nullptr);
    ~ChooseBankChangeNotifier() override;

    [[nodiscard]] bool isLoading() const { return m_loading; }
    [[nodiscard]] const QList<BankBackend> &recommended() const { return m_shownRecommended; }
    [[nodiscard]] const QList<BankBackend> &others() const { return m_shownOthers; }
    void onSearchText(const QString &text);

private:
    [[nodiscard]] QCoro::Task<> load();
    void applySearch(const QString &text);

    std::unique_ptr<DwGetListBankUseCase> m_banks;
    QList<BankBackend> m_allRecommended;
    QList<BankBackend> m_allOthers;
    QList<BankBackend> m_shownRecommended;
    QList<BankBackend> m_shownOthers;
    bool m_loading = true;
    QTimer *m_search = nullptr;
    QString m_pendingText;
};

/// "Chọn ngân hàng": a tap on a bank closes the sheet and hands the bank on.
class ChooseBankBottomSheet final : public QWidget
{
    Q_OBJECT

public:
    ChooseBankBottomSheet(ChooseBankChangeNotifier &notifier, std::function<void()> onClose,
                          std::function<void(BankBackend)> onChosen, QWidget *parent = nullptr);

    /// The sheet is 93 % of the window it opens over, however few banks it lists.
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;

private:
    void render();

    ChooseBankChangeNotifier &m_notifier;
    std::function<void()> m_onClose;
    std::function<void(BankBackend)> m_onChosen;
    QWidget *m_list = nullptr;
};

} // namespace tovra::deposit_withdraw
