#pragma once

#include "core/bases/core_change_notifier.h"
#include "core/clock.h"
#include "features/community/domain/cm_enums.h"

#include <QDateTime>
#include <QHash>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

namespace tovra::community {

/// Where an AMA stands against now; `remaining` only while it runs.
struct AmaPeriod
{
    AmaPeriodType type = AmaPeriodType::past;
    QDateTime startTime;
    QDateTime endTime;
    std::optional<std::chrono::milliseconds> remaining;

    bool operator==(const AmaPeriod &) const = default;
};

/// The application's AMA clock: registered AMAs by post id, classified against the
/// network-corrected time and re-evaluated every 5 seconds while any is held and one of its
/// views can be seen. An AMA that is not held counts as past.
class CmAmaTimer final : public CoreChangeNotifier
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kTick{5000};
    using Now = std::function<QDateTime()>;

    /// `now` defaults to the network-corrected clock.
    explicit CmAmaTimer(Now now = {}, QObject *parent = nullptr);
    ~CmAmaTimer() override;

    /// Running from one second before the start until the end.
    [[nodiscard]] static AmaPeriodType getType(const QDateTime &start, const QDateTime &end,
                                               const QDateTime &now);

    /// Ignored when the id is held, the start is after the end, or the AMA is over.
    void add(const QDateTime &end, const QString &id, const QDateTime &start);
    [[nodiscard]] const QHash<QString, AmaPeriod> &periods() const { return m_periods; }
    [[nodiscard]] std::optional<AmaPeriod> period(const QString &id) const;
    [[nodiscard]] QDateTime now() const;
    [[nodiscard]] bool isTicking() const { return m_timer.isActive(); }
    /// A view of the periods shown (`seen`) or hidden (another tab, a closed page); a view that
    /// is destroyed is no longer seen. Nobody reads the clock while none is seen, so it stops
    /// then, and catches up at once when one returns.
    void setSeen(QObject *view, bool seen);

private:
    void tick();
    void updateTicking();

    Now m_now;
    QHash<QString, AmaPeriod> m_periods;
    QHash<const QObject *, QMetaObject::Connection> m_seen;
    TimerHandle m_timer;
};

/// The running-AMA row's time: `remaining` plus one minute as hours and minutes ("02:01" at
/// exactly two hours).
[[nodiscard]] QString amaCountdownText(std::chrono::milliseconds remaining);

} // namespace tovra::community
