#include "features/trading/ui/components/price_step_note.h"

#include "features/trading/ui/trading_change_notifier.h"
#include "shared/text/text_helper.h"

#include <cmath>

namespace tovra::trading {

namespace {

constexpr qint64 kBillion = 1000000000;

QString boundText(qint64 bound)
{
    if (bound > kBillion)
        return text_helper::numberFormat(qint64(std::ceil(double(bound) / double(kBillion)))) +
               QStringLiteral(" tỷ");
    return text_helper::numberFormat(bound);
}

QString lowerText(qint64 bound)
{
    return bound == 0 ? QStringLiteral("0") : boundText(bound);
}

QString upperText(qint64 bound)
{
    return bound == 0 ? QStringLiteral("-") : boundText(bound);
}

} // namespace

QString priceStepNote(const QString &bandKey, bool indexFund)
{
    const QList<StepPriceLO> bands = TradingChangeNotifier::getListStepPriceFromExchange(bandKey);
    QString note = QStringLiteral("Bước giá cổ phiếu ") +
                   (indexFund ? QStringLiteral("ETF") : QStringLiteral("sàn ") + bandKey) +
                   QStringLiteral(":\n");
    if (bands.size() == 1)
        return note + QStringLiteral("Cho tất cả giao dịch: ") +
               text_helper::formatDong(bands[0].step);
    for (const StepPriceLO &band : bands) {
        const QString step = text_helper::formatDong(band.step);
        if (band.from == band.to)
            note += QStringLiteral(">= ") + upperText(band.to) + QStringLiteral(": ") + step;
        else
            note += lowerText(band.from) + QStringLiteral(" - ") + upperText(band.to) +
                    QStringLiteral(": ") + step + QLatin1Char('\n');
    }
    return note;
}

} // namespace tovra::trading
