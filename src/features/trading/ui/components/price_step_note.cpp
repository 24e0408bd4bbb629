/*
 * Writes the price steps of an exchange or of ETFs as text and shows such a text in a box floating
 * over the page. The note is put together from the bands that TradingChangeNotifier returns for a
 * key. The box is a child of the anchor's window and watches the whole application for the next
 * mouse press, which removes it.
 */
#include "features/trading/ui/components/price_step_note.h"

#include "core/i18n.h"
#include "features/trading/ui/trading_change_notifier.h"
#include "shared/text/text_helper.h"
#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QApplication>
#include <QMouseEvent>

#include <cmath>

namespace tovra::trading {

namespace {

constexpr qint64 kBillion = 1000000000;

QString boundText(qint64 bound)
{
    // Larger bounds are rounded up to whole billions: 1,200,000,000 gives 2 followed by the unit.
    if (bound > kBillion)
        return text_helper::numberFormat(qint64(std::ceil(double(bound) / double(kBillion)))) +
               i18n(QStringLiteral("trading_billion"));
    return text_helper::numberFormat(bound);
}

QString lowerText(qint64 bound)
{
    return bound == 0 ? QStringLiteral("0") : boundText(bound);
}

// A zero upper bound means there is no limit and is shown as a dash, whereas a zero lower bound is
// a real 0.
QString upperText(qint64 bound)
{
    return bound == 0 ? QStringLiteral("-") : boundText(bound);
}

} // namespace

QString priceStepNote(const QString &bandKey, bool indexFund)
{
    const QList<StepPriceLO> bands = TradingChangeNotifier::getListStepPriceFromExchange(bandKey);
    QString note = i18n(QStringLiteral("trading_price_step_title")) +
                   (indexFund ? QStringLiteral("ETF")
                              : i18n(QStringLiteral("trading_price_step_exchange")) + bandKey) +
                   QStringLiteral(":\n");
    // A single band covers all prices, so its step is given without bounds.
    if (bands.size() == 1)
        return note + i18n(QStringLiteral("trading_price_step_all")) +
               text_helper::formatDong(bands[0].step);
    for (const StepPriceLO &band : bands) {
        const QString step = text_helper::formatDong(band.step);
        // Equal bounds mark an open band: from 50 to 50 reads ">= 50". It gets no line break,
        // unlike the closed bands.
        if (band.from == band.to)
            note += QStringLiteral(">= ") + upperText(band.to) + QStringLiteral(": ") + step;
        else
            note += lowerText(band.from) + QStringLiteral(" - ") + upperText(band.to) +
                    QStringLiteral(": ") + step + QLatin1Char('\n');
    }
    return note;
}

PriceStepTooltip::PriceStepTooltip(const QString &note, QWidget &window) : QLabel(note, &window)
{
    setObjectName(QStringLiteral("priceStepTooltip"));
    setWordWrap(true);
    setFont(ThemeModel::current().bodySmall.font());
    setStyleSheet(QStringLiteral("QLabel { background: %1; color: white; border-radius: 4px;"
                                 " padding: %2px; }")
                      .arg(ThemeModel::current().primaryColor.name())
                      .arg(kPadding));
    // Filtering on the application catches presses on other widgets too.
    qApp->installEventFilter(this);
}

PriceStepTooltip *PriceStepTooltip::show(const QString &note, QWidget &anchor)
{
    QWidget &window = *anchor.window();
    // One note at a time.
    for (PriceStepTooltip *open :
         window.findChildren<PriceStepTooltip *>(QString(), Qt::FindDirectChildrenOnly))
        open->deleteLater();
    auto *box = new PriceStepTooltip(note, window);
    // Leaves the same inset on both sides: a 400-pixel window allows a box of 300.
    box->setMaximumWidth(window.width() - 2 * kLeftInset);
    box->adjustSize();
    const QPoint below = anchor.mapTo(&window, QPoint(0, anchor.height()));
    box->move(kLeftInset, below.y() + 4);
    box->raise();
    // Qualified because the static show(note, anchor) hides the inherited one.
    box->QLabel::show();
    return box;
}

bool PriceStepTooltip::eventFilter(QObject *, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        // Removed at once, so later presses are not handled while the deferred deletion is
        // pending; deleting directly would destroy the object inside its own filter.
        qApp->removeEventFilter(this);
        deleteLater();
    }
    // The press still reaches the widget under it.
    return false;
}

} // namespace tovra::trading
