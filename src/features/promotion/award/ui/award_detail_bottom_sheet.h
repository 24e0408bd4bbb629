#pragma once

#include <QWidget>

#include <functional>

namespace tovra {
class RoundedTovraButton;
}

namespace tovra::promotion {

struct Award;

/// What an award is and where it came from, with the way to its campaign.
class AwardDetailBottomSheet final : public QWidget
{
    Q_OBJECT

public:
    AwardDetailBottomSheet(const Award &award, std::function<void()> onCampaign,
                           QWidget *parent = nullptr);

    [[nodiscard]] RoundedTovraButton *campaignButton() const { return m_campaign; }

    /// The receipt time in local time, else the creation time; empty without either.
    [[nodiscard]] static QString receivedDate(const Award &award);

private:
    RoundedTovraButton *m_campaign = nullptr;
};

} // namespace tovra::promotion
