#pragma once

#include "features/watch_list/data/model/watch_list.h"

#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QToolButton;

namespace tovra::watch_list {

class EmojiPicker;

/// Changes a list's icon and name. The icon box opens the emoji picker; the name is not
/// checked. "Update" closes the sheet, then reports the icon and the name.
class UpdateWatchListBottomSheet final : public QWidget
{
    Q_OBJECT

public:
    struct Args
    {
        std::function<void()> close;
        std::function<void(const QString &icon, const QString &name)> onUpdate;
    };

    UpdateWatchListBottomSheet(const WatchList &watchList, Args args, QWidget *parent = nullptr);

    [[nodiscard]] bool isPickerShown() const;
    [[nodiscard]] QString icon() const { return m_icon; }
    [[nodiscard]] EmojiPicker *picker() const { return m_picker; }
    [[nodiscard]] QToolButton *iconBox() const { return m_iconBox; }
    [[nodiscard]] QLineEdit *nameField() const { return m_name; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setPickerShown(bool shown);
    void submit();

    Args m_args;
    QString m_icon;
    QToolButton *m_iconBox = nullptr;
    QLineEdit *m_name = nullptr;
    EmojiPicker *m_picker = nullptr;
};

} // namespace tovra::watch_list
