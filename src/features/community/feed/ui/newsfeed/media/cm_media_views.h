#pragma once

#include "features/community/data/cm_post.h"
#include "widgets/controls/tap_area.h"

#include <QImage>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace tovra {
class FigureLabel;
} // namespace tovra

namespace tovra::community {

class CmWatchListOverviewNotifier;

/// A network picture through the application's image cache, covering its box with rounded
/// corners; a spinner while loading and a faint picture icon on failure. One copy per window
/// width is cached.
class CmCachedImage final : public QWidget
{
public:
    CmCachedImage(QString url, double radius, QWidget *parent = nullptr);

    [[nodiscard]] bool isLoaded() const { return !m_image.isNull(); }
    [[nodiscard]] bool hasFailed() const { return m_failed; }
    /// Not held, the picture's pixels are let go; held again, it loads again (from the cache
    /// when it is still there).
    void setHeld(bool held);
    [[nodiscard]] bool isHeld() const { return m_held; }
    /// The cache key: the URL, "-" and the width in device pixels.
    [[nodiscard]] static QString cacheKey(const QString &url, int devicePixels);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void load();

    QString m_url;
    double m_radius;
    QImage m_image;
    bool m_failed = false;
    bool m_held = true;
};

/// A framed box: padding, page background, a thin border, corners of 8 and a soft shadow.
class MediaPostView final : public QWidget
{
public:
    explicit MediaPostView(QWidget *child, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

/// An image at its own aspect ratio (clamped to 2/3..3, else 1.5); a tap opens the preview.
class ImagePostView : public TapArea
{
public:
    ImagePostView(ImagePostData data, QString postId, QWidget *parent = nullptr);

    [[nodiscard]] double aspectRatio() const { return m_ratio; }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

    CmCachedImage *m_image;

private:
    ImagePostData m_data;
    QString m_postId;
    double m_ratio;
};

/// An image with the "GIF" mark at its lower left.
class GifPostView final : public ImagePostView
{
public:
    GifPostView(ImagePostData data, QString postId, QWidget *parent = nullptr);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *m_badge;
};

/// A link preview: picture, site, title and description; a tap opens the link.
class UrlPostView final : public TapArea
{
public:
    explicit UrlPostView(UrlPostData data, QWidget *parent = nullptr);

private:
    UrlPostData m_data;
};

/// The watch-list card: caption, name and icon, the month change and the symbols' logos.
class CmWatchListOverview final : public QWidget
{
public:
    CmWatchListOverview(watch_list::WatchList list, std::function<void()> onTap,
                        QWidget *parent = nullptr);
    ~CmWatchListOverview() override;

    /// The list's average change over the last month as a fraction, once known.
    void setMonthChange(std::optional<double> change);
    [[nodiscard]] std::optional<double> monthChange() const { return m_change; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void renderChange();

    watch_list::WatchList m_list;
    std::unique_ptr<CmWatchListOverviewNotifier> m_notifier;
    std::optional<double> m_change;
    QWidget *m_changeBox;
    FigureLabel *m_value;
    QImage m_background;
    bool m_falling = false;
};

/// A post's watch list; a tap leads to copying it.
class WatchListPostView final : public QWidget
{
public:
    WatchListPostView(QString postId, WatchListPostData data, bool notAuthor,
                      QWidget *parent = nullptr);
};

} // namespace tovra::community
