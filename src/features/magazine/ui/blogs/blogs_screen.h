#pragma once

#include "features/magazine/ui/blogs/blog_screen_deps.h"

#include <QWidget>

class QHBoxLayout;
class QVBoxLayout;

namespace tovra::magazine {

/// The blog home: the search box, the strip of new posts and one card per section tag. Loads
/// (once per run) and reloads the saved posts each time it is made.
class BlogScreen final : public QWidget
{
    Q_OBJECT

public:
    explicit BlogScreen(BlogScreenDeps deps, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void render();
    void openSaved();

    BlogScreenDeps m_deps;
    QWidget *m_strip = nullptr;
    QHBoxLayout *m_stripRow = nullptr;
    QVBoxLayout *m_sections = nullptr;
};

} // namespace tovra::magazine
