/*
 * Stores a target's centre and emits changed() after storing, only when the value differs.
 */
#include "screens/tutorial/center_notifier.h"

namespace tovra::screens {

void CenterNotifier::setValue(std::optional<QPointF> value)
{
    if (value == m_value)
        return;
    m_value = value;
    Q_EMIT changed();
}

} // namespace tovra::screens
