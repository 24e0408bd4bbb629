#pragma once

#include <QWidget>

#include <memory>

namespace tovra::market {
class StockListArea;
class StockListChangeNotifier;
} // namespace tovra::market

namespace tovra::search_global {

class GlobalSearchBloc;

/// Before the first search: the keyword rows, the shortcuts and the whole market's stocks with
/// live prices, from a stock list holder of its own.
class InitialSearchView final : public QWidget
{
    Q_OBJECT

public:
    InitialSearchView(GlobalSearchBloc &bloc,
                      std::unique_ptr<market::StockListChangeNotifier> stocks,
                      QWidget *parent = nullptr);
    ~InitialSearchView() override;

    [[nodiscard]] market::StockListArea *stockList() const { return m_area; }
    [[nodiscard]] market::StockListChangeNotifier &stocks() const { return *m_stocks; }

private:
    std::unique_ptr<market::StockListChangeNotifier> m_stocks;
    market::StockListArea *m_area = nullptr;
};

} // namespace tovra::search_global
