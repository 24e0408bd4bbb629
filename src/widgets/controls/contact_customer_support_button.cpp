/*
 * Builds a flat themed button that runs two given callbacks in order on a click; the theme's font
 * and colour are read once, on construction.
 */
#include "widgets/controls/contact_customer_support_button.h"

#include "core/i18n.h"
#include "widgets/theme/theme_model.h"

#include <QIcon>

namespace tovra {

ContactCustomerSupportButton::ContactCustomerSupportButton(std::function<void()> before,
                                                           std::function<void()> openSupport,
                                                           QWidget *parent)
    : QPushButton(i18n(QStringLiteral("contact_customer_support")), parent)
{
    setObjectName(QStringLiteral("contactCustomerSupport"));
    const ThemeData &theme = ThemeModel::current();
    setIcon(QIcon(assetsDir() + QStringLiteral("/icons/headphones.svg")));
    setIconSize(QSize(22, 22));
    setFlat(true);
    setCursor(Qt::PointingHandCursor);
    setFont(theme.titleSmall.font());
    // The gap between the icon and the text is the padding of the text.
    setStyleSheet(QStringLiteral("QPushButton { border: none; color: %1; padding-left: 8px; }")
                      .arg(theme.primaryColor.name()));
    // The callbacks are moved into the connection, which lives as long as the button.
    connect(this, &QPushButton::clicked, this,
            [before = std::move(before), openSupport = std::move(openSupport)] {
                // Both callbacks are optional: calling an empty std::function would throw, so each
                // is tested on its own, and openSupport runs even without a before.
                if (before)
                    before();
                if (openSupport)
                    openSupport();
            });
}

} // namespace tovra
