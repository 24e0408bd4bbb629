#pragma once

#include <QWidget>

class QLabel;

namespace tovra::mox {

class MoxAnimatedText;
class MoxPortfolioNotifier;

/// "Tổng tài sản MOX": the total counting to its new value, the split of stocks and cash, and
/// the cash rows; "--" until the contest wallet is loaded.
class MoxContestantAssetView final : public QWidget
{
    Q_OBJECT

public:
    explicit MoxContestantAssetView(MoxPortfolioNotifier &notifier, QWidget *parent = nullptr);

    [[nodiscard]] QString totalText() const;
    [[nodiscard]] QString stockValueText() const;
    [[nodiscard]] QString cashText() const;
    /// The split bar's weights: stock value and contest cash; both 0 without a wallet.
    [[nodiscard]] std::pair<qint64, qint64> split() const { return m_split; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void render();

    MoxPortfolioNotifier &m_notifier;
    QLabel *m_noTotal = nullptr;
    MoxAnimatedText *m_total = nullptr;
    QWidget *m_bar = nullptr;
    QLabel *m_stockValue = nullptr;
    QLabel *m_cash = nullptr;
    QLabel *m_held = nullptr;
    QLabel *m_buyingPower = nullptr;
    QLabel *m_pending = nullptr;
    std::pair<qint64, qint64> m_split{0, 0};
    bool m_hasWallet = false;
};

} // namespace tovra::mox
