#pragma once

#include "features/magazine/navigation/magazine_route_params.h"
#include "widgets/controls/tap_area.h"

#include <QWidget>

class QLabel;

namespace tovra::magazine {

class BlogBloc;
class BlogsNavigator;

/// A post in a list: its picture, its title (two lines at most) and the save icon, which
/// follows the saved posts of the blog's holder.
class ItemCardContent final : public TapArea
{
    Q_OBJECT

public:
    ItemCardContent(BlogDetailParam param, BlogBloc &bloc, BlogsNavigator &navigator,
                    QWidget *parent = nullptr);

    [[nodiscard]] const BlogDetailParam &param() const { return m_param; }
    [[nodiscard]] bool showsSaved() const { return m_saved; }
    [[nodiscard]] TapArea *saveIcon() const { return m_save; }
    /// A tap on the row elsewhere than its icon.
    void open();

private:
    void render();

    BlogDetailParam m_param;
    BlogBloc &m_bloc;
    BlogsNavigator &m_navigator;
    TapArea *m_save = nullptr;
    QLabel *m_saveIcon = nullptr;
    bool m_saved = false;
};

/// A placeholder post row: a box of the picture's size beside two bars.
class BlogsSkeletonItem final : public QWidget
{
    Q_OBJECT

public:
    explicit BlogsSkeletonItem(QWidget *parent = nullptr);
};

/// "Đã lưu" with its icon, in the title bars; opens the saved posts.
class BlogSaveAction final : public QWidget
{
    Q_OBJECT

public:
    BlogSaveAction(std::function<void()> onTap, QWidget *parent = nullptr);
};

/// A thin divider line between rows.
[[nodiscard]] QWidget *blogDivider(QWidget *parent);
/// The title of a list of posts, cut to two lines with an ellipsis.
[[nodiscard]] QString blogTitleLines(const QString &title, const QFont &font, int width);

} // namespace tovra::magazine
