/*
 * Hands a page's HTML to the parser in the quiz module; the entry point is looked up at the first
 * call and kept for later ones.
 */
#include "features/magazine/domain/quiz_question.h"

#include "core/deferred_module.h"

namespace tovra::magazine {

QuizQuestion parseQuizQuestion(const QString &html)
{
    static const auto parse = reinterpret_cast<QuizQuestion (*)(const QString &)>(
        deferredModuleEntry(QStringLiteral(TOVRA_QUIZ_HTML_MODULE_PATH), "tovraParseQuizQuestion"));
    return parse(html);
}

} // namespace tovra::magazine
