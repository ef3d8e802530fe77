/*
 * Keeps up to four image files as textures, found by name. On a miss GetTexture makes room first,
 * then loads the file and has Upload convert it to a square copy and send that to the driver.
 * Textures are made and deleted through the API of m_context, and m_entries is the record of which
 * ones exist.
 */
#include "gl/resources/images/WzGLTextureBuffer.h"

#include "gl/resources/WzGLPlatformContextImpl.h"
#include "gl/resources/buffers/WzGLTextureBinding.h"
#include "kernel/WzRasterImage.h"
#include "kernel/WzSystemServices.h"
#include "sdk/gi/OdRxRasterServices.h"

#include <QDateTime>
#include <QGLWidget>

#include <algorithm>

namespace
{
constexpr std::size_t kMostEntries = 4;
constexpr int kTextureEdge = 2048;

std::uint32_t Now()
{
    return std::uint32_t(QDateTime::currentSecsSinceEpoch());
}
} // namespace

CWzGLTextureBuffer::Entry CWzGLTextureBuffer::GetTexture(const CWzString& fileName)
{
    if (const auto found = std::ranges::find(m_entries, fileName.toQString(), &Entry::name); found != m_entries.end())
    {
        found->lastUse = Now();
        // The caller gets a copy, but the texture still belongs to the buffer: its name holds only
        // until a later miss evicts the entry or FreeGLData runs.
        return *found;
    }

    RemoveLeastRecentlyUsed();
    const OdRxRasterServicesPtr services = odrxDynamicLinker()->loadModule(OdRxRasterServices::kModuleName, false);
    const OdGiRasterImagePtr image = services->loadRasterImage(fileName.toOdString());
    return image ? m_entries.emplace_back(Upload(fileName.toQString(), *image)) : Entry();
}

CWzGLTextureBuffer::Entry CWzGLTextureBuffer::Upload(const QString& name, const OdGiRasterImage& image)
{
    const CWzRasterImagePtr converted =
        ConvertToTexture(&image, CWzGLDriverInfo::glMaxTextureSize(m_context->CurrentProfile()));
    // A reference into `converted`, which must therefore live until glTexImage2D has read the
    // bytes.
    const QImage& texels = converted->GetQImage();
    Entry entry{.name = name,
                .imageWidth = double(image.pixelWidth()),
                .imageHeight = double(image.pixelHeight()),
                .textureWidth = double(texels.width()),
                .textureHeight = double(texels.height()),
                .lastUse = Now()};

    CWzGL& api = *m_context->GetGLAPI();
    api.glGenTextures(1, &entry.texture);
    api.BindTexture2D(entry.texture);
    const GLint filter = image.colorDepth() == 1 ? GL_NEAREST : GL_LINEAR;
    wzSetTextureSampling(api, filter, filter, GL_REPEAT);
    api.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, texels.width(), texels.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     texels.bits());
    return entry;
}

OdGiRasterImagePtr CWzGLTextureBuffer::ConvertToTexture(const OdGiRasterImage* image, int sizeLimit)
{
    const int edge = std::min(kTextureEdge, sizeLimit);
    const CWzRasterImagePtr source = image;
    const CWzRasterImagePtr converted = GetWzSystemServices()->CreateRasterImage();
    // QImage::scaled ignores the aspect ratio by default, so 3000 x 1000 pixels become 2048 x 2048
    // where the driver allows that edge. The entry keeps both sizes for this reason.
    converted->SetQImage(QGLWidget::convertToGLFormat(source->GetQImage().scaled(edge, edge)));
    return converted;
}

void CWzGLTextureBuffer::RemoveLeastRecentlyUsed()
{
    if (m_entries.size() < kMostEntries)
        return;
    // Times are whole seconds, so entries can tie; the one nearest the front of the list then
    // goes.
    const auto oldest = std::ranges::min_element(m_entries, {}, &Entry::lastUse);
    m_context->GetGLAPI()->glDeleteTextures(1, &oldest->texture);
    m_entries.erase(oldest);
}

void CWzGLTextureBuffer::FreeGLData()
{
    for (const Entry& entry : m_entries)
        m_context->GetGLAPI()->glDeleteTextures(1, &entry.texture);
    m_entries.clear();
}
