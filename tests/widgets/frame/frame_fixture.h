#pragma once

#include "core/i18n.h"
#include "widgets/navigation/input_guard.h"
#include "widgets/navigation/modal_barrier.h"
#include "widgets/navigation/navigation_service.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace tovra::test {

/// A 375 x 812 host with a navigation service whose routes appear and vanish at once.
class FrameFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(loadTranslations(QStringLiteral("vi")));
        m_host = std::make_unique<QWidget>();
        m_host->resize(375, 812);
        m_nav = std::make_unique<NavigationService>();
        m_nav->setHost(m_host.get());
        m_nav->setAnimationsEnabled(false);
        m_host->show();
    }
    void TearDown() override
    {
        m_nav.reset();
        m_host.reset();
    }

    /// The content of the top route, as T (null when it is something else).
    template<class T> T *top() const
    {
        return m_nav->routeCount() ? qobject_cast<T *>(m_nav->routeContent(m_nav->routeCount() - 1))
                                   : nullptr;
    }
    /// A tap on the barrier of the top overlay, at a point outside its content.
    void tapOutside() const
    {
        auto *barrier = qobject_cast<ModalBarrier *>(m_nav->routeWidget(m_nav->routeCount() - 1));
        ASSERT_NE(barrier, nullptr);
        const QPoint point(2, 2);
        // As a person would, after the last tap's change has settled: a tap at the same place
        // at once would be the second click of a double click.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return !InputGuard::swallowsPressIn(*barrier, barrier->mapToGlobal(point)); }));
        QMouseEvent press(QEvent::MouseButtonPress, point, barrier->mapToGlobal(point),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, point, barrier->mapToGlobal(point),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(barrier, &press);
        QCoreApplication::sendEvent(barrier, &release);
    }

    std::unique_ptr<QWidget> m_host;
    std::unique_ptr<NavigationService> m_nav;
};

} // namespace tovra::test
