#pragma once

namespace tovra::sandbox {

class SandboxContext;
struct HttpRequest;
struct HttpResponse;

/// Puts every file under the fixtures' "storage/" folder into the file storage, named by its
/// path below that folder ("storage/stocks/images/FPT.png" becomes "stocks/images/FPT.png").
void seedStorageFiles(SandboxContext &context);

/// "GET /public/<name>.pdf": the maker's public documents, written from the paragraphs of the
/// fixture "public/<name>.json" ([{"text", "size"?, "gap"?}, …]). No token is needed.
[[nodiscard]] HttpResponse handlePublicDocumentRequest(const SandboxContext &context,
                                                       const HttpRequest &request);

} // namespace tovra::sandbox
