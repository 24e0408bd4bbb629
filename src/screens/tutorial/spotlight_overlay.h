#pragma once

#include "screens/tutorial/center_keys.h"
#include "screens/tutorial/popup_data.h"
#include "widgets/theme/palette.h"

#include <QHash>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tovra::screens {

class CenterNotifier;
class HintPopup;

/// The shape of the opening around a target.
struct SpotlightHole
{
    QPointF center;
    double height = 0;
    double width = 0;
};

/// A spotlight tour over its host: darkens the host except a rounded hole around the current
/// target, shows the step's hint card next to the hole and steps through its targets.
/// Taps inside the hole reach the target below.
class SpotlightOverlay : public QWidget
{
    Q_OBJECT

public:
    using OnFinish = std::function<void(const CenterTargetKey &key)>;
    /// Runs `start` when the tour may show (no dialog over the window); dropped with `context`.
    using StartGate = std::function<void(QObject *context, std::function<void()> start)>;
    static constexpr int kStartDelayMs = 200;
    static inline const QColor kBarrierColor = QColor::fromRgba(palette::kScrim);

    ~SpotlightOverlay() override;

    [[nodiscard]] bool isShowing() const { return m_showing; }
    [[nodiscard]] int index() const { return m_index; }
    [[nodiscard]] const std::vector<CenterTargetKey> &targetKeys() const { return m_targetKeys; }
    [[nodiscard]] const QHash<QString, PopupData> &popups() const { return m_popups; }
    /// The hole of the current step in overlay coordinates; none while its target is unknown.
    [[nodiscard]] std::optional<QRectF> holeRect() const;
    [[nodiscard]] HintPopup *hintPopup() const { return m_popup; }

    void showNextSpotlight();
    /// Set right after construction; without one the tour shows after its delay.
    void setStartGate(StartGate gate) { m_startGate = std::move(gate); }

protected:
    /// `onTourEnd` clears the host's tour flag after the last step.
    SpotlightOverlay(QWidget *host, OnFinish onFinish, std::function<void()> onTourEnd);

    /// Sets the steps, then shows the first one after a short delay.
    void begin(std::vector<CenterTargetKey> keys, QHash<QString, PopupData> popups);
    [[nodiscard]] virtual SpotlightHole holeFor(const CenterTargetKey &key,
                                                QPointF center) const = 0;
    /// What a tap on the dark layer beside a known hole does.
    virtual void onBarrierTap(const CenterTargetKey &key) = 0;
    /// The card's button: the next step, then `onFinish` with the step's key.
    void nextThenFinish(const CenterTargetKey &key);

    void paintEvent(QPaintEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void start();
    void listenCurrent();
    void refresh();
    [[nodiscard]] std::optional<SpotlightHole> currentHole() const;

    QPointer<QWidget> m_host;
    OnFinish m_onFinish;
    std::function<void()> m_onTourEnd;
    StartGate m_startGate;
    std::vector<CenterTargetKey> m_targetKeys;
    QHash<QString, PopupData> m_popups;
    int m_index = 0;
    bool m_showing = false;
    std::shared_ptr<CenterNotifier> m_center;
    QMetaObject::Connection m_centerConnection;
    HintPopup *m_popup = nullptr;
};

} // namespace tovra::screens
