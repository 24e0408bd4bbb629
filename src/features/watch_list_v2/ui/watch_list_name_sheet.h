#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace tovra {
class RoundedTovraButton;
}

namespace tovra::watch_list_v2 {

class WatchListNameField;

/// What the create and rename sheets share: their bar, the name field and the "Tạo" button.
struct WatchListNameSheetParts
{
    WatchListNameField *field = nullptr;
    RoundedTovraButton *submit = nullptr;
};

/// Lays the shared look into `sheet`: the back arrow and the close icon call `onClose`, the
/// button calls `onSubmit`; the button's fill follows whether the field is empty.
WatchListNameSheetParts buildWatchListNameSheet(QWidget *sheet, const QString &name,
                                                std::function<void()> onClose,
                                                std::function<void()> onSubmit);

} // namespace tovra::watch_list_v2
