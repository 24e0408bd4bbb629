/*
 * Reads a part of the course with its chapter list and makes the titles shown for it. Whether a
 * chapter is a quiz is not stored: it is worked out from the raw title on each call, so the reader
 * keeps titles exactly as they came and trimming waits until display.
 */
#include "features/magazine/domain/model/education_section.h"

#include "core/i18n.h"
#include "core/json/json_reader.h"
#include "widgets/theme/palette.h"

#include <nlohmann/json.hpp>

#include <QRandomGenerator>

namespace tovra::magazine {

namespace {

QString textOf(const nlohmann::ordered_json &map, const char *key)
{
    return json::optionalString(map, key).value_or(QString());
}

} // namespace

EducationSectionType educationSectionTypeOf(const QString &title)
{
    // No trimming or case folding: "Quiz" is a quiz, while "quiz" and "Quiz " are articles.
    return title == QLatin1String("Quiz") ? EducationSectionType::quiz
                                          : EducationSectionType::article;
}

QRgb randomLessonColor()
{
    const auto &colors = palette::kLessonColors;
    // `bounded(n)` leaves out n itself, so the index runs from 0 to size - 1.
    return colors[QRandomGenerator::global()->bounded(int(colors.size()))];
}

QString EducationChapterInSection::displayTitle() const
{
    // The stored title of a quiz is just its marker, so a translated text is shown in its place.
    if (type() == EducationSectionType::quiz)
        return i18n(QStringLiteral("quiz title"));
    return title.trimmed();
}

QString EducationChapterInSection::displaySubtitle() const
{
    // With `noPages` 5 this gives the translated subtitle, " • 5 " and the translated word for
    // question in lower case; the same word is used for 1.
    if (type() == EducationSectionType::quiz)
        return i18n(QStringLiteral("quiz subtitle")) + QStringLiteral(" • ") +
               QString::number(noPages) + QLatin1Char(' ') +
               i18n(QStringLiteral("question")).toLower();
    return subtitle.trimmed();
}

EducationChapterInSection EducationChapterInSection::fromMap(const nlohmann::ordered_json &map)
{
    EducationChapterInSection chapter;
    chapter.id = textOf(map, "id");
    chapter.title = textOf(map, "title");
    chapter.subtitle = textOf(map, "subtitle");
    chapter.noPages = json::optionalInt(map, "no_pages").value_or(0);
    chapter.displayColor = randomLessonColor();
    return chapter;
}

EducationSection EducationSection::fromMap(const nlohmann::ordered_json &map)
{
    (void)json::optionalString(map, "id");
    EducationSection section;
    section.title = textOf(map, "title");
    section.chapterIndex = json::optionalInt(map, "chapter_index").value_or(0);
    if (const auto *chapters = json::optionalArray(map, "sections")) {
        // Chapters keep the order of the array. A throw here abandons the local `section`, so the
        // chapters read so far are dropped with it.
        for (const auto &entry : *chapters) {
            if (!entry.is_object())
                throw json::JsonFormatError("\"sections\": expected maps");
            section.sections.append(EducationChapterInSection::fromMap(entry));
        }
    }
    return section;
}

} // namespace tovra::magazine
