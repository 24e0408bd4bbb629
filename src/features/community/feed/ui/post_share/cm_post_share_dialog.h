#pragma once

#include "features/community/data/cm_post.h"

#include <QCoroTask>
#include <QWidget>

class QLabel;

namespace tovra {
class NavigationServiceType;
}

namespace tovra::community {

/// The picture of a post that the share sheet copies: author, date, text, media and counts.
class CmPostCardShared final : public QWidget
{
    Q_OBJECT

public:
    explicit CmPostCardShared(const CmPost &post, QWidget *parent = nullptr);

    /// Lays the picture out `width` wide and exactly as high as what it draws.
    void fitToWidth(int width);

    /// The reactions shown in the count row, largest first (three at most), and their total.
    [[nodiscard]] static QList<CmReactionType> shownReactions(const CmReactionCount &counts);
    [[nodiscard]] static int totalReactions(const CmReactionCount &counts);

private:
    QWidget *m_bar = nullptr;
};

/// The share sheet of a post: a picture of it or its link, both copied to the clipboard.
class CmPostShareDialog final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kPictureWidth = 350;

    CmPostShareDialog(CmPost post, NavigationServiceType &navigation, QWidget *parent = nullptr);
    ~CmPostShareDialog() override;

    static void show(const CmPost &post, NavigationServiceType &navigation);
    /// The address of a post on the website.
    [[nodiscard]] static QString postLink(const QString &postId);
    /// The post laid out as its picture, ready to be grabbed.
    [[nodiscard]] CmPostCardShared *picture() const { return m_picture; }

    void shareCapture();
    void shareLink();

private:
    [[nodiscard]] static QCoro::Task<> share(NavigationServiceType &navigation,
                                             std::function<void()> step);

    CmPost m_post;
    NavigationServiceType &m_navigation;
    QWidget *m_pictureHost = nullptr;
    CmPostCardShared *m_picture = nullptr;
};

/// A floating white bar with `message` over the window of `context` for 10 s; the caller may
/// close it earlier.
[[nodiscard]] QWidget *showFlushBar(QWidget *context, const QString &message);

} // namespace tovra::community
