#pragma once

#include <QStringList>
#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;

namespace tovra {
class RoundedTovraButton;
}

namespace tovra::watch_list_v2 {

class WatchListBloc;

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
    };

    CreateWatchListBottomSheet(WatchListBloc &bloc, Args args, QWidget *parent = nullptr);

    void setFailureToast(std::function<void(const QString &message)> show)
    {
        m_args.showFailure = std::move(show);
    }
    [[nodiscard]] QString counterText() const;
    [[nodiscard]] bool showsError() const;

private:
    void render();
    void create();

    WatchListBloc &m_bloc;
    Args m_args;
    QLineEdit *m_name = nullptr;
    QLabel *m_counter = nullptr;
    QLabel *m_error = nullptr;
    RoundedTovraButton *m_create = nullptr;
};

} // namespace tovra::watch_list_v2
