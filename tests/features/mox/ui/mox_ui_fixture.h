#pragma once

#include "core/i18n.h"
#include "core/registry/container.h"
#include "features/mox/domain/mox_config.h"
#include "features/mox/fake_mox_service.h"
#include "features/mox/mox_injector.h"
#include "shared/layout/size_config.h"
#include "support/fake_clock.h"
#include "support/run_task.h"

#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace tovra::mox::test {

/// A contest from 1 December 2022 09:00 to 31 December 2022 15:00 Vietnam time, with the
/// clock stopped where the test puts it and the Vietnamese texts loaded.
class MoxUiTest : public ::testing::Test
{
protected:
    static QDateTime vietnam(int month, int day, int hour, int minute = 0, int second = 0)
    {
        return QDateTime(QDate(2022, month, day), QTime(hour, minute, second),
                         QTimeZone(QByteArrayLiteral("Asia/Ho_Chi_Minh")));
    }

    void SetUp() override
    {
        loadTranslations(QStringLiteral("vi"));
        SizeConfig::init(QSizeF(375, 812));
        Container &registry = moxInjector();
        if (!registry.isRegistered<MoxConfig>()) {
            registry.registerFactory<MoxService>([] { return std::make_unique<FakeMoxService>(); });
            registry.registerSingleton<MoxConfig>(
                std::make_unique<MoxConfig>(std::make_unique<FakeMoxService>()));
        }
        MoxConfigData data;
        data.fromTime = vietnam(12, 1, 9);
        data.toTime = vietnam(12, 31, 15);
        moxInjector().get<MoxConfig>().setData(data);
        setNow(vietnam(12, 10, 10));
    }

    void TearDown() override { moxInjector().get<MoxConfig>().setData(std::nullopt); }

    void setNow(const QDateTime &time) { m_clock.setNow(time.toMSecsSinceEpoch()); }

    /// Lets replaced controls go, as the next turn of the event loop would.
    static void flush()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    /// The texts of the labels under `root` with `name`, in creation order.
    template<class W = QLabel> static QStringList textsOf(const QWidget *root, const QString &name)
    {
        QStringList texts;
        for (const W *label : root->findChildren<W *>(name))
            texts.append(label->text());
        return texts;
    }

    tovra::test::FakeClock m_clock;
};

} // namespace tovra::mox::test
