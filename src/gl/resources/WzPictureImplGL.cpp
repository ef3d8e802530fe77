/// The OpenGL side of a stored picture. Pictures hold images only: asking for a texture or a recording is an error.
#include "sdk/rx/OdError.h"
#include "views/view/WzPictureImpl.h"

void CWzPictureImpl::CreateFromGLBuffer(const CWzGLBuffer&, int, int)
{
    throw OdError(eNotImplementedYet);
}

CWzGLTiledTexture* CWzPictureImpl::GetGLTexture(CWzGLPlatformContext*)
{
    throw OdError(eNotImplementedYet);
}

CWzGLCache* CWzPictureImpl::GetGLCache(CWzGLPlatformContext*)
{
    throw OdError(eNotImplementedYet);
}

QImage CWzPictureImpl::ReadTextureBack() const
{
    throw OdError(eNotImplementedYet);
}
