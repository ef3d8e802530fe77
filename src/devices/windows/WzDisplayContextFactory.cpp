/// Which window a document gets.
#include "devices/WzDisplayDeviceImpl.h"
#include "devices/windows/WzOverallWindowGLPrivate.h"
#include "devices/windows/WzOverallWindowGLPrivateNew.h"
#include "devices/windows/WzOverallWindowPrivate.h"
#include "kernel/WzGLDriverInfo.h"
#include "kernel/WzGLPlatformContext.h"
#include "kernel/WzSettings.h"

namespace
{
/// Always a compatibility profile, but of a version that can run the core programs where those will be used.
QGLFormat GLWindowFormat()
{
    QGLFormat format(QGL::FormatOptions(CWzGLPlatformContext::GetGLBufferFormat()) | QGL::AlphaChannel |
                     QGL::StencilBuffer | QGL::DeprecatedFunctions | QGL::NoOverlay);
    format.setProfile(QGLFormat::CompatibilityProfile);

    // Version 2.0 serves unless the driver can use the core profile and the default format asks
    // for it. Then a driver of 4.6 gets 4.1, while 4.0 and 3.3 both get 3.3.
    if (!CWzGLDriverInfo::canUseCoreProfile() ||
        QSurfaceFormat::defaultFormat().profile() != QSurfaceFormat::CoreProfile)
        format.setVersion(2, 0);
    else if (CWzGLDriverInfo::glMajorVersion() >= 4 && CWzGLDriverInfo::glMinorVersion() > 0)
        format.setVersion(4, 1);
    else
        format.setVersion(3, 3);
    return format;
}
} // namespace

CWzDisplayContext* CWzDisplayDeviceImpl::CreateDisplayContext(QWidget* parent, CWzDocument* document, int mode)
{
    // The masked bits choose the class; kDirect3DWindow is tested on the whole mode and matters
    // only to a painter window. An unknown kind gives null, which the caller must expect.
    switch (mode & kWindowKindMask)
    {
    case kPainterWindow:
        return new CWzOverallWindowPrivate(parent, document, (mode & kDirect3DWindow) != 0);
    case kGLWindow:
        // With the option set, a GL window is made as the OpenGL widget kind, which is not given
        // the format built above.
        if (!WzSettings().graphicsOptions.Has(GraphicsOption::OpenGLWidgetWindow))
            return new CWzOverallWindowGLPrivate(parent, document, GLWindowFormat());
        [[fallthrough]];
    case kOpenGLWidgetWindow:
        return new CWzOverallWindowGLPrivateNew(parent, document);
    default:
        return nullptr;
    }
}
