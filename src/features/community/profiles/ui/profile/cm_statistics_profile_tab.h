#pragma once

#include "features/community_portfolio/domain/cm_balance_period.h"

#include <QWidget>

#include <optional>

class QLabel;
class QStackedWidget;
class QVBoxLayout;

namespace tovra::community {

class CmProfileBloc;
class CmPortfolioViewCubit;
struct CmProfileState;

/// The change from `first` to `value` as a fraction; 0 when `first` is 0.
[[nodiscard]] double cmTotalChange(double first, double value);

/// The asset chart of the statistics tab: the history of one period with its change, and the
/// four period buttons.
class CmBalanceChartView final : public QWidget
{
    Q_OBJECT

public:
    explicit CmBalanceChartView(CmProfileBloc &bloc, QWidget *parent = nullptr);

    [[nodiscard]] community_portfolio::CmBalancePeriodType current() const { return m_current; }
    /// What a tap on a period button does.
    void selectPeriod(community_portfolio::CmBalancePeriodType period);

private:
    void renderChart();
    void renderHeader();
    void renderButtons();

    CmProfileBloc &m_bloc;
    community_portfolio::CmBalancePeriodType m_current =
        community_portfolio::CmBalancePeriodType::oneWeek;
    QWidget *m_chartArea = nullptr;
    QWidget *m_chart = nullptr;
    QLabel *m_change = nullptr;
    QList<QWidget *> m_buttons;
    double m_first = 0;
    double m_last = 0;
    std::optional<double> m_touched;
};

/// The statistics of a profile where the viewer may see them: asset history, four numbers and
/// the make-up of the holdings.
class CmStatisticsProfileTab final : public QWidget
{
    Q_OBJECT

public:
    explicit CmStatisticsProfileTab(CmProfileBloc &bloc, QWidget *parent = nullptr);

    [[nodiscard]] CmBalanceChartView *chartView() const { return m_chartView; }
    [[nodiscard]] CmPortfolioViewCubit *viewCubit() const { return m_cubit; }

private:
    void render(const CmProfileState &state);
    [[nodiscard]] QWidget *buildStatistics(const CmProfileState &state);
    [[nodiscard]] QWidget *buildSkeleton();
    void renderHoldings();

    CmProfileBloc &m_bloc;
    QVBoxLayout *m_column = nullptr;
    QWidget *m_body = nullptr;
    CmBalanceChartView *m_chartView = nullptr;
    CmPortfolioViewCubit *m_cubit = nullptr;
    QWidget *m_holdings = nullptr;
    QLabel *m_typeLabel = nullptr;
    bool m_showsStatistics = false;
};

} // namespace tovra::community
