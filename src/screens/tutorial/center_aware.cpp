/*
 * Tracks where tour targets are on screen. Two tables keyed by target name link the parts: one
 * holds the observable centres, the other the wrapper currently registered for each key. Layout,
 * move, show and ancestor events schedule a report, which writes the wrapper's centre to its
 * notifier. Observers may ask for a notifier before the wrapper exists, since either side creates
 * it on demand.
 */
#include "screens/tutorial/center_aware.h"

#include "screens/tutorial/center_notifier.h"

#include <QEvent>
#include <QHash>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace tovra::screens {

namespace {

// Shared ownership keeps a notifier alive for whoever obtained it through get(), even after its
// entry is removed.
QHash<QString, std::shared_ptr<CenterNotifier>> &centerNotifiers()
{
    static QHash<QString, std::shared_ptr<CenterNotifier>> notifiers;
    return notifiers;
}

// Guarded pointers, so a destroyed wrapper reads as null here; the table owns no widget.
QHash<QString, QPointer<CenterAware>> &centerWrappers()
{
    static QHash<QString, QPointer<CenterAware>> wrappers;
    return wrappers;
}

std::shared_ptr<CenterNotifier> centerNotifierFor(const CenterTargetKey &key)
{
    auto &notifiers = centerNotifiers();
    auto found = notifiers.find(key.name);
    if (found == notifiers.end())
        found = notifiers.insert(key.name, std::make_shared<CenterNotifier>());
    return found.value();
}

} // namespace

const CenterTargetKey &CenterKey::market()
{
    static const CenterTargetKey key{QStringLiteral("CenterKey.market")};
    return key;
}
const CenterTargetKey &CenterKey::portfolio()
{
    static const CenterTargetKey key{QStringLiteral("CenterKey.portfolio")};
    return key;
}
const CenterTargetKey &CenterKey::ekyc()
{
    static const CenterTargetKey key{QStringLiteral("CenterKey.ekyc")};
    return key;
}
const CenterTargetKey &CenterKey::watchList()
{
    static const CenterTargetKey key{QStringLiteral("CenterKey.watchList")};
    return key;
}
const CenterTargetKey &SearchCenterKey::home()
{
    static const CenterTargetKey key{QStringLiteral("SearchCenterKey.home")};
    return key;
}
// Names are the keys of both tables and must differ per target. The prefix keeps this one apart
// from CenterKey::portfolio(), which wraps the same button.
const CenterTargetKey &SearchCenterKey::portfolio()
{
    static const CenterTargetKey key{QStringLiteral("SearchCenterKey.portfolio")};
    return key;
}

CenterAware::CenterAware(CenterTargetKey key, QWidget *child, QWidget *parent)
    : QWidget(parent), m_key(std::move(key)), m_child(child)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (m_child)
        layout->addWidget(m_child);
    // A later wrapper with the same key replaces the earlier one, and relayout() then reaches the
    // newer.
    centerWrappers().insert(m_key.name, this);
    watchAncestors();
}

CenterAware::~CenterAware()
{
    auto &wrappers = centerWrappers();
    // The entry may already belong to a newer wrapper of the same key, which must stay registered.
    if (wrappers.value(m_key.name) == this || wrappers.value(m_key.name).isNull())
        wrappers.remove(m_key.name);
    centerNotifiers().remove(m_key.name);
}

std::shared_ptr<CenterNotifier> CenterAware::get(const CenterTargetKey &key)
{
    return centerNotifierFor(key);
}

void CenterAware::relayout(const CenterTargetKey &key)
{
    if (const QPointer<CenterAware> wrapper = centerWrappers().value(key.name); wrapper)
        wrapper->report();
}

void CenterAware::report()
{
    // Cleared before the visibility check; otherwise a report skipped while hidden would block all
    // later ones. The Show event schedules the next.
    m_reportPending = false;
    if (!isVisible())
        return;
    const QPointF offset = mapTo(window(), QPoint(0, 0));
    // A wrapper at (40, 600) in its window, 80 wide and 56 high, reports (80, 628).
    centerNotifierFor(m_key)->setValue(offset + QPointF(width() / 2.0, height() / 2.0));
}

bool CenterAware::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Resize:
    case QEvent::Move:
    case QEvent::LayoutRequest:
        scheduleReport();
        break;
    case QEvent::Show:
    // An ancestor may have been put into its page after this wrapper was built (the home's
    // first-time card is), so the chain is watched again once it is on screen.
    case QEvent::ParentChange:
        watchAncestors();
        scheduleReport();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

bool CenterAware::eventFilter(QObject *watched, QEvent *event)
{
    // When an ancestor moves, the wrapper's place in the window changes though its own geometry
    // does not, so it gets no Move event itself.
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
        scheduleReport();
    return QWidget::eventFilter(watched, event);
}

void CenterAware::watchAncestors()
{
    for (QWidget *ancestor = parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        // This runs again on each show or parent change; removing first leaves a single filter per
        // ancestor.
        ancestor->removeEventFilter(this);
        ancestor->installEventFilter(this);
    }
}

// Positions settle after the layout pass, so the report waits for the next turn.
void CenterAware::scheduleReport()
{
    // A burst of resize, move and layout events ends in one report.
    if (m_reportPending)
        return;
    m_reportPending = true;
    QTimer::singleShot(0, this, [this] { report(); });
}

} // namespace tovra::screens
