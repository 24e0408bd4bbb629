#pragma once

#include "features/magazine/domain/model/education_chapter.h"

#include <QTextBrowser>

#include <QCoroTask>

#include <functional>

namespace tovra::magazine {

/// One article page's HTML, as tall as its content (the page around it scrolls). Images come
/// from the file storage: a ring stands in until the picture has arrived.
class ArticleTextBrowser final : public QTextBrowser
{
    Q_OBJECT

public:
    using DownloadUrl = std::function<QCoro::Task<QString>(QString path)>;

    ArticleTextBrowser(QString html, DownloadUrl downloadUrl, QWidget *parent = nullptr);

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }
    /// The storage paths of the page's pictures, in document order.
    [[nodiscard]] const QStringList &imagePaths() const { return m_imagePaths; }

protected:
    QVariant loadResource(int type, const QUrl &name) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    [[nodiscard]] QCoro::Task<> fetch(QString source, QString path);
    void fitHeight();

    DownloadUrl m_downloadUrl;
    QStringList m_imagePaths;
    QHash<QString, QImage> m_images;
};

/// One `EducationPage` of an article: its title, then its content.
class EducationArticlePage final : public QWidget
{
    Q_OBJECT

public:
    EducationArticlePage(const EducationPage &page, ArticleTextBrowser::DownloadUrl downloadUrl,
                         QWidget *parent = nullptr);
};

} // namespace tovra::magazine
