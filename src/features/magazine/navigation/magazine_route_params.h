#pragma once

#include "features/magazine/domain/model/blog.h"

#include <QHash>
#include <QString>

#include <functional>

namespace tovra::magazine {

/// Chapter id to its label ("Phần 1 - Chương 1").
using ChapterLabels = QHash<QString, QString>;

/// The argument of "/education/detail": the chapter to show and what the lesson passes on.
struct EducationDetailArgs
{
    QString chapterId;
    /// The opener's position number; each step to the next chapter adds one.
    int index = 0;
    bool hasWatchList = false;
    ChapterLabels chapterLabels;
};

enum class CongratsActionType : quint8 { back, ekyc, deposit, watch_list, exit, trade, next };

/// The argument of "/education/detail/congrats".
struct CongratsParams
{
    int index = 0;
    bool hasWatchList = false;
    /// The congratulation on finishing every lesson.
    bool isLast = false;
    std::function<void(CongratsActionType)> onAction;
};

/// The argument of "/blogs/detail" and of every post row.
struct BlogDetailParam
{
    Blog blog;
    /// The list it was opened from; it titles the detail.
    BlogTag tag;
};

} // namespace tovra::magazine
