// The quiz's HTML module: libxml2's HTML parser, loaded at the first question page.
#include "features/magazine/domain/quiz_question.h"

#include <libxml/HTMLparser.h>
#include <libxml/HTMLtree.h>
#include <libxml/xpath.h>

#include <memory>
#include <vector>

namespace {

// Ties the parsed tree to its `unique_ptr`, so every return frees it. Nodes still linked go with
// the document; an unlinked node has to be freed on its own.
struct DocumentFree
{
    void operator()(xmlDoc *document) const { xmlFreeDoc(document); }
};
struct XPathContextFree
{
    void operator()(xmlXPathContext *context) const { xmlXPathFreeContext(context); }
};
struct XPathObjectFree
{
    void operator()(xmlXPathObject *object) const { xmlXPathFreeObject(object); }
};

// Joins the text of all descendants, so `<li> <b>Yes</b>, always </li>` gives "Yes, always".
// libxml2 returns a copy that belongs to the caller, hence `xmlFree` once the string is decoded.
QString textOf(xmlNode *node)
{
    xmlChar *content = xmlNodeGetContent(node);
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(content)).trimmed();
    xmlFree(content);
    return text;
}

// Looks at direct children and skips text and comments: `<li>42</li>` gives false,
// `<li><b>42</b></li>` true.
bool hasChildElement(const xmlNode *node)
{
    for (const xmlNode *child = node->children; child; child = child->next)
        if (child->type == XML_ELEMENT_NODE)
            return true;
    return false;
}

// Dumps the children one by one and not `node` itself, which keeps the surrounding `body` tag out
// of the question's HTML.
QString serialized(xmlDoc *document, xmlNode *node)
{
    QString html;
    for (xmlNode *child = node->children; child; child = child->next) {
        xmlBuffer *buffer = xmlBufferCreate();
        htmlNodeDump(buffer, document, child);
        html += QString::fromUtf8(reinterpret_cast<const char *>(xmlBufferContent(buffer)));
        xmlBufferFree(buffer);
    }
    return html;
}

} // namespace

using tovra::magazine::QuizQuestion;

// `extern "C"` keeps the name unmangled, because `parseQuizQuestion` looks it up as a string and
// casts the address to this signature. The compiler cannot check that cast, so name and signature
// must change in both places together.
extern "C" Q_DECL_EXPORT QuizQuestion tovraParseQuizQuestion(const QString &html)
{
    QuizQuestion question;
    const QByteArray bytes = html.toUtf8();
    if (bytes.isEmpty())
        return question;
    // Never fetches anything the content names, and reports nothing on the console.
    const std::unique_ptr<xmlDoc, DocumentFree> document(
        htmlReadMemory(bytes.constData(), int(bytes.size()), nullptr, "UTF-8",
                       HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING));
    if (!document)
        return question;
    // Declared after `document`, so it is destroyed before the tree it refers to.
    const std::unique_ptr<xmlXPathContext, XPathContextFree> context(
        xmlXPathNewContext(document.get()));
    // The parser supplies `html` and `body` around a bare fragment, so the path also matches
    // content without them. `//` finds an `li` at any depth, nested ones included.
    const std::unique_ptr<xmlXPathObject, XPathObjectFree> found(
        xmlXPathEvalExpression(reinterpret_cast<const xmlChar *>("/html//li"), context.get()));
    std::vector<xmlNode *> items;
    if (found && found->nodesetval)
        for (int i = 0; i < found->nodesetval->nodeNr; ++i)
            items.push_back(found->nodesetval->nodeTab[i]);
    // Every text is read before any node is removed, since an outer option's text includes that of
    // the options inside it. `<li>A</li><li><b>B</b></li>` gives the options "A" and "B", with "B"
    // correct.
    for (xmlNode *item : items) {
        const QString text = textOf(item);
        question.options.append(text);
        if (!question.correct && hasChildElement(item))
            question.correct = text;
    }
    // Options nested in options go with their outer one.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        // Going backwards reaches a nested `li` before the outer one, whose `xmlFreeNode` frees
        // its whole subtree; forwards, the inner node would be freed twice. Unlinking first keeps
        // the remaining tree's pointers intact.
        xmlUnlinkNode(*it);
        xmlFreeNode(*it);
    }
    xmlNode *root = xmlDocGetRootElement(document.get());
    xmlNode *body = root;
    // Without a `body` the root's own children are dumped; without a root the question's HTML
    // stays empty.
    for (xmlNode *child = root ? root->children : nullptr; child; child = child->next)
        if (child->type == XML_ELEMENT_NODE && xmlStrEqual(child->name, BAD_CAST "body"))
            body = child;
    if (body)
        question.questionHtml = serialized(document.get(), body);
    return question;
}
