#pragma once

#include "features/ekyc/campaign/navigation/referral_route_args.h"

#include <QWidget>

class QGridLayout;

namespace tovra::ekyc {

/// The whole months the last 90 days touch; Save hands the chosen ones (and a sort key) back.
class MonthFilterScreen final : public QWidget
{
    Q_OBJECT

public:
    /// `openSort` shows the sort sheet and calls back with its key; `close` leaves the page.
    MonthFilterScreen(MonthFilterArgs args,
                      std::function<void(std::function<void(QString)>)> openSort,
                      std::function<void()> close, QWidget *parent = nullptr);

    [[nodiscard]] const QList<QDateTime> &offered() const { return m_offered; }
    [[nodiscard]] const QList<QDateTime> &activeMonths() const { return m_activeMonth; }
    [[nodiscard]] const QString &sortKey() const { return m_sortKey; }
    /// Chooses or drops offered month `index` as a tap does.
    void toggle(int index);
    void save();

private:
    void render();

    MonthFilterArgs m_args;
    std::function<void()> m_close;
    QList<QDateTime> m_offered;
    QList<QDateTime> m_activeMonth;
    QString m_sortKey;
    QGridLayout *m_grid = nullptr;
};

} // namespace tovra::ekyc
