#pragma once

#include "features/portfolio/domain/portfolio_figures.h"

#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace tovra {
class RoundedTovraButton;
}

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

private:
    struct Section
    {
        QWidget *header = nullptr;
        QLabel *arrow = nullptr;
        QLabel *amount = nullptr;
        RoundedTovraButton *pill = nullptr;
        QWidget *body = nullptr;
        QVBoxLayout *rows = nullptr;
        bool expanded = false;
        /// The rows built, and their amount labels in order.
        QList<AssetSectionRow> shown;
        QList<QLabel *> amounts;
    };

    void render();
    void buildSection(Section &section, const QString &icon, const QColor &color,
                      const QString &title, bool expandable, QVBoxLayout *into,
                      std::function<void()> onPill);
    void fillRows(Section &section, const QList<AssetSectionRow> &rows);

    PortfolioChangeNotifier &m_notifier;
    QLabel *m_total = nullptr;
    RoundedTovraButton *m_deposit = nullptr;
    PortfolioAssetsChart *m_bar = nullptr;
    Section m_stock;
    Section m_cash;
    Section m_saving;
};

} // namespace tovra::portfolio
