#pragma once

#include "core/clock.h"
#include "features/buysell/data/model/order_record.h"
#include "features/community/data/cm_create_post_records.h"
#include "features/community/data/cm_gif_search.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QScrollArea;
class QVBoxLayout;
class QGridLayout;

namespace tovra {
class NavigationServiceType;
class TapArea;
struct TextStyle;
} // namespace tovra

namespace tovra::community {

/// A picker's label in one text style over whatever lies below it.
[[nodiscard]] QLabel *pickerLabel(const QString &text, const TextStyle &style, QWidget *parent);

/// The GIF search: the trending GIFs first, then what the search field asks for, 500 ms after
/// the last key. A tap closes the dialog with the GIF.
class CmGifPickerDialog final : public QWidget
{
public:
    CmGifPickerDialog(std::shared_ptr<CmGifSearch> search, NavigationServiceType &navigation,
                      QWidget *parent = nullptr);

    [[nodiscard]] QLineEdit *searchField() const { return m_field; }
    /// The tiles shown now, in order.
    [[nodiscard]] const QList<TapArea *> &tiles() const { return m_tiles; }
    [[nodiscard]] QLabel *status() const { return m_status; }
    void searchNow();

private:
    void show(const QList<CmGifResult> &gifs);
    void showStatus(const QString &text);

    std::shared_ptr<CmGifSearch> m_search;
    NavigationServiceType &m_navigation;
    QLineEdit *m_field;
    TimerHandle m_pause;
    QWidget *m_grid;
    QGridLayout *m_gridLayout;
    QLabel *m_status;
    QList<TapArea *> m_tiles;
    int m_generation = 0;
};

/// The user's watch lists to share; a list without stocks cannot be chosen. Without lists it
/// leads to the home tab, where lists are made.
class CmWatchlistDialog final : public QWidget
{
public:
    CmWatchlistDialog(QList<watch_list::WatchList> lists,
                      std::function<void(const watch_list::WatchList &)> onSelect,
                      NavigationServiceType &navigation, QWidget *parent = nullptr);

    [[nodiscard]] const QList<TapArea *> &rows() const { return m_rows; }

private:
    QList<TapArea *> m_rows;
};

/// One watch list with its live prices and a bottom button: "Chia sẻ danh sách này" to attach
/// it to the post, or "Sao chép danh sách" to copy it (not shown to its author).
class CmWatchListScreen final : public QWidget
{
public:
    CmWatchListScreen(watch_list::WatchList list, QString buttonTitle,
                      std::function<void(const watch_list::WatchList &)> onSelect,
                      NavigationServiceType &navigation, QWidget *parent = nullptr);

    /// Null when the screen has no button.
    [[nodiscard]] TapArea *button() const { return m_button; }

    /// A post's list: a reader may copy it into their own lists.
    static void pushCopy(NavigationServiceType &navigation, bool notAuthor,
                         const watch_list::WatchList &list, const QString &postId);

private:
    TapArea *m_button = nullptr;
};

} // namespace tovra::community
