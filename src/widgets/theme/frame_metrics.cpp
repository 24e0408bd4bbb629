/*
 * Scales design lengths by the size of the widget's top-level window, and runs delayed actions on
 * the shared clock. The scaling functions all go through frameWindowSize, so a null widget or an
 * unsized window leaves a length unscaled: 16 stays 16, while a window 750 wide makes it 32.
 */
#include "widgets/theme/frame_metrics.h"

#include "core/clock.h"

#include <QWidget>

#include <memory>

namespace tovra {

namespace {

QSize frameWindowSize(const QWidget *widget)
{
    if (!widget)
        return {375, 812};
    const QWidget *top = widget->window();
    const QSize size = top ? top->size() : QSize();
    if (size.width() <= 0 || size.height() <= 0)
        return {375, 812};
    return size;
}

} // namespace

double frameHorizontalPadding(const QWidget *widget)
{
    return frameWindowSize(widget).width() * 16.0 / 375.0;
}

double frameVerticalPadding(const QWidget *widget)
{
    return frameWindowSize(widget).height() * 16.0 / 812.0;
}

double frameScaleWidth(const QWidget *widget, double designWidth)
{
    return frameWindowSize(widget).width() * designWidth / 375.0;
}

void runAfterDelay(std::chrono::milliseconds delay, std::function<void()> action)
{
    // The handle lives in the callback, so the timer outlives this call and is freed once fired.
    auto handle = std::make_shared<TimerHandle>();
    *handle = clock().singleShot(delay, [handle, action = std::move(action)]() mutable {
        // The local copy holds the timer handle until the action returns, even if the callback is
        // released meanwhile.
        auto keep = handle;
        if (action)
            action();
    });
}

} // namespace tovra
