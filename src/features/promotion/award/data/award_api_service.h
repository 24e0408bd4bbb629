#pragma once

#include "features/promotion/award/data/award.h"

#include <QCoroTask>
#include <QList>
#include <QString>

namespace tovra::promotion {

/// The award client; keeps the awards the awards screen loaded, unreceived and received.
class AwardApiService
{
public:
    virtual ~AwardApiService() = default;

    /// PUT "promotions/rewards/" + id; the received award, moved from the unreceived list to
    /// the received one. Backend errors are the backend client's exceptions.
    [[nodiscard]] virtual QCoro::Task<Award> receiveAwardById(QString awardId);

    [[nodiscard]] const QList<Award> &unreceivedAwards() const { return m_unreceived; }
    [[nodiscard]] const QList<Award> &receivedAwards() const { return m_received; }
    void setUnreceivedAwards(QList<Award> awards) { m_unreceived = std::move(awards); }

    /// "promotions/rewards/" + id under the backend base address.
    [[nodiscard]] static QString receiveUrl(const QString &awardId);

private:
    QList<Award> m_unreceived;
    QList<Award> m_received;
};

} // namespace tovra::promotion
