#pragma once

#include "features/market/domain/model/company_simple.h"

#include <QWidget>

namespace tovra {
class FigureLabel;
} // namespace tovra

namespace tovra::market {

class StockChangeNotifier;

/// The warrant's ten figures in two columns, redrawn on every change of the page's state.
class CoveredWarrantIndexs final : public QWidget
{
    Q_OBJECT

public:
    CoveredWarrantIndexs(StockChangeNotifier &notifier, CWDetail cwDetail,
                         QWidget *parent = nullptr);

    /// The value shown beside a label key; empty for an unknown key.
    [[nodiscard]] QString valueOf(const QString &labelKey) const;

private:
    void render();

    StockChangeNotifier &m_notifier;
    CWDetail m_cwDetail;
    QList<std::pair<QString, FigureLabel *>> m_values;
};

} // namespace tovra::market
