/*
 * Builds a chapter and its pages from the stored document, keeping the pages in the order of their
 * array. A page that is no map fails the whole read, so a caller never gets a chapter with some
 * pages left out.
 */
#include "features/magazine/domain/model/education_chapter.h"

#include "core/json/json_reader.h"

#include <nlohmann/json.hpp>

namespace tovra::magazine {

namespace {

// An absent text becomes an empty string, so the result no longer tells a missing key from an
// empty value.
QString chapterText(const nlohmann::ordered_json &map, const char *key)
{
    return json::optionalString(map, key).value_or(QString());
}

} // namespace

EducationPage EducationPage::fromMap(const nlohmann::ordered_json &map)
{
    return EducationPage{chapterText(map, "id"), chapterText(map, "title"),
                         chapterText(map, "content")};
}

EducationChapter EducationChapter::fromMap(const nlohmann::ordered_json &map)
{
    EducationChapter chapter;
    chapter.id = chapterText(map, "id");
    chapter.title = chapterText(map, "title");
    // Stays optional, unlike the texts above: "no next chapter" must remain distinct from an empty
    // id.
    chapter.nextSectionId = json::optionalString(map, "next_section_id");
    (void)json::optionalInt(map, "no_pages");
    if (const auto *pages = json::optionalArray(map, "pages")) {
        for (const auto &entry : *pages) {
            if (!entry.is_object())
                throw json::JsonFormatError("\"pages\": expected maps");
            chapter.pages.append(EducationPage::fromMap(entry));
        }
    }
    return chapter;
}

} // namespace tovra::magazine
