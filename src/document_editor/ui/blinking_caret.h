#pragma once

#include "document_editor/infrastructure/change_notifier.h"

#include <QColor>
#include <QWidget>

#include <optional>

namespace tovra::document_editor {

class BlinkController;

/// The bare blinking bar the mobile editing controls place themselves. Repaints straight from
/// the controller, which the caller owns; a new offset shows the caret opaque at once.
class BlinkingCaret final : public QWidget
{
public:
    struct Args
    {
        QPointF caretOffset;
        double caretHeight = 0.0;
        QColor color = Qt::black;
        double width = 2.0;
        std::optional<double> borderRadius;
    };

    BlinkingCaret(BlinkController &controller, Args args, QWidget *parent = nullptr);
    ~BlinkingCaret() override;

    void setArgs(Args args);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    BlinkController &m_controller;
    ListenerId m_listener;
    Args m_args;
};

} // namespace tovra::document_editor
