#pragma once

#include "features/saving_product/domain/saving_enums.h"

#include <QWidget>

#include <memory>

class QLineEdit;

namespace tovra {
class NavigationServiceType;
}

namespace tovra::saving_product {

class SavingEstimateTool;
class SavingMainBloc;
class SavingProfileOverview;

/// "/saving_main": the totals, the two products and the estimate tool.
class SavingMainScreen final : public QWidget
{
public:
    SavingMainScreen(std::unique_ptr<SavingMainBloc> bloc, NavigationServiceType &navigation,
                     QWidget *parent = nullptr);
    ~SavingMainScreen() override;

    [[nodiscard]] SavingMainBloc &bloc() const { return *m_bloc; }
    [[nodiscard]] QLineEdit *amountField() const { return m_amount; }

private:
    void render();
    [[nodiscard]] qint64 amount() const;

    std::unique_ptr<SavingMainBloc> m_bloc;
    QLineEdit *m_amount;
    SavingProfileOverview *m_header;
    SavingEstimateTool *m_tool;
    /// In place of both after a failed load: the bar and "Thử lại".
    QWidget *m_failure;
    QWidget *m_scroll;
    SavingType m_selectedType = SavingType::FixedTerm;
    SvRenew m_selectedRenew = SvRenew::RenewTotal;
    qint64 m_missingAmount = 0;
};

} // namespace tovra::saving_product
