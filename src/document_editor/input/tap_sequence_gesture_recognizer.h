#pragma once

#include "core/clock.h"

#include <QPointF>

#include <functional>
#include <map>
#include <memory>
#include <optional>

class QMouseEvent;

namespace tovra::document_editor {

enum class PointerDeviceKind : int { mouse, touch, trackpad, stylus };

struct PointerEvent
{
    int pointer = 0;
    QPointF globalPosition;
    QPointF localPosition;
    Qt::MouseButtons buttons = Qt::LeftButton;
    PointerDeviceKind kind = PointerDeviceKind::mouse;
};

struct TapDetails
{
    QPointF globalPosition;
    QPointF localPosition;
    PointerDeviceKind kind = PointerDeviceKind::mouse;
};

/// Single, double and triple taps of the primary button in one recogniser. Each step is
/// reported as it happens: a first tap's release at once, a double tap before a third may come.
class TapSequenceGestureRecognizer
{
public:
    static constexpr double kTapSlop = 18;
    static constexpr double kSequenceSlop = 100;
    static constexpr qint64 kMinTimeBetweenTapsMs = 40;
    static constexpr std::chrono::milliseconds kSequenceTimeout{300};

    std::function<void(const TapDetails &)> onTapUp;
    std::function<void(const TapDetails &)> onDoubleTapDown;
    std::function<void(const TapDetails &)> onDoubleTapUp;
    std::function<void()> onDoubleTap;
    std::function<void(const TapDetails &)> onTripleTapDown;
    std::function<void(const TapDetails &)> onTripleTapUp;
    std::function<void()> onTripleTap;
    std::function<void()> onTimeout;

    TapSequenceGestureRecognizer() = default;
    TapSequenceGestureRecognizer(const TapSequenceGestureRecognizer &) = delete;
    TapSequenceGestureRecognizer &operator=(const TapSequenceGestureRecognizer &) = delete;
    ~TapSequenceGestureRecognizer() { reset(); }

    [[nodiscard]] static bool isPointerAllowed(const PointerEvent &down)
    {
        return down.buttons == Qt::LeftButton;
    }
    void addPointer(const PointerEvent &down);
    void handleMove(const PointerEvent &event);
    void handleUp(const PointerEvent &event);
    void handleCancel(int pointer);
    /// Another recogniser took the pointer (a drag beyond the tap slop, say).
    void rejectGesture(int pointer);

    /// Feeds a widget's mouse press, move and release; true when the event was one of those.
    bool handleMouseEvent(const QMouseEvent &event);

private:
    struct TapTracker
    {
        int pointer = 0;
        QPointF initialGlobalPosition;
        Qt::MouseButtons initialButtons;
        qint64 downAtMs = 0;

        [[nodiscard]] bool isWithinGlobalTolerance(const PointerEvent &event,
                                                   double tolerance) const;
        [[nodiscard]] bool hasElapsedMinTime() const;
        [[nodiscard]] bool hasSameButton(const PointerEvent &event) const
        {
            return event.buttons == initialButtons;
        }
    };

    void trackTap(const PointerEvent &down);
    void registerTap(const PointerEvent &up,
                     std::optional<TapTracker> TapSequenceGestureRecognizer::*slot);
    void registerThirdTap(const PointerEvent &up);
    void checkUp(const PointerEvent &up);
    void reject(int pointer);
    void reset();
    void onTapTimeout();

    std::map<int, TapTracker> m_trackers;
    std::optional<TapTracker> m_firstTap;
    std::optional<TapTracker> m_secondTap;
    TimerHandle m_tapTimer;
};

} // namespace tovra::document_editor
