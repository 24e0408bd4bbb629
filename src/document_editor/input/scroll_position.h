#pragma once

#include "document_editor/infrastructure/change_notifier.h"

#include <QMetaObject>
#include <QPointer>
#include <QString>

class QScrollBar;

namespace tovra::document_editor {

/// A vertical scroll offset with its range; notifies whenever the offset moves.
class ScrollPosition : public ChangeNotifier
{
public:
    [[nodiscard]] virtual double pixels() const = 0;
    [[nodiscard]] virtual double maxScrollExtent() const = 0;
    /// Not clamped here; the position settles values outside its range itself.
    virtual void jumpTo(double pixels) = 0;
};

/// The scroll position of a Qt scroll area's vertical bar.
class ScrollBarPosition final : public ScrollPosition
{
public:
    explicit ScrollBarPosition(QScrollBar *bar);
    ~ScrollBarPosition() override;

    [[nodiscard]] double pixels() const override;
    [[nodiscard]] double maxScrollExtent() const override;
    void jumpTo(double pixels) override;

private:
    QPointer<QScrollBar> m_bar;
    QMetaObject::Connection m_connection;
};

/// Two distances along the scroll axis: from the viewport's start and from its end.
struct AxisOffset
{
    double leading = 0;
    double trailing = 0;

    [[nodiscard]] static AxisOffset symmetric(double amount) { return {amount, amount}; }
    bool operator==(const AxisOffset &) const = default;
    [[nodiscard]] QString toString() const
    {
        return QStringLiteral("[AxisOffset] - leading: %1, trailing: %2")
            .arg(leading)
            .arg(trailing);
    }
};

} // namespace tovra::document_editor
