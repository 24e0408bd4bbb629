/*
 * Turns an invitation into four filled-or-empty flags and paints them as a bar. The flags and the
 * completed state are taken once in the constructor, so a changed invitation needs a new widget.
 */
#include "features/ekyc/campaign/ui/invitation_step.h"

#include "features/ekyc/campaign/ui/referral_style.h"

#include <QPainter>
#include <QPainterPath>

namespace tovra::ekyc {

QList<bool> invitationSegments(const Invitation &invitation)
{
    if (invitation.isCompleted())
        return {true, true, true, true};
    const QStringList &steps = invitation.userSteps;
    // An unfinished friend has the first segment at least and never the last. Steps are tested
    // separately: "traded" without "verified" gives true, false, true, false.
    return {true, steps.contains(QLatin1String("verified")),
            steps.contains(QLatin1String("deposited")) || steps.contains(QLatin1String("traded")),
            false};
}

InvitationStep::InvitationStep(const Invitation &invitation, QWidget *parent)
    : QWidget(parent)
    , m_filled(invitationSegments(invitation))
    , m_completed(invitation.isCompleted())
{
    setFixedHeight(6);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void InvitationStep::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    constexpr double kGap = 4;
    // Three gaps separate four segments: at width 412 each is (412 - 12) / 4 = 100 wide, starting
    // at 0, 104, 208 and 312.
    const double segment = (width() - kGap * 3) / 4;
    for (int i = 0; i < 4; ++i) {
        const QColor fill = !m_filled[i]  ? referralPaleBlue()
                            : m_completed ? referralSuccess()
                                          : referralPrimary();
        QPainterPath path;
        path.addRoundedRect(QRectF(i * (segment + kGap), 0, segment, height()), 3, 3);
        painter.fillPath(path, fill);
    }
}

} // namespace tovra::ekyc
