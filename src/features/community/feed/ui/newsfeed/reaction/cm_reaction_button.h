#pragma once

#include "features/community/data/cm_post.h"
#include "widgets/controls/tap_area.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>

class QTimer;
class QVariantAnimation;

namespace tovra::community {

class CmReactionNotifier2;

/// A reaction's emoji picture in a box of `size`, anchored at the bottom centre.
class CmEmoji final : public QWidget
{
public:
    CmEmoji(CmReactionType type, int size, QWidget *parent = nullptr);
};

/// An icon and a grey label; taps only when given an action.
class CmBaseButton final : public TapArea
{
public:
    CmBaseButton(const QString &label, const QString &asset, std::function<void()> onTap,
                 QWidget *parent = nullptr);
};

/// The six reactions above a reaction control; the highlighted one grows to 75 and shows its
/// label. Its row (300 × 50) is the box the notifier measures against.
class CmReactionStripe2 final : public QWidget
{
public:
    static constexpr int kLabelSpace = 60;

    CmReactionStripe2(CmReactionNotifier2 &notifier, QWidget *parent);

    [[nodiscard]] QWidget *row() const { return m_row; }
    /// The side each icon is drawn at now.
    [[nodiscard]] const std::array<double, 6> &sides() const { return m_shown; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void retarget();

    CmReactionNotifier2 &m_notifier;
    QWidget *m_row;
    std::array<double, 6> m_from{};
    std::array<double, 6> m_to{};
    std::array<double, 6> m_shown{};
    QVariantAnimation *m_animation;
};

/// The reaction control: a tap gives or takes back, a long press opens the stripe.
class CmReactionButton2 final : public QWidget
{
public:
    using Builder = std::function<QWidget *(CmReactionType value, QWidget *parent)>;

    CmReactionButton2(CmReactionType value, std::function<void(CmReactionType)> onChange,
                      Builder builder, int stripeOffset, QWidget *parent = nullptr);
    ~CmReactionButton2() override;

    [[nodiscard]] CmReactionNotifier2 &notifier() const { return *m_notifier; }
    [[nodiscard]] CmReactionStripe2 *stripe() const { return m_stripe; }
    /// As a long press would: opens the stripe.
    void beginLongPress();
    /// Asked at each press; a press it refuses neither reacts nor opens the stripe.
    void setGate(std::function<bool()> mayReact) { m_mayReact = std::move(mayReact); }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void render();
    void placeStripe();
    /// Lets go of the pointer and closes the stripe and its layer without a choice.
    void closeStripe();

    CmReactionNotifier2 *m_notifier;
    Builder m_builder;
    int m_stripeOffset;
    QWidget *m_shown = nullptr;
    CmReactionType m_shownValue = CmReactionType::none;
    QPointer<CmReactionStripe2> m_stripe;
    QTimer *m_longPress;
    bool m_longPressed = false;
    std::function<bool()> m_mayReact;
    bool m_pressAllowed = false;
};

/// A post's reaction control; its choice goes to the application's reaction state holder.
class CmPostReactionButton final : public QWidget
{
public:
    CmPostReactionButton(const CmPost &post, bool inDetail, QWidget *parent = nullptr);

    [[nodiscard]] CmReactionButton2 *button() const { return m_button; }

private:
    CmReactionButton2 *m_button;
};

} // namespace tovra::community
