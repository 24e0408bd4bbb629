#pragma once

#include <QLabel>
#include <QString>

namespace tovra::trading {

/// The limit-order price-step note of a band key ("HOSE", "ETF", …); `indexFund` names the
/// fund instead of the exchange. A key without bands gives the header line only.
[[nodiscard]] QString priceStepNote(const QString &bandKey, bool indexFund);

/// The note shown over the page below the anchor that asked for it: a box in the primary colour
/// kept `kLeftInset` from the window's left edge, gone at the next press anywhere.
class PriceStepTooltip final : public QLabel
{
    Q_OBJECT

public:
    /// Shows `note` for `anchor`; the box lives in the anchor's window.
    static PriceStepTooltip *show(const QString &note, QWidget &anchor);

    static constexpr int kLeftInset = 50;
    static constexpr int kPadding = 10;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    PriceStepTooltip(const QString &note, QWidget &window);
};

} // namespace tovra::trading
