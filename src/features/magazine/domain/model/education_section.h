#pragma once

#include <QList>
#include <QRgb>
#include <QString>

#include <nlohmann/json_fwd.hpp>

namespace tovra::magazine {

/// A chapter is an article of HTML pages or a quiz whose pages are questions.
enum class EducationSectionType : quint8 { article, quiz };

/// "Quiz" exactly (case and spaces count) marks a quiz.
[[nodiscard]] EducationSectionType educationSectionTypeOf(const QString &title);

/// One chapter as its part lists it.
struct EducationChapterInSection
{
    QString id;
    QString title;
    QString subtitle;
    qint64 noPages = 0;
    /// Drawn anew at every read; the background of the chapter's picture.
    QRgb displayColor = 0;

    [[nodiscard]] EducationSectionType type() const { return educationSectionTypeOf(title); }
    [[nodiscard]] QString displayTitle() const;
    [[nodiscard]] QString displaySubtitle() const;

    /// Throws `json::JsonFormatError` for a key of another type.
    [[nodiscard]] static EducationChapterInSection fromMap(const nlohmann::ordered_json &map);
};

/// One part of the course: a document of "education_chapters".
struct EducationSection
{
    QString title;
    qint64 chapterIndex = 0;
    QList<EducationChapterInSection> sections;

    /// Throws `json::JsonFormatError` for a key of another type or a chapter that is no map.
    [[nodiscard]] static EducationSection fromMap(const nlohmann::ordered_json &map);
};

/// One of the six background colours of a chapter's picture, at random.
[[nodiscard]] QRgb randomLessonColor();

} // namespace tovra::magazine
