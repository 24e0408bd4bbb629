#pragma once

#include "features/market/domain/model/market_index.h"

#include <QAbstractButton>
#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QPixmap>

namespace tovra::market {

/// One index of the strip: a dot and the code, the value, the change and its percentage, on a
/// card tinted by the direction of the change.
class LiveMarketIndexCard final : public QAbstractButton
{
    Q_OBJECT

public:
    explicit LiveMarketIndexCard(const MarketIndex &index, QWidget *parent = nullptr);

    [[nodiscard]] const MarketIndex &index() const { return m_index; }
    void setIndex(const MarketIndex &index);
    /// The texts as drawn: code, value, change, change percent with its "%".
    [[nodiscard]] QStringList shownTexts() const;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    /// The card, its shadow, the dot and the code: they change with the direction of the
    /// change only, so they are drawn once per direction and copied at every new value.
    [[nodiscard]] const QPixmap &face();
    /// The height of the three lines, which stand centred in the card.
    [[nodiscard]] int contentHeight() const;

    MarketIndex m_index;
    QFont m_bold;
    QFont m_small;
    QFontMetricsF m_boldMetrics;
    QFontMetricsF m_smallMetrics;
    QPixmap m_face;
    QRgb m_faceTint = 0;
    QString m_faceCode;
};

} // namespace tovra::market
