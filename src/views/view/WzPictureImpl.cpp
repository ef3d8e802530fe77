/*
 * Keeps a picture as an image, a texture or both, and reads the texture back only when an image is
 * asked for.
 */
#include "views/view/WzPictureImpl.h"

CWzPictureImpl::~CWzPictureImpl() = default;

void CWzPictureImpl::CreateFromQImage(const QImage& image)
{
    const QImage copy = image; // it may be this picture's own
    Clear();
    m_image = copy;
}

QImage* CWzPictureImpl::GetImage()
{
    if (m_image.isNull() && m_texture)
        m_image = ReadTextureBack();
    // While a texture exists the answer is not null, even if reading it back gave an empty image.
    return m_image.isNull() && !m_texture ? nullptr : &m_image;
}

void CWzPictureImpl::Clear()
{
    m_image = QImage();
    m_texture.reset();
}
