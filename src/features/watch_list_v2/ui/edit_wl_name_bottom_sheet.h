#pragma once

#include <QWidget>

#include <functional>

namespace tovra::watch_list_v2 {

class WatchListNameField;

/// The rename sheet: the create sheet's look without the list limit. `close(true)` follows a
/// reported name; its buttons close false.
class EditWlNameBottomSheet final : public QWidget
{
    Q_OBJECT

public:
    struct Args
    {
        QString name;
        /// The new name as typed.
        std::function<void(const QString &name)> onChanged;
        std::function<void(bool renamed)> close;
    };

    explicit EditWlNameBottomSheet(Args args, QWidget *parent = nullptr);

    [[nodiscard]] WatchListNameField *field() const { return m_name; }

private:
    void submit();

    Args m_args;
    WatchListNameField *m_name = nullptr;
};

} // namespace tovra::watch_list_v2
