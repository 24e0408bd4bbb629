#pragma once

#include "screens/tutorial/center_keys.h"

#include <QWidget>

#include <memory>

namespace tovra::screens {

class CenterNotifier;

/// Wraps a tour target and publishes the centre of its area (window coordinates) under its key
/// after every layout. Destroying the wrapper forgets the key's centre.
class CenterAware final : public QWidget
{
    Q_OBJECT

public:
    CenterAware(CenterTargetKey key, QWidget *child, QWidget *parent = nullptr);
    ~CenterAware() override;

    [[nodiscard]] const CenterTargetKey &key() const { return m_key; }
    [[nodiscard]] QWidget *child() const { return m_child; }

    /// The key's observable centre, created without a value when no wrapper reported yet.
    [[nodiscard]] static std::shared_ptr<CenterNotifier> get(const CenterTargetKey &key);
    /// Asks the mounted wrapper of `key`, if any, to report its centre again.
    static void relayout(const CenterTargetKey &key);

    /// Reports the centre now.
    void report();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watchAncestors();
    void scheduleReport();

    CenterTargetKey m_key;
    QWidget *m_child;
    bool m_reportPending = false;
};

} // namespace tovra::screens
