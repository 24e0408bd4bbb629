#pragma once

#include "features/ekyc/data/invitation.h"

#include <QWidget>

namespace tovra::ekyc {

/// Which of the four segments of a friend's step bar are filled.
[[nodiscard]] QList<bool> invitationSegments(const Invitation &invitation);

/// Four equal segments: all green for a finished friend, else blue up to the step reached.
class InvitationStep final : public QWidget
{
    Q_OBJECT

public:
    explicit InvitationStep(const Invitation &invitation, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<bool> m_filled;
    bool m_completed;
};

} // namespace tovra::ekyc
