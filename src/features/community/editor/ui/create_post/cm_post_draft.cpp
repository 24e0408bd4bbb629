/*
 * Keeps the post editor's document and its submission memory in function-local statics, so both
 * last as long as the process and not as long as a screen. Every caller shares the same two
 * objects, and replacing the document resets both together.
 */
#include "features/community/editor/ui/create_post/cm_post_draft.h"

#include "document_editor/default_editor/text_node.h"

namespace tovra::community {

namespace {

namespace de = document_editor;

std::shared_ptr<de::MutableDocument> emptyPostDocument()
{
    return std::make_shared<de::MutableDocument>(QList<de::DocumentNodePtr>{
        std::make_shared<de::ParagraphNode>(kCmPostHintId, de::AttributedText())});
}

std::shared_ptr<de::MutableDocument> &currentPostDocument()
{
    static std::shared_ptr<de::MutableDocument> document;
    return document;
}

} // namespace

std::shared_ptr<de::MutableDocument> cmPostDocument()
{
    auto &document = currentPostDocument();
    if (!document)
        document = emptyPostDocument();
    return document;
}

void cmReplacePostDocument()
{
    auto &document = currentPostDocument();
    if (document)
        document->dispose();
    // `document` refers to the static itself, so this changes what the next `cmPostDocument` call
    // returns.
    document = emptyPostDocument();
    cmPostSubmissionMemory() = {};
}

CmPostSubmissionMemory &cmPostSubmissionMemory()
{
    static CmPostSubmissionMemory memory;
    return memory;
}

} // namespace tovra::community
