#pragma once

#include "features/portfolio/domain/portfolio_figures.h"

#include <QWidget>

class QLabel;
class QTimer;
class QVBoxLayout;

namespace tovra {
class AnimatedText;
class FigureLabel;
class RoundedTovraButton;
} // namespace tovra

namespace tovra::portfolio {

class PortfolioAssetsChart;
class PortfolioChangeNotifier;

/// The total-assets block of the statistics page: the total, the asset bar and the stock, cash
/// and savings sections.
class PortfolioAssets final : public QWidget
{
    Q_OBJECT

public:
    explicit PortfolioAssets(PortfolioChangeNotifier &notifier, QWidget *parent = nullptr);

    /// The total as it counts up to a new figure; hidden while balances are.
    [[nodiscard]] AnimatedText *totalCountUp() const { return m_countUp; }

    /// How long a new total takes to count up, and how long after a build the shown total is
    /// taken as the start of the next count.
    static constexpr int kCountUpMs = 300;
    static constexpr int kLastTotalDelayMs = 200;

private:
    struct Section
    {
        QWidget *header = nullptr;
        QLabel *arrow = nullptr;
        FigureLabel *amount = nullptr;
        RoundedTovraButton *pill = nullptr;
        QWidget *body = nullptr;
        QVBoxLayout *rows = nullptr;
        bool expanded = false;
        /// The rows built, and their amount labels in order.
        QList<AssetSectionRow> shown;
        QList<FigureLabel *> amounts;
    };

    void render();
    void buildSection(Section &section, const QString &icon, const QColor &color,
                      const QString &title, bool expandable, QVBoxLayout *into,
                      std::function<void()> onPill);
    void fillRows(Section &section, const QList<AssetSectionRow> &rows);

    PortfolioChangeNotifier &m_notifier;
    /// The hidden-amount text in place of the total.
    QLabel *m_total = nullptr;
    AnimatedText *m_countUp = nullptr;
    double m_lastTotal = 0;
    std::optional<double> m_countedTo;
    QTimer *m_lastTotalTimer = nullptr;
    RoundedTovraButton *m_deposit = nullptr;
    PortfolioAssetsChart *m_bar = nullptr;
    Section m_stock;
    Section m_cash;
    Section m_saving;
};

} // namespace tovra::portfolio
