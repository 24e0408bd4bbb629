#pragma once

#include "candle_chart/entity/tv_line_entity.h"

#include <QDateTime>
#include <QList>

namespace tovra::candle_chart::fixture {

/// `count` candles `stepSeconds` apart from 5 March 2024 09:00 local time; each rises by one
/// from an open of 100 + i, with a volume of 1000 + i.
inline QList<TvLineEntity> risingSeries(int count, qint64 stepSeconds = 86400)
{
    const qint64 start = QDateTime(QDate(2024, 3, 5), QTime(9, 0)).toMSecsSinceEpoch();
    QList<TvLineEntity> entries;
    for (int i = 0; i < count; ++i)
        entries.append(TvLineEntity::fromCustom(100 + i, 102 + i, 99 + i, 101 + i, 1000 + i,
                                                start + i * stepSeconds * 1000));
    return entries;
}

} // namespace tovra::candle_chart::fixture
