#pragma once

#include "features/ekyc/card_stock/data/campaign_reward_stock.h"

#include "widgets/controls/tap_area.h"

#include <functional>

class QVariantAnimation;

namespace tovra {
class ImageCircleCompany;
}

namespace tovra::ekyc {

/// One card of the game: face down a large "?", face up the reward's company. A tap on the
/// face-down side turns it horizontally in 500 ms; the face-up side ignores taps.
class FlipStockCard final : public TapArea
{
    Q_OBJECT

public:
    static constexpr int kFlipMs = 500;

    /// A card of the game, or the congratulation's large card of the reward won, whose logo,
    /// symbol and name are drawn to its size.
    enum class Look : quint8 { game, reward };

    FlipStockCard(CampaignRewardStock reward, std::function<void()> onFlipped,
                  QWidget *parent = nullptr, Look look = Look::game);

    /// The card handle's turn; nothing when it is already turning or face up.
    void flip();
    /// Shows the face-up side at once (the congratulation view's card).
    void showFaceUp();
    [[nodiscard]] bool isFaceUp() const { return m_faceUp; }
    [[nodiscard]] bool isTurning() const { return m_turning; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    /// The logo's diameter, and where the symbol starts below its top.
    [[nodiscard]] double logoDiameter() const;
    [[nodiscard]] double logoTop() const;

    CampaignRewardStock m_reward;
    std::function<void()> m_onFlipped;
    Look m_look;
    ImageCircleCompany *m_logo = nullptr;
    QVariantAnimation *m_turn = nullptr;
    double m_progress = 0;
    bool m_faceUp = false;
    bool m_turning = false;
};

} // namespace tovra::ekyc
