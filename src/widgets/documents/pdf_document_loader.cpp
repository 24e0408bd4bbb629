/*
 * Creates PDF views through a factory function looked up in a module at run time.
 */
#include "widgets/documents/pdf_document_view.h"

#include "core/deferred_module.h"

namespace tovra {

PdfDocumentView *createPdfDocumentView(QWidget *parent, int pageSpacing)
{
    // Looked up on the first call and reused afterwards. If the lookup throws, the static stays
    // uninitialised and the next call tries again.
    static const auto create = reinterpret_cast<decltype(&tovraCreatePdfDocumentView)>(
        deferredModuleEntry(QStringLiteral(TOVRA_PDF_MODULE_PATH), "tovraCreatePdfDocumentView"));
    return create(parent, pageSpacing);
}

} // namespace tovra
