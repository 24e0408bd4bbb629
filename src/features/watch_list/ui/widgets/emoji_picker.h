#pragma once

#include <QWidget>

#include <functional>

class QButtonGroup;
class QGridLayout;
class QScrollArea;

namespace tovra::watch_list {

/// A panel of emoji by category: a row of category tabs over a grid of 7 columns. Choosing one
/// calls `onChosen` with it.
class EmojiPicker final : public QWidget
{
    Q_OBJECT

public:
    explicit EmojiPicker(std::function<void(const QString &emoji)> onChosen,
                         QWidget *parent = nullptr);

    static constexpr int kColumns = 7;
    static constexpr int kEmojiSize = 32;
    static constexpr int kHeight = 320;

    [[nodiscard]] int categoryCount() const;
    void showCategory(int index);
    [[nodiscard]] int currentCategory() const { return m_category; }
    /// The emoji of the category shown.
    [[nodiscard]] QStringList shownEmoji() const;

private:
    std::function<void(const QString &)> m_onChosen;
    QButtonGroup *m_tabs = nullptr;
    QScrollArea *m_scroll = nullptr;
    int m_category = -1;
};

} // namespace tovra::watch_list
