#pragma once

#include "features/market/domain/model/live_price_map.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

namespace tovra {
class TimerHandle;
}

namespace tovra::live_stock {

class LiveStockBloc;

/// Shows `builder(parent, quote of symbol or nothing)` and builds it again only when that
/// symbol's matched price moved (entering or leaving the map counts). Looks at the map at most
/// once per frame, however often prices arrive.
class LiveStockAware final : public QWidget
{
public:
    using Builder = std::function<QWidget *(QWidget *parent, const market::Stock *quote)>;

    LiveStockAware(LiveStockBloc &bloc, QString symbol, Builder builder, QWidget *parent = nullptr);
    ~LiveStockAware() override;

    [[nodiscard]] const QString &symbol() const { return m_symbol; }

    /// About one frame at 60 Hz.
    static constexpr int kFrameMs = 16;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void scheduleCheck();
    void checkPrice();
    void rebuild(const market::Stock *quote);

    LiveStockBloc &m_bloc;
    QString m_symbol;
    Builder m_builder;
    QPointer<QWidget> m_child;
    /// The matched price the shown control was built with; none when the symbol was absent.
    std::optional<qint64> m_builtPrice;
    /// Its price moved while it could not be seen.
    bool m_stale = false;
    std::unique_ptr<TimerHandle> m_frame;
};

} // namespace tovra::live_stock
