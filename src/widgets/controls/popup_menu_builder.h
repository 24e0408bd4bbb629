#pragma once

#include "widgets/controls/menu_layout_delegate.h"

#include <QMarginsF>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <functional>

namespace tovra {

class PopupMenuRoute;

/// An anchor that opens a drop-down menu just below itself and remembers the value last chosen
/// in it. Values are carried as QVariant (none, texts or enumerations).
class PopupMenuBuilder final : public QWidget
{
    Q_OBJECT

public:
    using AnchorBuilder = std::function<QWidget *(const QVariant &value, std::function<void()> open,
                                                  QWidget *parent)>;
    using MenuBuilder = std::function<QWidget *(
        const QVariant &value, std::function<void(const QVariant &)> select, QWidget *parent)>;

    struct Args
    {
        AnchorBuilder anchorBuilder;
        MenuBuilder menuBuilder;
        QVariant initialValue;
        QMarginsF screenPadding;
        double gap = 8;
    };

    explicit PopupMenuBuilder(Args args, QWidget *parent = nullptr);

    [[nodiscard]] QVariant value() const { return m_value; }
    void pushMenu();
    void setValueAndPop(const QVariant &value);
    [[nodiscard]] RelativeRect getRelativeRect() const;
    /// The open menu's route, or null.
    [[nodiscard]] PopupMenuRoute *route() const { return m_route; }
    [[nodiscard]] QWidget *anchor() const { return m_anchor; }

private:
    void build();

    Args m_args;
    QVariant m_value;
    QWidget *m_anchor = nullptr;
    QPointer<PopupMenuRoute> m_route;
};

} // namespace tovra
