/*
 * Centres a platform loading spinner in a widget that expands to fill the space it is given.
 */
#include "widgets/states/activity_indicator.h"

#include "widgets/controls/control_style.h"
#include "widgets/states/platform_loading_indicator.h"

#include <QVBoxLayout>

namespace tovra {

namespace {
constexpr double kActivitySpinnerSize = 36;
} // namespace

ActivityIndicator::ActivityIndicator(bool dialog, QWidget *parent)
    : QWidget(parent), m_dialog(dialog)
{
    // Leaves the area around the spinner unpainted, so the content behind it can show through.
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new PlatformLoadingIndicator(kActivitySpinnerSize, ctl::primaryColor(), this),
                      0, Qt::AlignCenter);
}

} // namespace tovra
