#pragma once

namespace tovra {
class RouteTable;
}

namespace tovra::ekyc {

/// Installs the page factories of "/ekyc/take_document", "/ekyc/document_information" and
/// "/ekyc/detect_face".
void registerEkycCapturePages(RouteTable &table);

/// Forgets what the capture pages keep for the run: the document page's sides and kind, the
/// review form's values and the face step's status and photos.
void clearEkycCaptureValues();

} // namespace tovra::ekyc
