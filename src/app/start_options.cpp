#include "app/start_options.h"

#include "core/enum_from_string.h"
#include "screens/main_tab_bar/main_tab_bar_item.h"
#include "screens/main_tab_bar/main_tab_bar_view_model.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace tovra {

void applyStartTabOption(screens::MainTabBarViewModel &viewModel)
{
    const QString name = qEnvironmentVariable("TOVRA_START_TAB");
    if (name.isEmpty())
        return;
    const auto item = enumOrNullFromString<screens::MainTabBarItem>(name);
    if (!item)
        return;
    // After the tab bar's first layout, as a tap would come.
    QTimer::singleShot(0, &viewModel, [model = QPointer(&viewModel), tab = *item] {
        if (model)
            model->changeTab(tab);
    });
}

void showMainWindow(QWidget &window)
{
    if (qEnvironmentVariableIsSet("TOVRA_START_MINIMIZED"))
        window.showMinimized();
    else
        window.show();
}

} // namespace tovra
