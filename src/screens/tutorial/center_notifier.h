#pragma once

#include <QObject>
#include <QPointF>

#include <optional>

namespace tovra::screens {

/// The centre of one tour target in window coordinates; none until the target reports it.
class CenterNotifier final : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    [[nodiscard]] const std::optional<QPointF> &value() const { return m_value; }
    void setValue(std::optional<QPointF> value);

Q_SIGNALS:
    void changed();

private:
    std::optional<QPointF> m_value;
};

} // namespace tovra::screens
