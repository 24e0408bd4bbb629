#pragma once

#include <QWidget>

#include <functional>

class QGridLayout;

namespace tovra::screens {

class HomeBloc;
class HomeShortcut;

/// The home's shortcuts on a panel: invite, gift (with the awards badge), education, savings,
/// the daily challenge and the contest's own button; 5 per row on a tall window, else 4.
class HomeGridButtons final : public QWidget
{
    Q_OBJECT

public:
    struct Args
    {
        /// The savings shortcut: true when the verification gate lets the user through.
        std::function<bool()> passSavingsGate;
        std::function<void()> openDailyChallenge;
        /// The contest's shortcut; none leaves it out.
        std::function<QWidget *(QWidget *parent)> contestButton;
    };

    HomeGridButtons(HomeBloc &bloc, int badgeNumber, Args args, QWidget *parent = nullptr);

    void setBadgeNumber(int number);
    [[nodiscard]] int columnCount() const { return m_columns; }
    [[nodiscard]] double cellAspectRatio() const { return m_aspect; }
    [[nodiscard]] QList<QWidget *> cells() const { return m_cells; }
    [[nodiscard]] HomeShortcut *gift() const { return m_gift; }
    [[nodiscard]] HomeShortcut *savings() const { return m_savings; }
    /// Shows the savings plan's rate as the plans last loaded give it.
    void refreshRateChip();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void place();

    HomeBloc &m_bloc;
    Args m_args;
    int m_columns = 4;
    double m_aspect = 1.0;
    QGridLayout *m_grid = nullptr;
    QList<QWidget *> m_cells;
    HomeShortcut *m_gift = nullptr;
    HomeShortcut *m_savings = nullptr;
};

} // namespace tovra::screens
