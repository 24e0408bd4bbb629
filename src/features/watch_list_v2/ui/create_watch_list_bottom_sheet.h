#pragma once

#include <QStringList>
#include <QWidget>

#include <functional>

namespace tovra::watch_list_v2 {

class WatchListBloc;
class WatchListNameField;

/// The sheet that names a new list: at most 30 characters, no special characters, and no more
/// than 10 stored lists. `close(true)` follows a sent list; the back and close icons close false.
class CreateWatchListBottomSheet final : public QWidget
{
    Q_OBJECT

public:
    struct Args
    {
        QStringList symbols;
        QString suggest;
        std::function<void(bool created)> close;
        /// Shows the refusal toast of the list limit.
        std::function<void(const QString &message)> showFailure;
        /// Removes that toast; called when the sheet goes.
        std::function<void()> closeFailure;
    };

    CreateWatchListBottomSheet(WatchListBloc &bloc, Args args, QWidget *parent = nullptr);
    ~CreateWatchListBottomSheet() override;

    void setFailureToast(std::function<void(const QString &message)> show,
                         std::function<void()> close)
    {
        m_args.showFailure = std::move(show);
        m_args.closeFailure = std::move(close);
    }
    [[nodiscard]] QString counterText() const;
    [[nodiscard]] bool showsError() const;

private:
    void create();

    WatchListBloc &m_bloc;
    Args m_args;
    WatchListNameField *m_name = nullptr;
};

} // namespace tovra::watch_list_v2
