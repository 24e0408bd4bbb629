#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

namespace tovra::market {

/// One explanation of a stock figure: HTML using b and br only. Titles are kept as stored but
/// never shown.
struct IndicatorMeaningEntry
{
    QString title;
    QString description;
};

/// The explanations of the stock figures, keyed by figure, in their fixed order.
[[nodiscard]] const QList<std::pair<QString, IndicatorMeaningEntry>> &indicatorMeaningV2();
/// The description of a key; empty for a key the table does not have.
[[nodiscard]] QString indicatorMeaningDescription(const QString &key);
/// The eight keys the explanation sheet offers as chips, in order.
[[nodiscard]] const QStringList &stockIndicatorSheetKeys();

} // namespace tovra::market
