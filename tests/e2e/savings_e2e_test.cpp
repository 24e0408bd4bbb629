// The savings pages against the sandbox: the home's totals and a fixed-term registration it
// picks up from the bus, and the flexible page's account.

#include "core/notification_center.h"
#include "core/registry/container.h"
#include "e2e_pages.h"
#include "features/saving_product/data/saving_rate_config.h"
#include "features/saving_product/data/sv_product_repository.h"
#include "features/saving_product/domain/sv_product_use_cases.h"
#include "features/saving_product/sv_product_injector.h"
#include "features/saving_product/ui/screen/main/sv_over_view_card.h"

#include <QLabel>
#include <QLineEdit>

namespace tovra::test {
namespace {

class SavingsE2E : public PagesE2E
{
protected:
    [[nodiscard]] static QString labelText(const QWidget *root, const char *name)
    {
        const auto *label = root ? root->findChild<QLabel *>(QLatin1String(name)) : nullptr;
        return label ? label->text() : QString();
    }
};

TEST_F(SavingsE2E, TheHomeShowsTheSavingsAndFollowsARegistration)
{
    launch(QStringLiteral("demo@tovra.vn"));
    open(QStringLiteral("/saving_main"));
    // The seeded contract of 20,000,000 đ and the active flexible account.
    ASSERT_TRUE(pagesWaitFor([&] {
        return labelText(topPage(), "saving_fixed_amount") == QStringLiteral("20.000.000đ");
    })) << labelText(topPage(), "saving_fixed_amount").toStdString();
    // The flexible account holds all of the demo user's cash: nothing free to prefill.
    EXPECT_TRUE(
        topPage()->findChild<QLineEdit *>(QStringLiteral("saving_amount"))->text().isEmpty());

    runTask(saving_product::svProductInjector()
                .get<saving_product::SvProductRepository>()
                .getSavingConfig());

    auto registering =
        saving_product::svProductInjector().create<saving_product::SavingRegisterUseCase>();
    runTask(registering->call({QStringLiteral("FixedTerm"),
                               saving_product::SavingRateConfig::fixedPlanId,
                               QStringLiteral("RenewPrincipal"), 5'000'000}));
    NotificationCenter::post(QStringLiteral("savingDidChangeProfile"));
    EXPECT_TRUE(pagesWaitFor([&] {
        return labelText(topPage(), "saving_fixed_amount") == QStringLiteral("25.000.000đ");
    })) << labelText(topPage(), "saving_fixed_amount").toStdString();
}

TEST_F(SavingsE2E, TheFlexiblePageShowsTheAccountAndItsPayments)
{
    launch(QStringLiteral("demo@tovra.vn"));
    open(QStringLiteral("/sv_product"));
    ASSERT_TRUE(pagesWaitFor([&] {
        return labelText(topPage(), "sv_total_interest") == QStringLiteral("64.890đ");
    })) << labelText(topPage(), "sv_total_interest").toStdString();
    auto *toggle = static_cast<saving_product::SvSwitch *>(
        topPage()->findChild<QAbstractButton *>(QStringLiteral("sv_switch")));
    ASSERT_NE(toggle, nullptr);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(topPage()->findChildren<QLabel *>(QStringLiteral("sv_history_balance")).size(), 3);
}

} // namespace
} // namespace tovra::test
