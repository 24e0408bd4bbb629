/*
 * Gives the capture pages their camera, text recognizer and face detector through one shared
 * lookup. The registry is asked on each call, so a device registered later takes over from the
 * desktop one in later calls.
 */
#include "features/ekyc/document_capture/ui/ekyc_capture_devices.h"

#include "core/registry/container.h"
#include "platform/camera/camera_source.h"
#include "platform/face/face_detector.h"
#include "platform/ocr/text_recognizer.h"

namespace tovra::ekyc {

namespace {

template<class Interface, class Desktop> Interface &ekycCaptureDevice()
{
    if (locator().isRegistered<Interface>())
        return locator().get<Interface>();
    // Built at the first call that finds nothing registered, then shared by later callers until
    // the program ends.
    static Desktop desktop;
    return desktop;
}

} // namespace

CameraProvider &ekycCameraProvider()
{
    return ekycCaptureDevice<CameraProvider, DesktopCameraProvider>();
}

TextRecognizer &ekycTextRecognizer()
{
    return ekycCaptureDevice<TextRecognizer, TesseractTextRecognizer>();
}

FaceDetector &ekycFaceDetector()
{
    return ekycCaptureDevice<FaceDetector, OpenCvFaceDetector>();
}

} // namespace tovra::ekyc
