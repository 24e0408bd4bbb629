#pragma once

#include "features/ekyc/data/invitation.h"

#include <QDateTime>
#include <QWidget>

#include <functional>

class QLabel;

namespace tovra::ekyc {

/// The pill at the right of a card.
struct InvitationPill
{
    QString text;
    enum class Look : quint8 { reward, remind, spent } look = Look::remind;
    bool operator==(const InvitationPill &) const = default;
};

[[nodiscard]] InvitationPill invitationPill(const Invitation &invitation);

/// One referred friend: the step reached and the next, the step bar, the registration date,
/// the days left, and the remind or reward pill.
class InvitationCard final : public QWidget
{
    Q_OBJECT

public:
    struct Callbacks
    {
        std::function<void()> onInfo;
        std::function<void()> onRemind;
        /// None on the tab without rewards.
        std::function<void()> onReward;
    };

    InvitationCard(const Invitation &invitation, const QDateTime &now, Callbacks callbacks,
                   QWidget *parent = nullptr);

    [[nodiscard]] const QString &userId() const { return m_userId; }
    [[nodiscard]] QString pillText() const;
    /// Taps the pill as a user would.
    void tapPill();

private:
    QString m_userId;
    QLabel *m_pill = nullptr;
    std::function<void()> m_pillAction;
};

} // namespace tovra::ekyc
