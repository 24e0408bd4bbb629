#pragma once

#include "features/community/domain/cm_enums.h"

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

namespace tovra::community {

class CmStripeRoute;

/// A pointer position in global screen coordinates and how it was used.
struct GestureData
{
    QPointF position;
    GestureType type = GestureType::none;

    bool operator==(const GestureData &) const = default;
    /// The type, " - ", then the position.
    [[nodiscard]] QString toString() const;
};

/// The highlighted reaction and the one before it; -1 for none.
struct CmReactionIndices
{
    int previous = -1;
    int current = -1;

    bool operator==(const CmReactionIndices &) const = default;
};

/// The gesture state of one reaction control: which stripe icon lies under the pointer, the
/// full-screen layer that keeps the stripe open after a release elsewhere, and the choice.
class CmReactionNotifier2 final : public QObject
{
    Q_OBJECT

public:
    static constexpr double kStripeWidth = 300;
    static constexpr double kIconAtRest = 50;
    static constexpr double kIconSmall = 45;
    static constexpr double kIconLarge = 75;

    CmReactionNotifier2(CmReactionType value, std::function<void(CmReactionType)> onChange,
                        QObject *parent = nullptr);
    ~CmReactionNotifier2() override;

    [[nodiscard]] CmReactionType value() const { return m_value; }
    [[nodiscard]] bool stripeVisible() const { return m_stripeVisible; }
    [[nodiscard]] const GestureData &data() const { return m_data; }
    [[nodiscard]] const CmReactionIndices &indices() const { return m_indices; }
    [[nodiscard]] CmStripeRoute *route() const { return m_route; }

    /// The stripe's box, against which positions are measured.
    void setStripeElement(QWidget *stripe) { m_stripeElement = stripe; }
    void toggleStripeVisible(bool visible);
    void updateGestureData(GestureData data);
    /// The long press on the control ended.
    void handleGestureEnd();
    /// A gesture on the full-screen layer ended (a drag's end carries no data).
    void handleOverlayGestureEnd(std::optional<GestureData> data = std::nullopt);
    void toggleOverlay(bool show);
    /// 0..5 are the six reactions, anything else `none`.
    void submit(int index);
    /// Tap on the control: takes the reaction back, or gives the first one.
    void tap();

Q_SIGNALS:
    void changed();

private:
    friend class CmStripeRoute;
    void computeIndices();
    void closeLayer();
    void routeClosed();

    CmReactionType m_value;
    std::function<void(CmReactionType)> m_onChange;
    QPointer<QWidget> m_stripeElement;
    bool m_stripeVisible = false;
    GestureData m_data;
    CmReactionIndices m_indices;
    QPointer<CmStripeRoute> m_route;
};

/// The transparent layer over the whole window that keeps the stripe usable: a tap picks what
/// is under it (or closes), a drag moves the highlight and its end picks.
class CmStripeRoute final : public QWidget
{
    Q_OBJECT

public:
    CmStripeRoute(CmReactionNotifier2 &notifier, QWidget *window);
    /// As the back action does: hides the stripe and forgets the route.
    void pop();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<CmReactionNotifier2> m_notifier;
    QPointF m_pressAt;
    bool m_dragging = false;
};

} // namespace tovra::community
