#pragma once

#include "features/market/domain/model/market_company_types.h"

#include <QAbstractButton>
#include <QColor>
#include <QImage>
#include <QPixmap>

class QPainter;

namespace tovra::market {

/// One industry of the market tab's row: icon, name and change rate, bordered in its colour.
class MarketPlaceIndustryTile final : public QAbstractButton
{
    Q_OBJECT

public:
    MarketPlaceIndustryTile(const Industry &industry, QSize size, QWidget *parent = nullptr);

    [[nodiscard]] const Industry &industry() const { return m_industry; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void paintTile(QPainter &painter) const;

    Industry m_industry;
    QImage m_icon;
    QPixmap m_picture;
    QColor m_pictureBackground;
};

} // namespace tovra::market
