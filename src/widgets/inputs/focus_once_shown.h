#pragma once

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace tovra {

namespace detail {

/// Gives its widget the focus after the widget's first show, then goes.
class FocusOnceShown final : public QObject
{
public:
    explicit FocusOnceShown(QWidget *widget) : QObject(widget)
    {
        widget->installEventFilter(this);
        if (widget->isVisible())
            focusSoon(widget);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched == parent())
            focusSoon(static_cast<QWidget *>(watched));
        return false;
    }

private:
    void focusSoon(QWidget *widget)
    {
        // After the show has run through the page around it.
        QTimer::singleShot(0, widget, [widget] {
            if (widget->isVisible())
                widget->setFocus(Qt::OtherFocusReason);
        });
        deleteLater();
    }
};

} // namespace detail

/// Gives `widget` the keyboard focus once it shows, as a field that takes the focus when its
/// page opens: a focus given to a page not yet shown in the window is lost.
inline void focusOnceShown(QWidget *widget)
{
    new detail::FocusOnceShown(widget);
}

} // namespace tovra
