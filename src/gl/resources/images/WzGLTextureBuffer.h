#pragma once

#include "common/WzExport.h"
#include "sdk/gi/OdGiRasterImage.h"

#include <QString>

#include <vector>

class CWzGLPlatformContextImpl;
class CWzString;

/// The textures of the few image files that were last asked for: the backgrounds of views.
/// Owned by a platform context, which calls FreeGLData; the destructor deletes no texture.
class WZRENDER_EXPORT CWzGLTextureBuffer
{
public:
    /// The texture holds the whole image, stretched, with its bottom row first.
    struct Entry
    {
        QString name;
        std::uint32_t texture = 0;
        double imageWidth = 0.0;
        double imageHeight = 0.0;
        double textureWidth = 0.0;
        double textureHeight = 0.0;
        std::uint32_t lastUse = 0; ///< Seconds since 1970.
    };

    explicit CWzGLTextureBuffer(CWzGLPlatformContextImpl* context) : m_context(context) {}

    /// An entry with no name and texture 0 when the file cannot be loaded.
    Entry GetTexture(const CWzString& fileName);
    void FreeGLData();

    /// A square copy whose scan lines are ready for upload as RGBA bytes. Throws unless it is a kernel image.
    static OdGiRasterImagePtr ConvertToTexture(const OdGiRasterImage* image, int sizeLimit);

private:
    void RemoveLeastRecentlyUsed();
    Entry Upload(const QString& name, const OdGiRasterImage& image);

    CWzGLPlatformContextImpl* const m_context;
    std::vector<Entry> m_entries;
};
