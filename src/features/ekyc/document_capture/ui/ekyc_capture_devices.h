#pragma once

namespace tovra {
class CameraProvider;
class FaceDetector;
class TextRecognizer;
} // namespace tovra

namespace tovra::ekyc {

// The capture pages' devices: those registered in the global registry (tests, tours), else
// the desktop's own.
[[nodiscard]] CameraProvider &ekycCameraProvider();
[[nodiscard]] TextRecognizer &ekycTextRecognizer();
[[nodiscard]] FaceDetector &ekycFaceDetector();

} // namespace tovra::ekyc
