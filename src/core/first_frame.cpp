/*
 * Gates start-up work behind a flag: expect() closes it and arms a fallback timer, setOut() opens
 * it, and work waiting meanwhile runs through connections that fire once and end with their
 * context.
 */
#include "core/first_frame.h"

#include <QTimer>

namespace tovra {

FirstFrame &FirstFrame::shared()
{
    static FirstFrame instance;
    return instance;
}

void FirstFrame::expect(int latestMs)
{
    m_out = false;
    QTimer::singleShot(latestMs, this, [this] { setOut(); });
}

void FirstFrame::setOut()
{
    if (m_out)
        return;
    m_out = true;
    Q_EMIT out();
}

void FirstFrame::whenOut(QObject *context, std::function<void()> work)
{
    if (m_out) {
        work();
        return;
    }
    connect(this, &FirstFrame::out, context, std::move(work), Qt::SingleShotConnection);
}

} // namespace tovra
