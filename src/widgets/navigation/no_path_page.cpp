/*
 * Shows a text in place of a route's page: the app bar with the caller's back action on top, the
 * wrapped text centred below it.
 */
#include "widgets/navigation/no_path_page.h"

#include "widgets/controls/tovra_app_bar.h"
#include "widgets/theme/fill_background.h"
#include "widgets/theme/theme_model.h"

#include <QLabel>
#include <QPalette>
#include <QVBoxLayout>

namespace tovra {

NoPathPage::NoPathPage(const QString &text, std::function<void()> onBack, QWidget *parent)
    : QWidget(parent), m_label(new QLabel(text, this))
{
    const ThemeData &theme = ThemeModel::current();
    fillBackground(*this, theme.scaffoldBackgroundColor);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setWordWrap(true);
    m_label->setFont(theme.bodyMedium.font());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The way back from a feature that is not built yet.
    layout->addWidget(new TovraAppBar({.onBack = std::move(onBack)}, this));
    // Stretch 1 gives this cell the height the bar leaves over; the alignment centres the label at
    // its own size instead of stretching it.
    layout->addWidget(m_label, 1, Qt::AlignCenter);
}

QString NoPathPage::text() const
{
    return m_label->text();
}

} // namespace tovra
