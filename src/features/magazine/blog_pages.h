/*
 * Declares the four blog pages, each a widget that receives its shared services as BlogScreenDeps
 * and redraws itself through a private render(). The list pages refill m_rows, while the detail
 * page only updates its save icon. The accessors give out internal widgets and state without
 * passing on ownership.
 */
#pragma once

#include "features/magazine/navigation/magazine_route_params.h"
#include "features/magazine/ui/blogs/blog_screen_deps.h"

#include <QWidget>

#include <memory>

class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace tovra {
class TapArea;
}

namespace tovra::magazine {

// Only declared here, which is enough for the unique_ptr member as long as the destructor of
// BlogSearchScreen is defined where the type is complete.
class BlogSearchNotifier;

/// The posts of one tag.
class BlogsTagScreen final : public QWidget
{
    Q_OBJECT

public:
    BlogsTagScreen(BlogTag tag, BlogScreenDeps deps, QWidget *parent = nullptr);

private:
    void render();

    BlogTag m_tag;
    BlogScreenDeps m_deps;
    QVBoxLayout *m_rows = nullptr;
};

/// One post: its picture, title and body, and the save icon in the title bar.
class BlogDetailScreen final : public QWidget
{
    Q_OBJECT

public:
    BlogDetailScreen(BlogDetailParam param, BlogScreenDeps deps, QWidget *parent = nullptr);

    // Gives the value of the last render(), not a fresh look at the bloc.
    [[nodiscard]] bool showsSaved() const { return m_saved; }
    [[nodiscard]] TapArea *saveIcon() const { return m_save; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void render();

    BlogDetailParam m_param;
    BlogScreenDeps m_deps;
    TapArea *m_save = nullptr;
    QLabel *m_saveIcon = nullptr;
    // Lies outside the layouts; resizeEvent() positions it.
    QWidget *m_share = nullptr;
    // Written by render() and read by the save tap to choose between saving and deleting.
    bool m_saved = false;
};

/// What the user saved, in the order first saved.
class BlogsSavedScreen final : public QWidget
{
    Q_OBJECT

public:
    explicit BlogsSavedScreen(BlogScreenDeps deps, QWidget *parent = nullptr);

private:
    void render();

    BlogScreenDeps m_deps;
    QVBoxLayout *m_rows = nullptr;
};

/// The blog search: searches only when its icon is tapped.
class BlogSearchScreen final : public QWidget
{
    Q_OBJECT

public:
    explicit BlogSearchScreen(BlogScreenDeps deps, QWidget *parent = nullptr);
    ~BlogSearchScreen() override;

    [[nodiscard]] BlogSearchNotifier &notifier() const { return *m_notifier; }
    [[nodiscard]] QLineEdit *field() const { return m_field; }
    [[nodiscard]] TapArea *searchIcon() const { return m_icon; }

protected:
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void render();

    BlogScreenDeps m_deps;
    // Declared after m_deps, from which it is constructed.
    std::unique_ptr<BlogSearchNotifier> m_notifier;
    QLineEdit *m_field = nullptr;
    TapArea *m_icon = nullptr;
    QVBoxLayout *m_rows = nullptr;
};

} // namespace tovra::magazine
