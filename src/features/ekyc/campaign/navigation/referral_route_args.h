#pragma once

#include "features/ekyc/campaign/domain/invitation_rules.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>

namespace tovra::ekyc {

// The arguments of the referral routes; the route table builds each page from them.

/// "/detail_campaign"; the call-to-action button shows only when allowed.
struct DetailCampaignArgs
{
    QString id;
    bool allowCallToAction = true;
};

/// "/qr_preview": the text the code encodes and the code shown under it.
struct QrPreviewArgs
{
    QString value;
    QString referralCode;
};

/// "/edit_referral_cide"; `onSuccess` runs once the backend took the new code.
struct EditReferralCodeArgs
{
    QString currentCode;
    std::function<void()> onSuccess;
};

/// "/month_filter"; `onApply` takes the month ranges, the sort key chosen there and the months.
struct MonthFilterArgs
{
    using Apply = std::function<void(QList<MonthRange>, QString, QList<QDateTime>)>;
    QDateTime reference;
    QList<QDateTime> activeMonths;
    Apply onApply;
};

} // namespace tovra::ekyc
