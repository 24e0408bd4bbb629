#pragma once

#include <QWidget>

#include <functional>
#include <optional>

namespace tovra::watch_list_v2 {

/// Confirms deleting lists or removing stocks: "Xóa" closes true, the close icon false.
class DeleteWlConfirmDialog final : public QWidget
{
    Q_OBJECT

public:
    struct Args
    {
        /// "Xóa danh sách" when not given.
        std::optional<QString> title;
        std::optional<QString> description;
        std::function<void(bool confirmed)> close;
    };

    explicit DeleteWlConfirmDialog(Args args, QWidget *parent = nullptr);
};

} // namespace tovra::watch_list_v2
